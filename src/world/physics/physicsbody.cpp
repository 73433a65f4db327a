/*
 * Converts between game units and Box2D units for one body at a time: positions and velocities
 * pass through toMetres and toSprite (a scale of 0.03 and its inverse), and angles through the
 * sign-flipping degree factor. Every setter checks its inputs for finiteness first and returns
 * refuse's false after one log line. The contact queries walk the body's contact list and treat a
 * contact as touching only when its manifold has points. getTouchingContactPoints then derives one
 * world point per such contact with contactPoint.
 */
#include "physicsbody.h"

#include <cmath>

#include <box2d/box2d.h>

#include "physicsadapter.h"
#include "debugfile.h"

namespace {

// The reciprocal of the degrees-to-radians factor, so it flips the sign as well: a body angle of
// π/2 radians reads as -90 game degrees.
constexpr double BODY_RADIANS_TO_DEGREES = 1.0 / PhysicsUnits::DEGREES_TO_BODY_RADIANS;

bool finite(const DOZE::Vector2d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Always false, so a setter can end with return refuse(...) and report the rejected value in one
// step.
bool refuse(const char* what)
{
    DebugFile::instance()->writeFormat("PhysicsBody: refused a value that is not finite for %s", what);
    return false;
}

// Scales by 0.03 and narrows to float: 100 sprite units become 3 metres.
b2Vec2 toMetres(const DOZE::Vector2d& sprite)
{
    return b2Vec2(static_cast<float>(sprite.x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(sprite.y * PhysicsUnits::SPRITE_TO_METRES));
}

// Scales by 100/3, so 3 metres come back as 100 sprite units.
DOZE::Vector2d toSprite(const b2Vec2& metres)
{
    return DOZE::Vector2d(metres.x * PhysicsUnits::METRES_TO_SPRITE,
                          metres.y * PhysicsUnits::METRES_TO_SPRITE);
}

// The point where a touching contact touches, metres; see getTouchingContactPoints.
b2Vec2 contactPoint(const b2Contact* contact)
{
    const b2Manifold* manifold = contact->GetManifold();
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();
    const b2Shape* shapeA = contact->GetFixtureA()->GetShape();
    const b2Shape* shapeB = contact->GetFixtureB()->GetShape();
    // Only the first manifold point is used, even when a face contact has two.
    const b2Vec2 first = manifold->points[0].localPoint;
    switch (manifold->type) {
    // For a face of B, the manifold keeps the point in A's frame, so A's transform alone places it
    // in the world.
    case b2Manifold::e_faceB:
        return b2Mul(bodyA->GetTransform(), first);
    case b2Manifold::e_faceA:
        // Here the first local point is the circle's centre in B's frame. Moving it back by the
        // radius along A's face normal, turned into the world by A's rotation, lands on the rim:
        // centre (2, 1), radius 0.5 and normal (0, 1) give (2, 0.5).
        if (shapeB->GetType() == b2Shape::e_circle) {
            b2Vec2 normal = b2Mul(bodyA->GetTransform().q, manifold->localNormal);
            normal.Normalize();
            return b2Mul(bodyB->GetTransform(), first) - shapeB->m_radius * normal;
        }
        break;
    case b2Manifold::e_circles:
        if (shapeA->GetType() == b2Shape::e_circle && shapeB->GetType() == b2Shape::e_circle) {
            // manifold->localPoint holds A's centre in A's frame, and the first point holds B's
            // centre in B's frame.
            const b2Vec2 centreA = b2Mul(bodyA->GetTransform(), manifold->localPoint);
            const b2Vec2 centreB = b2Mul(bodyB->GetTransform(), first);
            b2Vec2 toA = centreA - centreB;
            // Normalize returns the length it divided by, so distance is the gap between the
            // centres.
            const float distance = toA.Normalize();
            const float overlap = shapeA->m_radius + shapeB->m_radius - distance;
            // Goes half the overlap back from B's rim. Radii 1 and 1 at distance 1.5 overlap by
            // 0.5, giving a point 0.75 from B's centre, midway between the two rims.
            return centreB + (shapeB->m_radius - overlap * 0.5f) * toA;
        }
        break;
    }
    // Two polygons touching on a face of A: Box2D's own world point.
    b2WorldManifold world;
    // Also reached for any pairing that the cases above do not return for.
    world.Initialize(manifold, bodyA->GetTransform(), shapeA->m_radius, bodyB->GetTransform(),
                     shapeB->m_radius);
    return world.points[0];
}

// Calls visit(other body) for each touching contact of the body.
template <class Visit>
void forEachTouching(const b2Body* body, Visit&& visit)
{
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Contacts whose manifold has no points are skipped, so only shapes that actually touch
        // are visited.
        if (contact->GetManifold()->pointCount > 0) {
            visit(edge->other);
        }
    }
}

} // namespace

DOZE::Vector2d PhysicsBody::getPosition(const b2Body* body)
{
    return toSprite(body->GetPosition());
}

double PhysicsBody::getAngle(const b2Body* body)
{
    return body->GetAngle() * BODY_RADIANS_TO_DEGREES;
}

DOZE::Vector2d PhysicsBody::getLinearVelocity(const b2Body* body)
{
    return toSprite(body->GetLinearVelocity());
}

double PhysicsBody::getAngularVelocity(const b2Body* body)
{
    return body->GetAngularVelocity() * BODY_RADIANS_TO_DEGREES;
}

double PhysicsBody::getAngularVelocityRadians(const b2Body* body)
{
    // Returned raw, with Box2D's sign, for callers that work in radians.
    return body->GetAngularVelocity();
}

DOZE::Vector2d PhysicsBody::getWorldCenter(const b2Body* body)
{
    return toSprite(body->GetWorldCenter());
}

double PhysicsBody::getMass(const b2Body* body)
{
    return body->GetMass();
}

bool PhysicsBody::isStatic(const b2Body* body)
{
    return body->GetType() == b2_staticBody;
}

bool PhysicsBody::isAwake(const b2Body* body)
{
    return body->IsAwake();
}

bool PhysicsBody::setLinearVelocity(b2Body* body, const DOZE::Vector2d& velocity)
{
    // Checked before the static test, so a value that is not finite is logged even for a static
    // body.
    if (!finite(velocity)) {
        return refuse("a linear velocity");
    }
    // Static bodies give false without a log line.
    if (isStatic(body)) {
        return false;
    }
    const b2Vec2 v = toMetres(velocity);
    // The test runs on the float value, so a velocity too small to survive the conversion counts
    // as zero. A zero velocity does not wake a sleeping body.
    if (v.x != 0.0f || v.y != 0.0f) {
        body->SetAwake(true);
    }
    body->SetLinearVelocity(v);
    return true;
}

bool PhysicsBody::setAngularVelocity(b2Body* body, double degreesPerSecond)
{
    // The factor flips the sign: 90 game degrees per second become about -1.571 radians per
    // second.
    return setAngularVelocityRadians(body, degreesPerSecond * PhysicsUnits::DEGREES_TO_BODY_RADIANS);
}

bool PhysicsBody::setAngularVelocityRadians(b2Body* body, double radiansPerSecond)
{
    if (!std::isfinite(radiansPerSecond)) {
        return refuse("an angular velocity");
    }
    if (isStatic(body)) {
        return false;
    }
    const float w = static_cast<float>(radiansPerSecond);
    if (w != 0.0f) {
        body->SetAwake(true);
    }
    body->SetAngularVelocity(w);
    return true;
}

bool PhysicsBody::setTransform(b2Body* body, const DOZE::Vector2d& position, double degrees)
{
    // There is no static check here, so static bodies can be moved too.
    if (!finite(position) || !std::isfinite(degrees)) {
        return refuse("a transform");
    }
    body->SetTransform(toMetres(position),
                       static_cast<float>(degrees * PhysicsUnits::DEGREES_TO_BODY_RADIANS));
    return true;
}

void PhysicsBody::wake(b2Body* body)
{
    body->SetAwake(true);
}

bool PhysicsBody::setDamping(b2Body* body, double linear, double angular)
{
    // Only finiteness is checked; a negative damping reaches the body.
    if (!std::isfinite(linear) || !std::isfinite(angular)) {
        return refuse("a damping");
    }
    body->SetLinearDamping(static_cast<float>(linear));
    body->SetAngularDamping(static_cast<float>(angular));
    return true;
}

bool PhysicsBody::applyForce(b2Body* body, const DOZE::Vector2d& force, const DOZE::Vector2d& point)
{
    if (!finite(force) || !finite(point)) {
        return refuse("a force");
    }
    // The force passes unscaled, in newtons, while the point is converted to metres. The last
    // argument wakes the body.
    body->ApplyForce(b2Vec2(static_cast<float>(force.x), static_cast<float>(force.y)),
                     toMetres(point), true);
    return true;
}

int PhysicsBody::countTouchingStaticContacts(const b2Body* body)
{
    int count = 0;
    // Counts contacts, not bodies: one static body touching two of this body's fixtures counts
    // twice.
    forEachTouching(body, [&](const b2Body* other) {
        if (other->GetType() == b2_staticBody) {
            ++count;
        }
    });
    return count;
}

bool PhysicsBody::isContactingElement(const b2Body* body, const Element* element)
{
    bool found = false;
    forEachTouching(body, [&](const b2Body* other) {
        // Compares the other body's live element by address; a body whose element has gone yields
        // an empty pointer.
        if (PhysicsAdapter::elementFromBody(other).get() == element) {
            found = true;
        }
    });
    return found;
}

std::vector<DOZE::Vector2d> PhysicsBody::getTouchingContactPoints(const b2Body* body, bool staticOnly)
{
    std::vector<DOZE::Vector2d> points;
    for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        // Repeats forEachTouching's test because contactPoint needs the contact itself, not only
        // the other body.
        if (contact->GetManifold()->pointCount > 0 &&
            (!staticOnly || edge->other->GetType() == b2_staticBody)) {
            points.push_back(toSprite(contactPoint(contact)));
        }
    }
    return points;
}

