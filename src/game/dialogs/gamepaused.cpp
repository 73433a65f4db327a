/*
 * Builds the pause dialog's five buttons from a table of string keys and turns each release into
 * one of three actions: resume, restart the level, or leave for the options, level selection or
 * main menu. Leaving reads a table of transitions. The dialog fades out, the game window's
 * out-transition is chained to the target's in-transition and the target window, and the menu
 * music takes over unless the target is the options. Pause keys and either of the first two
 * controllers' start buttons also resume; the start buttons work only while the dialog is settled.
 */
#include "gamepaused.h"

#include "dozedevent.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "gamewindow.h"
#include "menuscreens.h"

namespace {

// One row per button in ButtonIndex order, so BUTTONS[i] describes buttons[i].
struct ButtonSpec {
    const char* textKey;
    const char* tooltipKey; // null: no tooltip
};

// clang-format off
const ButtonSpec BUTTONS[GamePaused::NUM_BUTTONS] = {
    {"resume",           "resumetip"},
    {"restart",          "restarttip"},
    {"options",          nullptr},
    {"pauselevelselect", "pauselevelselecttip"},
    {"mainmenu",         "mainmenutip"},
};
// clang-format on

constexpr int FIRST_BUTTON_Y = 60;
// Each button is 100 pixels tall and its top lies 60 + 100 * i from the dialog's top: the main
// menu button (i = 4) spans 460 to 560 of the 580-pixel dialog.
constexpr int BUTTON_STEP = 100;
constexpr double CLOSE_TIME = 0.3;

// The three ways out of the paused level: the dialog's, the game window's and the target's
// transitions, and the target.
struct LeaveSpec {
    int ownType, ownType2;
    double ownTime;
    int gameType;
    double gameTime;
    int targetType;
    double targetTime;
    const char* target;
};

// Level select and main menu share every number and differ only in the target's name; the options
// leave uses other fade types for the dialog and 0.25 s instead of 0.3 s for the game and the
// target.
const LeaveSpec OPTIONS_LEAVE{5, 0, 0.25, 4, 0.25, 6, 0.25, "optionswindow"};
const LeaveSpec LEVEL_SELECT_LEAVE{7, 10, 0.25, 5, 0.3, 6, 0.3, "levelselect"};
const LeaveSpec MAIN_MENU_LEAVE{7, 10, 0.25, 5, 0.3, 6, 0.3, "mainmenu"};

// KEY_A + ('P' - 'A') reaches the P key by its offset from A, which relies on the input's letter
// codes running in alphabetical order.
bool isPauseKey(int key)
{
    return key == DOZE::Input::KEY_SPACE || key == DOZE::Input::KEY_ESCAPE ||
           key == DOZE::Input::KEY_A + ('P' - 'A');
}

} // namespace

GamePaused::GamePaused() : PlayDialog("gamepaused", 400, 580, "gamepausedtitle")
{
    // The constructor builds the buttons at once; init calls initDownloadable again later, and
    // that call replaces them.
    initDownloadable();
}

GamePaused::~GamePaused() { removeButtons(); }

void GamePaused::initDownloadable()
{
    // Removing first lets this run more than once without leaving the old buttons attached as
    // children.
    removeButtons();
    for (int i = 0; i < NUM_BUTTONS; ++i) {
        std::unique_ptr<DOZE::TextButton>& button = buttons[static_cast<std::size_t>(i)];
        button.reset(new DOZE::TextButton(DOZE::TextButton::NORMAL));
        button->setText(text(BUTTONS[i].textKey));
        if (BUTTONS[i].tooltipKey != nullptr) {
            // Only the options row has a null tooltip key, so it alone gets no tooltip.
            button->setTooltip(true, text(BUTTONS[i].tooltipKey));
        }
        place(*button, 300, 100, ALIGN_CENTRE, ALIGN_TOP, 0, FIRST_BUTTON_Y + BUTTON_STEP * i);
        addWindow(button.get());
        // The dialog listens to every button; buttonReleased tells them apart by pointer.
        button->setListener(this);
    }
    timeMode = 0;
}

void GamePaused::removeButtons()
{
    for (std::unique_ptr<DOZE::TextButton>& button : buttons) {
        if (button) {
            // The child is detached before the unique_ptr frees it, so the dialog keeps no pointer
            // to a deleted window. Empty slots are skipped, which covers the first call from the
            // constructor.
            removeWindow(button.get());
            button.reset();
        }
    }
}

void GamePaused::resumeGame()
{
    // The dialog fades out over 0.3 s while sliding at angle 90. No next window is set, so nothing
    // else is brought in.
    setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_OUT, CLOSE_TIME, 90.0, DOZE::Transition::SLIDE_TO));
    setAlwaysActive(false);
    // Play only runs on when the game window is found; without it the dialog still closes.
    if (GameWindow* game = findGameWindow()) {
        game->setAlwaysActive(true);
        game->setPaused(false);
        game->notifyComingFromPauseWindow();
    }
}

