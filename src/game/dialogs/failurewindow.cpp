/*
 * Builds the failure dialog's message box and two answer buttons, and listens to the buttons
 * itself. Retry reloads the game window's level with its previous settings and fades the game in.
 * The other answer slides the dialog out and chains a fade into the level selection. The message
 * is chosen either from a fixed table of string keys by type, or from any key.
 */
#include "failurewindow.h"

#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "gamewindow.h"
#include "introloop.h"
#include "menuscreens.h"
#include "musicsystem.h"

namespace {

// Indexed by MessageType, so the order must stay EATEN, TIMEOUT, NOTHING_SMALLER;
// NUM_MESSAGE_TYPES must equal its length.
const char* const MESSAGE_KEYS[] = {"failureeaten", "failuretimeout", "failurenothingsmaller"};
constexpr int NUM_MESSAGE_TYPES = 3;
// The two answers side by side, a gap between them.
constexpr int ANSWER_BUTTON_WIDTH = 256;

} // namespace

FailureWindow::FailureWindow()
    : PlayDialog("failurewindow", 560, 300, "failurewindowtitle"),
      retryButton(new DOZE::TextButton(DOZE::TextButton::NORMAL)),
      levelSelectButton(new DOZE::TextButton(DOZE::TextButton::NORMAL)),
      messageBox(new DOZE::TextBox(0, DOZE::TextBox::ALIGN_CENTRE_TEXT))
{
    messageBox->setText("");
    messageBox->setBackColour(1.0f, 1.0f, 1.0f, 0.0f);
    messageBox->setVerticalSpacing(4);
    place(*messageBox, 520, 110, ALIGN_CENTRE, ALIGN_TOP, 20, 60);
    addWindow(messageBox.get());

    retryButton->setText(text("retry"));
    retryButton->setTooltip(true, text("retrytip"));
    retryButton->setAlwaysOnTop(true);
    // A height of 0 keeps the button's own height, because place sets only positive sizes. The two
    // buttons sit 20 pixels in from opposite bottom corners.
    place(*retryButton, ANSWER_BUTTON_WIDTH, 0, ALIGN_RIGHT, ALIGN_BOTTOM, 20, 20);
    addWindow(retryButton.get());
    retryButton->setListener(this);

    levelSelectButton->setText(text("retrylevelselect"));
    levelSelectButton->setTooltip(true, text("retrylevelselecttip"));
    place(*levelSelectButton, ANSWER_BUTTON_WIDTH, 0, ALIGN_LEFT, ALIGN_BOTTOM, 20, 20);
    addWindow(levelSelectButton.get());
    levelSelectButton->setListener(this);
}

FailureWindow::~FailureWindow()
{
    // Each child added in the constructor is removed from the dialog before the unique_ptr members
    // that own it are destroyed.
    removeWindow(retryButton.get());
    removeWindow(levelSelectButton.get());
    removeWindow(messageBox.get());
}

void FailureWindow::setMessageType(int type)
{
    // Types outside 0 to 2 are ignored and the previous message stays.
    if (type >= 0 && type < NUM_MESSAGE_TYPES) {
        messageBox->setText(text(MESSAGE_KEYS[type]));
    }
}

void FailureWindow::setMessageCustom(const std::string& key) { messageBox->setText(text(key)); }

const std::string& FailureWindow::getMessage() const { return messageBox->getText(); }

void FailureWindow::buttonReleased(DOZE::Button* button)
{
    if (button == retryButton.get()) {
        retryGame();
    } else if (button == levelSelectButton.get()) {
        // The slide-out is set even when no level selection is found, so the dialog still leaves.
        DOZE::Transition* out = DOZE::Transition::create(DOZE::Transition::SLIDE_TO, 0.3, 90.0, DOZE::Transition::COLOUR_FADE_OUT);
        DOZE::Window* levelSelect = findWindow("levelselect");
        if (levelSelect != nullptr) {
            // The level selection is raised, recalculated and made active before the fade-in is
            // chained to it.
            DOZE::Manager::instance()->moveChildToTopMes("levelselect");
            DOZE::service<MenuScreens>().recalculateLevelSelect();
            levelSelect->setAlwaysActive(true);
            out->setNextTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, 0.3));
            out->setNextWindow(levelSelect);
        }
        setTransition(out);
        setAlwaysActive(false);
    }
}

void FailureWindow::retryGame()
{
    GameWindow* game = findGameWindow();
    // The dialog slides away before anything is checked, so it leaves even when there is no game
    // window or the level fails to load.
    setTransition(DOZE::Transition::create(DOZE::Transition::SLIDE_TO, 0.5, 90.0));
    setAlwaysActive(false);
    IntroLoop::instance()->stopFade(0.3);
    MusicSystem::instance()->setIgnoreRepeatOnNextSong(true);
    MusicSystem::instance()->setJukeboxOn(true);
    if (game == nullptr) {
        return;
    }
    const std::string name = game->getMultiLevelFilename();
    // One that cannot start any more has sent play back to the level selection.
    if (!game->loadLevel(name, game->getTimeMode(), game->getNumPlayers(), game->getDeadly())) {
        return;
    }
    // The game fades in, becomes active and unpauses only after the load succeeds.
    game->setTransition(DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, 0.5));
    game->setAlwaysActive(true);
    game->setPaused(false);
}

void FailureWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack();
    DOZE::Window::updateSelf();
    // The activate button retries only once isSettled reports true, so a press during the dialog's
    // transition does nothing.
    if (DOZE::Input::instance()->joyActivateJustPressed() && isSettled()) {
        retryGame();
    }
}
