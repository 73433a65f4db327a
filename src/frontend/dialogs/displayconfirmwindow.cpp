/*
 * Tells the player that display changes need a restart. OK slides the dialog out and asks the
 * options window behind it to close back to the screen that opened it.
 */
#include "displayconfirmwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "optionswindowlink.h"

namespace {

constexpr double CLOSE_TIME = 0.5;
const char* const NOTICE = "Display changes will not take effect until you restart the game.";
constexpr int WIDTH = 250;
constexpr int HEIGHT = 150;
constexpr int TEXT_TOP = 20;
constexpr int TEXT_HEIGHT = 60;
constexpr int BUTTON_MARGIN = 20;

} // namespace

DisplayConfirmWindow::DisplayConfirmWindow()
    : FrontEndDialog(NAME, WIDTH, HEIGHT, LIGHT_OVERLAY)
{
    textBox = makeTextBox(ALIGN_LEFT, ALIGN_TOP, NOTICE, 200, TEXT_HEIGHT, ALIGN_CENTRE, ALIGN_TOP, 0, TEXT_TOP);
    // OK sits 20 pixels in from the bottom right corner.
    okButton = makeButton("ok", 100, ALIGN_RIGHT, ALIGN_BOTTOM, BUTTON_MARGIN, BUTTON_MARGIN);
    setTakesKeys(true);
    setAnswerButtons(okButton.get(), okButton.get());
    // The box and the dialog grow down to hold every line of the notice.
    fitTextBox(*textBox, {NOTICE}, {TEXT_TOP, TEXT_HEIGHT, BUTTON_MARGIN + okButton->getPixHeight(), HEIGHT});
}

DisplayConfirmWindow::~DisplayConfirmWindow() = default;

void DisplayConfirmWindow::setShadeBack(bool shade) { setOverlay(shade ? LIGHT_OVERLAY : 0.0); }

void DisplayConfirmWindow::buttonReleased(DOZE::Button* button)
{
    // Only OK answers; any other button is ignored.
    if (button != okButton.get())
        return;
    playTransition(DOZE::Transition::OPACITY_FADE_OUT, DOZE::Transition::SLIDE_TO, 90.0, CLOSE_TIME);
    setAlwaysActive(false);
    // When no options window goes by that name, only this dialog closes.
    if (OptionsWindowLink* options = OptionsWindowLink::find())
        options->transitionOptionsToPrevious();
}
