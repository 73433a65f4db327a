#ifndef QUESTIONSTAKES_H
#define QUESTIONSTAKES_H

namespace DOZE {
class Button;
class Window;
} // namespace DOZE

// What a question's yes does, which decides the keys that answer it: as a desktop alert, a
// question whose yes cannot be undone takes its safe answer as the default.
enum class QuestionStakes {
    // Nothing that cannot be had back: Return answers yes (Ok), Escape no (Cancel).
    HARMLESS,
    // It overwrites, deletes, removes or drops data for good: Return and Escape both answer
    // the safe no (Cancel); only a click answers yes.
    GUARDS_DATA
};

// Names the buttons that Return and Escape press in the question (Window::setAnswerButtons)
// by its stakes.
void setQuestionAnswers(DOZE::Window& question, DOZE::Button* yes, DOZE::Button* no,
                        QuestionStakes stakes);

#endif
