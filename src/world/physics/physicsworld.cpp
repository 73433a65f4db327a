/*
 * Owns one Box2D world through a shared pointer whose deleter destroys every remaining body
 * through the adapter before deleting the world. The constructor installs the contact filter,
 * listener and debug forwarder, and the destructor takes them out again, because they die with
 * this object while the world may not. prepareToRemoveAll swaps in a filter that refuses every
 * pair and settles pending moves. rayCast wraps FirstAcceptedHit to turn fixture reports into
 * elements.
 */
#include "physicsworld.h"

#include <box2d/box2d.h>

#include "dozedebugdraw.h"
#include "elementcontacts.h"
#include "physicsadapter.h"
#include "physicsdebugdraw.h"

namespace {

b2Vec2 toMetres(const DOZE::Vector2d& v)
{
    return b2Vec2(static_cast<float>(v.x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(v.y * PhysicsUnits::SPRITE_TO_METRES));
}

void destroyWorld(b2World* world)
{
    // Bodies go through the adapter first, so their user data is freed and its live-body count
    // falls before the world itself is deleted.
    PhysicsAdapter::destroyAllBodies(*world);
    delete world;
}

// Refuses every pair, so that settling the pending moves makes no contacts.
class NoContacts : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture*, b2Fixture*) override { return false; }
};

// One stateless instance is shared by every world, and it stays installed after
// prepareToRemoveAll.
NoContacts noContacts;

class FirstAcceptedHit : public b2RayCastCallback {
public:
    FirstAcceptedHit(const Element* ignoredElement, const PhysicsWorld::RayFilter& filter,
                     PhysicsWorld::RayHit& result)
        : ignored(ignoredElement), accept(filter), hit(result)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float) override
    {
        const boost::shared_ptr<Element> element = PhysicsAdapter::elementFromFixture(fixture);
        // Passes over fixtures without a living element, the ignored element, and any that accept
        // declines.
        if (!element || element.get() == ignored || !accept(*element)) {
            return 1.0f; // go on unclipped
        }
        hit.element = element;
        hit.point = DOZE::Vector2d(point.x * PhysicsUnits::METRES_TO_SPRITE,
                                   point.y * PhysicsUnits::METRES_TO_SPRITE);
        // The normal is not scaled because it is a unit direction, not a length.
        hit.normal = DOZE::Vector2d(normal.x, normal.y);
        found = true;
        return 0.0f; // ends the cast
    }

    // Stays false when no fixture was accepted, and hit is then left as it was.
    bool found = false;

private:
    const Element* ignored;
    const PhysicsWorld::RayFilter& accept;
    PhysicsWorld::RayHit& hit;
};

} // namespace

PhysicsWorld::PhysicsWorld()
    : world(new b2World(b2Vec2(0.0f, 0.0f)), destroyWorld), filter(new ElementContactFilter()),
      listener(new ElementContactListener()), debugDraw(new DOZE::DebugDraw()),
      debugDrawForwarder(new PhysicsDebugDraw(*debugDraw))
{
    world->SetAllowSleeping(true);
    world->SetContactFilter(filter.get());
    world->SetContactListener(listener.get());
    // Zero flags draw nothing until setDebugDraw(true).
    debugDrawForwarder->SetFlags(0);
    world->SetDebugDraw(debugDrawForwarder.get());
}

void PhysicsWorld::prepareToRemoveAll()
{
    // The listener is removed even when the world is mid-step, so no more contacts are reported in
    // either case.
    world->SetContactListener(nullptr);
    // A locked world is inside a step, so no further step is taken and the pending moves stay as
    // they are.
    if (world->IsLocked()) {
        return;
    }
    world->SetContactFilter(&noContacts);
    // A step of no time only pairs the pending proxies, which the filter refuses, and
    // empties the pending list; nothing moves.
    world->Step(0.0f, 0, 0);
}

PhysicsWorld::~PhysicsWorld()
{
    world->SetContactListener(nullptr);
    world->SetContactFilter(nullptr);
    world->SetDebugDraw(nullptr);
}

void PhysicsWorld::step(float dt) { world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS); }

void PhysicsWorld::runContacts() { listener->runContacts(); }

void PhysicsWorld::setDebugDraw(bool on)
{
    // When on, only the shape flag is set.
    debugDrawForwarder->SetFlags(on ? b2Draw::e_shapeBit : 0);
    world->SetDebugDraw(debugDrawForwarder.get());
}

void PhysicsWorld::drawDebug(const SpriteToScreen& view)
{
    if (debugDrawForwarder->GetFlags() == 0) {
        return;
    }
    // The view is set only for the length of DebugDraw and then cleared, so debugDraw keeps no
    // pointer to it.
    debugDraw->setSpriteToScreen(&view);
    world->DebugDraw();
    debugDraw->setSpriteToScreen(nullptr);
}

bool PhysicsWorld::rayCast(const DOZE::Vector2d& start, const DOZE::Vector2d& end,
                           const Element* ignored, const RayFilter& accept, RayHit& hit) const
{
    const b2Vec2 from = toMetres(start);
    const b2Vec2 to = toMetres(end);
    // Box2D asserts on a ray of zero length, and on one whose ends are not finite.
    if (!from.IsValid() || !to.IsValid() || !(b2DistanceSquared(from, to) > 0.0f)) {
        return false;
    }
    FirstAcceptedHit callback(ignored, accept, hit);
    world->RayCast(&callback, from, to);
    return callback.found;
}

// Counts every body in the world, whatever built it.
int PhysicsWorld::getBodyCount() const { return world->GetBodyCount(); }
