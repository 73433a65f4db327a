#include "physicsadapter.h"

#include <algorithm>
#include <cmath>

#include <boost/weak_ptr.hpp>
#include <box2d/box2d.h>

#include "blockpool.h"
#include "debugfile.h"
#include "element.h"

namespace {

using ElementRef = boost::weak_ptr<Element>;

long liveBodies = 0;

// Each body's owner reference: a level makes and drops them by the thousand, so they come
// from one pool rather than from the heap one by one. The pool lives as long as the program,
// since a body may be destroyed while static objects are torn down.
BlockPool& ownerReferences()
{
    static BlockPool* const pool = new BlockPool(sizeof(ElementRef), 1024);
    return *pool;
}

ElementRef* newOwnerReference(ElementRef&& owner)
{
    return new (ownerReferences().allocate()) ElementRef(std::move(owner));
}

void deleteOwnerReference(ElementRef* reference)
{
    if (reference) {
        reference->~ElementRef();
        ownerReferences().release(reference);
    }
}

b2Vec2 toMetres(const DOZE::Vector2d& sprite)
{
    return b2Vec2(static_cast<float>(sprite.x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(sprite.y * PhysicsUnits::SPRITE_TO_METRES));
}

// The points that Box2D keeps: each one farther than the weld distance from those before.
std::vector<b2Vec2> weldedPoints(const std::vector<DOZE::Vector2d>& points)
{
    const float weld = static_cast<float>(PhysicsAdapter::WELD_DISTANCE);
    std::vector<b2Vec2> kept;
    for (const DOZE::Vector2d& p : points) {
        const b2Vec2 v = toMetres(p);
        const bool unique = std::none_of(kept.begin(), kept.end(), [&](const b2Vec2& k) {
            return b2DistanceSquared(v, k) < weld * weld;
        });
        if (unique) {
            kept.push_back(v);
        }
    }
    return kept;
}

double cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The area of the convex hull of the points (monotone chain), in square metres.
double hullArea(std::vector<b2Vec2> points)
{
    if (points.size() < 3) {
        return 0.0;
    }
    std::sort(points.begin(), points.end(), [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<b2Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) {
            --k;
        }
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    double twiceArea = 0.0;
    for (std::size_t i = 0; i + 1 < k; ++i) {
        twiceArea += static_cast<double>(hull[i].x) * hull[i + 1].y -
                     static_cast<double>(hull[i + 1].x) * hull[i].y;
    }
    return std::fabs(twiceArea) * 0.5;
}

// A circle around the points' mean through the farthest point, in place of a polygon that
// Box2D would replace by a box.
b2CircleShape circleAround(const std::vector<DOZE::Vector2d>& points)
{
    DOZE::Vector2d mean;
    for (const DOZE::Vector2d& p : points) {
        mean += p;
    }
    if (!points.empty()) {
        mean /= static_cast<double>(points.size());
    }
    double radius = 0.0;
    for (const DOZE::Vector2d& p : points) {
        radius = std::max(radius, (p - mean).getLength());
    }
    b2CircleShape circle;
    circle.m_p = toMetres(mean);
    circle.m_radius = static_cast<float>(
        std::max(radius * PhysicsUnits::SPRITE_TO_METRES, PhysicsAdapter::WELD_DISTANCE));
    return circle;
}

// Density 1, no friction; a sensor copy is added first, as the bodies were always built.
void addFixture(b2Body& body, const b2Shape& shape, bool sensorCopies)
{
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    if (sensorCopies) {
        fixture.isSensor = true;
        body.CreateFixture(&fixture);
        fixture.isSensor = false;
        body.SetBullet(true);
    }
    body.CreateFixture(&fixture);
}

void addShape(b2Body& body, const PhysicsShape& shape, bool sensorCopies)
{
    if (shape.kind == PhysicsShape::CIRCLE) {
        b2CircleShape circle;
        circle.m_p = toMetres(shape.centre);
        circle.m_radius = static_cast<float>(shape.radius * PhysicsUnits::SPRITE_TO_METRES);
        addFixture(body, circle, sensorCopies);
        return;
    }
    std::vector<DOZE::Vector2d> points = shape.points;
    if (points.size() > static_cast<std::size_t>(PhysicsAdapter::MAX_POLYGON_POINTS)) {
        points.resize(PhysicsAdapter::MAX_POLYGON_POINTS);
    }
    if (PhysicsAdapter::polygonNeedsCircle(points)) {
        addFixture(body, circleAround(points), sensorCopies);
        return;
    }
    std::vector<b2Vec2> vertices;
    for (const DOZE::Vector2d& p : points) {
        vertices.push_back(toMetres(p));
    }
    b2PolygonShape polygon;
    polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
    addFixture(body, polygon, sensorCopies);
}

// Box2D asserts on non-finite values and loses all precision far out: a body whose values
// lie outside this (metres, or metres per second) is not built.
constexpr double MAX_PHYSICS_MAGNITUDE = 1e7;

bool usable(double v)
{
    return std::isfinite(v) && std::fabs(v) < MAX_PHYSICS_MAGNITUDE;
}

bool usable(const DOZE::Vector2d& v)
{
    return usable(v.x * PhysicsUnits::SPRITE_TO_METRES) && usable(v.y * PhysicsUnits::SPRITE_TO_METRES);
}

bool usableShape(const PhysicsShape& shape)
{
    if (shape.kind == PhysicsShape::CIRCLE) {
        return usable(shape.centre) && usable(shape.radius * PhysicsUnits::SPRITE_TO_METRES)
            && shape.radius >= 0.0;
    }
    return std::all_of(shape.points.begin(), shape.points.end(),
                       [](const DOZE::Vector2d& p) { return usable(p); });
}

// The body of def, whose user data becomes owner moved to the heap.
b2Body* buildBody(b2World& world, const PhysicsBodyDef& def, ElementRef&& owner)
{
    if (!PhysicsAdapter::usableBodyDef(def)) {
        DebugFile::instance()->writeFormat(
            "Physics: a body at (%g, %g) with unusable values is not built", def.position.x,
            def.position.y);
        return nullptr;
    }
    b2BodyDef bodyDef;
    bodyDef.type = def.isStatic ? b2_staticBody : b2_dynamicBody;
    bodyDef.position = toMetres(def.position);
    bodyDef.angle = static_cast<float>(def.angle * PhysicsUnits::DEGREES_TO_BODY_RADIANS);
    bodyDef.linearDamping = static_cast<float>(def.linearDamping);
    bodyDef.angularDamping = static_cast<float>(def.angularDamping);
    // 2.4.1 declares b2Body::SetUserData but never defines it: the definition carries it.
    bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(newOwnerReference(std::move(owner)));
    b2Body* const body = world.CreateBody(&bodyDef);
    ++liveBodies;
    // Each fixture of density 1 updates the body's mass as it is added; a body without
    // fixtures gets its mass reset too (none, where the definition would leave one).
    for (const PhysicsShape& shape : def.shapes) {
        addShape(*body, shape, def.sensorCopies);
    }
    if (def.shapes.empty()) {
        body->ResetMassData();
    }
    return body;
}

} // namespace

bool PhysicsAdapter::usableBodyDef(const PhysicsBodyDef& def)
{
    return usable(def.position) && usable(def.angle) && usable(def.linearDamping) &&
           def.linearDamping >= 0.0 && usable(def.angularDamping) && def.angularDamping >= 0.0 &&
           std::all_of(def.shapes.begin(), def.shapes.end(), usableShape);
}

bool PhysicsAdapter::polygonNeedsCircle(const std::vector<DOZE::Vector2d>& points)
{
    const std::vector<b2Vec2> kept = weldedPoints(points);
    return kept.size() < 3 || hullArea(kept) < MIN_POLYGON_AREA;
}

b2Body* PhysicsAdapter::createBody(b2World& world, const PhysicsBodyDef& def)
{
    return buildBody(world, def, ElementRef(def.owner));
}

b2Body* PhysicsAdapter::createBody(b2World& world, PhysicsBodyDef&& def)
{
    return buildBody(world, def, std::move(def.owner));
}

void PhysicsAdapter::destroyBody(b2World& world, b2Body* body)
{
    if (!body) {
        return;
    }
    deleteOwnerReference(reinterpret_cast<ElementRef*>(body->GetUserData().pointer));
    body->GetUserData().pointer = 0;
    world.DestroyBody(body);
    --liveBodies;
}

void PhysicsAdapter::destroyAllBodies(b2World& world)
{
    while (b2Body* const body = world.GetBodyList()) {
        destroyBody(world, body);
    }
}

long PhysicsAdapter::getLiveBodyCount() { return liveBodies; }

boost::shared_ptr<Element> PhysicsAdapter::elementFromBody(const b2Body* body)
{
    if (!body) {
        return boost::shared_ptr<Element>();
    }
    const ElementRef* const ref =
        reinterpret_cast<const ElementRef*>(const_cast<b2Body*>(body)->GetUserData().pointer);
    return ref ? ref->lock() : boost::shared_ptr<Element>();
}

boost::shared_ptr<Element> PhysicsAdapter::elementFromFixture(const b2Fixture* fixture)
{
    return fixture ? elementFromBody(fixture->GetBody()) : boost::shared_ptr<Element>();
}
