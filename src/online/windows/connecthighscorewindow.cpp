#include "connecthighscorewindow.h"

#include "dozemanager.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetimer.h"

namespace {

const char* const FRAME_KEYS[] = {"contactingserver1", "contactingserver2", "contactingserver3"};
constexpr int NUM_FRAMES = 3;
// Wide enough for the text of "cancel".
constexpr int BUTTON_WIDTH = 120;

} // namespace

ConnectHighScoreWindow::ConnectHighScoreWindow() : FrontEndDialog(NAME, 350, 160, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_LEFT, ALIGN_CENTRE, text(FRAME_KEYS[0]), 310, 60, ALIGN_CENTRE,
                          ALIGN_TOP, 0, 20);
    button = makeButton("cancel", BUTTON_WIDTH, ALIGN_CENTRE, ALIGN_BOTTOM, 0, 30);
}

ConnectHighScoreWindow::~ConnectHighScoreWindow() = default;

void ConnectHighScoreWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
    if (animating) {
        frameTime += DOZE::Timer::dt;
        if (frameTime > FRAME_TIME) {
            frameTime = 0.0;
            frame = (frame + 1) % NUM_FRAMES;
            textBox->setText(text(FRAME_KEYS[frame]));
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
    textBox->setText(text(FRAME_KEYS[0]));
    button->setText(text("cancel"));
}

void ConnectHighScoreWindow::setProgressLabel(const std::string& label)
{
    animating = false;
    frame = 0;
    frameTime = 0.0;
    textBox->setText(label);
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
    showContacting();
    setProgressLabel(message);
    setButtonText(text("ok"));
}

const std::string& ConnectHighScoreWindow::getProgressLabel() const { return textBox->getText(); }

const std::string& ConnectHighScoreWindow::getButtonText() const { return button->getText(); }
