/*
 * Builds the title screen once in initDownloadable, then reacts to button releases by handing over
 * to another window with paired out and in transitions; windows are found by name through
 * ScreenHandOver. Each frame, updateSelf may divert to the advertisement window, lets a controller
 * start play, and keeps the welcome line and player button in step with the active profile. draw
 * paints the shared title background and a shadow under the welcome line before the child widgets.
 * The frame is drawn separately, after the outside fill.
 */
#include "mainmenu.h"

#include "changeplayerwindow.h"
#include "confirmexitwindow.h"
#include "debugfile.h"
#include "dozeadvertservice.h"
#include "dozechunkedimage.h"
#include "dozefancywindow.h"
#include "dozegraphicbutton.h"
#include "dozeimagemaps.h"
#include "dozeinput.h"
#include "dozelabel.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "highscorelimits.h"
#include "highscorestartwindow.h"
#include "levelprogress.h"
#include "levelselect.h"
#include "options.h"
#include "optionswindow.h"
#include "profiles.h"
#include "screenhandover.h"
#include "splashadcontrol.h"
#include "titlescreen.h"

#include <algorithm>

namespace {

constexpr double MENU_FADE = 0.25;
constexpr double EXIT_SLIDE = 0.3;
constexpr double HIGH_SCORE_FADE = 0.3;
// Pressed graphic buttons are tinted to 80 percent grey, since all four of their states use one
// cell.
constexpr double DOWN_GREY = 0.8;
constexpr int TEXT_BUTTON_WIDTH = 240;
constexpr int EDITOR_BUTTON_WIDTH = 150;
constexpr int EDITOR_BUTTON_HEIGHT = 20;
// The editor buttons' column: the first one's top, and the step to the next, or the skin's
// height and a gap where the skin is taller than the step (a text button keeps its skin's).
constexpr int EDITOR_BUTTONS_TOP = 200;
constexpr int EDITOR_BUTTON_STEP = 25;
constexpr int EDITOR_BUTTON_GAP = 4;
constexpr int VERSION_X = 70;
constexpr int VERSION_Y = 300;
// The welcome line's first text. updateSelf rewrites it with the active profile's name each frame
// and hides the label when there is no profile.
const char* const SAMPLE_PROFILE_NAME = "Player";

// A soft shadow behind the welcome line: rectangles grown from the label's edges.
struct ShadowStep {
    int left, top, right, bottom;
};
// Each step is drawn at 5 percent black over the label's rectangle, grown by these amounts. The
// innermost rectangle lies inside all four, so it gets four layers, while the outer rims get
// fewer, giving a soft edge. The first step reaches 6 px left, 8 up, 16 right and 10 down of the
// label.
const ShadowStep WELCOME_SHADOW[] = {{-6, -8, 16, 10}, {-5, -7, 16, 9}, {-4, -6, 16, 8}, {-3, -5, 16, 7}};
constexpr double WELCOME_SHADOW_ALPHA = 0.05;

struct EditorButtonRow {
    const char* text;
    const char* window;
    // Fades between the menu and the editor; otherwise they swap at once.
    bool fade;
};
// Rows match editorButtons by index, so buttonReleased, openEditor and showEditorButtons all use
// the same index into both.
const EditorButtonRow EDITOR_BUTTONS[] = {
    {"Level Editor",       "leveleditor",            true},
    {"Animations",         "animationeditor",        false},
    {"Entity Def Editor",  "elemententitydefeditor", false},
    {"Old Ent Def Editor", "entitydefeditor",        true},
};

// Looks up a localised string; the argument fills the string's slot, as with the profile name in
// the welcome line.
std::string text(const std::string& key, const std::string& argument = std::string())
{
    return DOZE::StringTable::instance()->getString(key, argument);
}

// Places a widget in plain pixels: the offset counts from the chosen edges, not from virtual
// coordinates.
void place(DOZE::Window& widget, int halign, int valign, int x, int y)
{
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

std::unique_ptr<DOZE::GraphicButton> makeGraphicButton(const std::string& cell)
{
    auto button = std::make_unique<DOZE::GraphicButton>();
    button->setGraphic(cell, cell, cell, cell);
    button->setDownColor(DOWN_GREY, DOWN_GREY, DOWN_GREY, 1.0);
    return button;
}

std::unique_ptr<DOZE::TextButton> makeTextButton(int type, const std::string& label, int width)
{
    auto button = std::make_unique<DOZE::TextButton>(type);
    button->setText(label);
    button->setUseVirtCoordDim(false, false);
    button->setPixWidth(width);
    return button;
}

// Marks every image map as needed and loads them, since an editor may use any of them.
void loadAllImageMaps()
{
    DOZE::ImageMaps::instance()->setAllNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
}

} // namespace

MainMenu::MainMenu() { initDownloadable(); }

void MainMenu::initDownloadable()
{
    setName(NAME);
    setAlwaysActive(false);
    setMouseMoveToTop(false);
    TitleScreen::place(*this);
    setFillOutside(true);
    setSpriteLeft(-400);
    setSpriteRight(400);
    setSpriteTop(-300);
    setSpriteBottom(300);

    // The small title screen raises the column. With PLAY_TOP at 200, the two-player button sits
    // at 344 and options at 444; with the small top of 160, they sit at 304 and 404.
    const int top = TitleScreen::small() ? PLAY_TOP_SMALL : PLAY_TOP;

    playButton = makeGraphicButton("gzmainbuttonplay");
    place(*playButton, ALIGN_CENTRE, ALIGN_TOP, 0, top);
    playButton->setListener(this);
    playButton->update();
    addWindow(playButton.get());

    twoPlayerButton = makeTextButton(DOZE::TextButton::NORMAL, text("twoplayer"), TEXT_BUTTON_WIDTH);
    twoPlayerButton->setTooltip(true, text("twoplayertip"));
    place(*twoPlayerButton, ALIGN_CENTRE, ALIGN_TOP, 0, top + TWO_PLAYERS_OFFSET);
    twoPlayerButton->setListener(this);
    addWindow(twoPlayerButton.get());

    optionsButton = makeTextButton(DOZE::TextButton::NORMAL, text("options"), TEXT_BUTTON_WIDTH);
    optionsButton->setTooltip(true, text("optionstip"));
    place(*optionsButton, ALIGN_CENTRE, ALIGN_TOP, 0, top + OPTIONS_OFFSET);
    optionsButton->setListener(this);
    addWindow(optionsButton.get());

    exitButton = makeGraphicButton("exitgamebutton");
    exitButton->setTooltip(true, text("exittip"));
    // Exit sits 10 px in from the bottom-left corner and the player chooser 2 px in from the
    // bottom-right one.
    place(*exitButton, ALIGN_LEFT, ALIGN_BOTTOM, 10, 0);
    exitButton->setListener(this);
    addWindow(exitButton.get());

    changePlayerButton = makeGraphicButton("changeplayericon");
    place(*changePlayerButton, ALIGN_RIGHT, ALIGN_BOTTOM, 2, 2);
    changePlayerButton->setListener(this);
    addWindow(changePlayerButton.get());

    welcomeLabel = std::make_unique<DOZE::Label>();
    welcomeLabel->setText(text("profilewelcome", SAMPLE_PROFILE_NAME));
    welcomeLabel->setFont(3);
    welcomeLabel->setColour(1.0, 0.9, 0.6, 1.0);
    welcomeLabel->setShadow(true, 2, 2);
    welcomeLabel->setShadowColour(0.0, 0.0, 0.0, 0.8);
    place(*welcomeLabel, ALIGN_RIGHT, ALIGN_BOTTOM, 82, 22);
    addWindow(welcomeLabel.get());

    copyrightLabel = std::make_unique<DOZE::Label>();
    copyrightLabel->setText(text("copyrightnotice"));
    copyrightLabel->setFont(6);
    copyrightLabel->setColour(1.0, 1.0, 1.0, 1.0);
    copyrightLabel->setAlwaysOnTop(true);
    place(*copyrightLabel, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 6);
    addWindow(copyrightLabel.get());

    versionLabel = std::make_unique<DOZE::Label>();
    versionLabel->setText(getVersionString());
    versionLabel->setAlwaysOnTop(true);
    place(*versionLabel, ALIGN_LEFT, ALIGN_TOP, VERSION_X, VERSION_Y);
    // The version line is hidden until setVersionVisible shows it.
    versionLabel->setVisible(false);
    addWindow(versionLabel.get());

    for (int i = 0; i < NUM_EDITOR_BUTTONS; ++i) {
        auto& button = editorButtons[i];
        button = makeTextButton(DOZE::TextButton::SMALL, EDITOR_BUTTONS[i].text, EDITOR_BUTTON_WIDTH);
        button->setPixHeight(EDITOR_BUTTON_HEIGHT);
        // With a button height of 20, the step is max(25, 24) = 25, so the buttons sit at 200,
        // 225, 250 and 275. A skin 30 tall would give steps of 34.
        const int step = std::max(EDITOR_BUTTON_STEP, button->getPixHeight() + EDITOR_BUTTON_GAP);
        place(*button, ALIGN_RIGHT, ALIGN_TOP, 20, EDITOR_BUTTONS_TOP + i * step);
        button->setListener(this);
        // The editor buttons stay hidden until showEditorButtons finds their editors.
        button->setVisible(false);
        addWindow(button.get());
    }

    background = std::make_unique<DOZE::ChunkedImage>();
    background->loadXML(DOZE::Pathnames::instance()->getGraphics(), "mainpage1366");
    frame = TitleScreen::makeFrame(*this);
}

MainMenu::~MainMenu() = default;

// On a small screen, position and size are all scaled; on a full screen only x moves, and y, w and
// h stay as given.
void MainMenu::convertPosition(double& x, double& y, double& w, double& h)
{
    if (TitleScreen::small()) {
        x *= TitleScreen::SMALL_SCALE;
        y *= TitleScreen::SMALL_SCALE;
        w *= TitleScreen::SMALL_SCALE;
        h *= TitleScreen::SMALL_SCALE;
        return;
    }
    x += TitleScreen::DESIGN_MIDDLE_LEFT - TitleScreen::designShift();
}

void MainMenu::setupMainButtonPosSize(DOZE::GraphicButton* button, double x, double y)
{
    double width = 0.0;
    double height = 0.0;
    convertPosition(x, y, width, height);
    button->setUseVirtCoordPos(false, false);
    button->setPixAlPos(DOZE::roundToInt(x), DOZE::roundToInt(y));
}

std::string MainMenu::getVersionString() { return "Version: 1, 8, 1, 0 OpenGL "; }

void MainMenu::setVersionVisible(bool visible) { versionLabel->setVisible(visible); }

void MainMenu::ensureGameWindowInitialized()
{
    Profiles* profiles = Profiles::instance();
    if (!profiles->hasActiveProfile()) {
        profiles->createDefaultProfile();
        profiles->forceActiveProfile();
    }
}

void MainMenu::buttonReleased(DOZE::Button* button)
{
    // Buttons are told apart by pointer identity; any other button falls through to the editor
    // rows, and one that matches none does nothing.
    if (button == playButton.get() || button == twoPlayerButton.get()) {
        playButtonIOS(button);
    } else if (button == optionsButton.get()) {
        openOptions();
    } else if (button == exitButton.get()) {
        openExitConfirmation();
    } else if (button == changePlayerButton.get()) {
        openChangePlayer();
    } else {
        for (int i = 0; i < NUM_EDITOR_BUTTONS; ++i) {
            if (button == editorButtons[i].get())
                openEditor(i);
        }
    }
}

void MainMenu::playButtonIOS(DOZE::Button* button)
{
    // The cast gives null when no window of that name exists or it is not a level selection. The
    // player count still reaches Options before the early return.
    auto* levelSelect = dynamic_cast<LevelSelect*>(ScreenHandOver::find(LevelSelect::NAME));
    const bool twoPlayers = button != playButton.get() && button == twoPlayerButton.get();
    const int players = twoPlayers ? 2 : 1;
    // The manager's two-player-screen flag is cleared again when the menu's in-transition ends, in
    // transitionFinished.
    if (twoPlayers)
        DOZE::Manager::instance()->setInTwoPlayerScreen(true);
    Options::instance()->setNumPlayers(players);
    if (levelSelect == nullptr)
        return;
    levelSelect->setTimeMode(1);
    levelSelect->setNumPlayers(players);
    levelSelect->setLevelType(0);
    DOZE::Transition* out = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, MENU_FADE, 90.0);
    DOZE::Transition* in = DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, MENU_FADE);
    // The level selection is readied before the hand-over: its screen state is worked out, its
    // next level is set to the last available one, and it is kept active.
    DOZE::Manager::instance()->moveChildToTopMes("modeselectwindow");
    levelSelect->calculateScreenState();
    levelSelect->setNextLevelToLastAvailable();
    levelSelect->setAlwaysActive(true);
    ScreenHandOver::handOver(*this, out, in, levelSelect);
}

