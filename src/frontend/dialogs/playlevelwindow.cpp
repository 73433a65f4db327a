/*
 * Shows a level before it is played: a title shrunk to fit, the player's best time and medal, the
 * three medal time limits, and either Play or Restart and Continue, as saved mid-level progress
 * decides. The buttons and the joystick's activate key all lead to playAction. It sends slow,
 * many-stage or first-of-the-session levels through the loading window and the rest straight to
 * transitionToLevel. That function sizes the game area, loads the level, chains a fade from the
 * screen being left to the game or comic window, and gives the jukebox the level's songs.
 * loadedLevelSinceGameStart is shared by every instance.
 */
#include "playlevelwindow.h"

#include <algorithm>

#include "comicwindow.h"
#include "debugfile.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphic.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetextbutton.h"
#include "dozetime.h"
#include "dozetransition.h"
#include "gamescreens.h"
#include "gamewindowcontrol.h"
#include "introloop.h"
#include "leveldefinitions.h"
#include "leveldisplayname.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "musicsystem.h"
#include "options.h"
#include "rootchild.h"

// False at start, so the first level played after launch goes through the loading window when one
// exists.
bool PlayLevelWindow::loadedLevelSinceGameStart = false;

namespace {

constexpr int NUM_MEDAL_TIMES = 3;
// Indexed like the level's times: 0 gold, 1 silver, 2 bronze.
const char* const MEDAL_CAPTION_KEYS[NUM_MEDAL_TIMES] = {"levelselectgoldtime", "levelselectsilvertime",
                                                          "levelselectbronzetime"};
// The medal cells by medal type (gold, silver, bronze); no medal shows a faint bronze.
const char* const MEDAL_CELLS[NUM_MEDAL_TIMES] = {"medalgoldsmall", "medalsilversmall", "medalbronzesmall"};
// The medal type meaning none; it is one past the end of MEDAL_CELLS, so it never indexes it.
constexpr int NO_MEDAL = 3;
constexpr int PANEL_X = 14;
constexpr int PANEL_Y = 70;
// Captions sit right-aligned in the panel, so they end at 14 + WIDTH/2 + 16 = WIDTH/2 + 30 from
// the window's left; values start at WIDTH/2 + 44, leaving a 14-pixel gap.
constexpr int PANEL_WIDTH = PlayLevelWindow::WIDTH / 2 + 16;
constexpr int PANEL_HEIGHT = 60;
constexpr int VALUE_X = PlayLevelWindow::WIDTH / 2 + 44;
// Row i + 1 holds medal i: bronze (i = 2) sits 72 pixels down the panel, and its value sits at 70
// + 72 = 142 in the window.
constexpr int ROW_STEP = 24;
constexpr int MEDAL_Y = 66;
// Retry and Go on side by side, a gap between them.
constexpr int RESUME_BUTTON_WIDTH = 200;
constexpr double SHOW_TIME = 0.2;
constexpr double LEAVE_TIME = 0.25;
constexpr double MUSIC_FADE_TIME = 0.3;
// A title shrinks no further than this.
constexpr int SMALLEST_TITLE_PIXELS = 10;
// Levels that always load through the loading window.
const char* const SLOW_LEVELS[] = {"lab2", "futurepart2"};

// Milliseconds become hundredths before formatting; a limit of 0, as when a level has no
// definition, is formatted from 0 hundredths.
std::string hundredths(int milliseconds)
{
    return DOZE::timeHundredthsToHundredthsDisplay(DOZE::timeMStoHundredths(milliseconds));
}

bool isSlowLevel(const std::string& name)
{
    for (const char* slow : SLOW_LEVELS) {
        if (name == slow)
            return true;
    }
    return false;
}

} // namespace

