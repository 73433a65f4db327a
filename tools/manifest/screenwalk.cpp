#include "screenwalk.h"

#include "changeplayerwindow.h"
#include "comicwindow.h"
#include "confirmwindow.h"
#include "connecthighscorewindow.h"
#include "deleteplayerwindow.h"
#include "demoscreen.h"
#include "dguiinit.h"
#include "dozefancywindow.h"
#include "dozegraphicbutton.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeslider.h"
#include "dozestringtable.h"
#include "dozetimer.h"
#include "enternamewindow.h"
#include "failurewindow.h"
#include "gamehudwindows.h"
#include "gamepaused.h"
#include "gamewindow.h"
#include "highscorechangeprofilewindow.h"
#include "highscoreprofilewindow.h"
#include "highscorewindow.h"
#include "injureoverlay.h"
#include "KMiscTools.h"
#include "KWindow.h"
#include "leveldefinition.h"
#include "leveldefinitions.h"
#include "leveldisplayname.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "levelselectcontinuewindow.h"
#include "levelstartfailure.h"
#include "logoscreen.h"
#include "logoscreens.h"
#include "mainmenu.h"
#include "modeselectwindow.h"
#include "notifyokwindow.h"
#include "options.h"
#include "playlevelwindow.h"
#include "profiles.h"
#include "scoreprotocol.h"
#include "scorewindows.h"
#include "spritecamera.h"
#include "textfitcheck.h"
#include "tipwindow.h"
#include "topwindows.h"
#include "victorywindow.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace screenwalk {

namespace {

// The clock is wound back this far before each frame, so that every frame is as long as the
// timer lets one be, however fast the walk runs.
constexpr unsigned long WIND_BACK_MS = 100;
// Frames a screen is shown for: its first update and draw, and a little of its opening.
constexpr int SHOW_FRAMES = 3;
// The logo screens at start-up.
constexpr int START_FRAMES = 30;
// At most this many frames for a level to load and its screen to come in, and for play to
// end in victory.
constexpr int MAX_WAIT_FRAMES = 400;
constexpr int DRAW_EVERY = 8;
constexpr int PLAY_FRAMES = 20;
// More pages than any comic has.
constexpr int MAX_COMIC_PAGES = 10;
constexpr unsigned WALK_SEED = 1;
// An area no level's trigger reaches: the goo has grown through every stage.
constexpr double WINNING_AREA = 1.0e12;
// A time that earns no medal: this much over the bronze time.
constexpr int SLOWER_THAN_BRONZE_MS = 1000;
constexpr double STRONGEST_DAMAGE = 0.1;
constexpr int SPECIALS_SHOWN = 3;
// More letters than the name entry takes: what it keeps of them is the longest player name.
constexpr std::size_t MORE_THAN_A_NAME = 200;
// More letters than a score table's row shows of a name.
constexpr std::size_t LONGEST_SCORE_NAME = 64;

// The check of the walk in progress, if any.
TextFitCheck* activeTextFit = nullptr;
ShownListener shownListener;

void update()
{
    const unsigned long now = static_cast<unsigned long>(KMiscTools::getMilliseconds());
    DOZE::Timer::instance()->updateTo(now > WIND_BACK_MS ? now - WIND_BACK_MS : 0);
    DOZE::Manager::instance()->update();
}

void tellShown(const std::string& shown)
{
    if (shownListener)
        shownListener(shown);
}

// A frame drawn and presented; when it shows something to tell of, told to the shown listener
// before it is presented.
void draw(const std::string& shown = std::string())
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->draw();
    if (!shown.empty())
        tellShown(shown);
    manager->getWindow()->flipBackBuffer(false);
    if (activeTextFit != nullptr)
        activeTextFit->check(*manager->getRoot());
}

// count updates, each drawn: what a screen looks up as it opens. The last frame shows what
// shown names, if anything.
void frames(int count, const std::string& shown = std::string())
{
    for (int i = 0; i < count; ++i) {
        update();
        draw(i == count - 1 ? shown : std::string());
    }
}

