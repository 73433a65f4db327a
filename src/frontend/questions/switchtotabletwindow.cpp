/*
 * A yes/no dialog over a darkened screen that asks, with the "usingtabletswitch" text, whether to
 * use tablet or mouse controls. It counts the seconds since it last became visible and passes
 * button releases to the two-answer handling only after IGNORE_TIME has passed, so a release
 * arriving just after it appears is dropped.
 */
#include "switchtotabletwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetimer.h"

namespace {

constexpr int BUTTON_WIDTH = 420;
constexpr int TEXT_LINE_SPACING = 2;

} // namespace

SwitchToTabletWindow::SwitchToTabletWindow()
    : TwoAnswerDialog(NAME, WIDTH, HEIGHT, DARK_OVERLAY)
{
    textBox = makeTextBox(DOZE::TextBox::ALIGN_CENTRE_TEXT, ALIGN_TOP, text("usingtabletswitch"), 440, 180,
                          ALIGN_CENTRE, ALIGN_TOP, 0, 16);
    textBox->setVerticalSpacing(TEXT_LINE_SPACING);
    makeAnswerButtons("nottablettablet", BUTTON_WIDTH, ALIGN_CENTRE, 0, 120, "nottabletmouse", BUTTON_WIDTH,
                      ALIGN_CENTRE, 0, 26);
    becomeChildDialog();
}

SwitchToTabletWindow::~SwitchToTabletWindow() = default;

void SwitchToTabletWindow::updateSelf()
{
    TwoAnswerDialog::updateSelf();
    timeVisible += DOZE::Timer::dt;
}

void SwitchToTabletWindow::messageBecomeVisible()
{
    // Reset before the base handling, so the ignore period starts again each time the dialog is
    // shown.
    timeVisible = 0.0;
    TwoAnswerDialog::messageBecomeVisible();
}

void SwitchToTabletWindow::buttonReleased(DOZE::Button* button)
{
    // Strictly greater, so a release at exactly IGNORE_TIME is still dropped.
    if (timeVisible > IGNORE_TIME)
        TwoAnswerDialog::buttonReleased(button);
}
