/*
 * Builds the level chooser: OK and Cancel on the bottom edge, and a group box holding a
 * single-column list box filled from HighScoreLevels, with this window as the list's listener. The
 * owner calls initVars with the current level, then polls getOkClicked and getCancelClicked and
 * reads getSelectedLevelIndex. buttonReleased only sets those flags, through okAction and
 * cancelAction.
 */
#include "highscorechangelevelwindow.h"

#include "dozegroupbox.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "highscorelevels.h"

namespace {

// Wide enough for the text of "cancel".
constexpr int BUTTON_WIDTH = 120;
constexpr int BUTTON_BOTTOM = 0;

} // namespace

HighScoreChangeLevelWindow::HighScoreChangeLevelWindow()
    : FrontEndDialog(NAME, 310, 440, DARK_OVERLAY), groupBox(std::make_unique<DOZE::GroupBox>()),
      levelList(std::make_unique<DOZE::ListBox>())
{
    setTitle(text("changeleveltitle"));
    becomeChildDialog();
    // On the bottom edge: the picture drawn for a button keeps clear of the list above it.
    okButton = makeButton("ok", BUTTON_WIDTH, ALIGN_RIGHT, ALIGN_BOTTOM, 25 + BUTTON_WIDTH, BUTTON_BOTTOM);
    // Cancel's right offset of 20 plus its 120 width ends 140 from the right edge, and OK's offset
    // is 25 + 120 = 145, so the two buttons sit 5 pixels apart.
    cancelButton = makeButton("cancel", BUTTON_WIDTH, ALIGN_RIGHT, ALIGN_BOTTOM, 20, BUTTON_BOTTOM);
    setAnswerButtons(okButton.get(), cancelButton.get());

    place(*groupBox, 270, 300, ALIGN_LEFT, ALIGN_TOP, 20, 60);
    addWindow(groupBox.get());
    // One pixel smaller than the group box in each direction, placed at the group's origin.
    place(*levelList, 269, 299, ALIGN_LEFT, ALIGN_TOP, 0, 0);
    levelList->setOpacitySelf(1.0);
    levelList->addColumn(0, 500, 0);
    levelList->setMustBeSelected(true);
    levelList->setListener(this);
    groupBox->addWindow(levelList.get());

    const HighScoreLevels& levels = *HighScoreLevels::instance();
    for (int i = 0; i < levels.getNumLevels(); ++i)
        levelList->addItem(levels.getLevel(i)->displayName);
}

HighScoreChangeLevelWindow::~HighScoreChangeLevelWindow() = default;

void HighScoreChangeLevelWindow::updateSelf()
{
    DOZE::Manager::instance()->setFillBack(0.0, 0.0, 0.0);
    FrontEndDialog::updateSelf();
}

void HighScoreChangeLevelWindow::buttonReleased(DOZE::Button* button)
{
    if (button == okButton.get())
        okAction();
    else if (button == cancelButton.get())
        cancelAction();
}

void HighScoreChangeLevelWindow::initVars(int levelIndex)
{
    okClicked = false;
    cancelClicked = false;
    // Both flags are cleared first, so an answer from a previous visit is not read again.
    levelList->setSelected(levelIndex);
}

int HighScoreChangeLevelWindow::getSelectedLevelIndex() const { return levelList->getSelected(); }
