#include "notifyokwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"

NotifyOkWindow::NotifyOkWindow()
    : FrontEndDialog(NAME, 440, 240, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, "no text", 400, 120, ALIGN_CENTRE, ALIGN_TOP, 0, 10);
    okButton = makeButton("ok", 200, ALIGN_RIGHT, ALIGN_BOTTOM, 12, 12);
    okButton->setAlwaysOnTop(true);
}

NotifyOkWindow::~NotifyOkWindow() = default;

void NotifyOkWindow::messageBecomeVisible()
{
    okPressed = false;
    DOZE::FancyWindow::messageBecomeVisible();
}

void NotifyOkWindow::buttonReleased(DOZE::Button* button)
{
    if (button == okButton.get())
        okPressed = true;
}

void NotifyOkWindow::setLabelText(const std::string& message) { textBox->setText(message); }

const std::string& NotifyOkWindow::getLabelText() const { return textBox->getText(); }
