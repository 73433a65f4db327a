/*
 * Builds the rounds that the header declares on top of ProgramSteps. Each round is first queued as
 * steps and only runs later, inside the program's own loop, so every screen and button is looked
 * up by name when its step is due and not when it is queued. Most rounds are chains of
 * clickThenWait: a click at a button's centre, then a wait on a condition, which is usually a
 * screen settling and the screen it left being hidden. A few windows come in through
 * handOverFromMainMenu, in one step, instead of by a click. runSteps adds a closing step and runs
 * the whole queue in a child process with a test screen installed.
 */
#include "revisitsteps.h"

#include "screentest.h"
#include "steering.h"

#include "KWindow.h"

#include "controlswindow.h"
#include "creditswindow.h"
#include "displaywindow.h"
#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "entitygallery.h"
#include "gamepaused.h"
#include "gamewindow.h"
#include "graphicbuttonhovertext.h"
#include "highscorechangelevelwindow.h"
#include "highscorewindow.h"
#include "levelbutton.h"
#include "levelselect.h"
#include "mainmenu.h"
#include "modeselectwindow.h"
#include "optionswindow.h"
#include "playlevelwindow.h"
#include "screenhandover.h"
#include "soundwindow.h"
#include "tipwindow.h"
#include "victorywindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace revisit {

namespace {

// Length given both to the main menu's colour fade-out and to the target's fade-in in
// handOverFromMainMenu.
constexpr double MENU_FADE = 0.25;
// Updates of play before the pause.
constexpr int PLAY_UPDATES = 60;

// These lookups run inside steps when they are due, so a screen only has to exist by the time its
// step runs.
MainMenu* mainMenu() { return screen<MainMenu>(MainMenu::NAME); }
OptionsWindow* options() { return screen<OptionsWindow>(OptionsWindow::NAME); }
LevelSelect* levelSelect() { return screen<LevelSelect>(LevelSelect::NAME); }
GameWindow* game() { return screen<GameWindow>("gamewindow"); }

// The main menu settled again, the screen of that name gone.
std::function<bool()> backAtMainMenu(const std::string& leftScreen)
{
    // The name is captured by value because the check is polled long after the caller's string may
    // be gone.
    return [leftScreen] {
        return settled(mainMenu()) && !screen<DOZE::Window>(leftScreen.c_str())->isVisible();
    };
}

// Each instantiation is a plain function with the same signature, so every row of the table can
// hold its OK-button lookup in one field.
template <class W>
DOZE::Window* okButtonOf(const char* name)
{
    return screen<W>(name)->getOkButton();
}

// The settings windows that the options window opens, with the buttons there and back.
struct SettingsWindowRow {
    const char* name;
    // Getter for the options window's button that opens this window; it is applied to options()
    // only when the click step runs.
    DOZE::TextButton* (OptionsWindow::*opener)() const;
    DOZE::Window* (*okButton)(const char* name);
};
// visitOptions walks these rows in this order.
const SettingsWindowRow SETTINGS_WINDOWS[] = {
    {DisplayWindow::NAME, &OptionsWindow::getDisplayButton, okButtonOf<DisplayWindow>},
    {SoundWindow::NAME, &OptionsWindow::getSoundButton, okButtonOf<SoundWindow>},
    {ControlsWindow::NAME, &OptionsWindow::getControlsButton, okButtonOf<ControlsWindow>},
};

// The main menu hands over to the window as it does to its own dialogs; the window comes in
// on top of every other, as a dialog opened over the screens does.
void handOverFromMainMenu(ProgramSteps& steps, const char* name)
{
    // The target is made always active before the handover. The main menu is raised first and the
    // target after it, so the target ends topmost with the menu directly beneath it. If the lookup
    // fails, the assertion leaves this step before any window is touched.
    steps.add(ProgramSteps::STEP, [name](KWindow*) {
        DOZE::Window* target = screen<DOZE::Window>(name);
        ASSERT_NE(target, nullptr) << name;
        target->setAlwaysActive(true);
        DOZE::Manager::instance()->moveChildToTopMes(MainMenu::NAME);
        DOZE::Manager::instance()->moveChildToTopMes(target);
        ScreenHandOver::handOver(*mainMenu(), DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, MENU_FADE),
                                 DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, MENU_FADE), target);
    });
    steps.waitUntil([name](KWindow*) { return settled(screen<DOZE::Window>(name)); });
}

