#include "nottabletconfirmwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"

namespace {

constexpr int LINE_SPACING = 2;

} // namespace

NotTabletConfirmWindow::NotTabletConfirmWindow()
    : FrontEndDialog(NAME, 480, 400, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, text("nottabletclicktogo"), 440, 180, ALIGN_CENTRE,
                          ALIGN_TOP, 0, 16);
    textBox->setVerticalSpacing(LINE_SPACING);
    tabletButton = makeButton("nottablettablet", 420, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 120);
    mouseButton = makeButton("nottabletmouse", 420, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 26);
}

NotTabletConfirmWindow::~NotTabletConfirmWindow() = default;

void NotTabletConfirmWindow::messageBecomeVisible()
{
    tabletPressed = false;
    mousePressed = false;
    DOZE::FancyWindow::messageBecomeVisible();
}

void NotTabletConfirmWindow::buttonReleased(DOZE::Button* button)
{
    if (button == tabletButton.get() && !mousePressed)
        tabletPressed = true;
    else if (button == mouseButton.get() && !tabletPressed)
        mousePressed = true;
}
