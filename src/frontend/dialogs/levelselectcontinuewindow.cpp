/*
 * Asks whether to restart a level or continue it. setLevel keeps the level's name, type, player
 * count and deadliness for the owner and rewrites the question around the level's display name.
 * setQuestion then refits the text box and the dialog to the new text.
 */
#include "levelselectcontinuewindow.h"

#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "leveldisplayname.h"

namespace {

constexpr int HEIGHT = 120;
constexpr int TEXT_TOP = 5;
constexpr int TEXT_HEIGHT = 60;
constexpr int BUTTON_MARGIN = 20;
// The answers keep this far from the sides, so that a gap lies between them.
constexpr int BUTTON_SIDE_MARGIN = 16;

} // namespace

LevelSelectContinueWindow::LevelSelectContinueWindow()
    : TwoAnswerDialog(NAME, 280, HEIGHT, DARK_OVERLAY)
{
    becomeChildDialog();
    textBox = makeTextBox(ALIGN_CENTRE, ALIGN_CENTRE, "", 250, TEXT_HEIGHT, ALIGN_CENTRE, ALIGN_TOP, 0, TEXT_TOP);
    // Restart is the first answer and continue the second, which the header's pressed and button
    // accessors rely on.
    makeAnswerButtons("restart", 120, ALIGN_LEFT, BUTTON_SIDE_MARGIN, BUTTON_MARGIN, "continue", 120, ALIGN_RIGHT,
                      BUTTON_SIDE_MARGIN, BUTTON_MARGIN);
    // A question without the level name, so the box has text before setLevel is called.
    setQuestion(text("continuelevel"));
}

LevelSelectContinueWindow::~LevelSelectContinueWindow() = default;

void LevelSelectContinueWindow::setLevel(const std::string& name, int type, int numPlayers, bool isDeadly)
{
    levelName = name;
    levelType = type;
    players = numPlayers;
    deadly = isDeadly;
    setQuestion(text("continuelevel", levelDisplayName(name, deadly)));
}

void LevelSelectContinueWindow::setQuestion(const std::string& question)
{
    textBox->setText(question);
    fitTextBox(*textBox, {question},
               {TEXT_TOP, TEXT_HEIGHT, BUTTON_MARGIN + getFirstButton()->getPixHeight(), HEIGHT});
}

const std::string& LevelSelectContinueWindow::getQuestion() const { return textBox->getText(); }