// count updates, then a few drawn frames.
void runThenShow(int count)
{
    for (int i = 0; i < count; ++i)
        update();
    frames(SHOW_FRAMES);
}

// Updates until done says so, at most MAX_WAIT_FRAMES, drawn now and then (a loading
// screen loads once it has been drawn), then one drawn frame: drawing is the walk's slowest
// part, and what lies between is only waited through.
void framesUntil(const std::function<bool()>& done, const std::string& shown = std::string())
{
    for (int i = 0; i < MAX_WAIT_FRAMES && !done(); ++i) {
        update();
        if (i % DRAW_EVERY == 0)
            draw();
    }
    frames(1, shown);
}

void hide(DOZE::Window& window)
{
    window.setTransition(nullptr);
    window.setVisible(false);
    window.setAlwaysActive(false);
}

void findShownSliders(DOZE::Window& window, std::vector<DOZE::Slider*>& sliders)
{
    for (DOZE::Window* child : window.getChildren())
        if (child->isVisible()) {
            if (auto* slider = dynamic_cast<DOZE::Slider*>(child))
                sliders.push_back(slider);
            findShownSliders(*child, sliders);
        }
}

// The shown sliders under window with their thumbs at the low end, then at the high end, where
// the thumbs lie by the end labels; then back at their values.
void walkSliderEnds(DOZE::Window& window)
{
    std::vector<DOZE::Slider*> sliders;
    findShownSliders(window, sliders);
    if (sliders.empty())
        return;
    std::vector<double> values;
    for (DOZE::Slider* slider : sliders)
        values.push_back(slider->getSliderValue());
    for (const double end : {0.0, 1.0}) {
        for (DOZE::Slider* slider : sliders)
            slider->setSliderValue(end);
        frames(1);
    }
    for (std::size_t i = 0; i < sliders.size(); ++i)
        sliders[i]->setSliderValue(values[i]);
    frames(1);
}

// Shows the window on top of the others for a few frames, then hides it again.
void showBriefly(DOZE::Window& window)
{
    window.setVisible(true);
    window.setAlwaysActive(true);
    if (window.getParent() == DOZE::Manager::instance()->getRoot())
        DOZE::Manager::instance()->moveChildToTopMes(&window);
    frames(SHOW_FRAMES, shownName(window));
    walkSliderEnds(window);
    hide(window);
}

// The screen, then each dialog it owns hidden among its children, each over the screen.
void walkScreen(DOZE::Window& screen)
{
    screen.setVisible(true);
    screen.setAlwaysActive(true);
    frames(SHOW_FRAMES, shownName(screen));
    walkSliderEnds(screen);
    const std::vector<DOZE::Window*> children = screen.getChildren();
    for (DOZE::Window* child : children)
        if (!child->isVisible() && dynamic_cast<DOZE::FancyWindow*>(child) != nullptr)
            showBriefly(*child);
    hide(screen);
}

// Every screen but the level-loading window, which starts the level it is shown for: it is
// walked through in play.
void walkTopWindows()
{
    for (int i = 0; i < NUM_TOP_WINDOWS; ++i) {
        const auto screen = static_cast<TopWindow>(i);
        if (screen != TopWindow::LevelLoadingWindow && getTopWindow(screen) != nullptr)
            walkScreen(*getTopWindow(screen));
    }
}

// A player of the longest name that the name entry takes, of the widest letter, among the
// players the screens list, and the one the delete question asks about.
void addLongestPlayer()
{
    auto* entry = dynamic_cast<EnterNameWindow*>(getTopWindow(TopWindow::EnterNameWindow));
    if (entry == nullptr)
        return;
    entry->setPlayerName(std::string(MORE_THAN_A_NAME, 'W'));
    const std::string name = entry->getPlayerName();
    entry->setPlayerName("");
    Profiles::instance()->addProfile(name);
    if (auto* players =
            dynamic_cast<ChangePlayerWindow*>(getTopWindow(TopWindow::ChangePlayerWindow)))
        players->loadPlayerButtons();
    if (auto* question =
            dynamic_cast<DeletePlayerWindow*>(getTopWindow(TopWindow::DeletePlayerWindow)))
        question->setPlayerName(name);
}