void GamePaused::retryGame()
{
    // The game window is looked up once, because its progress reset must come before the reload
    // further down.
    GameWindow* game = findGameWindow();
    if (game != nullptr) {
        game->resetMidLevelProgress(true);
    }
    setTransition(DOZE::Transition::create(DOZE::Transition::OPACITY_FADE_OUT, CLOSE_TIME, 90.0, DOZE::Transition::SLIDE_TO));
    setAlwaysActive(false);
    if (game != nullptr) {
        game->setAlwaysActive(true);
        // One that cannot start any more has sent play back to the level selection.
        if (game->loadLevel(game->getMultiLevelFilename(), game->getTimeMode(),
                            game->getNumPlayers(), game->getDeadly())) {
            // Play is unpaused only when the reload succeeded; a failed load leaves the game
            // paused.
            game->setPaused(false);
        }
    }
}

void GamePaused::leaveFor(ButtonIndex button)
{
    // Any button other than OPTIONS and LEVEL_SELECT takes the main menu's row.
    const LeaveSpec& spec = button == OPTIONS        ? OPTIONS_LEAVE
                            : button == LEVEL_SELECT ? LEVEL_SELECT_LEAVE
                                                     : MAIN_MENU_LEAVE;
    // All three transitions are made up front. Whichever ones end up unused are deleted below,
    // once the target and the game window have been looked up.
    DOZE::Transition* own = DOZE::Transition::create(spec.ownType, spec.ownTime, 90.0, spec.ownType2);
    DOZE::Transition* gameOut = DOZE::Transition::create(spec.gameType, spec.gameTime);
    DOZE::Transition* targetIn = DOZE::Transition::create(spec.targetType, spec.targetTime);
    GameWindow* game = findGameWindow();
    if (game != nullptr) {
        game->setAlwaysActive(false);
        // Only the menu exits notify the game that it is being left through the pause dialog. For
        // the options, setOptionsFromPause makes that window return to this dialog.
        if (button != OPTIONS) {
            game->notifyLeavingThroughPause();
        }
    }
    DOZE::Window* target = findWindow(spec.target);
    MenuScreens& menus = DOZE::service<MenuScreens>();
    if (target != nullptr) {
        if (button == OPTIONS) {
            menus.setOptionsFromPause();
            target->setAlwaysActive(true);
        } else if (button == LEVEL_SELECT) {
            menus.recalculateLevelSelect();
            DOZE::Manager::instance()->moveChildToTopMes(spec.target);
            target->setAlwaysActive(true);
        } else {
            target->setAlwaysActive(true);
            DOZE::Manager::instance()->moveChildToTopMes(spec.target);
        }
        // The target comes in through the game window's out-transition, which carries the target's
        // fade-in and the target as what follows it.
        gameOut->setNextTransition(targetIn);
        gameOut->setNextWindow(target);
    } else {
        // Without a target the in-transition has no use and is deleted; the dialog and the game
        // window still fade out.
        delete targetIn;
    }
    setTransition(own);
    setAlwaysActive(false);
    if (game != nullptr) {
        game->setTransition(gameOut);
    } else {
        delete gameOut;
    }
    // The music switches to the menus only for the level select and main menu exits.
    if (button != OPTIONS) {
        musicToMenus();
    }
}

void GamePaused::buttonReleased(DOZE::Button* button)
{
    // Each slot's pointer is compared with the released button; a button that is not one of the
    // five does nothing.
    if (button == buttons[RESUME].get()) {
        resumeGame();
    } else if (button == buttons[RESTART].get()) {
        retryGame();
    } else if (button == buttons[OPTIONS].get()) {
        leaveFor(OPTIONS);
    } else if (button == buttons[LEVEL_SELECT].get()) {
        leaveFor(LEVEL_SELECT);
    } else if (button == buttons[MAIN_MENU].get()) {
        leaveFor(MAIN_MENU);
    }
}

void GamePaused::messageCallback(DOZE::DEvent& event)
{
    // A pause key resumes before the base handler sees the event, and the event is still passed
    // on.
    if (event.type == DOZE::DEvent::TYPE_KEY_DOWN && isPauseKey(event.key)) {
        resumeGame();
    }
    DOZE::Window::messageCallback(event);
}

void GamePaused::updateSelf()
{
    DOZE::Window::updateSelf();
    const DOZE::Input* input = DOZE::Input::instance();
    // isSettled requires the dialog to be visible with no transition running, so a start press
    // does nothing while the dialog is hidden or still fading.
    if ((input->joyStartJustPressed(0) || input->joyStartJustPressed(1)) && isSettled()) {
        resumeGame();
    }
}

void GamePaused::draw()
{
    // The screen is darkened at half the dialog's opacity before the frame is drawn, so the level
    // shows dimly beneath it.
    drawScreenOverlay(0.5);
    DOZE::FancyWindow::draw();
}
