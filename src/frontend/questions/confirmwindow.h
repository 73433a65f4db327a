#ifndef CONFIRMWINDOW_H
#define CONFIRMWINDOW_H

#include "questionstakes.h"
#include "twoanswerdialog.h"

#include <memory>
#include <string>

// A yes/no question over a darkened screen, owned by the window that asks (hidden, as its
// child). It only records the first answer given since it was last shown; the owner polls
// isYesPressed and isNoPressed, acts and hides it. Its stakes name the keys' answers: Escape
// answers No, Return Yes, or No when Yes guards data.
class ConfirmWindow : public TwoAnswerDialog {
public:
    static constexpr const char* NAME = "confirmwindow";
    static constexpr int WIDTH = 280;
    // Room for the small buttons below the question: the least height.
    static constexpr int HEIGHT = 130;

    explicit ConfirmWindow(QuestionStakes stakes);
    ~ConfirmWindow() override;

    // The question as it is shown (not a string key); the box and the dialog grow down to
    // hold a long one. A name too wide for the box wraps over three lines at most.
    void setLabelText(const std::string& question);
    const std::string& getLabelText() const;
    bool isYesPressed() const { return isFirstPressed(); }
    bool isNoPressed() const { return isSecondPressed(); }
    DOZE::TextButton* getYesButton() const { return getFirstButton(); }
    DOZE::TextButton* getNoButton() const { return getSecondButton(); }

private:
    std::unique_ptr<DOZE::TextBox> questionBox;
};

#endif
