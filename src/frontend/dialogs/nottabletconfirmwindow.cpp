/*
 * Builds the tablet-or-mouse question: the text near the top with two pixels of extra line
 * spacing, and two wide centred answers stacked, tablet 120 pixels above the bottom and mouse at
 * 26.
 */
#include "nottabletconfirmwindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"

namespace {

constexpr int LINE_SPACING = 2;

} // namespace

NotTabletConfirmWindow::NotTabletConfirmWindow()
    : TwoAnswerDialog(NAME, 480, 400, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, text("nottabletclicktogo"), 440, 180, ALIGN_CENTRE,
                          ALIGN_TOP, 0, 16);
    textBox->setVerticalSpacing(LINE_SPACING);
    makeAnswerButtons("nottablettablet", 420, ALIGN_CENTRE, 0, 120, "nottabletmouse", 420, ALIGN_CENTRE, 0, 26);
}

NotTabletConfirmWindow::~NotTabletConfirmWindow() = default;
