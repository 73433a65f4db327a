#ifndef ELEMENTENTITYBASE_H
#define ELEMENTENTITYBASE_H

#include "element.h"

// What the world model asks of an entity: the quadtree searches and the wall filter read
// these. Every element whose getElementType() is TYPE_ENTITY derives from this class; the
// game object of the entities layer implements it.
class ElementEntityBase : public Element {
public:
    int getElementType() const override { return TYPE_ENTITY; }

    // The area that counts for eating, growth and damage.
    virtual double getActualArea() const = 0;
    virtual bool isDead() const = 0;
    virtual bool getBeingEaten() const = 0;
    // True when the entity carries an emitter.
    virtual bool hasEntityEmitter() const = 0;
    virtual bool recentlyEmitted() const = 0;
    // Seconds spent outside the level; 0 or less while inside.
    virtual double getOutOfBoundsFor() const = 0;
    // How many stage changes the entity carries over.
    virtual int getTransferLevels() const = 0;
    // A player's goo.
    virtual bool isPlayer() const = 0;
    // May pass walls of the "edge" type.
    virtual bool getGoThroughEdge() const = 0;

    // The gap between the two edges: the distance of the positions minus both radii,
    // negative when they overlap.
    static double distanceToEntityCountRadius(const ElementEntityBase& a,
                                              const ElementEntityBase& b);
    // The same from positions and radii already read.
    static double distanceToEntityCountRadius(const DOZE::Vector2d& aPos, double aRadius,
                                              const DOZE::Vector2d& bPos, double bRadius);
};

// The test a controller applies to a candidate entity before it becomes a target.
class EntityAffectTest {
public:
    virtual ~EntityAffectTest() = default;
    virtual bool affectEntity(ElementEntityBase* candidate) = 0;
};

#endif
