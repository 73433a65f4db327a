#include "displayconfirmwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "optionswindowlink.h"

namespace {

constexpr double CLOSE_TIME = 0.5;
const char* const NOTICE = "Display changes will not take effect until you restart the game.";

} // namespace

DisplayConfirmWindow::DisplayConfirmWindow()
    : FrontEndDialog(NAME, 250, 150, LIGHT_OVERLAY)
{
    textBox = makeTextBox(ALIGN_LEFT, ALIGN_TOP, NOTICE, 200, 60, ALIGN_CENTRE, ALIGN_TOP, 0, 20);
    okButton = makeButton("ok", 100, ALIGN_RIGHT, ALIGN_BOTTOM, 20, 20);
}

DisplayConfirmWindow::~DisplayConfirmWindow() = default;

void DisplayConfirmWindow::setShadeBack(bool shade) { setOverlay(shade ? LIGHT_OVERLAY : 0.0); }

void DisplayConfirmWindow::buttonReleased(DOZE::Button* button)
{
    if (button != okButton.get())
        return;
    playTransition(DOZE::Transition::OPACITY_FADE_OUT, DOZE::Transition::SLIDE_TO, 90.0, CLOSE_TIME);
    setAlwaysActive(false);
    if (OptionsWindowLink* options = OptionsWindowLink::find())
        options->transitionOptionsToPrevious();
}
