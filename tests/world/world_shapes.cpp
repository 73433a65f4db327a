// Collision shapes, shape sets and the bodies the physics adapter builds from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "dozebinaryfile.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "physicsadapter.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"
#include "worldtestelements.h"

using DOZE::Vector2d;

namespace {

// Returns a copy of the points so they can be compared with EXPECT_EQ.
std::vector<Vector2d> pointsOf(const ShapeDefConPoly& poly) { return poly.getPoints(); }

TEST(ShapeDefConPoly, SquareComesOutInOneClockwiseOrderWhateverTheInsertionOrder)
{
    // The corners are sorted first so that next_permutation goes through all 24 insertion orders.
    std::vector<Vector2d> corners = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Largest screen angle around the mean (5, 5) first: 135, 45, -45, -135 degrees.
    const std::vector<Vector2d> expected = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Orders by x, then by y, because next_permutation needs a strict ordering.
    std::sort(corners.begin(), corners.end(), [](const Vector2d& a, const Vector2d& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    do {
        ShapeDefConPoly poly;
        for (const Vector2d& p : corners) {
            // Every order must give the same stored order, so the polygon sorts its own points and
            // does not keep insertion order.
            poly.addPoint(p, true);
        }
        EXPECT_EQ(pointsOf(poly), expected);
    } while (std::next_permutation(corners.begin(), corners.end(),
                                   [](const Vector2d& a, const Vector2d& b) {
                                       return a.x < b.x || (a.x == b.x && a.y < b.y);
                                   }));
}

// One point added to a 10 by 10 square, with whether the polygon should take it.
struct ConvexCase {
    const char* name;
    Vector2d added;
    bool accepted;
};

// The parameterised suite feeds each ConvexCase to KeepsThePolygonConvex.
class ShapeDefConPolyConvexity : public ::testing::TestWithParam<ConvexCase> {};

TEST_P(ShapeDefConPolyConvexity, KeepsThePolygonConvex)
{
    ShapeDefConPoly poly;
    // The square is built first, so each case adds a fifth point to the same four corners.
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(10, 0), Vector2d(10, 10), Vector2d(0, 10)}) {
        poly.addPoint(p, true);
    }
    poly.addPoint(GetParam().added, true);
    // A point is kept only if the polygon stays convex with it.
    EXPECT_EQ(poly.getNumPoints(), GetParam().accepted ? 5 : 4);
}

// Each instance is named after its case so that a failure names the point.
INSTANTIATE_TEST_SUITE_P(Square, ShapeDefConPolyConvexity,
                         ::testing::Values(ConvexCase{"inside", {5, 5}, false},
                                           ConvexCase{"outsideRight", {20, 5}, true},
                                           ConvexCase{"dent", {5, 3}, false},
                                           ConvexCase{"outsideTop", {5, -4}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ShapeDefConPoly, TheLimitStopsAtEightPoints)
{
    // acos(-1) gives pi.
    const double pi = std::acos(-1.0);
    for (const bool limit : {true, false}) {
        ShapeDefConPoly poly;
        for (int i = 0; i < 8; ++i) {
            // Eight points spaced 45 degrees apart on a radius-10 circle make a regular octagon.
            poly.addPoint(Vector2d(10 * std::cos(i * pi / 4), 10 * std::sin(i * pi / 4)), limit);
        }
        ASSERT_EQ(poly.getNumPoints(), 8);
        // Between the first two corners and outside their edge: still convex.
        poly.addPoint(Vector2d(11 * std::cos(pi / 8), 11 * std::sin(pi / 8)), limit);
        // Only the limit flag decides: with it the polygon stops at eight points, without it the
        // ninth is added.
        EXPECT_EQ(poly.getNumPoints(), limit ? 8 : 9);
    }
}

TEST(ShapeDefConPoly, PointAccessToleratesBadIndicesAndSetPointKeepsConvexity)
{
    ShapeDefConPoly poly;
    poly.addPoint(Vector2d(1, 1), true);
    poly.addPoint(Vector2d(2, 2), true);
    // setPoint refuses a change that would break convexity, so both points keep their old values
    // and sum to (3, 3).
    poly.setPoint(0, Vector2d(50, 50)); // two points are never convex: refused
    EXPECT_EQ(poly.getPoint(0) + poly.getPoint(1), Vector2d(3, 3));
    // Indices outside the range read as the zero vector instead of failing.
    EXPECT_EQ(poly.getPoint(-1), Vector2d());
    EXPECT_EQ(poly.getPoint(2), Vector2d());
    // Removing a point that does not exist changes nothing.
    poly.removePoint(7);
    EXPECT_EQ(poly.getNumPoints(), 2);

    ShapeDefConPoly square;
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(10, 0), Vector2d(10, 10), Vector2d(0, 10)}) {
        square.addPoint(p, true);
    }
    // Moving the corner to (5, 5) would make a dent, so the square is left as it was.
    square.setPoint(2, Vector2d(5, 5)); // a dent: refused
    EXPECT_EQ(square.getPoint(2), Vector2d(10, 10));
    // (12, 12) keeps the square convex, so this move is taken.
    square.setPoint(2, Vector2d(12, 12));
    EXPECT_EQ(square.getPoint(2), Vector2d(12, 12));
}

// A set with only one shape has no small shape; generateSmallScale also clears one that was set by
// hand earlier.
TEST(ShapeDefs, OneShapeGetsNoSmallShape)
{
    ShapeDefs set;
    set.setSmallShape(boost::shared_ptr<ShapeDef>(new ShapeDefCircle()));
    set.addShape(boost::shared_ptr<ShapeDef>(new ShapeDefCircle()));
    set.generateSmallScale();
    EXPECT_EQ(set.getSmallShape(), nullptr);
}

// The small shape is a single convex polygon around both circles, cut down to at most seven points
// by removing the flattest corners.
TEST(ShapeDefs, SmallShapeOfTwoCirclesIsTheirOutlineReducedToSeven)
{
    ShapeDefs set;
    for (const double x : {-20.0, 20.0}) {
        boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
        circle->setCenter(Vector2d(x, 0));
        circle->setRadius(10);
        set.addShape(circle);
    }
    set.generateSmallScale();
    const auto small = boost::dynamic_pointer_cast<ShapeDefConPoly>(set.getSmallShape());
    ASSERT_NE(small, nullptr);
    // The outline has ten corners: the two far rim points (inner angle 135), the four 45
    // degree rim points (135) and the four tops and bottoms (157.5, the flattest). Three
    // reductions each take a top or bottom corner; the sharper corners all stay.
    ASSERT_EQ(small->getNumPoints(), 7);
    // k is the x and y offset of a rim point at 45 degrees on a radius-10 circle.
    const double k = 10 * 0.7071067811865841;
    const std::vector<Vector2d> sharp = {{30, 0},      {-30, 0},     {20 + k, k},
                                         {20 + k, -k}, {-20 - k, k}, {-20 - k, -k}};
    // Compares with a tolerance, since the rim points are computed with trigonometry.
    const auto has = [&](const Vector2d& p) {
        return std::any_of(small->getPoints().begin(), small->getPoints().end(),
                           [&](const Vector2d& q) { return q.roughlyEqual(p, 1e-9); });
    };
    for (const Vector2d& p : sharp) {
        EXPECT_TRUE(has(p)) << p.x << ", " << p.y;
    }
    const int flatKept = has(Vector2d(20, 10)) + has(Vector2d(-20, 10)) + has(Vector2d(20, -10)) +
                         has(Vector2d(-20, -10));
    // Three of the four flat top and bottom corners go, so exactly one stays.
    EXPECT_EQ(flatKept, 1);
}

TEST(ShapeDefs, SmallShapeOfASquareAndACircleDropsInnerPoints)
{
    ShapeDefs set;
    boost::shared_ptr<ShapeDefConPoly> square(new ShapeDefConPoly());
    for (const Vector2d& p :
         {Vector2d(-10, -10), Vector2d(10, -10), Vector2d(10, 10), Vector2d(-10, 10)}) {
        square->addPoint(p, true);
    }
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    // The circle is inside the square, so none of its outline can be part of the convex hull.
    circle->setRadius(5); // wholly inside the square
    set.addShape(square);
    set.addShape(circle);
    set.generateSmallScale();
    ASSERT_NE(set.getSmallShape(), nullptr);
    const auto small = boost::dynamic_pointer_cast<ShapeDefConPoly>(set.getSmallShape());
    // The small shape is just the square's four corners, in the same order.
    EXPECT_EQ(small->getPoints(), square->getPoints());
}

// Bodies.
struct PhysicsWorld {
    // The destructor body runs before the member world is destroyed, so every body is removed
    // through the adapter while the world still exists.
    ~PhysicsWorld() { PhysicsAdapter::destroyAllBodies(world); }
    b2World world{b2Vec2(0, 0)};
};

b2Body* buildBody(PhysicsWorld& w, const ShapeDefs& set, const ShapeDefs::BodyOptions& options)
{
    // A null owner is passed; these tests check only shapes and options.
    return set.createB2Body(w.world, boost::shared_ptr<Element>(), options);
}

std::vector<b2Vec2> polygonVertices(const b2Fixture* fixture)
{
    // The caller must pass a polygon fixture; the cast is not checked.
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    return std::vector<b2Vec2>(polygon->m_vertices, polygon->m_vertices + polygon->m_count);
}

// With flip, each y is negated and the point order is reversed, which keeps the vertex winding the
// same after the mirror.
TEST(ShapeDefsBody, FlipNegatesYAndReversesTheOrder)
{
    boost::shared_ptr<ShapeDefConPoly> triangle(new ShapeDefConPoly());
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(1, 0), Vector2d(1, 1)}) {
        triangle->addPoint(p, true);
    }
    PhysicsBodyDef def;
    // Scaling by 100 and flipping (1, 1) gives (100, -100).
    triangle->addToBody(def, 100, true);
    ASSERT_EQ(def.shapes.size(), 1u);
    const std::vector<Vector2d> expected = {{100, -100}, {100, 0}, {0, 0}};
    EXPECT_EQ(def.shapes[0].points, expected);

    ShapeDefs set;
    set.addShape(triangle);
    PhysicsWorld w;
    ShapeDefs::BodyOptions options;
    options.scale = 100;
    options.flip = true;
    b2Body* const body = buildBody(w, set, options);
    const std::vector<b2Vec2> vertices = polygonVertices(body->GetFixtureList());
    ASSERT_EQ(vertices.size(), 3u);
    // Each sprite unit is 0.03 metres, so 100 becomes 3.
    const b2Vec2 metres[] = {{3, -3}, {3, 0}, {0, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(vertices[i].x, metres[i].x, 1e-5);
        EXPECT_NEAR(vertices[i].y, metres[i].y, 1e-5);
    }
}