// The high-score table with its dialogs and the profile-name dialogs, which no screen leads
// to. (The connect-and-sync window shows nothing of its own but the table's dialog.) The
// table shows a full page of the widest rows it can get: the highest ranks, long names of wide
// letters and the longest best time.
void walkOnlineWindows()
{
    if (auto* table = dynamic_cast<HighScoreWindow*>(
            DOZE::Manager::instance()->getChild(HighScoreWindow::NAME))) {
        std::vector<ScoreProtocol::ScoreRow> page;
        for (int i = 0; i < HighScoreWindow::PAGE_SIZE; ++i)
            page.push_back({HighScoreWindow::MAX_PAGED_START + i,
                            std::string(LONGEST_SCORE_NAME, 'W'), ScoreProtocol::MAX_SCORE_MS});
        table->showPage(HighScoreWindow::MAX_PAGED_START, page);
    }
    for (const char* name : {HighScoreWindow::NAME, HighScoreProfileWindow::NAME,
                             HighScoreChangeProfileWindow::NAME}) {
        if (DOZE::Window* window = DOZE::Manager::instance()->getChild(name))
            walkScreen(*window);
    }
}

// Every message of the score windows' error dialog, each in the table's dialog over the table:
// the text of every error code, and the two texts alone that the profile-name dialogs show.
void walkScoreErrors()
{
    auto* table = dynamic_cast<HighScoreWindow*>(
        DOZE::Manager::instance()->getChild(HighScoreWindow::NAME));
    if (table == nullptr)
        return;
    std::vector<std::string> messages;
    for (const bool requestFailed : {true, false})
        messages.push_back(
            DOZE::StringTable::instance()->getString(ScoreWindows::errorKey(requestFailed)));
    for (const ScoreProtocol::ErrorCode code : ScoreProtocol::ERROR_CODES)
        messages.push_back(ScoreWindows::connectionErrorText(code));
    table->setVisible(true);
    table->setAlwaysActive(true);
    ConnectHighScoreWindow& dialog = *table->getProgressDialog();
    for (const std::string& message : messages) {
        dialog.showMessage(message);
        frames(1, &message == &messages.front() ? shownName(dialog) : std::string());
    }
    hide(dialog);
    hide(*table);
}

// The mode selection's description of each mode, as the mouse over its button shows it.
void walkModeDescriptions(ModeSelectWindow& modeSelect)
{
    modeSelect.setVisible(true);
    modeSelect.setAlwaysActive(true);
    framesUntil([&] { return modeSelect.getTransition() == nullptr; }, shownName(modeSelect));
    for (int mode = 0; mode < ModeSelectWindow::NUM_MODES; ++mode) {
        const DOZE::Window& button = *modeSelect.getModeButton(mode);
        DOZE::Input::instance()->mousePointerTo((button.getLeft() + button.getRight()) / 2,
                                                (button.getTop() + button.getBottom()) / 2);
        frames(2);
        if (modeSelect.getDescription().empty())
            std::fprintf(stderr, "screenwalk: no description over mode %d\n", mode);
    }
    hide(modeSelect);
}

// The yes/no question that no screen owns yet, a child of the root: as it is made, then
// asked about each level of the catalogue as the editors ask.
void walkQuestions()
{
    ConfirmWindow question(QuestionStakes::GUARDS_DATA);
    DOZE::Manager::instance()->addWindow(&question);
    question.setVisible(true);
    question.setAlwaysActive(true);
    frames(SHOW_FRAMES, "question");
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list)
        for (const auto& level : LevelDefinitions::instance()->getList(
                 static_cast<LevelDefinitions::ListIndex>(list))) {
            question.setLabelText("Do you want to remove " + level->name + "?");
            frames(1);
        }
    hide(question);
    DOZE::Manager::instance()->removeWindow(&question);
}