double PhysicsBody::getFirstShapeRadius(const b2Body* body)
{
    const b2Fixture* fixture = body->GetFixtureList();
    // The shape's radius is kept in metres and is scaled back to sprite units here.
    return fixture ? fixture->GetShape()->m_radius * PhysicsUnits::METRES_TO_SPRITE : 0.0;
}

bool PhysicsBody::getSolidBounds(const b2Body* body, DOZE::Vector2d& min, DOZE::Vector2d& max)
{
    // any records that bounds holds a real box: the first box is copied in, and later ones are
    // combined with it.
    bool any = false;
    b2AABB bounds;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->IsSensor()) {
            continue;
        }
        const b2Shape* shape = fixture->GetShape();
        // Shapes with several children, such as chains, give one box per child.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, body->GetTransform(), child);
            if (any) {
                bounds.Combine(box);
            } else {
                bounds = box;
            }
            any = true;
        }
    }
    if (any) {
        min = toSprite(bounds.lowerBound);
        max = toSprite(bounds.upperBound);
    }
    return any;
}

std::vector<boost::shared_ptr<Element>> PhysicsBody::getTouchingElements(const b2Body* body)
{
    std::vector<boost::shared_ptr<Element>> elements;
    // An element touching through several contacts appears once per contact.
    forEachTouching(body, [&](const b2Body* other) {
        if (boost::shared_ptr<Element> element = PhysicsAdapter::elementFromBody(other)) {
            elements.push_back(element);
        }
    });
    return elements;
}

bool PhysicsBody::setMassKeepingCentre(b2Body* body, double mass)
{
    // Zero, negative and non-finite masses are refused with a log line; a static body returns
    // false silently.
    if (!std::isfinite(mass) || mass <= 0.0) {
        return refuse("mass");
    }
    if (body->GetType() == b2_staticBody) {
        return false;
    }
    b2MassData data;
    data.mass = static_cast<float>(mass);
    data.center = body->GetLocalCenter();
    // Box2D takes the inertia about the origin; kept about the centre it never goes negative.
    const float offsetSquared = b2Dot(data.center, data.center);
    // Removes the old mass's offset term to get the inertia about the centre, then adds the new
    // one. With old mass 2, centre (1, 0) and inertia 5 about the origin, the inertia about the
    // centre is 3, and a new mass of 4 gives 3 + 4 = 7.
    data.I = body->GetInertia() - body->GetMass() * offsetSquared + data.mass * offsetSquared;
    body->SetMassData(&data);
    return true;
}