// Position, angle, circle centre and radius all go from sprite units to metres, and flip affects
// both the centre and the angle.
TEST(ShapeDefsBody, PlacementUnitsAndCircleFlip)
{
    ShapeDefs set;
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setCenter(Vector2d(1, 2));
    circle->setRadius(10);
    set.addShape(circle);
    PhysicsWorld w;
    ShapeDefs::BodyOptions options;
    options.position = Vector2d(100, -200);
    options.angle = 90;
    options.scale = 2;
    options.flip = true;
    options.linearDamping = 4;
    options.isStatic = true;
    b2Body* const body = buildBody(w, set, options);
    // (100, -200) sprite units becomes (3, -6) metres.
    EXPECT_NEAR(body->GetPosition().x, 3.0f, 1e-5);
    EXPECT_NEAR(body->GetPosition().y, -6.0f, 1e-5);
    // 90 degrees becomes -π/2 radians: the sign is turned round as well as the unit changed.
    EXPECT_NEAR(body->GetAngle(), -std::acos(-1.0) / 2, 1e-6);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 4.0f);
    const auto* shape = static_cast<const b2CircleShape*>(body->GetFixtureList()->GetShape());
    // The centre (1, 2) scales by 2 to (2, 4), flips to (2, -4), then times 0.03 gives (0.06,
    // -0.12).
    EXPECT_NEAR(shape->m_p.x, 0.06f, 1e-6);
    EXPECT_NEAR(shape->m_p.y, -0.12f, 1e-6);
    // 20 sprite units.
    EXPECT_NEAR(shape->m_radius, 0.6f, 1e-6);
}

