#ifndef PHYSICSWORLD_H
#define PHYSICSWORLD_H

#include <functional>
#include <memory>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"

class Element;
class ElementContactFilter;
class ElementContactListener;
class PhysicsDebugDraw;
class SpriteToScreen;
class b2World;

namespace DOZE {
class DebugDraw;
}

// The physics world of one level: zero gravity, sleeping on, the element contact filter
// and listener installed, and the debug drawing (off until asked). Elements keep the world
// alive through getWorld; when the last reference goes every remaining body is destroyed
// with its user data. Positions in sprite units.
class PhysicsWorld {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    // One ray hit.
    struct RayHit {
        boost::shared_ptr<Element> element;
        DOZE::Vector2d point;  // sprite units
        DOZE::Vector2d normal; // unit length, as the world reports it
    };
    // True when the element counts as a hit.
    using RayFilter = std::function<bool(Element&)>;

    PhysicsWorld();
    // Takes the listener, filter and debug draw out of the world, which may live on.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const boost::shared_ptr<b2World>& getWorld() const { return world; }

    // One step of dt seconds; touching pairs are queued meanwhile.
    void step(float dt);
    // Runs the effects of the pairs queued by the last step and empties the queue.
    void runContacts();
    ElementContactListener& getContactListener() { return *listener; }
    // Before all bodies go together (the end of a level): reports no more contacts and
    // settles the broad-phase's pending proxy moves. Box2D scans every pending move for each
    // proxy it destroys, and right after a load every proxy is pending, so destroying the
    // bodies one by one would take time quadratic in their number.
    void prepareToRemoveAll();

    // Shapes drawn (true) or nothing.
    void setDebugDraw(bool on);
    // Draws the debug picture through view; nothing while debug drawing is off.
    void drawDebug(const SpriteToScreen& view);

    // The first element reported along the ray from start to end that is not ignored and
    // that accept takes; false when none. The world reports fixtures in no defined order,
    // so the hit is not necessarily the nearest.
    bool rayCast(const DOZE::Vector2d& start, const DOZE::Vector2d& end, const Element* ignored,
                 const RayFilter& accept, RayHit& hit) const;

    int getBodyCount() const;

private:
    boost::shared_ptr<b2World> world;
    std::unique_ptr<ElementContactFilter> filter;
    std::unique_ptr<ElementContactListener> listener;
    std::unique_ptr<DOZE::DebugDraw> debugDraw;
    // Hands the world's debug drawing to debugDraw.
    std::unique_ptr<PhysicsDebugDraw> debugDrawForwarder;
};

#endif