// The other dialogs that no screen owns yet, each a child of the root for a few frames.
void walkUnownedDialogs()
{
    std::vector<std::unique_ptr<DOZE::Window>> dialogs;
    auto continueWindow = std::make_unique<LevelSelectContinueWindow>();
    const auto& levels =
        LevelDefinitions::instance()->getList(LevelDefinitions::SINGLE_PLAYER_LEVELS);
    if (!levels.empty())
        continueWindow->setLevel(levels.front()->name, 0, 1, false);
    dialogs.push_back(std::move(continueWindow));
    dialogs.push_back(std::make_unique<DemoScreen>());
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (const std::unique_ptr<DOZE::Window>& dialog : dialogs) {
        manager->addWindow(dialog.get());
        showBriefly(*dialog);
        manager->removeWindow(dialog.get());
    }
}

// The level selection's notice of a level that cannot start, over the level selection: the
// text of each cause with the level of the longest name in the catalogue, as a plain and as a
// deadly level.
void walkStartFailures(LevelSelect& levelSelect)
{
    std::string longest;
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list)
        for (const auto& level :
             LevelDefinitions::instance()->getList(static_cast<LevelDefinitions::ListIndex>(list)))
            if (longest.empty() ||
                levelDisplayName(level->name, true).size() > levelDisplayName(longest, true).size())
                longest = level->name;
    if (longest.empty())
        return;
    levelSelect.setVisible(true);
    levelSelect.setAlwaysActive(true);
    for (int cause = 0; cause <= LevelStartFailure::PLAYERS; ++cause)
        for (const bool deadly : {false, true}) {
            levelSelect.showStartFailure(
                {longest, deadly, static_cast<LevelStartFailure::Cause>(cause), std::string()});
            frames(SHOW_FRAMES, cause == 0 && !deadly
                                    ? shownName(*levelSelect.getNotice()) + " " + longest
                                    : std::string());
        }
    hide(*levelSelect.getNotice());
    hide(levelSelect);
}

// The dialogs whose height follows their texts, each over the screen.
void walkGrowingDialogs()
{
    if (DOZE::Window* notice = getTopWindow(TopWindow::DisplayConfirmWindow))
        walkScreen(*notice);
    if (auto* modeSelect = dynamic_cast<ModeSelectWindow*>(getTopWindow(TopWindow::ModeSelect)))
        walkModeDescriptions(*modeSelect);
    if (auto* levelSelect = dynamic_cast<LevelSelect*>(getTopWindow(TopWindow::LevelSelect)))
        walkStartFailures(*levelSelect);
    walkQuestions();
    walkUnownedDialogs();
    walkOnlineWindows();
    walkScoreErrors();
}

// The play-level window, once it has come in, on a level not yet completed, completed too
// slowly for a medal (the faint one), and completed with gold.
void walkLevelDialogMedals(PlayLevelWindow& dialog, const LevelDefinition& level, int players)
{
    const int noMedalMs = level.times[LevelDefinition::TIME_BRONZE] * 1000 + SLOWER_THAN_BRONZE_MS;
    const int goldMs = level.times[LevelDefinition::TIME_GOLD] * 1000;
    dialog.setLevel(level.name, players, level.deadly);
    framesUntil([&] { return dialog.getTransition() == nullptr; });
    for (int timeMs : {noMedalMs, goldMs}) {
        LevelProgress::instance()->setProgressVars(PlayLevelWindow::TIME_MODE, level.name, players,
                                                   level.deadly, true, timeMs);
        dialog.setLevel(level.name, players, level.deadly);
        frames(SHOW_FRAMES,
               shownName(dialog) + " " + level.name + " in " + std::to_string(timeMs) + " ms");
    }
}