// With sensorCopies each shape gets a second fixture that is a sensor, and the body becomes a
// bullet.
TEST(ShapeDefsBody, SensorCopiesGiveTwinsAndABullet)
{
    ShapeDefs set;
    set.addShape(boost::shared_ptr<ShapeDef>(new ShapeDefCircle()));
    boost::shared_ptr<ShapeDefConPoly> square(new ShapeDefConPoly());
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(10, 0), Vector2d(10, 10), Vector2d(0, 10)}) {
        square->addPoint(p, true);
    }
    set.addShape(square);
    for (const bool copies : {false, true}) {
        SCOPED_TRACE(copies);
        PhysicsWorld w;
        ShapeDefs::BodyOptions options;
        options.sensorCopies = copies;
        b2Body* const body = buildBody(w, set, options);
        int fixtures = 0;
        int sensors = 0;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            ++fixtures;
            sensors += f->IsSensor();
            // Every fixture, sensor or not, gets zero friction and a density of 1.
            EXPECT_FLOAT_EQ(f->GetFriction(), 0.0f);
            EXPECT_FLOAT_EQ(f->GetDensity(), 1.0f);
        }
        // Two shapes give two fixtures, or four with their sensor twins.
        EXPECT_EQ(fixtures, copies ? 4 : 2);
        EXPECT_EQ(sensors, copies ? 2 : 0);
        EXPECT_EQ(body->IsBullet(), copies);
        // Bodies are dynamic unless isStatic is set.
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
    }
}

