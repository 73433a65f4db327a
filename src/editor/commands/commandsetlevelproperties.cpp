/*
 * Applies a new side view, water level, edges and growth rate to a level as an undoable command.
 * Properties is a value snapshot: read copies the values out of a Level, and apply writes them all
 * back. The command keeps the requested snapshot for execute and one taken at construction for
 * undo.
 */
#include "commandsetlevelproperties.h"

#include "commandchecks.h"
#include "dozemath.h"
#include "level.h"

CommandSetLevelProperties::Properties
CommandSetLevelProperties::Properties::read(const Level& level)
{
    // The braces fill Properties' fields by position, so the getters must stay in field order:
    // side view, water level, left, top, right, bottom, growth rate.
    return {level.getSideView(),  DOZE::roundToInt(level.getWaterLevel()),
            level.getEdgeLeft(),  level.getEdgeTop(),
            level.getEdgeRight(), level.getEdgeBottom(),
            level.getGrowthRate()};
}

void CommandSetLevelProperties::Properties::apply(Level& level) const
{
    level.setSideView(sideScroll);
    level.setWaterLevel(waterLevel);
    // setEdges takes left, right, top, bottom, which is not the struct's left, top, right, bottom
    // order.
    level.setEdges(edgeLeft, edgeRight, edgeTop, edgeBottom);
    level.setGrowthRate(growthRate);
}

CommandSetLevelProperties::CommandSetLevelProperties(Level* level, const Properties& properties)
    : level(level), newProperties(properties)
{
    setName("Set Level Properties");
    if (level != nullptr) {
        // The old values are taken here, not at execute, so undo restores the state at
        // construction. With a null level they stay at their defaults and execute refuses.
        oldProperties = Properties::read(*level);
    }
}

bool CommandSetLevelProperties::execute()
{
    if (level == nullptr) {
        return refuseCommand(*this, "no current level");
    }
    newProperties.apply(*level);
    return true;
}

// Writes back the snapshot taken at construction, not values read at execute.
void CommandSetLevelProperties::undo() { oldProperties.apply(*level); }
