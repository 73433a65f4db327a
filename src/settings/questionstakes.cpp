/*
 * Return presses no for GUARDS_DATA and yes otherwise; Escape always presses no.
 */
#include "questionstakes.h"

#include "dozewindow.h"

void setQuestionAnswers(DOZE::Window& question, DOZE::Button* yes, DOZE::Button* no,
                        QuestionStakes stakes)
{
    question.setAnswerButtons(stakes == QuestionStakes::GUARDS_DATA ? no : yes, no);
}