TEST(ShapeDefsBody, MassFollowsTheShapesAndAShapelessBodyHasNone)
{
    PhysicsWorld w;
    ShapeDefs::BodyOptions options;
    // The mass follows from density 1: π × 0.3².
    options.scale = 20.0; // a circle of radius 0.5 becomes 10 sprite units, 0.3 m
    ShapeDefs circleSet;
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(0.5);
    circleSet.addShape(circle);
    EXPECT_NEAR(buildBody(w, circleSet, options)->GetMass(), b2_pi * 0.3f * 0.3f, 1e-5);
    const ShapeDefs empty;
    // A body with no shapes has no mass.
    EXPECT_FLOAT_EQ(buildBody(w, empty, options)->GetMass(), 0.0f);
    options.isStatic = true;
    b2Body* const wall = buildBody(w, circleSet, options);
    EXPECT_EQ(wall->GetType(), b2_staticBody);
    // Static bodies report zero mass even with shapes.
    EXPECT_FLOAT_EQ(wall->GetMass(), 0.0f);
}

// useSmallShape swaps the whole set for its one polygon; without it the body gets both circles.
TEST(ShapeDefsBody, TheSmallShapeStandsInOnlyWhenAsked)
{
    ShapeDefs set;
    for (const double x : {-20.0, 20.0}) {
        boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
        circle->setCenter(Vector2d(x, 0));
        set.addShape(circle);
    }
    set.generateSmallScale();
    PhysicsWorld w;
    ShapeDefs::BodyOptions options;
    options.useSmallShape = true;
    b2Body* const small = buildBody(w, set, options);
    ASSERT_NE(small->GetFixtureList(), nullptr);
    EXPECT_EQ(small->GetFixtureList()->GetType(), b2Shape::e_polygon);
    // Only the polygon is attached; the circles are not added too.
    EXPECT_EQ(small->GetFixtureList()->GetNext(), nullptr);
    options.useSmallShape = false;
    b2Body* const full = buildBody(w, set, options);
    EXPECT_EQ(full->GetFixtureList()->GetType(), b2Shape::e_circle);
    // The full body starts with a circle and has a second fixture after it.
    EXPECT_NE(full->GetFixtureList()->GetNext(), nullptr);
}

// Polygons that Box2D 2.4.1 would replace by a 2 x 2 m box become circles.
struct FallbackCase {
    const char* name;
    // The input points are in sprite units; 0.03 metres each.
    std::vector<Vector2d> points; // sprite units
    bool circle;
    // Used only when circle is true.
    double radiusMetres;
    Vector2d centreMetres;
};

