/*
 * Holds the answer state for a two-button question. makeAnswerButtons creates both buttons,
 * aligned to the bottom. buttonReleased records the first answer given, and messageBecomeVisible
 * clears both flags each time the dialog is shown.
 */
#include "twoanswerdialog.h"

#include "dozetextbutton.h"

TwoAnswerDialog::~TwoAnswerDialog() = default;

void TwoAnswerDialog::makeAnswerButtons(const std::string& firstKey, int firstWidth, int firstHalign, int firstX,
                                        int firstY, const std::string& secondKey, int secondWidth, int secondHalign,
                                        int secondX, int secondY, int type)
{
    firstButton = makeButton(firstKey, firstWidth, firstHalign, ALIGN_BOTTOM, firstX, firstY, type);
    secondButton = makeButton(secondKey, secondWidth, secondHalign, ALIGN_BOTTOM, secondX, secondY, type);
}

void TwoAnswerDialog::messageBecomeVisible()
{
    firstPressed = false;
    secondPressed = false;
    FrontEndDialog::messageBecomeVisible();
}

void TwoAnswerDialog::buttonReleased(DOZE::Button* button)
{
    // Each branch checks the other flag, so once one answer is set, releases of the other button
    // are ignored until the next showing.
    if (button == firstButton.get() && !secondPressed)
        firstPressed = true;
    else if (button == secondButton.get() && !firstPressed)
        secondPressed = true;
}