void MainMenu::handOverToDialog(DOZE::Window* target)
{
    // The menu is moved to the top so its fade-out is drawn over the target, which slides in with
    // a colour fade.
    DOZE::Manager::instance()->moveChildToTopMes(NAME);
    ScreenHandOver::handOver(*this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, MENU_FADE),
                             DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, MENU_FADE, 90.0,
                                                  DOZE::Transition::SLIDE_FROM),
                             target);
}

void MainMenu::openOptions()
{
    ensureGameWindowInitialized();
    auto* options = dynamic_cast<OptionsWindow*>(ScreenHandOver::find(OptionsWindow::NAME));
    // The options window records that it was opened from the main menu only when it is found; a
    // missing window is still passed to the hand-over.
    if (options != nullptr)
        options->setFromWindow(OptionsWindow::FROM_MAIN_MENU);
    handOverToDialog(options);
}

void MainMenu::openChangePlayer()
{
    auto* chooser = dynamic_cast<ChangePlayerWindow*>(ScreenHandOver::find(ProfileDialog::CHANGE_PLAYER_NAME));
    // The chooser rebuilds its player buttons from the profiles and selects the active one before
    // it appears.
    if (chooser != nullptr) {
        chooser->setAlwaysActive(true);
        chooser->loadPlayerButtons();
        chooser->setSelectedToActive();
    }
    handOverToDialog(chooser);
}

