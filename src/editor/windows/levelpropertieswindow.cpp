/*
 * Builds the level dialog's widgets once and fills them from a level in setVars. Before Ok,
 * answerRefusal checks the edges. On Ok, acceptAnswer reads every widget into one
 * CommandSetLevelProperties and commits it to the host's command history. setVars must run first,
 * since acceptAnswer fails while no host is kept.
 */
#include "levelpropertieswindow.h"

#include "commandsetlevelproperties.h"
#include "dozecheckbox.h"
#include "dozemath.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "level.h"
#include "propertywindowhost.h"

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 400;
constexpr int LEFT = 20;
constexpr int EDGE_TOP = 150;
constexpr int EDGE_STEP = 20;
// Indexed like edges[]: 0 left, 1 top, 2 right, 3 bottom. answerRefusal and acceptAnswer both
// depend on this order.
constexpr const char* EDGE_NAMES[] = {"Left Edge", "Top Edge", "Right Edge", "Bottom Edge"};

} // namespace

LevelPropertiesWindow::LevelPropertiesWindow()
    : AnswerDialog("Level Properties", NAME, WIDTH, HEIGHT, AnswerDialog::acting())
{
    sideScroll = kit.checkBox("Sidescrolling", LEFT, 60, true);
    kit.label("Water Level", LEFT, 90);
    waterLevel = kit.number({"Water Level", true}, LEFT, 105, 0);
    kit.label("Level Edge (Left Top Right Bottom)", LEFT, 135);
    // Each edge lies EDGE_STEP below the one before: left at 150, top 170, right 190, bottom 210,
    // all above the growth rate's label at 240.
    for (int i = 0; i < 4; ++i)
        edges[i] = kit.number({EDGE_NAMES[i]}, LEFT, EDGE_TOP + i * EDGE_STEP, 0);
    kit.label("Growth Rate", LEFT, 240);
    growthRate = kit.number({"Growth Rate", false, fieldvalues::ABOVE_MINIMUM}, LEFT, 255, 0);
}

LevelPropertiesWindow::~LevelPropertiesWindow() = default;

void LevelPropertiesWindow::setVars(PropertyWindowHost* owner, Level* edited)
{
    editor = owner;
    level = edited;
    sideScroll->setSelected(level->getSideView());
    // Rounded for the whole-number field, so a level water of 12.6 shows as 13, and Ok then writes
    // 13 back.
    waterLevel->setText(DOZE::roundToInt(level->getWaterLevel()));
    const double values[4] = {level->getEdgeLeft(), level->getEdgeTop(), level->getEdgeRight(),
                              level->getEdgeBottom()};
    for (int i = 0; i < 4; ++i)
        edges[i]->setText(DOZE::doubleToStringExact(values[i]));
    growthRate->setText(DOZE::doubleToStringRemoveZeros(level->getGrowthRate()));
}

std::string LevelPropertiesWindow::answerRefusal() const
{
    // Written as !(a < b), so a value that compares false both ways, such as NaN, is refused.
    // Equal edges are refused too, e.g. left 100 with right 100.
    if (!(edges[0]->getTextDouble() < edges[2]->getTextDouble()) ||
        !(edges[1]->getTextDouble() < edges[3]->getTextDouble()))
        return "Left must be below Right, and Top below Bottom";
    return std::string();
}

bool LevelPropertiesWindow::acceptAnswer()
{
    // Without a host from setVars there is no command history to commit to, so Ok fails.
    if (editor == nullptr)
        return false;
    CommandSetLevelProperties::Properties values;
    values.sideScroll = sideScroll->getSelected();
    values.waterLevel = waterLevel->getTextInt();
    values.edgeLeft = edges[0]->getTextDouble();
    values.edgeTop = edges[1]->getTextDouble();
    values.edgeRight = edges[2]->getTextDouble();
    values.edgeBottom = edges[3]->getTextDouble();
    values.growthRate = growthRate->getTextDouble();
    return commit(*editor->getCommandHistory(),
                  std::make_unique<CommandSetLevelProperties>(level, values));
}