// The pages of the level selection (time mode, players, main or bonus levels), each with the
// play-level window open on its first level.
void walkLevelSelection(LevelSelect& levelSelect, LevelPages pages)
{
    for (int timeMode : {0, 1})
        for (int players : {1, 2})
            for (int levelType : {0, 1}) {
                if (pages == LevelPages::MAIN_AND_BONUS && (timeMode != 0 || players != 1))
                    continue;
                levelSelect.setTimeMode(timeMode);
                levelSelect.setNumPlayers(players);
                levelSelect.setLevelType(levelType);
                levelSelect.calculateScreenState();
                levelSelect.setVisible(true);
                levelSelect.setAlwaysActive(true);
                frames(SHOW_FRAMES, shownName(levelSelect) + " time mode " +
                                        std::to_string(timeMode) + ", " + std::to_string(players) +
                                        " players, level type " + std::to_string(levelType));
                const auto list =
                    static_cast<LevelDefinitions::ListIndex>((players - 1) * 2 + levelType);
                const auto& levels = LevelDefinitions::instance()->getList(list);
                if (!levels.empty() && levelSelect.getPlayLevelWindow() != nullptr) {
                    walkLevelDialogMedals(*levelSelect.getPlayLevelWindow(), *levels.front(),
                                          players);
                    hide(*levelSelect.getPlayLevelWindow());
                }
                hide(levelSelect);
            }
}

// The play-level window open on every entry of the catalogue: every level name as its title.
void walkLevelDialogTitles(LevelSelect& levelSelect)
{
    PlayLevelWindow* dialog = levelSelect.getPlayLevelWindow();
    if (dialog == nullptr)
        return;
    levelSelect.setVisible(true);
    dialog->setVisible(true);
    for (int list = 0; list < LevelDefinitions::NUM_LISTS; ++list)
        for (const auto& level : LevelDefinitions::instance()->getList(
                 static_cast<LevelDefinitions::ListIndex>(list))) {
            dialog->setLevel(level->name, level->numPlayers, level->deadly);
            frames(1);
        }
    hide(*dialog);
    hide(levelSelect);
}

// The victory window with each medal of the level's times, and without one.
void walkMedals(VictoryWindow& victory, const LevelDefinition& level, int players)
{
    const int MEDAL_TIMES[] = {LevelDefinition::TIME_GOLD, LevelDefinition::TIME_SILVER,
                               LevelDefinition::TIME_BRONZE};
    std::vector<int> timesMs;
    for (int medal : MEDAL_TIMES)
        timesMs.push_back(level.times[medal] * 1000);
    timesMs.push_back(level.times[LevelDefinition::TIME_BRONZE] * 1000 + SLOWER_THAN_BRONZE_MS);
    for (int timeMs : timesMs) {
        victory.setLevelTime(timeMs, level.name, players, level.deadly, PlayLevelWindow::TIME_MODE);
        frames(SHOW_FRAMES, shownName(victory) + " in " + std::to_string(timeMs) + " ms");
    }
}

// What the HUD shows only now and then: the red flash of a hurt goo, and the count of
// special creatures that some levels are won by.
void walkHudStates(GameWindow& game)
{
    if (SpriteCamera* camera = game.getSpriteCamera(0))
        camera->getInjureOverlay()->takeDamage(STRONGEST_DAMAGE);
    if (GameHudWindows* hud = game.getHud()) {
        hud->setVictorySpecialEntities(SPECIALS_SHOWN);
        frames(SHOW_FRAMES);
        hud->setVictoryBySize();
    }
    frames(SHOW_FRAMES);
}

// Reads on through the comic window while it shows, page by page, as its continue button
// does; then it hands over to the screen after it.
void readComics()
{
    auto* comics = dynamic_cast<ComicWindow*>(getTopWindow(TopWindow::ComicWindow));
    for (int page = 0; comics != nullptr && comics->isVisible() && page < MAX_COMIC_PAGES; ++page) {
        framesUntil([&] { return comics->getTransition() == nullptr; },
                    shownName(*comics) + " page " + std::to_string(page + 1));
        comics->continueComic();
        framesUntil([&] { return comics->getTransition() == nullptr; });
    }
}

// Runs frames until the window has come in, reading through any comic on the way.
void arriveAt(DOZE::Window& window)
{
    const auto arrived = [&] { return window.isVisible() && window.getTransition() == nullptr; };
    auto* comics = getTopWindow(TopWindow::ComicWindow);
    framesUntil([&] { return arrived() || (comics != nullptr && comics->isVisible()); });
    readComics();
    framesUntil(arrived);
}

