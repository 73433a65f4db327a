// Walls, paths, decorations and goo start points: their XML and binary records and their
// behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <box2d/box2d.h>

#include "dozebinaryfile.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeservice.h"
#include "dozesprite.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "elementdecoration.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementposition.h"
#include "elementwall.h"
#include "goosizerule.h"
#include "levelrecordstate.h"
#include "pathengine.h"
#include "physicsadapter.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "worldtestelements.h"

using DOZE::Vector2d;

namespace {

using Bytes = std::vector<unsigned char>;

// Writes records through a BinaryFile and returns the bytes.
template <class Write>
Bytes writeRecords(const std::string& name, Write write)
{
    // Each call writes to a scratch file named after the test, so two calls with different names
    // can be compared byte for byte.
    const std::string path = worldtest::scratchPath(name);
    DOZE::BinaryFile file;
    // A failed open or close marks the test failed but does not stop it, so the byte comparison
    // that follows still runs.
    EXPECT_TRUE(file.openWriteFile(path));
    write(file);
    EXPECT_TRUE(file.close());
    // The bytes are read back from disk after close() so the caller sees exactly what was flushed.
    return worldtest::readBytes(path);
}

// Opens bytes written earlier under that name for reading.
void openRecords(DOZE::BinaryFile& file, const std::string& name)
{
    // ASSERT_TRUE can only be used in a function returning void, which is why this is not folded
    // into a helper that returns the file.
    ASSERT_TRUE(file.openReadFile(worldtest::scratchPath(name)));
}

// Serialises element under tag, saves it to a scratch file named after the tag and returns the
// saved text. readXmlOf loads that same file, so it must be called after xmlOf with the same tag.
std::string xmlOf(Element& element, const char* tag)
{
    DOZE::XmlElement xml(tag);
    // The element fills in its attributes and children on the freshly made node; the tag itself
    // comes from the caller.
    element.writeXML(xml);
    DOZE::XmlDocument document;
    document.setRoot(xml);
    const std::string path = worldtest::scratchPath(std::string(tag) + ".xml");
    document.saveFile(path);
    const Bytes bytes = worldtest::readBytes(path);
    // Comparing whole saved texts checks attribute order and number formatting as well as values.
    return std::string(bytes.begin(), bytes.end());
}

// Reads the document that xmlOf last wrote under tag into element.
void readXmlOf(Element& element, const char* tag)
{
    DOZE::XmlDocument document;
    document.loadFile(worldtest::scratchPath(std::string(tag) + ".xml"));
    DOZE::XmlElement root = document.getRoot();
    // readXML is given the document's root, the same node xmlOf wrote into.
    element.readXML(root);
}

// The registries the pictures come from: a map with two named cells and an animation.
struct Pictures {
    // A function-local static builds the registries once, on first use, however many tests ask for
    // them.
    static Pictures& get()
    {
        static Pictures pictures;
        return pictures;
    }
    // Points into the image map registry; both are looked up by name once and reused by every
    // test.
    DOZE::ImageMapCellPair* rock;
    DOZE::ImageMapCellPair* tree;

private:
    // Private so the only instance is the one made in get().
    Pictures()
    {
        // The test pictures must be installed before getPair can find "rock" and "tree".
        worldtest::installTestPictures();
        rock = DOZE::ImageMaps::instance()->getPair("rock");
        tree = DOZE::ImageMaps::instance()->getPair("tree");
    }
};

// Sets up the shared cell table that decoration records refer to by index: rock is 0 and tree is
// 1, so a record with kind 1 and index 1 names tree.
void useCellTable()
{
    Pictures& p = Pictures::get();
    LevelRecordState& state = LevelRecordState::shared();
    // Clearing first drops whatever an earlier test left in the shared state.
    state.clear();
    state.usedCellPairs = {p.rock, p.tree};
    state.cellPairMapping = {{"rock", 0}, {"tree", 1}};
}

// Walls.
boost::shared_ptr<ElementWall> sampleWall()
{
    // The sample has one circle shape, so its shape set serialises to a known length.
    boost::shared_ptr<ElementWall> wall(new ElementWall());
    wall->setPos(Vector2d(12.5, -3.25));
    wall->setWidth(2);
    wall->setHeight(3);
    // EDGE is not the default, so the round trip shows the type was really stored.
    wall->setWallType(ElementWall::EDGE);
    wall->setDrawPriority(7);
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(10);
    wall->getShapes()->addShape(circle);
    return wall;
}

// The record layout is checked by size and by one marker byte, then the record is read and written
// again to show nothing is lost.
TEST(ElementWall, BinaryRecordRoundTripsByteForByte)
{
    const boost::shared_ptr<ElementWall> wall = sampleWall();
    const Bytes bytes =
        writeRecords("wall.bin", [&](DOZE::BinaryFile& f) { wall->writeBinary(f, 0); });
    // 4 doubles, "edge" (4 + 5), the marker, the shape set (4 + 4 + 7 + 24 + 4), priority.
    ASSERT_EQ(bytes.size(), 32u + 9u + 1u + 43u + 4u);
    // Offset 41 is 32 bytes of doubles plus the 9 bytes of "edge" (a 4-byte length, then 4 letters
    // and a terminating zero).
    EXPECT_EQ(bytes[41], 0); // shapes follow
    DOZE::BinaryFile in;
    openRecords(in, "wall.bin");
    ElementWall copy;
    copy.readBinary(in, 0);
    // Nothing may be left over: the reader must consume exactly what the writer produced.
    EXPECT_EQ(in.bytesLeft(), 0);
    EXPECT_EQ(copy.getWallType(), ElementWall::EDGE);
    EXPECT_EQ(copy.getDrawPriority(), 7);
    // Writing the copy must give the same 89 bytes, which also covers the shape set and the
    // priority.
    EXPECT_EQ(writeRecords("wall2.bin", [&](DOZE::BinaryFile& f) { copy.writeBinary(f, 0); }),
              bytes);
}

// Covers two things: a full XML round trip, and the defaults that apply when attributes are
// absent.
TEST(ElementWall, XmlRoundTripsAndMissingSizesReadAsTen)
{
    const boost::shared_ptr<ElementWall> wall = sampleWall();
    const std::string text = xmlOf(*wall, "wall");
    ElementWall copy;
    readXmlOf(copy, "wall");
    // Comparing the copy's saved text with the original's covers every attribute at once.
    EXPECT_EQ(xmlOf(copy, "wall"), text);

    ElementWall bare;
    // A newly built wall is 50 wide; reading an element with no size attributes still sets 10, so
    // the XML default differs from the constructor default.
    EXPECT_EQ(bare.getWidth(), 50);
    DOZE::XmlElement empty("wall");
    bare.readXML(empty);
    EXPECT_EQ(bare.getWidth(), 10);
    EXPECT_EQ(bare.getHeight(), 10);
    // With no type attribute the wall reads as EVERYTHING.
    EXPECT_EQ(bare.getWallType(), ElementWall::EVERYTHING);
}

TEST(ElementWall, TypeNames)
{
    // Each name is paired with the integer the parser should return.
    const struct {
        const char* name;
        int type;
    } cases[] = {{"goo_only", 0}, {"everything", 1}, {"edge", 2},
                 {"Edge", 1},     {"wall", 1},       {"", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ElementWall::wallTypeStringToInt(c.name), c.type) << c.name;
    }
    EXPECT_EQ(ElementWall::wallTypeIntToString(2), "edge");
    // Integers outside 0 to 2 map to an empty name in both directions.
    EXPECT_EQ(ElementWall::wallTypeIntToString(3), "");
    EXPECT_EQ(ElementWall::wallTypeIntToString(-1), "");
}

TEST(ElementWall, AnUnknownTypeIsStoredEmptyAndReadsBackAsEverything)
{
    ElementWall wall;
    // Type 3 has no name, so the record stores an empty string for it.
    wall.setWallType(3);
    wall.getShapes()->clearShapes();
    const Bytes bytes =
        writeRecords("wall3.bin", [&](DOZE::BinaryFile& f) { wall.writeBinary(f, 0); });
    // Empty string (length 1, one zero), marker 0, the empty set (8 bytes).
    ASSERT_EQ(bytes.size(), 32u + 5u + 1u + 8u + 4u);
    // 32 is the first byte of the string length, stored low byte first: a length of 1 covers just
    // the terminating zero.
    EXPECT_EQ(bytes[32], 1);
    // 37 is 32 bytes of doubles plus the 5-byte empty string; a zero marker means a shape set
    // follows.
    EXPECT_EQ(bytes[37], 0);
    DOZE::BinaryFile in;
    openRecords(in, "wall3.bin");
    ElementWall copy;
    // The copy starts as GOO_ONLY so the test can tell whether reading changed the type.
    copy.setWallType(ElementWall::GOO_ONLY);
    copy.readBinary(in, 0);
    // An empty name leaves the type as it was.
    EXPECT_EQ(copy.getWallType(), ElementWall::GOO_ONLY);
}

// Three entities differ only in their flags: a plain one, one allowed through edges, and a player
// goo. Each is tried against every wall type.
TEST(ElementWall, WhoIsStopped)
{
    worldtest::TestElement creature(0, 0, 1);
    worldtest::TestElement edgeCrosser(0, 0, 1);
    // goThroughEdge is what lets this entity pass an EDGE wall while a plain creature is stopped.
    edgeCrosser.goThroughEdge = true;
    worldtest::TestElement goo(0, 0, 1);
    goo.player = true;
    const struct {
        int type;
        bool creature, edgeCrosser, goo;
    } cases[] = {{ElementWall::GOO_ONLY, false, false, true},
                 {ElementWall::EVERYTHING, true, true, true},
                 {ElementWall::EDGE, true, false, true},
                 {7, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ElementWall wall;
        wall.setWallType(c.type);
        EXPECT_EQ(wall.shouldCollideEntity(&creature), c.creature);
        EXPECT_EQ(wall.shouldCollideEntity(&edgeCrosser), c.edgeCrosser);
        EXPECT_EQ(wall.shouldCollideEntity(&goo), c.goo);
    }
}

// Follows one wall from having no world, through a body, a move and a clone, to losing its shapes.
// Leaving the inner block destroys the wall and must remove its body from the world.
TEST(ElementWall, BodyLifecycle)
{
    boost::shared_ptr<b2World> world(new b2World(b2Vec2(0, 0)));
    {
        const boost::shared_ptr<ElementWall> wall = sampleWall();
        // Without a world there is nowhere to put a body, so this leaves the body null.
        wall->createB2Body(); // no world yet
        EXPECT_EQ(wall->getB2Body(), nullptr);
        // Deleting when no body exists must be harmless, since it is called before a world is set.
        wall->deleteB2Body();
        // The wall passes its own shared pointer, which becomes the owner the body's user data
        // refers back to.
        wall->setb2world(world, wall);
        wall->createB2Body();
        b2Body* const body = wall->getB2Body();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        // The adapter must find the wall from its body, since collision callbacks only get bodies.
        EXPECT_EQ(PhysicsAdapter::elementFromBody(body), wall);
        const auto* circle = static_cast<const b2CircleShape*>(body->GetFixtureList()->GetShape());
        // Radius 10 at the wall's width 2: 20 sprite units.
        EXPECT_NEAR(circle->m_radius * PhysicsUnits::METRES_TO_SPRITE, 20.0, 1e-4);
        // Walls get a linear damping of 4.
        EXPECT_FLOAT_EQ(body->GetLinearDamping(), 4.0f);

        wall->setPos(Vector2d(100, 0));
        // calcOtherVars moves the existing body instead of adding a second one: the count stays 1
        // and x is 100 sprite units, 3 metres.
        wall->calcOtherVars();
        EXPECT_EQ(world->GetBodyCount(), 1);
        EXPECT_NEAR(wall->getB2Body()->GetPosition().x, 3.0f, 1e-5);

        const boost::shared_ptr<Element> copy = wall->clone();
        // A clone gets no body of its own until one is created for it.
        EXPECT_EQ(static_cast<ElementWall&>(*copy).getB2Body(), nullptr);
        EXPECT_EQ(static_cast<ElementWall&>(*copy).getShapes()->getShapes().size(), 1u);
        // The clone's shape set holds the same one shape but is a separate object, so editing one
        // does not change the other.
        EXPECT_NE(static_cast<ElementWall&>(*copy).getShapes(), wall->getShapes());

        // With a null shape set, createB2Body builds nothing; the old body is deleted first so the
        // null result is not left over from before.
        wall->setShapes(boost::shared_ptr<ShapeDefs>());
        wall->deleteB2Body();
        wall->createB2Body();
        EXPECT_EQ(wall->getB2Body(), nullptr);
    }
    // The wall went out of scope with the block, and its body went with it.
    EXPECT_EQ(world->GetBodyCount(), 0);
}

// Paths.
boost::shared_ptr<ElementPath> samplePath()
{
    // The sample has three spline points and a negative priority, both of which the records must
    // carry.
    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->setName("patrol");
    // Sets the position without moving the spline, so the points stay exactly as they are added
    // below.
    path->setPosLeavePathUnchanged(Vector2d(10, 20));
    path->setWidth(30);
    path->setHeight(40);
    path->setDrawPriority(-3);
    DOZE::Path& spline = path->getPath();
    spline.addPoint(DOZE::SplinePoint(Vector2d(0, 0), Vector2d(-5, 0), Vector2d(5, 0)));
    spline.addPoint(DOZE::SplinePoint(Vector2d(100, 0), Vector2d(-5, 5), Vector2d(5, -5)));
    spline.addPoint(DOZE::SplinePoint(Vector2d(100, 100), Vector2d(0, -5), Vector2d(0, 5)));
    // Segmenting must follow the last addPoint so that lengths are computed over all three points.
    spline.segmentPath();
    return path;
}

TEST(ElementPath, BinaryRecordRoundTripsByteForByte)
{
    const boost::shared_ptr<ElementPath> path = samplePath();
    // The second argument is 1 here and in every other path record call, while walls and
    // decorations pass 0.
    const Bytes bytes =
        writeRecords("path.bin", [&](DOZE::BinaryFile& f) { path->writeBinary(f, 1); });
    // Name (4 + 7), four doubles, marker, count and 3 x 6 doubles, priority.
    ASSERT_EQ(bytes.size(), 11u + 32u + 1u + 4u + 144u + 4u);
    // Offset 43 is the 11-byte name ("patrol" plus its zero and the length) and four doubles; a
    // marker of 1 means spline points follow.
    EXPECT_EQ(bytes[43], 1);
    DOZE::BinaryFile in;
    openRecords(in, "path.bin");
    ElementPath copy;
    copy.readBinary(in, 1);
    EXPECT_EQ(copy.getName(), "patrol");
    EXPECT_EQ(copy.getPos(), Vector2d(10, 20));
    // Spline points keep the coordinates they were added with, not ones shifted by the position.
    EXPECT_EQ(copy.getPath().getSplinePoint(0).pos, Vector2d(0, 0));
    EXPECT_EQ(writeRecords("path2.bin", [&](DOZE::BinaryFile& f) { copy.writeBinary(f, 1); }),
              bytes);
}

// Mirrors the wall test: a full XML round trip, then the defaults for an element with no
// attributes.
TEST(ElementPath, XmlRoundTripsAndMissingSizesReadAsTen)
{
    const boost::shared_ptr<ElementPath> path = samplePath();
    const std::string text = xmlOf(*path, "pathrecord");
    ElementPath copy;
    readXmlOf(copy, "pathrecord");
    EXPECT_EQ(xmlOf(copy, "pathrecord"), text);

    ElementPath bare;
    bare.setName("kept");
    DOZE::XmlElement empty("path");
    bare.readXML(empty);
    // A missing name attribute leaves the existing name alone instead of clearing it.
    EXPECT_EQ(bare.getName(), "kept");
    EXPECT_EQ(bare.getWidth(), 10);
    EXPECT_EQ(bare.getHeight(), 10);
}

TEST(ElementPath, AMarkerOtherThanOneMeansNoSpline)
{
    // The record is built by hand: name, four doubles, a marker of 2, then the priority.
    writeRecords("path-marker.bin", [](DOZE::BinaryFile& f) {
        f.writeString("p");
        for (int i = 0; i < 4; ++i) {
            f.writeDouble(1.0);
        }
        f.writeUnsignedChar(2);
        f.writeInt(42);
    });
    DOZE::BinaryFile in;
    openRecords(in, "path-marker.bin");
    ElementPath path;
    path.readBinary(in, 1);
    // Any marker other than 1 means no point count or points are read, so the next int is taken as
    // the priority.
    EXPECT_EQ(path.getPath().getNumSplinePoints(), 0);
    EXPECT_EQ(path.getDrawPriority(), 42);
    // The record is used up exactly, which shows no point count was looked for.
    EXPECT_EQ(in.bytesLeft(), 0);
}

// Splines whose points are too far away, not a number or infinite are dropped whole by both
// readers, binary and XML.
TEST(ElementPath, SplinesTooLongOrNotFiniteAreReadEmpty)
{
    const struct {
        const char* name;
        Vector2d far;
        bool kept;
    } cases[] = {{"reachable", {1000, 0}, true},
                 {"tooFar", {1e12, 0}, false},
                 {"notANumber", {std::nan(""), 0}, false},
                 {"infinite", {0, HUGE_VAL}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPath source;
        source.getPath().addPoint(DOZE::SplinePoint(Vector2d(0, 0), Vector2d(), Vector2d()));
        source.getPath().addPoint(DOZE::SplinePoint(c.far, Vector2d(), Vector2d()));
        const std::string name = std::string("longpath-") + c.name + ".bin";
        writeRecords(name, [&](DOZE::BinaryFile& f) { source.writeBinary(f, 1); });
        DOZE::BinaryFile in;
        openRecords(in, name);
        ElementPath binary;
        binary.readBinary(in, 1);
        EXPECT_EQ(binary.getPath().getNumSplinePoints(), c.kept ? 2 : 0);
        // Even when the spline is dropped, the binary reader must consume all of its bytes so the
        // next record starts in the right place.
        EXPECT_EQ(in.bytesLeft(), 0);

        DOZE::XmlElement xml("path");
        source.writeXML(xml);
        ElementPath fromXml;
        fromXml.readXML(xml);
        EXPECT_EQ(fromXml.getPath().getNumSplinePoints(), c.kept ? 2 : 0);
    }
}

// Moving, scaling and rotating must carry the spline points with the element. The coefficients are
// relative, so a move leaves them alone while scaling and rotation change them.
TEST(ElementPath, MovingScalingAndRotatingCarryTheSpline)
{
    const boost::shared_ptr<ElementPath> path = samplePath();
    path->setPos(Vector2d(20, 20));
    // Moving from (10, 20) to (20, 20) shifts every point by (10, 0): (100, 0) becomes (110, 0).
    EXPECT_EQ(path->getPath().getSplinePoint(1).pos, Vector2d(110, 0));
    EXPECT_EQ(path->getPath().getSplinePoint(1).coefIn, Vector2d(-5, 5));
    // Only the position moves here, so after this the spline is offset from the element by (100,
    // 0) where it used to be (90, 0).
    path->setPosLeavePathUnchanged(Vector2d(10, 0));
    EXPECT_EQ(path->getPath().getSplinePoint(1).pos, Vector2d(110, 0));

    path->scaleFromCurrent(2);
    EXPECT_EQ(path->getWidth(), 60);
    // Scaling by 2 works about the position (10, 0): the point 100 to its right ends 200 to its
    // right, at 210.
    EXPECT_EQ(path->getPath().getSplinePoint(1).pos, Vector2d(210, 0));
    // The out coefficient (5, -5) doubles to (10, -10).
    EXPECT_EQ(path->getPath().getSplinePoint(1).coefOut, Vector2d(10, -10));

    path->rotateFromCurrent(90);
    // 200 to the right of the position turns to 200 above it (y down).
    EXPECT_TRUE(path->getPath().getSplinePoint(1).pos.roughlyEqual(Vector2d(10, -200), 1e-9));
    // The coefficient (10, -10) turns the same way as the point, to (-10, -10).
    EXPECT_TRUE(path->getPath().getSplinePoint(1).coefOut.roughlyEqual(Vector2d(-10, -10), 1e-9));
}

// A path with no length must report itself inert and give a finite fraction, 0, rather than
// dividing by a zero length.
TEST(ElementPath, ShortOrZeroLengthPathsAreInert)
{
    const struct {
        const char* name;
        std::vector<Vector2d> points;
        bool inert;
    } cases[] = {{"empty", {}, true},
                 {"onePoint", {{5, 5}}, true},
                 {"samePoint", {{5, 5}, {5, 5}}, true},
                 {"line", {{0, 0}, {30, 0}}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ElementPath path;
        for (const Vector2d& p : c.points) {
            path.getPath().addPoint(DOZE::SplinePoint(p, Vector2d(), Vector2d()));
        }
        path.getPath().segmentPath();
        EXPECT_EQ(path.isInert(), c.inert);
        const double fraction = path.fractionForDistance(10);
        EXPECT_TRUE(std::isfinite(fraction));
        if (c.inert) {
            EXPECT_EQ(fraction, 0.0);
        } else {
            // The 30-unit line gives 10 / 30, a third.
            EXPECT_NEAR(fraction, 10 / path.getPath().getLength(), 1e-12);
        }
    }
}

// Lookups by name return the first path added under that name and compare case-sensitively;
// lookups by index return null outside 0 to count - 1.
TEST(PathEngine, LookupsByNameAndIndex)
{
    PathEngine engine;
    boost::shared_ptr<ElementPath> unnamed(new ElementPath());
    boost::shared_ptr<ElementPath> first(new ElementPath());
    boost::shared_ptr<ElementPath> second(new ElementPath());
    first->setName("loop");
    second->setName("loop");
    engine.addPath(unnamed);
    engine.addPath(first);
    engine.addPath(second);
    EXPECT_EQ(engine.getNumPaths(), 3);
    // An empty name matches the path that was never given one.
    EXPECT_EQ(engine.getPath(""), unnamed);
    // Two paths share "loop"; the one added first wins.
    EXPECT_EQ(engine.getPath("loop"), first);
    EXPECT_EQ(engine.getPath("Loop"), nullptr);
    EXPECT_EQ(engine.getPath(2), second);
    EXPECT_EQ(engine.getPath(3), nullptr);
    EXPECT_EQ(engine.getPath(-1), nullptr);
}

// Decorations.
boost::shared_ptr<ElementDecoration> decoration(const char* cell, const char* anim, double x)
{
    // A null cell or anim leaves that picture unset, so a decoration can have a cell, an animation
    // or neither.
    boost::shared_ptr<ElementDecoration> d(new ElementDecoration());
    if (cell) {
        d->setImageName(cell);
    }
    if (anim) {
        d->setAnimationName(anim);
    }
    d->setPos(Vector2d(x, 2.5));
    // The priority is the x value cut to an int, which makes each record in a list easy to
    // identify.
    d->setDrawPriority(static_cast<int>(x));
    return d;
}

Bytes writeDecorations(const std::string& name,
                       const std::vector<boost::shared_ptr<ElementDecoration>>& list)
{
    // Decoration records refer back to the previous one, so the shared deltas must start empty
    // before a run of writes, and likewise before the matching run of reads.
    LevelRecordState::shared().resetDeltas();
    return writeRecords(name, [&](DOZE::BinaryFile& f) {
        for (const auto& d : list) {
            d->writeBinary(f, 0);
        }
    });
}

// Writes six decorations in one file and walks them by their expected sizes, checking the kind
// byte that starts each record.
TEST(ElementDecoration, PictureKindsAndDeltasRoundTripByteForByte)
{
    useCellTable();
    const std::vector<boost::shared_ptr<ElementDecoration>> list = {
        decoration("rock", nullptr, 10),
        decoration("rock", nullptr, 20),
        decoration(nullptr, "worldtest_swirl", 30),
        decoration("rock", nullptr, 40),
        decoration(nullptr, nullptr, 50),
        decoration("tree", nullptr, 60)};
    const Bytes bytes = writeDecorations("decorations.bin", list);
    // Fixed part of a record without extras: 3 ints, flag, colour, 2 ints, priority.
    const std::size_t fixed = 12 + 1 + 4 + 8 + 4;
    std::vector<unsigned char> kinds;
    std::size_t offset = 0;
    // A new cell adds a 4-byte index, "same" adds nothing, and the animation adds a 4-byte length
    // plus "worldtest_swirl" and its zero, 16 bytes.
    const std::size_t sizes[] = {5 + fixed, 1 + fixed, 1 + 4 + 16 + fixed,
                                 5 + fixed, 1 + fixed, 5 + fixed};
    for (const std::size_t size : sizes) {
        ASSERT_LT(offset, bytes.size());
        kinds.push_back(bytes[offset]);
        offset += size;
    }
    // Landing exactly on the end shows each size was right.
    EXPECT_EQ(offset, bytes.size());
    // First a new cell, then "the same", an animation, the cell again (the animation reset
    // it), no picture, another cell.
    EXPECT_EQ(kinds, (std::vector<unsigned char>{1, 0, 2, 1, ElementDecoration::NO_PICTURE, 1}));

    // Reading must start from the same empty deltas as writing did, or the "same" record would
    // have nothing to refer to.
    LevelRecordState::shared().resetDeltas();
    DOZE::BinaryFile in;
    openRecords(in, "decorations.bin");
    std::vector<boost::shared_ptr<ElementDecoration>> read;
    for (std::size_t i = 0; i < list.size(); ++i) {
        read.push_back(boost::shared_ptr<ElementDecoration>(new ElementDecoration()));
        read.back()->readBinary(in, 0);
    }
    EXPECT_EQ(in.bytesLeft(), 0);
    // Record 1 held no name of its own; it gets rock from the record before it.
    EXPECT_EQ(read[1]->getCellOrAnimation().getCellPairName(), "rock");
    EXPECT_EQ(read[2]->getCellOrAnimation().getAnimationDefName(), "worldtest_swirl");
    EXPECT_EQ(read[4]->getSprite(), nullptr);
    EXPECT_EQ(read[5]->getCellOrAnimation().getCellPairName(), "tree");
    EXPECT_EQ(read[3]->getDrawPriority(), 40);
    // Writing what was read gives the same bytes, kinds included.
    EXPECT_EQ(writeDecorations("decorations2.bin", read), bytes);
}

// Positions and sizes are stored as hundredths and colours as bytes. The flip and clip extras are
// written only when set, and reading a record without them clears any old values.
TEST(ElementDecoration, HundredthsColourBytesAndExtras)
{
    useCellTable();
    const boost::shared_ptr<ElementDecoration> plain = decoration("tree", nullptr, 12.3456);
    plain->setColour(DOZE::Colour(1.0f, 0.0f, 0.25f, 0.5f));
    plain->setWidth(7.004);
    plain->setHeight(3);
    const Bytes bytes = writeDecorations("hundredths.bin", {plain});
    // x: round(1234.56) = 1235, little-endian after kind and index.
    EXPECT_EQ(bytes[5] | bytes[6] << 8, 1235);
    // Extras flag 0, then the colour bytes.
    EXPECT_EQ(bytes[17], 0);
    // Offset 21 is the last colour byte, alpha: 0.5 of 255 rounds to 128.
    EXPECT_EQ(bytes[21], 128);
    LevelRecordState::shared().resetDeltas();
    DOZE::BinaryFile in;
    openRecords(in, "hundredths.bin");
    ElementDecoration copy;
    // These are set before reading so the test can show a record without extras resets them.
    copy.setFlipX(true);
    copy.setClip(1, 2, 3, 4);
    copy.readBinary(in, 0);
    // The rounding is kept on reading: 1235 hundredths is 12.35.
    EXPECT_DOUBLE_EQ(copy.getPos().x, 12.35);
    EXPECT_FLOAT_EQ(copy.getColour().a, 128.0f / 255.0f);
    // 7.004 was stored as 700 hundredths and reads back as 7.0.
    EXPECT_DOUBLE_EQ(copy.getWidth(), 7.0);
    EXPECT_FALSE(copy.getFlipX());
    EXPECT_EQ(copy.getClipLeft() + copy.getClipTop() + copy.getClipRight() + copy.getClipBottom(),
              0);
    // The radius is half the diagonal of the read size, so it is worked out again from width and
    // height after reading.
    EXPECT_DOUBLE_EQ(copy.getRadius(), std::sqrt(7.0 * 7.0 + 3.0 * 3.0) / 2);

    const boost::shared_ptr<ElementDecoration> flipped = decoration("tree", nullptr, 1);
    flipped->setFlipY(true);
    flipped->setClip(2, 3, 4, 5);
    const Bytes extras = writeDecorations("extras.bin", {flipped});
    LevelRecordState::shared().resetDeltas();
    DOZE::BinaryFile in2;
    openRecords(in2, "extras.bin");
    ElementDecoration back;
    back.readBinary(in2, 0);
    EXPECT_TRUE(back.getFlipY());
    EXPECT_EQ(back.getClipLeft(), 2);
    EXPECT_EQ(back.getClipTop(), 3);
    EXPECT_EQ(back.getClipRight(), 4);
    EXPECT_EQ(back.getClipBottom(), 5);
    // The clone must write the same extras, so cloning keeps flips and clips.
    EXPECT_EQ(writeDecorations("extras2.bin",
                               {boost::static_pointer_cast<ElementDecoration>(back.clone())}),
              extras);
}

// Each bad case must read without a picture and still leave the fields after it in the right
// place.
TEST(ElementDecoration, CellIndicesOutsideTheTableReadAsNoPicture)
{
    useCellTable();
    const struct {
        const char* name;
        unsigned char kind;
        int index;
    } cases[] = {{"pastTheEnd", 1, 2},
                 {"negative", 1, -7},
                 {"sameWithoutPrevious", 0, 0},
                 {"unknownKind", 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("badcell-") + c.name + ".bin";
        writeRecords(name, [&](DOZE::BinaryFile& f) {
            f.writeUnsignedChar(c.kind);
            if (c.kind == 1) {
                f.writeInt(c.index);
            }
            for (int i = 0; i < 3; ++i) {
                // The first two of these are x and y in hundredths: 100 reads as 1.
                f.writeInt(100);
            }
            f.writeUnsignedChar(0);
            for (int i = 0; i < 4; ++i) {
                f.writeUnsignedChar(255);
            }
            f.writeInt(500);
            f.writeInt(500);
            f.writeInt(3);
        });
        LevelRecordState::shared().resetDeltas();
        DOZE::BinaryFile in;
        openRecords(in, name);
        ElementDecoration d;
        d.readBinary(in, 0);
        EXPECT_EQ(d.getSprite(), nullptr);
        // The position after the bad picture field reads correctly, so no extra bytes were taken.
        EXPECT_EQ(d.getPos(), Vector2d(1, 1));
        EXPECT_EQ(d.getDrawPriority(), 3);
        EXPECT_EQ(in.bytesLeft(), 0);
    }
}

// Round trips a decoration with angle, flip, clip and colour, then shows that when an element has
// both a cell and an anim attribute, the animation is used.
TEST(ElementDecoration, XmlRoundTripAndAnimationWins)
{
    useCellTable();
    const boost::shared_ptr<ElementDecoration> d = decoration("rock", nullptr, 3.5);
    d->setAngle(12.25);
    d->setFlipX(true);
    d->setClip(1, 0, 2, 0);
    d->setColour(DOZE::Colour(0.5f, 0.25f, 1.0f, 0.75f));
    const std::string text = xmlOf(*d, "decoration");
    ElementDecoration copy;
    readXmlOf(copy, "decoration");
    EXPECT_EQ(xmlOf(copy, "decoration"), text);

    DOZE::XmlElement both("decoration");
    both.setAttribute("cell", "rock");
    both.setAttribute("anim", "worldtest_swirl");
    ElementDecoration animated;
    animated.readXML(both);
    EXPECT_EQ(animated.getCellOrAnimation().getType(), CellOrAnimation::ANIMATION_DEF);
}

TEST(ElementDecoration, ClipsWiderThanThePictureAreDropped)
{
    useCellTable();
    // The rock cell is 64 by 32, which sets the clip limits below.
    const boost::shared_ptr<ElementDecoration> d = decoration("rock", nullptr, 0); // 64 x 32
    // 30 + 40 cuts more than the 64 width, so both horizontal clips are set to zero.
    d->setClip(30, 0, 40, 0);
    EXPECT_EQ(d->getClipLeft(), 0);
    EXPECT_EQ(d->getClipRight(), 0);
    // 30 + 30 leaves part of the width, and 20 + 12 equals the height of 32 exactly, so both pairs
    // are kept.
    d->setClip(30, 20, 30, 12);
    EXPECT_EQ(d->getClipLeft(), 30);
    EXPECT_EQ(d->getClipTop(), 20);
    // 20 + 13 is 33, more than 32, so the vertical pair is dropped.
    d->setClip(0, 20, 0, 13);
    EXPECT_EQ(d->getClipTop(), 0);
    EXPECT_EQ(d->getClipBottom(), 0);
    d->setWidth(100);
    d->calcOtherVars();
    // After calcOtherVars the height follows the picture's 2 : 1 shape: width 100 gives height 50.
    EXPECT_DOUBLE_EQ(d->getHeight(), 50);
}

// A clone gets a sprite of its own. Once the owner releases its sprite as shared, clones of a
// decoration using it keep pointing at that one sprite.
TEST(ElementDecoration, ClonesAndSharedSprites)
{
    useCellTable();
    const boost::shared_ptr<ElementDecoration> owner = decoration("rock", nullptr, 0);
    owner->setWidth(30);
    owner->calcOtherVars();
    const auto copy = boost::static_pointer_cast<ElementDecoration>(owner->clone());
    EXPECT_EQ(copy->getRadius(), owner->getRadius());
    EXPECT_NE(copy->getSprite(), owner->getSprite());
    // A clone is not in charge of updating a shared animation.
    EXPECT_FALSE(copy->getCentralAnimUpdate());

    // The caller now owns the sprite, but the owner keeps a pointer to it and from now on updates
    // it centrally.
    std::unique_ptr<DOZE::Sprite> shared = owner->releaseSprite(true);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(owner->getSprite(), shared.get());
    EXPECT_TRUE(owner->getCentralAnimUpdate());
    // The copy borrows the sprite; its clone must borrow the same pointer instead of making a new
    // one.
    copy->setSharedSprite(shared.get());
    const auto sharing = boost::static_pointer_cast<ElementDecoration>(copy->clone());
    EXPECT_EQ(sharing->getSprite(), shared.get());
    EXPECT_TRUE(sharing->getCentralAnimUpdate());
}

// Goo start points.
class DoubleWidthGoo : public GooSizeRule {
public:
    // Together with widthToArea this is one inverse pair: width 2√area, so area 100 gives width 20
    // and width 20 gives area 100.
    double areaToWidth(double area) const override { return 2 * std::sqrt(area); }
    double widthToArea(double width) const override { return width * width / 4; }
};

TEST(ElementGooStart, DefaultsXmlAndTheSizeRule)
{
    Pictures::get();
    DoubleWidthGoo rule;
    // The rule is installed only for this test's scope and replaces whatever size rule was active
    // before.
    const DOZE::ScopedService<GooSizeRule> installed(rule);
    DOZE::XmlElement minimal("goostart");
    minimal.setDoubleAttribute("x", 4);
    minimal.setDoubleAttribute("y", -2);
    ElementGooStart start;
    start.readXML(minimal);
    EXPECT_EQ(start.getPos(), Vector2d(4, -2));
    // An element giving only x and y reads as area 10, which the rule turns into width 2√10.
    EXPECT_EQ(start.getArea(), 10);
    EXPECT_DOUBLE_EQ(start.getWidth(), 2 * std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(start.getHeight(), start.getWidth());
    EXPECT_TRUE(start.getSinglePlayer());
    EXPECT_FALSE(start.getMultiPlayer1());

    start.setWidth(20);
    // Setting the width sets the area through the rule: 20 × 20 / 4 = 100.
    EXPECT_EQ(start.getArea(), 100);
    // The height does not follow the new width until calcOtherVars runs.
    EXPECT_DOUBLE_EQ(start.getHeight(), 2 * std::sqrt(10.0));
    start.calcOtherVars();
    EXPECT_EQ(start.getHeight(), 20);

    // An area with many digits checks that the XML keeps full double precision.
    start.setArea(123.456789012345);
    start.setMultiPlayer2(true);
    start.setDrawPriority(4);
    const std::string text = xmlOf(start, "goostart");
    ElementGooStart copy;
    readXmlOf(copy, "goostart");
    EXPECT_EQ(copy.getArea(), 123.456789012345);
    EXPECT_TRUE(copy.getMultiPlayer2());
    EXPECT_EQ(xmlOf(copy, "goostart"), text);
}

TEST(Element, ValidPositionsAndPriorityOrder)
{
    ElementPosition p;
    // -32768 is outside the valid range, and so is 32768 further down.
    EXPECT_FALSE(p.validPos(Vector2d(-32768, 0)));
    // 32767.5 is still valid on both axes, so the check is not a whole-number cut-off.
    EXPECT_TRUE(p.validPos(Vector2d(32767.5, 32767.5)));
    EXPECT_FALSE(p.validPos(Vector2d(0, 32768)));
    boost::shared_ptr<Element> a(new ElementPosition());
    boost::shared_ptr<Element> b(new ElementPosition());
    a->setDrawPriority(1);
    b->setDrawPriority(5);
    EXPECT_TRUE(ElementVisualCmp(a, b));
    EXPECT_FALSE(ElementVisualCmp(b, a));
    // An element is not ordered before itself.
    EXPECT_FALSE(ElementPointerVisualCmp(a.get(), a.get()));
    // The pair with the lower priority still sorts first even though its layer number is higher.
    EXPECT_TRUE(ElementLayerPairVisualCmp(ElementLayerPair(a, 2), ElementLayerPair(b, 0)));
}

} // namespace
