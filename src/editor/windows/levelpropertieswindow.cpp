#include "levelpropertieswindow.h"

#include "commandsetlevelproperties.h"
#include "dozecheckbox.h"
#include "dozemath.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "level.h"

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 400;
constexpr int LEFT = 20;
constexpr int EDGE_TOP = 150;
constexpr int EDGE_STEP = 20;

} // namespace

LevelPropertiesWindow::LevelPropertiesWindow()
    : EditorDialog("Level Properties", NAME, WIDTH, HEIGHT)
{
    addOkCancel("Ok", DOZE::TextButton::NORMAL);
    sideScroll = addCheckBox("Sidescrolling", LEFT, 60);
    sideScroll->setSelected(true);
    addLabel("Water Level", LEFT, 90);
    waterLevel = addInput(LEFT, 105, 0, Numbers::WHOLE);
    addLabel("Level Edge (Left Top Right Bottom)", LEFT, 135);
    for (int i = 0; i < 4; ++i)
        edges[i] = addInput(LEFT, EDGE_TOP + i * EDGE_STEP, 0, Numbers::DECIMAL);
    addLabel("Growth Rate", LEFT, 240);
    growthRate = addInput(LEFT, 255, 0, Numbers::DECIMAL);
}

LevelPropertiesWindow::~LevelPropertiesWindow() = default;

void LevelPropertiesWindow::setVars(LevelEditor* owner, Level* edited)
{
    editor = owner;
    level = edited;
    sideScroll->setSelected(level->getSideView());
    waterLevel->setText(DOZE::roundToInt(level->getWaterLevel()));
    const double values[4] = {level->getEdgeLeft(), level->getEdgeTop(), level->getEdgeRight(),
                              level->getEdgeBottom()};
    for (int i = 0; i < 4; ++i)
        edges[i]->setText(DOZE::doubleToStringExact(values[i]));
    growthRate->setText(DOZE::doubleToStringRemoveZeros(level->getGrowthRate()));
}

void LevelPropertiesWindow::buttonReleased(DOZE::Button* button)
{
    if (button == cancelButton) {
        setVisible(false);
    } else if (button == okButton && editor != nullptr) {
        CommandSetLevelProperties::Properties values;
        values.sideScroll = sideScroll->getSelected();
        values.waterLevel = waterLevel->getTextInt();
        values.edgeLeft = edges[0]->getTextDouble();
        values.edgeTop = edges[1]->getTextDouble();
        values.edgeRight = edges[2]->getTextDouble();
        values.edgeBottom = edges[3]->getTextDouble();
        values.growthRate = growthRate->getTextDouble();
        commit(*editor, std::make_unique<CommandSetLevelProperties>(level, values));
    }
}