// The level started from the level selection as the player starts it, played a little,
// paused and resumed, then won (with each medal) and lost (with each message).
void playLevel(GameWindow& game, LevelSelect& levelSelect, const LevelDefinition& level,
               int players)
{
    levelSelect.setVisible(true);
    levelSelect.setAlwaysActive(true);
    PlayLevelWindow::transitionToLevel(&levelSelect, level.name, PlayLevelWindow::TIME_MODE,
                                       players, level.deadly);
    arriveAt(game);
    hide(levelSelect);
    if (TipWindow* tip = game.getTipWindow(); tip != nullptr && tip->isVisible()) {
        framesUntil([&] { return tip->getTransition() == nullptr; }, shownName(*tip));
        tip->resumeGame();
        framesUntil([&] { return !tip->isVisible(); });
    }
    if (game.getLevel() == nullptr)
        return;
    runThenShow(PLAY_FRAMES);
    walkHudStates(game);

    game.setPauseTransition();
    frames(SHOW_FRAMES);
    if (auto* paused = dynamic_cast<GamePaused*>(getTopWindow(TopWindow::GamePaused))) {
        framesUntil([&] { return paused->getTransition() == nullptr; }, shownName(*paused));
        paused->resumeGame();
    }
    frames(SHOW_FRAMES);

    auto* victory = dynamic_cast<VictoryWindow*>(getTopWindow(TopWindow::VictoryWindow));
    for (int goo = 0; goo < game.getNumGreyGoos(); ++goo)
        if (game.hasGreyGoo(goo))
            game.setGreyGooArea(goo, WINNING_AREA);
    if (victory != nullptr) {
        arriveAt(*victory);
        walkMedals(*victory, level, players);
        hide(*victory);
    }

    if (auto* failure = dynamic_cast<FailureWindow*>(getTopWindow(TopWindow::FailureWindow)))
        for (int message :
             {FailureWindow::EATEN, FailureWindow::TIMEOUT, FailureWindow::NOTHING_SMALLER}) {
            failure->setMessageType(message);
            showBriefly(*failure);
        }
    hide(game);
}

// The first level of each list of the catalogue (one and two players, main and bonus) up to
// lists.
void walkPlay(const std::string& levelsFolder, int lists = LevelDefinitions::NUM_LISTS)
{
    auto* game = dynamic_cast<GameWindow*>(getTopWindow(TopWindow::GameWindow));
    auto* levelSelect = dynamic_cast<LevelSelect*>(getTopWindow(TopWindow::LevelSelect));
    if (game == nullptr || levelSelect == nullptr)
        return;
    game->setLevelsFolder(levelsFolder);
    for (int list = 0; list < lists; ++list) {
        const auto& levels =
            LevelDefinitions::instance()->getList(static_cast<LevelDefinitions::ListIndex>(list));
        if (!levels.empty())
            playLevel(*game, *levelSelect, *levels.front(),
                      list < LevelDefinitions::TWO_PLAYER_LEVELS ? 1 : 2);
    }
}

// The lines of the label that the data draws into a widget's picture: the main menu's Play
// button's, and the level selection's button to its bonus levels, broken into two lines.
int labelLinesInPicture(const DOZE::Window& widget)
{
    const auto* menu = dynamic_cast<MainMenu*>(getTopWindow(TopWindow::MainMenu));
    if (menu != nullptr && &widget == menu->getPlayButton())
        return 1;
    const auto* levelSelect = dynamic_cast<LevelSelect*>(getTopWindow(TopWindow::LevelSelect));
    if (levelSelect != nullptr && &widget == levelSelect->getBonusPageButton())
        return 2;
    return 0;
}

// The check of the walk from now on.
void checkWith(TextFitCheck* textFit)
{
    activeTextFit = textFit;
    if (textFit != nullptr)
        textFit->setLabelledPictures(labelLinesInPicture);
}

// The front end started anew in a window of the size, or at full screen.
void startInWindow(const WindowSize& size, TextFitCheck* textFit)
{
    checkWith(textFit);
    KMiscTools::initMiscTools();
    Options* options = Options::instance();
    options->setWindowed(!size.fullScreen);
    options->setWidth(size.width);
    options->setHeight(size.height);
    DGUIinit();
    std::srand(WALK_SEED);
}

} // namespace

