/*
 * Runs the contacting dialog. The constructor builds a text box and a single button, sizes them
 * over the three contacting texts, and registers that button as both answers. updateSelf steps the
 * text through ContactingTexts every FRAME_TIME seconds while animating, and setProgressLabel
 * stops that to show one still text. showContacting and showMessage are the entry points: both
 * make the dialog visible and reset it through initVars, and showMessage then replaces the text
 * and the button label. buttonReleased only sets buttonPressed, which the owner polls.
 */
#include "connecthighscorewindow.h"

#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetimer.h"

namespace {

// Wide enough for the text of "cancel".
constexpr int BUTTON_WIDTH = 120;
constexpr int BUTTON_BOTTOM = 30;
constexpr int WIDTH = 350;
constexpr int TEXT_WIDTH = 310;
constexpr int TEXT_TOP = 20;

} // namespace

ConnectHighScoreWindow::ConnectHighScoreWindow() : FrontEndDialog(NAME, WIDTH, 160, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_LEFT, ALIGN_CENTRE, text(ContactingTexts::KEYS[0]), TEXT_WIDTH, 60,
                          ALIGN_CENTRE, ALIGN_TOP, 0, TEXT_TOP);
    button = makeButton("cancel", BUTTON_WIDTH, ALIGN_CENTRE, ALIGN_BOTTOM, 0, BUTTON_BOTTOM);
    setAnswerButtons(button.get(), button.get());
    // Fitted to the tallest of the three texts, so the box keeps one size while updateSelf cycles
    // through them without refitting.
    fitToTexts({text(ContactingTexts::KEYS[0]), text(ContactingTexts::KEYS[1]), text(ContactingTexts::KEYS[2])});
}

void ConnectHighScoreWindow::fitToTexts(const std::vector<std::string>& texts)
{
    // The third value reserves BUTTON_BOTTOM plus the button's height below the text, so the text
    // stops above the button; with a 40-pixel button that is 30 + 40 = 70 pixels.
    fitTextBox(*textBox, texts, {TEXT_TOP, 0, BUTTON_BOTTOM + button->getPixHeight(), 0});
}

ConnectHighScoreWindow::~ConnectHighScoreWindow() = default;

void ConnectHighScoreWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
    if (animating) {
        frameTime += DOZE::Timer::dt;
        // Strictly greater: if FRAME_TIME were 0.5 and dt 0.2, frameTime would go 0.2, 0.4, 0.6,
        // switching on the third update; any excess over FRAME_TIME is dropped by the reset to 0.
        if (frameTime > FRAME_TIME) {
            frameTime = 0.0;
            // Wraps back to the first text after the last; with a COUNT of 3 the frames run 0, 1,
            // 2, 0.
            frame = (frame + 1) % ContactingTexts::COUNT;
            textBox->setText(text(ContactingTexts::KEYS[frame]));
        }
    }
    FrontEndDialog::updateSelf();
}

void ConnectHighScoreWindow::buttonReleased(DOZE::Button* released)
{
    if (released == button.get())
        buttonPressed = true;
}

void ConnectHighScoreWindow::restartAnimation()
{
    animating = true;
    frame = 0;
    frameTime = 0.0;
}

void ConnectHighScoreWindow::initVars()
{
    buttonPressed = false;
    restartAnimation();
    textBox->setText(text(ContactingTexts::KEYS[0]));
    fitToTexts({text(ContactingTexts::KEYS[0]), text(ContactingTexts::KEYS[1]), text(ContactingTexts::KEYS[2])});
    button->setText(text("cancel"));
}

void ConnectHighScoreWindow::setProgressLabel(const std::string& label)
{
    // Stopping the animation keeps updateSelf from replacing this label at its next frame change.
    animating = false;
    frame = 0;
    frameTime = 0.0;
    textBox->setText(label);
    // Fitted to the label alone, because a message can need more lines than any contacting text.
    fitToTexts({label});
}

void ConnectHighScoreWindow::setConnectingToServerAnim() { restartAnimation(); }

void ConnectHighScoreWindow::setButtonText(const std::string& label) { button->setText(label); }

void ConnectHighScoreWindow::showContacting()
{
    setVisible(true);
    initVars();
}

void ConnectHighScoreWindow::showMessage(const std::string& message)
{
    // showContacting runs first to clear the press flag and show the dialog; the still label and
    // the "ok" text then overwrite what its initVars set.
    showContacting();
    setProgressLabel(message);
    setButtonText(text("ok"));
}

const std::string& ConnectHighScoreWindow::getProgressLabel() const { return textBox->getText(); }

const std::string& ConnectHighScoreWindow::getButtonText() const { return button->getText(); }