// This is not a hand-over: the menu stays visible but inactive, while the confirmation is put on
// top and slides in with an opacity fade over 0.3 s. Nothing happens without a confirmation
// window.
void MainMenu::openExitConfirmation()
{
    DOZE::Window* confirm = ScreenHandOver::find(ConfirmExitWindow::NAME);
    if (confirm == nullptr)
        return;
    setAlwaysActive(false);
    DOZE::Manager::instance()->moveChildToTopMes(confirm);
    confirm->setTransition(DOZE::Transition::create(DOZE::Transition::SLIDE_FROM, EXIT_SLIDE, 90.0,
                                                DOZE::Transition::OPACITY_FADE_IN));
    confirm->setAlwaysActive(true);
}

void MainMenu::showEditorButtons()
{
    for (int i = 0; i < NUM_EDITOR_BUTTONS; ++i)
        editorButtons[i]->setVisible(ScreenHandOver::find(EDITOR_BUTTONS[i].window) != nullptr);
}

void MainMenu::openEditor(int index)
{
    const EditorButtonRow& row = EDITOR_BUTTONS[index];
    DOZE::Window* editor = ScreenHandOver::find(row.window);
    // Start-up makes no editor; the hidden buttons then do nothing.
    if (editor == nullptr)
        return;
    // Fading rows move the menu out over a quarter second while the editor colour-fades in; the
    // other rows swap visibility at once. Both ways, the menu goes inactive and the editor becomes
    // active.
    if (row.fade) {
        setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_OUT, MENU_FADE, 90.0));
        setAlwaysActive(false);
        DOZE::Manager::instance()->moveChildToTopMes(NAME);
        editor->setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, MENU_FADE, 270.0));
    } else {
        setVisible(false);
        setAlwaysActive(false);
        DOZE::Manager::instance()->moveChildToTopMes(NAME);
        editor->setVisible(true);
    }
    editor->setAlwaysActive(true);
    loadAllImageMaps();
}