void walkFrontEnd(const std::string& levelsFolder, TextFitCheck* textFit)
{
    walkScreensAndPlay(levelsFolder, textFit);
    for (const WindowSize& size : WINDOW_SIZES)
        walkWindowSize(size, textFit);
}

void walkFirstLevel(const WindowSize& size, const std::string& levelsFolder, TextFitCheck* textFit)
{
    startInWindow(size, textFit);
    walkPlay(levelsFolder, 1);
    DGUIfini();
    activeTextFit = nullptr;
}

void walkWindowSize(const WindowSize& size, TextFitCheck* textFit, LevelPages pages)
{
    startInWindow(size, textFit);
    addLongestPlayer();
    walkTopWindows();
    walkGrowingDialogs();
    if (auto* levelSelect = dynamic_cast<LevelSelect*>(getTopWindow(TopWindow::LevelSelect)))
        walkLevelSelection(*levelSelect, pages);
    DGUIfini();
    activeTextFit = nullptr;
}

void walkTitleScreens(const WindowSize& size, TextFitCheck* textFit)
{
    startInWindow(size, textFit);
    for (const TopWindow screen :
         {TopWindow::MainMenu, TopWindow::ComicWindow, TopWindow::EntityGallery})
        if (DOZE::Window* window = getTopWindow(screen))
            walkScreen(*window);
    if (auto* levelSelect = dynamic_cast<LevelSelect*>(getTopWindow(TopWindow::LevelSelect)))
        walkLevelSelection(*levelSelect, LevelPages::MAIN_AND_BONUS);
    DGUIfini();
    activeTextFit = nullptr;
}

void walkScreensAndPlay(const std::string& levelsFolder, TextFitCheck* textFit)
{
    checkWith(textFit);
    KMiscTools::initMiscTools();
    DGUIinit();
    // The start-up seeds chances from the clock; names picked by chance (a cat's name) must
    // come out the same on every run.
    std::srand(WALK_SEED);
    runThenShow(START_FRAMES);
    addLongestPlayer();
    walkTopWindows();
    walkGrowingDialogs();
    if (auto* levelSelect = dynamic_cast<LevelSelect*>(getTopWindow(TopWindow::LevelSelect))) {
        walkLevelSelection(*levelSelect, LevelPages::EVERY_PAGE);
        walkLevelDialogTitles(*levelSelect);
    }
    walkPlay(levelsFolder);
    DGUIfini();
    activeTextFit = nullptr;
}

void walkFrames(int count, TextFitCheck* textFit, const std::string& shown)
{
    TextFitCheck* const outer = activeTextFit;
    activeTextFit = textFit;
    frames(count, shown);
    activeTextFit = outer;
}

void setShownListener(ShownListener listener) { shownListener = std::move(listener); }

std::string shownName(const DOZE::Window& window)
{
    std::string name = window.getName();
    if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(&window);
        name.empty() && dialog != nullptr)
        name = dialog->getTitle();
    const DOZE::Window* parent = window.getParent();
    if (parent == nullptr || parent == DOZE::Manager::instance()->getRoot())
        return name;
    return shownName(*parent) + ": " + name;
}

void walkStartUp()
{
    KMiscTools::initMiscTools();
    DGUIinit();
    auto* logos = dynamic_cast<LogoScreens*>(getTopWindow(TopWindow::LogoScreens));
    for (int page = 0; logos != nullptr && page < logos->getNumPages(); ++page) {
        // A page without a picture is over at once.
        framesUntil([&] {
            return logos->getCurrentPage() > page || logos->getPage(page).getOpacity() >= 1.0;
        });
        if (logos->getCurrentPage() == page) {
            frames(1, "logo page " + std::to_string(page + 1));
            logos->setMouseReleased();
        }
    }
    if (DOZE::Window* menu = getTopWindow(TopWindow::MainMenu)) {
        arriveAt(*menu);
        frames(1, menu->getName());
    }
    DGUIfini();
}

} // namespace screenwalk
