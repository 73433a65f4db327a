#ifndef ENTITYSTAGE_H
#define ENTITYSTAGE_H

#include <string>

class ElementPath;

// What an entity reads of the stage (level) that holds it: its edges, the area at which the
// next stage loads, side view and water line, and its named paths. Not owned.
class EntityStage {
public:
    virtual ~EntityStage() = default;

    virtual double getLeftEdge() const = 0;
    virtual double getTopEdge() const = 0;
    virtual double getRightEdge() const = 0;
    virtual double getBottomEdge() const = 0;
    // The goo's area at which the next stage loads.
    virtual double getTriggerArea() const = 0;
    virtual bool isSideView() const = 0;
    // Sprite y of the water surface in a side view; larger y is under water.
    virtual double getWaterLevel() const = 0;
    // Null when the stage has no path of that name.
    virtual ElementPath* getPath(const std::string& name) const = 0;
};

#endif