PlayLevelWindow::PlayLevelWindow()
    : FrontEndDialog("playlevelwindow", WIDTH, HEIGHT, LIGHT_OVERLAY)
{
    // Play is centred, nudged 4 pixels right: its left edge is at (WIDTH - 360) / 2 + 4.
    playButton = makeButton("playlevelwindowplaybutton", 360, ALIGN_LEFT, ALIGN_BOTTOM, (WIDTH - 360) / 2 + 4, 20);
    restartButton = makeButton("restart", RESUME_BUTTON_WIDTH, ALIGN_LEFT, ALIGN_BOTTOM, 18, 20);
    restartButton->setVisible(false);
    continueButton = makeButton("continue", RESUME_BUTTON_WIDTH, ALIGN_RIGHT, ALIGN_BOTTOM, 10, 20);
    continueButton->setVisible(false);

    // The panel holds only the captions, so they right-align against its edge; the values are
    // children of the window itself.
    timesPanel = std::make_unique<DOZE::Window>();
    place(*timesPanel, PANEL_WIDTH, PANEL_HEIGHT, ALIGN_LEFT, ALIGN_TOP, PANEL_X, PANEL_Y);
    addWindow(timesPanel.get());
    timeCaption = makeLabel(*timesPanel, text("levelselecttimeleft"), ALIGN_RIGHT, 0, 0);
    timeValue = makeLabel(*this, "-", ALIGN_LEFT, VALUE_X, PANEL_Y);
    for (int i = 0; i < NUM_MEDAL_TIMES; ++i) {
        medalCaptions[i] = makeLabel(*timesPanel, text(MEDAL_CAPTION_KEYS[i]), ALIGN_RIGHT, 0, ROW_STEP * (i + 1));
        medalValues[i] = makeLabel(*this, "", ALIGN_LEFT, VALUE_X, PANEL_Y + ROW_STEP * (i + 1));
    }

    medalGraphic = std::make_unique<DOZE::Graphic>();
    medalGraphic->setCellPair(DOZE::ImageMaps::instance()->getPair(MEDAL_CELLS[2]));
    timeCaption->update();
    place(*medalGraphic, 0, 0, ALIGN_LEFT, ALIGN_TOP, WIDTH / 2 - timeCaption->getTextWidth() - 2, MEDAL_Y);
    addWindow(medalGraphic.get());
}

PlayLevelWindow::~PlayLevelWindow() = default;

std::unique_ptr<DOZE::Label> PlayLevelWindow::makeLabel(DOZE::Window& parent, const std::string& content, int halign,
                                                        int x, int y)
{
    // The caller owns the label; the parent keeps only a raw pointer to it.
    auto label = std::make_unique<DOZE::Label>();
    label->setText(content);
    label->setColour(0.0, 0.0, 0.0, 1.0);
    place(*label, 0, 0, halign, ALIGN_TOP, x, y);
    parent.addWindow(label.get());
    return label;
}

void PlayLevelWindow::setLevel(const std::string& name, int numPlayers, bool isDeadly)
{
    levelName = name;
    players = numPlayers;
    deadly = isDeadly;
    setFittingTitle(levelDisplayName(name, deadly));
    // Saved progress for this level, player count and deadliness swaps Play for Restart and
    // Continue.
    const bool resumable = MidLevelProgress::instance()->multiLevelHasSavedProgress(name, TIME_MODE, players, deadly);
    playButton->setVisible(!resumable);
    restartButton->setVisible(resumable);
    continueButton->setVisible(resumable);
    updateMedalTimeDisplay();
}

void PlayLevelWindow::setFittingTitle(const std::string& text)
{
    // Back to the skin's font, so the width is measured at full size and not in a smaller font
    // left by an earlier level.
    setTitleFont(nullptr);
    setTitle(text);
    const int room = WIDTH - 2 * TITLE_MARGIN;
    DOZE::Font* const skinFont = getTitleFont();
    // Without a skin font the width is 0, and the title is never shrunk.
    const int width = skinFont != nullptr ? skinFont->getStringWidth(getTitle()) : 0;
    if (width <= room)
        return;
    if (!smallTitleFont)
        smallTitleFont = DOZE::Fonts::createTitleFont();
    // A first guess scaled by the overflow: a 30-pixel font, 400 pixels of room and a 600-pixel
    // title give 20. The guess never goes below 10, and the loop then drops one pixel at a time
    // until the title fits or 10 is reached.
    int pixels = std::max(SMALLEST_TITLE_PIXELS, skinFont->getHeightPix() * room / width);
    smallTitleFont->setHeightPix(pixels);
    while (pixels > SMALLEST_TITLE_PIXELS && smallTitleFont->getStringWidth(getTitle()) > room)
        smallTitleFont->setHeightPix(--pixels);
    setTitleFont(smallTitleFont.get());
    setTitle(text);
}

