/*
 * Builds and lays out the cell-or-animation picker: a cell list above an animation list, then a
 * filter field and button, the two lists sharing whatever height the dialog has. The constructor
 * places every row below the cell list at y 0 and relies on fitToHeight to move them. Refilling
 * goes through fillingChanged, which compares the filter text and the registry's names version
 * with the last filling and skips the rebuild when both match. itemSelected keeps at most one list
 * selected.
 */
#include "celloranimationwindow.h"

#include <algorithm>

#include "dozeanimationdefs.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozewildcard.h"

namespace {

// clang-format off
constexpr int MARGIN        = 20;
constexpr int CELLS_LABEL_Y = 20;
constexpr int CELLS_Y       = 40;
constexpr int LIST_WIDTH    = 250;
constexpr int LIST_HEIGHT   = 200;
constexpr int COLUMN_RIGHT  = 500;
constexpr int FILTER_WIDTH  = 200;
// Below each list, the next row starts this far down: the animations' label, their list,
// the filter field, the filter button.
constexpr int ANIMS_LABEL_BELOW  = 20;
constexpr int ANIMS_BELOW        = 40;
constexpr int FILTER_BELOW       = 20;
constexpr int FILTER_BUTTON_BELOW = 40;
// What the picker holds besides its two lists, at full height.
constexpr int OUTSIDE_LISTS = CellOrAnimationWindow::HEIGHT - 2 * LIST_HEIGHT;
// clang-format on

AnswerDialog::Answers pickerAnswers()
{
    AnswerDialog::Answers answers;
    answers.fromBottom = CellOrAnimationWindow::ANSWER_BOTTOM;
    return answers;
}

} // namespace

CellOrAnimationWindow::CellOrAnimationWindow()
    : AnswerDialog(TITLE, NAME, WIDTH, HEIGHT, pickerAnswers())
{
    // Stored because fitToHeight adds it again each time the picker is resized.
    down = belowTitleShift(CELLS_LABEL_Y);
    kit.label("Cells", MARGIN, CELLS_LABEL_Y + down);
    cellList = kit.list(MARGIN, CELLS_Y + down, LIST_WIDTH, 0, COLUMN_RIGHT);
    animationsLabel = kit.label("Animations", MARGIN, 0);
    animationList = kit.list(MARGIN, 0, LIST_WIDTH, 0, COLUMN_RIGHT);
    for (DOZE::ListBox* list : {cellList, animationList}) {
        list->setSelectedScroll(false);
        list->setUseScrollWheel(false);
        list->setOpacitySelf(1.0);
    }
    filterField = kit.field(WidgetKit::ANY_TEXT, MARGIN, 0, FILTER_WIDTH);
    filterField->setText("*");
    // Beside the level as the paint tool's picker, whose keys pan: a press elsewhere ends
    // the typing.
    filterField->setKeepsKeyboard(false);
    filterButton = kit.button("Filter", MARGIN, 0, FILTER_WIDTH);
    // The height AnswerDialog leaves it on the screen.
    fitToHeight(getPixHeight());
}

// Example: height 600 and down 0 give lists of (600 - 200 - 0) / 2 = 200; the cell list ends at
// 240, the label sits at 260, the animation list runs from 280 to 480, the field at 500 and the
// button at 520. Heights above HEIGHT are cut to it, and too small a height gives lists of 0
// rather than a negative height.
void CellOrAnimationWindow::fitToHeight(int height)
{
    height = std::min(height, HEIGHT);
    const int listHeight = std::max(0, (height - OUTSIDE_LISTS - down) / 2);
    setPixHeight(height);
    cellList->setPixHeight(listHeight);
    const int cellsBottom = CELLS_Y + down + listHeight;
    animationsLabel->setPixAlPos(MARGIN, cellsBottom + ANIMS_LABEL_BELOW);
    animationList->setPixAlPos(MARGIN, cellsBottom + ANIMS_BELOW);
    animationList->setPixHeight(listHeight);
    const int animationsBottom = cellsBottom + ANIMS_BELOW + listHeight;
    filterField->setPixAlPos(MARGIN, animationsBottom + FILTER_BELOW);
    filterButton->setPixAlPos(MARGIN, animationsBottom + FILTER_BUTTON_BELOW);
}

CellOrAnimationWindow::~CellOrAnimationWindow() = default;

void CellOrAnimationWindow::setHasOkCancel(bool on)
{
    getOkButton()->setVisible(on);
    getCancelButton()->setVisible(on);
    // Without them it is a panel beside the level, whose keys pan the level.
    setTakesKeys(on);
}

void CellOrAnimationWindow::setVars()
{
    clearAnswers();
    populateListBoxes();
}

void CellOrAnimationWindow::setVars(const CellOrAnimation& value)
{
    setVars();
    if (value.getType() == CellOrAnimation::CELL_PAIR)
        cellList->setSelected(value.getCellPairName());
    else if (value.getType() == CellOrAnimation::ANIMATION_DEF)
        animationList->setSelected(value.getAnimationDefName());
}

CellOrAnimation CellOrAnimationWindow::getCellOrAnimation() const
{
    CellOrAnimation value;
    if (cellList->getSelected() >= 0)
        value.setCellPairName(cellList->getSelectedString());
    else if (animationList->getSelected() >= 0)
        value.setAnimationDefName(animationList->getSelectedString());
    return value;
}

void CellOrAnimationWindow::populateListBoxes()
{
    populateCellListBox();
    populateAnimationsListBox();
}

void CellOrAnimationWindow::fillList(DOZE::ListBox& list,
                                     const std::vector<std::string>& names) const
{
    // The filter is read at fill time, so typing alone changes nothing until a refill.
    const std::string pattern = filterField->getText();
    list.clear();
    for (const std::string& name : names)
        if (DOZE::wildcardMatch(pattern, name))
            list.addItem(name);
}

// A fresh Filling has filled false, so the first call always returns true; later calls return true
// only if the pattern or the version differs, and record the new ones.
bool CellOrAnimationWindow::fillingChanged(Filling& filling, unsigned version) const
{
    const std::string pattern = filterField->getText();
    if (filling.filled && filling.pattern == pattern && filling.version == version)
        return false;
    filling = {pattern, version, true};
    return true;
}

void CellOrAnimationWindow::populateCellListBox()
{
    // Made first: making the registry changes the version.
    DOZE::ImageMaps* maps = DOZE::ImageMaps::instance();
    if (fillingChanged(cellFilling, DOZE::ImageMaps::getPairNamesVersion()))
        fillList(*cellList, maps->getPairNames());
    // Runs even when the list was not rebuilt, so each populate resets the selection to the first
    // cell.
    cellList->setSelected(0);
}

void CellOrAnimationWindow::populateAnimationsListBox()
{
    DOZE::AnimationDefs* defs = DOZE::AnimationDefs::instance();
    if (fillingChanged(animationFilling, DOZE::AnimationDefs::getNamesVersion()))
        fillList(*animationList, defs->getNames());
    // Likewise the animation list always ends with nothing selected, leaving the cell as the
    // choice.
    animationList->setSelected(-1);
}

void CellOrAnimationWindow::otherButtonReleased(DOZE::Button* button)
{
    if (button == filterButton)
        populateListBoxes();
}

void CellOrAnimationWindow::itemSelected(DOZE::Window* window, int index)
{
    // One choice at a time: selecting in one list clears the other.
    if (index < 0)
        return;
    if (window == cellList)
        animationList->setSelected(-1);
    else if (window == animationList)
        cellList->setSelected(-1);
}
