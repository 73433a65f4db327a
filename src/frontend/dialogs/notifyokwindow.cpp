/*
 * Shows one message with an OK button and records whether OK was released. The flag is cleared
 * each time the dialog becomes visible, set by OK, and read by the owner. setLabelText refits the
 * box and the dialog to each message.
 */
#include "notifyokwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextfit.h"

namespace {

constexpr int HEIGHT = 240;
constexpr int TEXT_TOP = 10;
constexpr int TEXT_HEIGHT = 120;
constexpr int BUTTON_MARGIN = 12;

} // namespace

NotifyOkWindow::NotifyOkWindow() : FrontEndDialog(NAME, 440, HEIGHT, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, "", 400, TEXT_HEIGHT, ALIGN_CENTRE, ALIGN_TOP,
                          0, TEXT_TOP);
    okButton = makeButton("ok", 200, ALIGN_RIGHT, ALIGN_BOTTOM, BUTTON_MARGIN, BUTTON_MARGIN);
    okButton->setAlwaysOnTop(true);
    setAnswerButtons(okButton.get(), okButton.get());
    // Placeholder text until the owner gives a message.
    setLabelText("no text");
}

NotifyOkWindow::~NotifyOkWindow() = default;

void NotifyOkWindow::messageBecomeVisible()
{
    // Any earlier answer is dropped here, so a new showing never reports an old press.
    okPressed = false;
    DOZE::FancyWindow::messageBecomeVisible();
}

void NotifyOkWindow::buttonReleased(DOZE::Button* button)
{
    if (button == okButton.get())
        okPressed = true;
}

void NotifyOkWindow::setLabelText(const std::string& message)
{
    textBox->setText(message);
    // The box and the dialog grow to hold every line of a long message, within the screen.
    fitTextBox(*textBox, {message},
               {TEXT_TOP, TEXT_HEIGHT, BUTTON_MARGIN + okButton->getPixHeight(), HEIGHT});
}

std::string NotifyOkWindow::nameOnALine(const std::string& name) const
{
    // The limit is the text box's pixel width in its own font.
    return DOZE::TextFit::shortened(*textBox->getFont(), name, textBox->getPixWidth());
}

const std::string& NotifyOkWindow::getLabelText() const { return textBox->getText(); }