void PlayLevelWindow::updateMedalTimeDisplay()
{
    bool completed = false;
    int time = 0;
    LevelProgress::instance()->getProgressVars(TIME_MODE, levelName, players, deadly, completed, time);
    int limits[NUM_MEDAL_TIMES] = {0, 0, 0};
    if (const LevelDefinition* level = LevelDefinitions::instance()->getLevelDefinition(levelName, players, deadly)) {
        for (int i = 0; i < NUM_MEDAL_TIMES; ++i)
            limits[i] = level->times[static_cast<std::size_t>(i)] * 1000;
    }
    if (completed) {
        const int medal = LevelDefinitions::getMedalType(time, limits[0], limits[1], limits[2]);
        // No medal shows the bronze cell in faint grey.
        if (medal == NO_MEDAL) {
            medalGraphic->setCellPair(DOZE::ImageMaps::instance()->getPair(MEDAL_CELLS[2]));
            medalGraphic->setColour(0.5f, 0.5f, 0.5f, 0.3f);
        } else {
            medalGraphic->setCellPair(DOZE::ImageMaps::instance()->getPair(MEDAL_CELLS[medal]));
            medalGraphic->setColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    // An uncompleted level shows no medal and "-" for its time; the limits show either way.
    medalGraphic->setVisible(completed);
    timeValue->setText(completed ? hundredths(time) : "-");
    for (int i = 0; i < NUM_MEDAL_TIMES; ++i)
        medalValues[i]->setText(hundredths(limits[i]));
}

const std::string& PlayLevelWindow::getTimeText() const { return timeValue->getText(); }

const std::string& PlayLevelWindow::getMedalTimeText(int medal) const { return medalValues[medal]->getText(); }

void PlayLevelWindow::fadeOut()
{
    setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_OUT, SHOW_TIME));
    setAlwaysActive(false);
}

void PlayLevelWindow::close()
{
    setVisible(false);
    setAlwaysActive(false);
}

void PlayLevelWindow::buttonReleased(DOZE::Button* button)
{
    if (button == restartButton.get()) {
        // The resume point goes once the level is found playable; kept when it is not.
        if (GameWindowControl* game = findRootChild<GameWindowControl>(GameWindowControl::NAME))
            game->restartOnNextLoad(levelName, players, deadly);
        playAction();
    } else if (button == playButton.get() || button == continueButton.get()) {
        playAction();
    }
}

void PlayLevelWindow::playAction()
{
    // Written even when the name is empty and nothing is played.
    DebugFile::instance()->writeLine("\n\nSetTransitionToLevel: " + levelName);
    GameWindowControl* game = findRootChild<GameWindowControl>(GameWindowControl::NAME);
    // With no level, nothing loads and the session flag stays unchanged.
    if (levelName.empty())
        return;
    const int stages = game != nullptr ? game->readNumberOfSubLevels(levelName, TIME_MODE, players, deadly) : 0;
    // For example, a single-stage level played first after launch still loads through the loading
    // window, as lab2 always does.
    const bool throughLoading = isSlowLevel(levelName) || stages > 1 || !loadedLevelSinceGameStart;
    LevelLoadingControl* loading = findRootChild<LevelLoadingControl>(LevelLoadingControl::NAME);
    // Without a loading window, even these levels go straight in.
    if (throughLoading && loading != nullptr) {
        auto* loadingWindow = dynamic_cast<DOZE::Window*>(loading);
        loading->setFromWindow(0);
        loading->setLevel(levelName, TIME_MODE, players, deadly);
        // Raised so that it fades in above the level selection as that screen hides.
        DOZE::Manager::instance()->moveChildToTopMes(loadingWindow);
        if (levelSelect != nullptr) {
            levelSelect->setTransition(DOZE::Transition::create(DOZE::Transition::HIDE_EFFECT, LEAVE_TIME));
            levelSelect->setAlwaysActive(false);
        }
        loadingWindow->setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_IN, LEAVE_TIME));
    } else {
        transitionToLevel(levelSelect, levelName, TIME_MODE, players, deadly);
    }
    // Set on both paths, so only the first play counts as first.
    loadedLevelSinceGameStart = true;
}

