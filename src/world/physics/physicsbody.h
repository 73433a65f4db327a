#ifndef PHYSICSBODY_H
#define PHYSICSBODY_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozevector2d.h"

class Element;
class b2Body;

// Reading and steering one Box2D body in game units: positions in sprite units, velocities
// in sprite units per second, angles in game degrees (counter-clockwise on the y-down
// screen), angular velocities in game degrees per second. Forces are in physics units
// (newtons) at a point in sprite units.
//
// Nothing that is not finite ever reaches the body: a setter given NaN or infinity logs
// one line and changes nothing (false). Setters of velocities leave static bodies alone.
class PhysicsBody {
public:
    static DOZE::Vector2d getPosition(const b2Body* body);
    // Not folded.
    static double getAngle(const b2Body* body);
    static DOZE::Vector2d getLinearVelocity(const b2Body* body);
    static double getAngularVelocity(const b2Body* body);
    // The body's own angular velocity in radians per second (opposite sign to the game's).
    static double getAngularVelocityRadians(const b2Body* body);
    static DOZE::Vector2d getWorldCenter(const b2Body* body);
    // Kilograms; 0 for a static body.
    static double getMass(const b2Body* body);
    // Sets the mass (kilograms, above 0 and finite), keeping the centre of mass and the
    // rotational inertia about it; static bodies are left alone.
    static bool setMassKeepingCentre(b2Body* body, double mass);
    static bool isStatic(const b2Body* body);
    static bool isAwake(const b2Body* body);

    // Each wakes the body when the new value is not zero.
    static bool setLinearVelocity(b2Body* body, const DOZE::Vector2d& velocity);
    static bool setAngularVelocity(b2Body* body, double degreesPerSecond);
    static bool setAngularVelocityRadians(b2Body* body, double radiansPerSecond);
    static bool setTransform(b2Body* body, const DOZE::Vector2d& position, double degrees);
    static void wake(b2Body* body);
    static bool setDamping(b2Body* body, double linear, double angular);
    // Wakes the body.
    static bool applyForce(b2Body* body, const DOZE::Vector2d& force, const DOZE::Vector2d& point);

    // Contacts of the body that touch (at least one manifold point) a static body.
    static int countTouchingStaticContacts(const b2Body* body);
    // A touching contact's other body belongs to the element.
    static bool isContactingElement(const b2Body* body, const Element* element);
    // The elements of the other bodies of touching contacts, in contact-list order; bodies
    // without a living element are left out.
    static std::vector<boost::shared_ptr<Element>> getTouchingElements(const b2Body* body);
    // One point per touching contact, in sprite units, in contact-list order, from the
    // manifold's first point: on a face, on the rim of a circle that touches a face, or in
    // the middle of the overlap of two circles. Only contacts with static bodies when
    // staticOnly.
    static std::vector<DOZE::Vector2d> getTouchingContactPoints(const b2Body* body, bool staticOnly);
    // The radius of the body's first fixture's shape, sprite units; 0 without fixtures.
    static double getFirstShapeRadius(const b2Body* body);
    // The box about the body's solid (not sensor) fixtures where the body is now, sprite
    // units; false when it has none.
    static bool getSolidBounds(const b2Body* body, DOZE::Vector2d& min, DOZE::Vector2d& max);
};

#endif
