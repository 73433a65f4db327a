#include "levelselectcontinuewindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "leveldisplayname.h"

LevelSelectContinueWindow::LevelSelectContinueWindow()
    : TwoAnswerDialog(NAME, 280, 120, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, text("continuelevel"), 250, 60, ALIGN_CENTRE, ALIGN_TOP, 0, 5);
    makeAnswerButtons("restart", 120, ALIGN_LEFT, 20, 20, "continue", 120, ALIGN_RIGHT, 20, 20);
}

LevelSelectContinueWindow::~LevelSelectContinueWindow() = default;

void LevelSelectContinueWindow::setLevel(const std::string& name, int type, int numPlayers, bool isDeadly)
{
    levelName = name;
    levelType = type;
    players = numPlayers;
    deadly = isDeadly;
    textBox->setText(text("continuelevel", levelDisplayName(name, deadly)));
}

const std::string& LevelSelectContinueWindow::getQuestion() const { return textBox->getText(); }
