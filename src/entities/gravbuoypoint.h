#ifndef GRAVBUOYPOINT_H
#define GRAVBUOYPOINT_H

#include "dozevector2d.h"

class ElementEntity;

// A point of an entity's body where gravity pulls above the water surface of a side-view
// level and buoyancy pushes below it. Both fade to nothing within 10 units of the surface.
// A plain value, copied with its entity.
class GravBuoyPoint {
public:
    // Sprite units per second squared.
    static constexpr double DEFAULT_GRAVITY = 2000.0;

    // A point at the body's centre of mass.
    GravBuoyPoint(double gravityAccel, double buoyancyAccel);
    // A point offset from the centre in entity widths, turned with the entity.
    GravBuoyPoint(const DOZE::Vector2d& offsetWidths, double gravityAccel, double buoyancyAccel);

    // Sprite units.
    DOZE::Vector2d getWorldPoint(const ElementEntity& entity) const;
    bool isUnderwater(const ElementEntity& entity) const;
    // Applies this frame's force through the entity; nothing without a body or a level.
    void update(ElementEntity& entity) const;

    bool isAtCentre() const { return centre; }
    double getGravity() const { return gravity; }
    double getBuoyancy() const { return buoyancy; }

private:
    bool centre = true;
    DOZE::Vector2d offset;
    double gravity = DEFAULT_GRAVITY;
    double buoyancy = 0.0;
};

#endif