// Each FallbackCase runs through CircleInsteadOfTheLibrarysBox.
class PhysicsPolygonFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(PhysicsPolygonFallback, CircleInsteadOfTheLibrarysBox)
{
    const FallbackCase& c = GetParam();
    PhysicsWorld w;
    PhysicsBodyDef def;
    PhysicsShape shape;
    shape.kind = PhysicsShape::POLYGON;
    shape.points = c.points;
    def.shapes.push_back(shape);
    // The body is built through the adapter so that its replacement of polygons is what gets
    // tested.
    b2Body* const body = PhysicsAdapter::createBody(w.world, def);
    const b2Fixture* const fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    // polygonNeedsCircle must agree with what createBody actually built.
    EXPECT_EQ(PhysicsAdapter::polygonNeedsCircle(c.points), c.circle);
    if (c.circle) {
        ASSERT_EQ(fixture->GetType(), b2Shape::e_circle);
        const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        EXPECT_NEAR(circle->m_radius, c.radiusMetres, 1e-6);
        EXPECT_NEAR(circle->m_p.x, c.centreMetres.x, 1e-6);
        EXPECT_NEAR(circle->m_p.y, c.centreMetres.y, 1e-6);
    } else {
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        // A polygon that is kept keeps every point.
        EXPECT_EQ(polygonVertices(fixture).size(), c.points.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, PhysicsPolygonFallback,
    ::testing::Values(
        // Collinear: mean (10, 0), farthest point 10 units away.
        FallbackCase{"collinear", {{0, 0}, {10, 0}, {20, 0}}, true, 0.3, {0.3, 0}},
        // Points within 0.0025 m weld into one: the smallest circle.
        FallbackCase{"tiny", {{0, 0}, {0.01, 0}, {0, 0.01}}, true, 0.0025, {0.0001, 0.0001}},
        FallbackCase{"twoPoints", {{0, 0}, {0, 30}}, true, 0.45, {0, 0.45}},
        FallbackCase{"onePoint", {{4, 4}}, true, 0.0025, {0.12, 0.12}},
        FallbackCase{"empty", {}, true, 0.0025, {0, 0}},
        // A whole pixel triangle (0.00045 square metres) stays a polygon.
        FallbackCase{"pixelTriangle", {{0, 0}, {1, 0}, {0, 1}}, false, 0, {0, 0}},
        FallbackCase{"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, 0, {0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// The body's user data holds only a weak reference: once every shared pointer to the owner is
// gone, lookups return null instead of a dangling element.
TEST(PhysicsAdapter, UserDataIsAWeakReferenceToTheOwner)
{
    PhysicsWorld w;
    boost::shared_ptr<Element> owner = worldtest::makeElement(0, 0, 10);
    PhysicsBodyDef def;
    def.owner = owner;
    def.shapes.push_back(PhysicsShape{PhysicsShape::CIRCLE, Vector2d(), 5.0, {}});
    b2Body* const body = PhysicsAdapter::createBody(w.world, def);
    EXPECT_EQ(PhysicsAdapter::elementFromBody(body), owner);
    // Fixtures lead back to the same owner as their body.
    EXPECT_EQ(PhysicsAdapter::elementFromFixture(body->GetFixtureList()), owner);
    owner.reset();
    // def.owner held a second shared pointer, so both must be reset before the element dies.
    def.owner.reset();
    EXPECT_EQ(PhysicsAdapter::elementFromBody(body), nullptr);
    // destroyBody must still work after the owner is gone.
    PhysicsAdapter::destroyBody(w.world, body);
    EXPECT_EQ(w.world.GetBodyCount(), 0);
}

// Records.
boost::shared_ptr<ShapeDefs> sampleSet()
{
    // The set has a circle and a triangle with fractional coordinates, and a small shape, so both
    // readers have every part to carry.
    boost::shared_ptr<ShapeDefs> set(new ShapeDefs());
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setCenter(Vector2d(0.25, -0.125));
    circle->setRadius(0.375);
    set->addShape(circle);
    boost::shared_ptr<ShapeDefConPoly> poly(new ShapeDefConPoly());
    for (const Vector2d& p : {Vector2d(-0.5, -0.5), Vector2d(0.5, -0.25), Vector2d(0.1, 0.5)}) {
        poly->addPoint(p, true);
    }
    set->addShape(poly);
    // The small shape is made here so that it is written too, and XmlRoundTrip checks it exists.
    set->generateSmallScale();
    return set;
}

std::string xmlText(const ShapeDefs& set)
{
    DOZE::XmlElement element("shapes");
    set.writeXML(element);
    DOZE::XmlDocument document;
    document.setRoot(element);
    // Uses one fixed scratch name; XmlRoundTrip reloads this file by that name.
    const std::string path = worldtest::scratchPath("shapes.xml");
    document.saveFile(path);
    const std::vector<unsigned char> bytes = worldtest::readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<unsigned char> binaryBytes(const ShapeDefs& set)
{
    // Each call overwrites the same file, so the bytes are read before the next call.
    const std::string path = worldtest::scratchPath("shapes.bin");
    DOZE::BinaryFile file;
    EXPECT_TRUE(file.openWriteFile(path));
    set.writeBinary(file);
    EXPECT_TRUE(file.close());
    return worldtest::readBytes(path);
}

TEST(ShapeDefsRecords, XmlRoundTrip)
{
    const boost::shared_ptr<ShapeDefs> set = sampleSet();
    ASSERT_NE(set->getSmallShape(), nullptr);
    const std::string text = xmlText(*set);
    DOZE::XmlDocument document;
    document.loadFile(worldtest::scratchPath("shapes.xml"));
    DOZE::XmlElement root = document.getRoot();
    ShapeDefs copy;
    copy.readXML(root);
    EXPECT_EQ(xmlText(copy), text);
    // Reading again appends.
    copy.readXML(root);
    // Two shapes were read twice, making four: readXML does not clear first.
    EXPECT_EQ(copy.getShapes().size(), 4u);
}

TEST(ShapeDefsRecords, BinaryRoundTripAndTheEmptyRecord)
{
    const boost::shared_ptr<ShapeDefs> set = sampleSet();
    const std::vector<unsigned char> bytes = binaryBytes(*set);
    DOZE::BinaryFile in;
    ASSERT_TRUE(in.openReadFile(worldtest::scratchPath("shapes.bin")));
    ShapeDefs copy;
    copy.readBinary(in);
    EXPECT_EQ(in.bytesLeft(), 0);
    EXPECT_EQ(binaryBytes(copy), bytes);
    // A set with no shapes still writes 8 bytes.
    EXPECT_EQ(binaryBytes(ShapeDefs()).size(), 8u);
}

// An unknown type is skipped. A circle missing attributes gets y 0 and radius 10. A polygon with
// no points still counts, with zero extents.
TEST(ShapeDefsRecords, UnknownTypesAndMissingAttributes)
{
    DOZE::XmlElement element("shapes");
    DOZE::XmlElement unknown("shape");
    unknown.setAttribute("type", "square");
    element.insertEndChild(unknown);
    DOZE::XmlElement circle("shape");
    circle.setAttribute("type", "circle");
    circle.setDoubleAttribute("x", 3.0);
    element.insertEndChild(circle);
    DOZE::XmlElement poly("shape");
    poly.setAttribute("type", "poly");
    element.insertEndChild(poly);
    ShapeDefs set;
    set.readXML(element);
    // The "square" entry is skipped, leaving the circle and the polygon.
    ASSERT_EQ(set.getShapes().size(), 2u);
    const auto* read = static_cast<const ShapeDefCircle*>(set.getShapes()[0].get());
    EXPECT_EQ(read->getCenter(), Vector2d(3, 0));
    EXPECT_EQ(read->getRadius(), 10.0);
    const ShapeDef& empty = *set.getShapes()[1];
    EXPECT_EQ(empty.getExtentX1() + empty.getExtentX2() + empty.getExtentY1() + empty.getExtentY2(),
              0.0);
}

// The file claims a million shapes and two billion points but holds only two doubles, so the
// reader must stop when the data runs out instead of believing the counts.
TEST(ShapeDefsRecords, StoredCountsAreNotTrusted)
{
    const std::string path = worldtest::scratchPath("lying.bin");
    {
        DOZE::BinaryFile out;
        ASSERT_TRUE(out.openWriteFile(path));
        out.writeInt(1000000); // shapes
        out.writeString("poly");
        out.writeInt(2000000000); // points
        out.writeDouble(1);
        out.writeDouble(2);
        ASSERT_TRUE(out.close());
    }
    DOZE::BinaryFile in;
    ASSERT_TRUE(in.openReadFile(path));
    ShapeDefs set;
    set.readBinary(in);
    // At most the one polygon that was started may remain.
    ASSERT_LE(set.getShapes().size(), 1u);
    // Nothing complete enough to build a small shape from was read.
    EXPECT_EQ(set.getSmallShape(), nullptr);
}

TEST(ShapeDefs, EdgesAcrossAHeading)
{
    ShapeDefs set;
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setCenter(Vector2d(10, 0));
    circle->setRadius(2);
    set.addShape(circle);
    Vector2d minY;
    Vector2d maxY;
    double maxX = 0;
    // At heading 0 without flip, a circle at (10, 0) with radius 2 has its lowest y at (10, -2),
    // its highest at (10, 2) and its largest x at 12.
    set.getEdges(0, false, minY, maxY, maxX);
    EXPECT_EQ(minY, Vector2d(10, -2));
    EXPECT_EQ(maxY, Vector2d(10, 2));
    EXPECT_EQ(maxX, 12);
    Vector2d top;
    // getMinPointY gives the same top point as getEdges.
    set.getMinPointY(top);
    EXPECT_EQ(top, Vector2d(10, -2));

    // An entity without shapes (no intersections entry) has no outline; its look-ahead rays
    // once reached infinity and aborted Box2D.
    ShapeDefs empty;
    // The outputs still hold the circle's values, so the zeros checked below must come from this
    // call overwriting them.
    empty.getEdges(30, false, minY, maxY, maxX);
    EXPECT_EQ(minY, Vector2d());
    EXPECT_EQ(maxY, Vector2d());
    EXPECT_EQ(maxX, 0);
}

TEST(ShapeDefCircle, RescaleMovesAndGrows)
{
    ShapeDefCircle circle;
    circle.setCenter(Vector2d(5, 5));
    circle.setRadius(3);
    // (5, 5) becomes (30, 10), the same as adding (10, 0) and then doubling; the radius doubles to
    // 6.
    circle.rescale(10, 0, 2);
    EXPECT_EQ(circle.getCenter(), Vector2d(30, 10));
    EXPECT_EQ(circle.getRadius(), 6);
}

} // namespace

namespace {

// Regression: a saved convex polygon with points nearly in line lost one of them when read,
// since the reader added its points one by one in their clockwise order. Points found by the
// editors' save fuzz target, in the order they are saved.
TEST(ShapeDefConPoly, ASavedPolygonReadsBackWithEveryPoint)
{
    // The eight points are nearly in line and are listed in saved order, which is not the order
    // the polygon sorts them into.
    const std::vector<Vector2d> saved = {{-140.453125, -84.234375},  {-252.890625, -196.671875},
                                         {-365.328125, -309.109375}, {-477.765625, -421.546875},
                                         {-28.015625, 24.203125},    {305.296875, 361.515625},
                                         {192.859375, 249.078125},   {80.421875, 136.640625}};
    DOZE::XmlElement element("shape");
    for (const Vector2d& p : saved) {
        DOZE::XmlElement child("p");
        child.setDoubleAttribute("x", p.x);
        child.setDoubleAttribute("y", p.y);
        element.insertEndChild(child);
    }
    ShapeDefConPoly fromXml;
    // Reading XML must keep all eight points even though some lie almost on a line between others.
    fromXml.readXML(element);
    ASSERT_EQ(fromXml.getNumPoints(), static_cast<int>(saved.size()));
    const std::string path = worldtest::scratchPath("nearlyinline.bin");
    DOZE::BinaryFile out;
    ASSERT_TRUE(out.openWriteFile(path));
    // The binary record is written from the XML copy, so its points are in the polygon's own
    // order.
    fromXml.writeBinary(out);
    ASSERT_TRUE(out.close());
    DOZE::BinaryFile in;
    ASSERT_TRUE(in.openReadFile(path));
    ShapeDefConPoly fromBinary;
    fromBinary.readBinary(in);
    // The binary reader must keep every point too, and in the same order.
    EXPECT_EQ(fromBinary.getPoints(), fromXml.getPoints());
}

} // namespace
