#ifndef PHYSICSADAPTER_H
#define PHYSICSADAPTER_H

#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "dozevector2d.h"

class Element;
class b2Body;
class b2Fixture;
class b2World;

// Sprite units to physics metres and back; game degrees (counter-clockwise on the y-down
// screen) to body radians.
struct PhysicsUnits {
    static constexpr double SPRITE_TO_METRES = 0.03;
    static constexpr double METRES_TO_SPRITE = 100.0 / 3.0;
    static constexpr double DEGREES_TO_BODY_RADIANS = -0.017453292519944444;
};

// One fixture of a body to be built, in sprite units, already scaled and flipped.
struct PhysicsShape {
    enum Kind { CIRCLE, POLYGON };
    Kind kind = CIRCLE;
    DOZE::Vector2d centre;              // circles
    double radius = 0.0;                // circles
    std::vector<DOZE::Vector2d> points; // polygons, in the physics winding
};

// Everything the adapter needs to build one body.
struct PhysicsBodyDef {
    DOZE::Vector2d position; // sprite units
    double angle = 0.0;      // degrees
    double linearDamping = 0.0;
    double angularDamping = 0.0;
    bool isStatic = false;
    // Each fixture becomes a sensor with a solid twin, and the body a bullet.
    bool sensorCopies = false;
    // The element that owns the body; the body keeps a weak reference to it.
    boost::weak_ptr<Element> owner;
    // Most bodies have one or two shapes: those need no allocation.
    boost::container::small_vector<PhysicsShape, 2> shapes;
};

// The one place that talks to Box2D 2.4.1 for the elements: units, user data, fixtures.
class PhysicsAdapter {
public:
    // Polygons whose points weld (closer than this in metres) or that cover less than
    // MIN_POLYGON_AREA square metres become circles of the polygon's radius instead of the
    // library's substitute box.
    static constexpr double WELD_DISTANCE = 0.0025;
    static constexpr double MIN_POLYGON_AREA = 0.000025;
    static constexpr int MAX_POLYGON_POINTS = 8;

    // Builds the body: dynamic or static, density 1, friction 0, restitution 0, default
    // filter. The user data is a new weak reference to the owner, freed by destroyBody.
    // Null (logged) when the definition fails usableBodyDef.
    static b2Body* createBody(b2World& world, const PhysicsBodyDef& def);
    // The same, taking the definition's owner reference over.
    static b2Body* createBody(b2World& world, PhysicsBodyDef&& def);
    // Every value finite and within the range the physics world keeps precise; dampings
    // and radii not negative.
    static bool usableBodyDef(const PhysicsBodyDef& def);
    // Frees the body's user data and destroys the body.
    static void destroyBody(b2World& world, b2Body* body);
    // destroyBody on every body left in the world; the owner of a world calls it before the
    // world goes, after the elements that keep body pointers (walls, entities) have
    // deleted their own bodies or are gone.
    static void destroyAllBodies(b2World& world);
    // Bodies built by createBody and not yet destroyed, in every world.
    static long getLiveBodyCount();
    // The live element behind a body or fixture; empty when none.
    static boost::shared_ptr<Element> elementFromBody(const b2Body* body);
    static boost::shared_ptr<Element> elementFromFixture(const b2Fixture* fixture);
    // True when points (sprite units) cannot make a sound physics polygon.
    static bool polygonNeedsCircle(const std::vector<DOZE::Vector2d>& points);
};

#endif