void pressKey(ProgramSteps& steps, SDL_Scancode key)
{
    // Down and up are pushed in two separate steps, down first.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        steps.add(ProgramSteps::STEP, [key, type](KWindow* window) { screentest::pushKey(window, key, type); });
}

void backFromLevelSelection(ProgramSteps& steps)
{
    clickThenWait(steps, [] { return levelSelect()->getBackButton(); }, backAtMainMenu(LevelSelect::NAME));
}

} // namespace

void clickThenWait(ProgramSteps& steps, const std::function<DOZE::Window*()>& where,
                   const std::function<bool()>& arrived)
{
    // where() is called only when the click is due, after earlier steps have moved the screens. A
    // missing button is recorded as a failure, and the click goes to 0, 0 instead of dereferencing
    // null.
    steps.click([where] {
        const DOZE::Window* button = where();
        EXPECT_TRUE(button != nullptr && button->isVisible()) << "the button to click is on the screen";
        return button != nullptr ? ProgramSteps::centre(*button) : ProgramSteps::Point{0, 0};
    });
    // waitUntil hands over the window, which arrived has no use for, so arrived is wrapped.
    steps.waitUntil([arrived](KWindow*) { return arrived(); });
}

std::function<bool()> settledScreen(const std::string& name)
{
    return [name] { return settled(screen<DOZE::Window>(name.c_str())); };
}

EntityGallery* gallery() { return screen<EntityGallery>(EntityGallery::NAME); }

void openOptions(ProgramSteps& steps)
{
    clickThenWait(steps, [] { return mainMenu()->getOptionsButton(); }, settledScreen(OptionsWindow::NAME));
}

void closeOptions(ProgramSteps& steps)
{
    clickThenWait(steps, [] { return options()->getOkButton(); }, backAtMainMenu(OptionsWindow::NAME));
}

// Both checks are needed, because the gallery can be settled as a screen while its page is still
// sliding.
bool galleryPageShown() { return settled(gallery()) && !gallery()->subWindowTransitioning(); }

void openGallery(ProgramSteps& steps)
{
    clickThenWait(steps, [] { return options()->getGalleryButton(); }, galleryPageShown);
    // A pause of ARRIVE updates with the first page shown.
    steps.add(ARRIVE, [](KWindow*) {});
}

void turnEveryPage(ProgramSteps& steps, const std::function<void()>& atEachPage)
{
    // The page count and the current page are read only when this step is due, with the gallery
    // open, and the per-page steps are added at that point. With 4 pages and page 2 shown, the
    // checks expect 3, 0, 1, 2. With no pages, nothing is added.
    steps.addWhenDue([atEachPage](ProgramSteps& turn) {
        const int first = gallery()->getCurrentPage();
        const int pages = gallery()->getNumPages();
        for (int page = 1; page <= pages; ++page) {
            clickThenWait(turn, [] { return gallery()->getRightArrow(); }, galleryPageShown);
            // The expected page is worked out while the steps are added and then captured, so each
            // check holds its own number.
            turn.add(ProgramSteps::STEP, [atEachPage, page = (first + page) % pages](KWindow*) {
                EXPECT_EQ(gallery()->getCurrentPage(), page);
                atEachPage();
            });
        }
    });
}

void leaveGallery(ProgramSteps& steps)
{
    clickThenWait(steps, [] { return gallery()->getBackButton(); },
                  [] { return !gallery()->isVisible() && settled(options()); });
}

void visitOptions(ProgramSteps& steps)
{
    openOptions(steps);
    for (const SettingsWindowRow& row : SETTINGS_WINDOWS) {
        // Each settings window is opened by its button and closed by its OK, which must leave it
        // hidden with the options window settled.
        clickThenWait(steps, [opener = row.opener] { return (options()->*opener)(); }, settledScreen(row.name));
        clickThenWait(steps, [row] { return row.okButton(row.name); },
                      [name = row.name] { return !screen<DOZE::Window>(name)->isVisible() && settled(options()); });
    }
    openGallery(steps);
    turnEveryPage(steps, [] {});
    leaveGallery(steps);
    closeOptions(steps);
}

