/*
 * Builds the grid dialog with four whole-number inputs arranged in two columns. setVars stores the
 * host and copies the target's grid into the inputs. On Ok, the four values are packed with the
 * target's current show and snap flags into one CommandGridProperties, committed through the
 * host's history. Until setVars has run, acceptAnswer refuses.
 */
#include "gridpropertieswindow.h"

#include "commandgridproperties.h"
#include "commandtarget.h"
#include "dozetextinput.h"
#include "propertywindowhost.h"

namespace {

constexpr int WIDTH = 300;
constexpr int HEIGHT = 200;
constexpr int LEFT_COLUMN = 20;
constexpr int RIGHT_COLUMN = 150;

} // namespace

GridPropertiesWindow::GridPropertiesWindow()
    : AnswerDialog("Grid Properties", NAME, WIDTH, HEIGHT, acting())
{
    // The shift returned for a first row at 40 is added to every row, so the whole layout moves
    // down together.
    const int down = moveBelowTitle(40);
    kit.label("Size X", LEFT_COLUMN, 40 + down);
    // Sizes take no negative value. The offsets below are built without that rule, so they may be
    // negative.
    sizeX = kit.number({"Size X", true, fieldvalues::NOT_NEGATIVE}, LEFT_COLUMN, 60 + down, 0);
    kit.label("Size Y", RIGHT_COLUMN, 40 + down);
    sizeY = kit.number({"Size Y", true, fieldvalues::NOT_NEGATIVE}, RIGHT_COLUMN, 60 + down, 0);
    kit.label("Offset X", LEFT_COLUMN, 100 + down);
    offsetX = kit.number({"Offset X", true}, LEFT_COLUMN, 120 + down, 0);
    kit.label("Offset Y", RIGHT_COLUMN, 100 + down);
    offsetY = kit.number({"Offset Y", true}, RIGHT_COLUMN, 120 + down, 0);
}

GridPropertiesWindow::~GridPropertiesWindow() = default;

void GridPropertiesWindow::setVars(PropertyWindowHost* owner)
{
    editor = owner;
    // Zeroed so that no input shows an indeterminate value if the target leaves one unwritten.
    int values[4] = {0, 0, 0, 0};
    editor->getCommandTarget()->getGridProperties(values[0], values[1], values[2], values[3]);
    sizeX->setText(values[0]);
    sizeY->setText(values[1]);
    offsetX->setText(values[2]);
    offsetY->setText(values[3]);
}

bool GridPropertiesWindow::acceptAnswer()
{
    if (editor == nullptr)
        return false;
    CommandGridProperties::Properties grid;
    grid.sizeX = sizeX->getTextInt();
    grid.sizeY = sizeY->getTextInt();
    grid.offsetX = offsetX->getTextInt();
    grid.offsetY = offsetY->getTextInt();
    // Show and snap are read when Ok is pressed, not when the dialog opened, so the command
    // carries them through unchanged.
    grid.showGrid = editor->getCommandTarget()->getShowGrid();
    grid.snapGrid = editor->getCommandTarget()->getSnapGrid();
    return commit(*editor->getCommandHistory(),
                  std::make_unique<CommandGridProperties>(editor->getCommandTarget(), grid));
}
