#include "gridpropertieswindow.h"

#include "commandgridproperties.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "leveleditor.h"

namespace {

constexpr int WIDTH = 300;
constexpr int HEIGHT = 200;
constexpr int LEFT_COLUMN = 20;
constexpr int RIGHT_COLUMN = 150;

} // namespace

GridPropertiesWindow::GridPropertiesWindow() : EditorDialog("Grid Properties", NAME, WIDTH, HEIGHT)
{
    addOkCancel("Ok", DOZE::TextButton::SMALL);
    addLabel("Size X", LEFT_COLUMN, 40);
    sizeX = addInput(LEFT_COLUMN, 60, 0, Numbers::WHOLE);
    addLabel("Size Y", RIGHT_COLUMN, 40);
    sizeY = addInput(RIGHT_COLUMN, 60, 0, Numbers::WHOLE);
    addLabel("Offset X", LEFT_COLUMN, 100);
    offsetX = addInput(LEFT_COLUMN, 120, 0, Numbers::WHOLE);
    addLabel("Offset Y", RIGHT_COLUMN, 100);
    offsetY = addInput(RIGHT_COLUMN, 120, 0, Numbers::WHOLE);
}

GridPropertiesWindow::~GridPropertiesWindow() = default;

void GridPropertiesWindow::setVars(LevelEditor* owner)
{
    editor = owner;
    int values[4] = {0, 0, 0, 0};
    editor->getGridProperties(values[0], values[1], values[2], values[3]);
    sizeX->setText(values[0]);
    sizeY->setText(values[1]);
    offsetX->setText(values[2]);
    offsetY->setText(values[3]);
}

void GridPropertiesWindow::buttonReleased(DOZE::Button* button)
{
    if (button == cancelButton) {
        setVisible(false);
    } else if (button == okButton && editor != nullptr) {
        CommandGridProperties::Properties grid;
        grid.sizeX = sizeX->getTextInt();
        grid.sizeY = sizeY->getTextInt();
        grid.offsetX = offsetX->getTextInt();
        grid.offsetY = offsetY->getTextInt();
        grid.showGrid = editor->getShowGrid();
        grid.snapGrid = editor->getSnapGrid();
        commit(*editor, std::make_unique<CommandGridProperties>(editor, grid));
    }
}