void visitLevelSelection(ProgramSteps& steps)
{
    clickThenWait(steps, [] { return mainMenu()->getPlayButton(); }, settledScreen(LevelSelect::NAME));
    // The first level's button opens that level's dialog, and the round waits for the dialog to
    // settle.
    clickThenWait(steps, [] { return levelSelect()->getLevelButtons().front()->button.get(); },
                  [] { return settled(levelSelect()->getPlayLevelWindow()); });
    // Play, or continue from a resume point.
    clickThenWait(
        steps,
        [] {
            const PlayLevelWindow* dialog = levelSelect()->getPlayLevelWindow();
            // The play button when it is shown, otherwise continue.
            return dialog->getPlayButton()->isVisible() ? static_cast<DOZE::Window*>(dialog->getPlayButton())
                                                        : static_cast<DOZE::Window*>(dialog->getContinueButton());
        },
        [] {
            // Polled until the game has settled with a level loaded and no tip window showing.
            GameWindow* play = game();
            SteeringInput::readOnPast(*play);
            const TipWindow* tip = play->getTipWindow();
            return settled(play) && play->getLevel() != nullptr && (tip == nullptr || !tip->isVisible());
        });
    steps.add(PLAY_UPDATES, [](KWindow*) {});
    pressKey(steps, SDL_SCANCODE_ESCAPE);
    steps.waitUntil([](KWindow*) { return settled(screen<GamePaused>("gamepaused")); });
    // The pause dialog's level-selection button; the round waits for the level selection to settle
    // and the game window to be hidden.
    clickThenWait(steps, [] { return screen<GamePaused>("gamepaused")->getButton(GamePaused::LEVEL_SELECT); },
                  [] { return settled(levelSelect()) && !game()->isVisible(); });
    backFromLevelSelection(steps);
}

void visitModeSelection(ProgramSteps& steps)
{
    handOverFromMainMenu(steps, ModeSelectWindow::NAME);
    clickThenWait(steps,
                  [] { return screen<ModeSelectWindow>(ModeSelectWindow::NAME)->getModeButton(ModeSelectWindow::TIMED); },
                  [] { return settled(levelSelect()) && !screen<DOZE::Window>(ModeSelectWindow::NAME)->isVisible(); });
    backFromLevelSelection(steps);
}

void visitCredits(ProgramSteps& steps)
{
    handOverFromMainMenu(steps, CreditsWindow::NAME);
    // ARRIVE updates after the credits settle, their scroll position must be past zero.
    steps.add(ARRIVE, [](KWindow*) {
        EXPECT_GT(screen<CreditsWindow>(CreditsWindow::NAME)->getScrollPosition(), 0.0) << "the credits roll";
    });
    clickThenWait(steps, [] { return screen<CreditsWindow>(CreditsWindow::NAME)->getSkipButton(); },
                  [] { return settled(screen<VictoryWindow>("victorywindow")); });
    clickThenWait(steps, [] { return screen<VictoryWindow>("victorywindow")->getContinueButton(); },
                  [] { return settled(levelSelect()) && !screen<DOZE::Window>("victorywindow")->isVisible(); });
    backFromLevelSelection(steps);
}

void visitScoreWindows(ProgramSteps& steps)
{
    handOverFromMainMenu(steps, HighScoreWindow::NAME);
    // Looks the table up again on every call.
    const auto table = [] { return screen<HighScoreWindow>(HighScoreWindow::NAME); };
    clickThenWait(steps, [table] { return table()->getChangeLevelButton(); },
                  [table] { return settled(table()->getLevelChooser()); });
    clickThenWait(steps, [table] { return table()->getLevelChooser()->getCancelButton(); },
                  [table] { return !table()->getLevelChooser()->isVisible(); });
    clickThenWait(steps, [table] { return table()->getOkButton(); }, backAtMainMenu(HighScoreWindow::NAME));
}

int runSteps(ProgramSteps& steps, int giveUp, const std::string& commandLine)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, WIDTH, HEIGHT, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);
    // The last step closes the window after ARRIVE updates, so the run ends once every earlier
    // step is done. Each call adds this step again.
    steps.add(ARRIVE, [](KWindow* window) { programrun::requestWindowClose(window); });
    // The child's exit code must be 0, and the child's status is what runSteps returns.
    const int status = programrun::runInChild([&] {
        const programrun::Result result = steps.run(giveUp, commandLine);
        EXPECT_EQ(result.exitCode, 0);
    });
    // The test screen lives in this stack frame, so it is uninstalled before the function returns.
    ScreenInfo::install(nullptr);
    return status;
}

} // namespace revisit