void MainMenu::goToHighScoreWindow()
{
    ensureGameWindowInitialized();
    // The stored limits are applied before the sync window is readied, so its profile check sees
    // the limited progress.
    HighScoreLimits::instance()->runLimiter();
    auto* sync =
        dynamic_cast<HighScoreStartWindow*>(ScreenHandOver::find(HighScoreStartWindow::NAME));
    if (sync == nullptr)
        return;
    sync->setAlwaysActive(true);
    sync->initVars(HighScoreStartWindow::CHECK_PROFILE);
    ScreenHandOver::handOver(
        *this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, HIGH_SCORE_FADE),
        DOZE::Transition::create(DOZE::Transition::SHOW, 0.0), sync);
}

bool MainMenu::transitionToSplashAd()
{
    DOZE::Window* window = ScreenHandOver::find(SplashAdControl::NAME);
    auto* advert = dynamic_cast<SplashAdControl*>(window);
    if (advert == nullptr) {
        // Only the first failure is logged. The flag is also checked first in updateSelf, so after
        // one failure this method is not called again.
        if (!splashAdUnavailable)
            DebugFile::instance()->writeLine(
                "MainMenu: no advertisement window; the advertisement is not shown");
        splashAdUnavailable = true;
        return false;
    }
    advert->init();
    ScreenHandOver::handOver(
        *this, DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_OUT, MENU_FADE),
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, MENU_FADE), window);
    return true;
}

