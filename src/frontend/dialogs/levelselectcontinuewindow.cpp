#include "levelselectcontinuewindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "leveldisplayname.h"

LevelSelectContinueWindow::LevelSelectContinueWindow()
    : FrontEndDialog(NAME, 280, 120, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, text("continuelevel"), 250, 60, ALIGN_CENTRE, ALIGN_TOP, 0, 5);
    restartButton = makeButton("restart", 120, ALIGN_LEFT, ALIGN_BOTTOM, 20, 20);
    continueButton = makeButton("continue", 120, ALIGN_RIGHT, ALIGN_BOTTOM, 20, 20);
}

LevelSelectContinueWindow::~LevelSelectContinueWindow() = default;

void LevelSelectContinueWindow::messageBecomeVisible()
{
    restartPressed = false;
    continuePressed = false;
    DOZE::FancyWindow::messageBecomeVisible();
}

void LevelSelectContinueWindow::buttonReleased(DOZE::Button* button)
{
    if (button == restartButton.get() && !continuePressed)
        restartPressed = true;
    else if (button == continueButton.get() && !restartPressed)
        continuePressed = true;
}

void LevelSelectContinueWindow::setLevel(const std::string& name, int type, int numPlayers, bool isDeadly)
{
    levelName = name;
    levelType = type;
    players = numPlayers;
    deadly = isDeadly;
    textBox->setText(text("continuelevel", levelDisplayName(name, deadly)));
}

const std::string& LevelSelectContinueWindow::getQuestion() const { return textBox->getText(); }