void PlayLevelWindow::transitionToLevel(DOZE::Window* leaving, const std::string& name, int, int players,
                                        bool deadly)
{
    DOZE::Manager* manager = DOZE::Manager::instance();
    GameWindowControl* game = findRootChild<GameWindowControl>(GameWindowControl::NAME);
    auto* gameWindow = dynamic_cast<DOZE::Window*>(game);
    // Raised so its fade-out stays above the screen that arrives.
    if (leaving != nullptr)
        manager->moveChildToTopMes(leaving);
    // Both transitions are made up front; every path below either hands each one on or deletes it.
    DOZE::Transition* leave = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, LEAVE_TIME);
    DOZE::Transition* arrive = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, LEAVE_TIME);
    IntroLoop::instance()->stopFade(MUSIC_FADE_TIME);

    Options* options = Options::instance();
    if (players >= 2 && options->isSplitScreen()) {
        options->setGameWidth(options->getHeight());
        options->setGameHeight(options->getWidth() / 2);
    } else {
        options->setGameWidth(options->getWidth());
        options->setGameHeight(options->getHeight());
    }

    // The arriving window is the game window unless the level opens on a comic; it is null when
    // there is no game window.
    DOZE::Window* target = gameWindow;
    if (game != nullptr) {
        if (!game->loadLevel(name, TIME_MODE, players, deadly)) {
            // The game window has sent play back to the level selection.
            delete leave;
            delete arrive;
            return;
        }
        game->runMultiLevelComicStart();
        GameScreens& screens = DOZE::service<GameScreens>();
        auto* comicWindow = findRootChild<ComicWindow>(ComicWindow::NAME);
        if (screens.isShowingComic() && comicWindow != nullptr) {
            // Hands the level's comics to the comic window, which returns to play. Its
            // arrival shows it: shown before, its button would answer while the screen
            // before it still leaves, and the arrival would then undo its way out.
            screens.setComicNextWindow(ComicWindow::NEXT_GAME_WINDOW);
            comicWindow->setAlwaysActive(true);
            target = comicWindow;
        } else {
            gameWindow->setAlwaysActive(true);
            game->setPaused(false);
        }
    }

    if (leaving != nullptr) {
        // The leaving screen fades out, then the arrival fades in on the target.
        leave->setNextTransition(arrive);
        leave->setNextWindow(target);
        leaving->setTransition(leave);
        leaving->setAlwaysActive(false);
    } else {
        // With nothing leaving, the arrival plays on the target alone, or is deleted when there is
        // no target.
        delete leave;
        if (target != nullptr)
            target->setTransition(arrive);
        else
            delete arrive;
    }

    MusicSystem* music = MusicSystem::instance();
    // The allowed songs are replaced by the level's, in its order; with no game window, none are
    // allowed.
    music->jukeClearAllowedSongs();
    if (game != nullptr) {
        for (int song : game->getAllowedSongs())
            music->jukeAddAllowedSong(song);
    }
    music->setIgnoreRepeatOnNextSong(true);
    music->setJukeboxOn(true);
}

void PlayLevelWindow::updateSelf()
{
    DOZE::FancyWindow::updateSelf();
    // The activate key counts only while the window is visible and not in a transition.
    if (!DOZE::Input::instance()->joyActivateJustPressed() || !isVisible() || getTransition() != nullptr)
        return;
    const auto* loading = dynamic_cast<const DOZE::Window*>(findRootChild<LevelLoadingControl>(LevelLoadingControl::NAME));
    // The key is also ignored while the loading window is mid-transition, so a press during its
    // fade-in does not start play a second time.
    if (loading == nullptr || loading->getTransition() == nullptr)
        playAction();
}