bool MainMenu::splashAdMayInterrupt() const
{
    const DOZE::Window* confirm = ScreenHandOver::find(ConfirmExitWindow::NAME);
    // An exit confirmation that is showing or still moving keeps the advertisement away, as does a
    // held left button or a transition of the menu itself.
    if (confirm != nullptr && (confirm->isVisible() || confirm->getTransition() != nullptr))
        return false;
    return !DOZE::Input::instance()->isLeftMouseButtonDown() && isVisible() &&
           getTransition() == nullptr;
}

void MainMenu::transitionFinished(bool in)
{
    // The base handling runs first; only an in-transition ending, such as a return to the menu,
    // clears the two-player flag.
    DOZE::Window::transitionFinished(in);
    if (in)
        DOZE::Manager::instance()->setInTwoPlayerScreen(false);
}

void MainMenu::updateSelf()
{
    DOZE::Window::updateSelf();
    DOZE::AdvertService& adverts = DOZE::service<DOZE::AdvertService>();
    // The advertisement service is told the advertisement is showing only when the hand-over
    // really started.
    if (!splashAdUnavailable && adverts.foundSplashToShow() && !adverts.showedAnotherAdAlready() &&
        splashAdMayInterrupt() && transitionToSplashAd())
        adverts.messageShowing();
    // The controller's activate button starts one-player play, but only while the menu is on
    // screen and not moving.
    if (DOZE::Input::instance()->joyActivateJustPressed() && isVisible() && getTransition() == nullptr)
        playButtonIOS(playButton.get());
    Profiles* profiles = Profiles::instance();
    const bool hasProfile = profiles->hasActiveProfile();
    // Without an active profile, both the welcome line and the player chooser are hidden. With
    // one, the text is rebuilt every frame, so a profile change shows at once.
    welcomeLabel->setVisible(hasProfile);
    changePlayerButton->setVisible(hasProfile);
    if (hasProfile)
        welcomeLabel->setText(text("profilewelcome", profiles->getActiveProfile()));
}

void MainMenu::drawBetweenFillOutsideAndTransition()
{
    if (frame)
        frame->draw();
}

void MainMenu::draw()
{
    // Batched drawing is ended before the background and again before the child widgets, so the
    // background and shadow rectangles fall between them in order.
    DOZE::Manager::endBatchDraws();
    TitleScreen::drawBackground(*background, *this);
    if (welcomeLabel->isVisible()) {
        for (const ShadowStep& step : WELCOME_SHADOW) {
            DOZE::Shapes::instance()->drawFillRect(nullptr, welcomeLabel->getLeft() + step.left,
                                                   welcomeLabel->getTop() + step.top,
                                                   welcomeLabel->getRight() + step.right,
                                                   welcomeLabel->getBottom() + step.bottom, 0.0, 0.0, 0.0,
                                                   WELCOME_SHADOW_ALPHA);
        }
    }
    DOZE::Manager::endBatchDraws();
    DOZE::Window::draw();
}

void MainMenu::messageBecomeVisible()
{
    // The level completion statistics are recalculated each time the menu is shown. The image maps
    // are brought to the needed set on showing and on hiding.
    LevelProgress::instance()->calcLevelCompletionStats();
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
}

void MainMenu::messageBecomeInvisible() { DOZE::ImageMaps::instance()->loadUnloadNeeded(); }
