// Levels and their files: round trips, the play-mode priority offset, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozefilecommit.h"
#include "dozenamelookups.h"
#include "dozepath.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elementgoostart.h"
#include "elementpath.h"
#include "elementwall.h"
#include "killedcommit.h"
#include "layer.h"
#include "level.h"
#include "leveldamage.h"
#include "pathengine.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "worldenginetestsupport.h"

using DOZE::Vector2d;
using namespace worldtest;

namespace {

using Bytes = std::vector<unsigned char>;

std::unique_ptr<Level> emptyLevel(bool editing)
{
    // The level owns an engine in the given mode with no layers; loading or sampleLevel adds them.
    std::unique_ptr<Level> level(new Level());
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->setEditing(editing);
    level->setElementEngine(std::move(engine));
    return level;
}

std::unique_ptr<Level> loadLevel(const std::string& folder, const std::string& name, bool editing)
{
    // The engine is in place before loadFromFolder runs, with the same editing flag given to both.
    std::unique_ptr<Level> level = emptyLevel(editing);
    level->loadFromFolder(folder, name, editing);
    return level;
}

boost::shared_ptr<ElementDecoration> decoration(const std::string& cell, double x, int priority)
{
    // Position and angle derive from x so each decoration differs: x 10 gives (10, −5) and angle
    // 1, x 700 gives (700, −350) and angle 70.
    boost::shared_ptr<ElementDecoration> d(new ElementDecoration());
    d->setImageName(cell);
    d->setPos(Vector2d(x, -x / 2));
    d->setAngle(x / 10);
    d->setDrawPriority(priority);
    return d;
}

// Two layers holding one or more of every kind of element; the cell "rock" is used twice.
std::unique_ptr<Level> sampleLevel(TestEntityFactory& factory)
{
    // The decorations here and the shared-animation test name pictures this installs.
    installTestPictures();
    // Entities are made through this factory by definition name, so both names are registered
    // before createEntity; the unregistered test shows the read needs them too.
    factory.addDefinition("mouse", 20);
    factory.addDefinition("cat", 60);
    std::unique_ptr<Level> level = emptyLevel(true);
    // 12.6 comes back as 13 because the water level is stored as an integer; the other values come
    // back as set.
    level->setEdges(-1500, 1700, -900, 1100);
    level->setSideView(true);
    level->setWaterLevel(12.6);
    level->setGrowthRate(0.25);
    ElementEngine& engine = *level->getElementEngine();
    // Layer 0 is sorted and drawn below, layer 1 unsorted, drawn above and with parallax, so every
    // layer setting differs between the two.
    Layer* const ground = engine.addLayer();
    ground->setName("ground");
    Layer* const sky = engine.addLayer();
    sky->setName("sky");
    sky->setSortedDraw(false);
    sky->setDrawAbove(true);
    sky->setParallax(0.5, 0.25);

    boost::shared_ptr<ElementWall> wall(new ElementWall());
    wall->setPos(Vector2d(300, 400));
    wall->setWidth(80);
    wall->setHeight(40);
    wall->setWallType(ElementWall::GOO_ONLY);
    wall->setDrawPriority(3);
    // A circle of radius 0.5 gives the wall a shape list to write and read back.
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(0.5);
    wall->getShapes()->addShape(circle);
    engine.addElement(wall, 0);

    boost::shared_ptr<ElementPath> path(new ElementPath());
    path->setName("patrol");
    path->setPosLeavePathUnchanged(Vector2d(-200, 50));
    path->setDrawPriority(4);
    DOZE::Path& spline = path->getPath();
    spline.addPoint(DOZE::SplinePoint(Vector2d(0, 0), Vector2d(-5, 0), Vector2d(5, 0)));
    spline.addPoint(DOZE::SplinePoint(Vector2d(100, 0), Vector2d(-5, 5), Vector2d(5, -5)));
    // The path is segmented once both its points are in.
    spline.segmentPath();
    engine.addElement(path, 0);

    engine.addElement(decoration("rock", 10, 5), 0);
    engine.addElement(decoration("tree", 700, 6), 0);
    engine.addElement(decoration("rock", -900, 7), 1);

    // The goo start is read from the .xml file, which is why it survives every damaged .bin in the
    // tests below.
    boost::shared_ptr<ElementGooStart> start(new ElementGooStart());
    start->setPos(Vector2d(-50, -60));
    start->setArea(40);
    start->setDrawPriority(8);
    engine.addElement(start, 0);

    // Priorities 3 to 11 are all different; the last mouse lies far outside the level's edges, on
    // layer 1.
    const struct {
        const char* definition;
        double x, y;
        int priority;
        int layer;
    } entities[] = {
        {"mouse", 120, 80, 9, 0},
        {"cat", -400, 300, 10, 0},
        {"mouse", 5000, -3000, 11, 1},
    };
    for (const auto& e : entities) {
        // The cast holds because the test factory makes EngineTestEntity objects, whose position
        // is set on the pos field directly.
        const boost::shared_ptr<EngineTestEntity> entity =
            boost::static_pointer_cast<EngineTestEntity>(
                factory.createEntity(e.definition, nullptr));
        entity->pos = Vector2d(e.x, e.y);
        entity->setDrawPriority(e.priority);
        engine.addElement(entity, e.layer);
    }
    return level;
}

// Draw priority of every element of the level by kind and position.
std::multimap<std::string, int> priorities(const Level& level)
{
    // Keys join the layer index, the element type and the truncated x, so two levels compare equal
    // when the same kinds sit at the same places with the same priorities, whatever order the
    // layers list them in; a multimap keeps equal keys.
    std::multimap<std::string, int> out;
    const ElementEngine& engine = *level.getElementEngine();
    for (int i = 0; i < engine.getNumLayers(); ++i) {
        std::vector<boost::shared_ptr<Element>> all;
        // The ±100000 box covers every element placed, the mouse at (5000, −3000) included.
        engine.getLayer(i)->getUnsortedElements(-100000, -100000, 100000, 100000, all);
        for (const auto& e : all) {
            const std::string key = std::to_string(i) + "/" + std::to_string(e->getElementType()) +
                                    "@" + std::to_string(static_cast<int>(e->getPos().x));
            out.emplace(key, e->getDrawPriority());
        }
    }
    return out;
}

std::string logText()
{
    // The whole debug log is read from its start each time; a test that wants only new lines
    // searches from the old length.
    std::ifstream in(DebugFile::instance()->getPath());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    // trunc so a shorter byte vector leaves no tail of the file it replaces.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void copyLevelXML(const std::string& from, const std::string& to)
{
    // Only the .xml is copied, so a test can pair a whole .xml with a .bin it damages.
    writeBytes(to + ".xml", readBytes(from + ".xml"));
}

} // namespace

TEST(Level, FilesRoundTripByteForByte)
{
    TestEntityFactory factory;
    const std::string first = levelsFolder("roundtrip1");
    const std::string second = levelsFolder("roundtrip2");
    std::unique_ptr<Level> original = sampleLevel(factory);
    // Saving also names the level after the file, "sample".
    ASSERT_TRUE(original->saveToFolder(first, "sample"));
    EXPECT_EQ(original->getFilename(), "sample");

    // Read back for editing; the factory counts the entities read, 3, one per entity written.
    std::unique_ptr<Level> reread = loadLevel(first, "sample", true);
    EXPECT_EQ(reread->getElementEngine()->getNumLayers(), 2);
    EXPECT_EQ(reread->getElementEngine()->getNumElements(),
              original->getElementEngine()->getNumElements());
    EXPECT_EQ(factory.entitiesRead, 3);
    EXPECT_EQ(reread->getGooStarts().size(), 1u);
    EXPECT_EQ(reread->getPathEngine()->getNumPaths(), 1);
    // Every element's priority matches by layer, type and position.
    EXPECT_EQ(priorities(*reread), priorities(*original));
    EXPECT_TRUE(reread->getSideView());
    EXPECT_EQ(reread->getWaterLevel(), 13.0); // stored as the nearest int
    EXPECT_EQ(reread->getEdgeRight(), 1700);
    EXPECT_EQ(reread->getGrowthRate(), 0.25);
    const Layer* const sky = reread->getElementEngine()->getLayer(1);
    EXPECT_EQ(sky->getName(), "sky");
    EXPECT_FALSE(sky->getSortedDraw());
    EXPECT_TRUE(sky->getDrawAbove());
    EXPECT_EQ(sky->getParallaxX(), 0.5);
    EXPECT_EQ(sky->getParallaxY(), 0.25);

    // Saved again from the reread level, both files must equal the first save byte for byte.
    ASSERT_TRUE(reread->saveToFolder(second, "sample"));
    EXPECT_EQ(readBytes(second + "sample.xml"), readBytes(first + "sample.xml"));
    EXPECT_EQ(readBytes(second + "sample.bin"), readBytes(first + "sample.bin"));

    // Saved in memory: the same bytes, and the level keeps its name.
    LevelFiles files;
    reread->setFilename("kept");
    // saveToMemory gives the bytes a folder save writes, but leaves the level's name, "kept", as
    // set.
    ASSERT_TRUE(reread->saveToMemory(files));
    EXPECT_EQ(Bytes(files.xml.begin(), files.xml.end()), readBytes(first + "sample.xml"));
    EXPECT_EQ(Bytes(files.bin.begin(), files.bin.end()), readBytes(first + "sample.bin"));
    EXPECT_EQ(reread->getFilename(), "kept");

    // The cell-pair table names "rock" once and "tree", sorted, after the version.
    const Bytes bin = readBytes(first + "sample.bin");
    // The ints are read in native layout through memcpy: version 0 at 0, name count 2 at 4 and the
    // length of "rock" at 8, 4 letters and the terminating zero; "rock" fills 12 to 17, the next
    // length 17 to 21, and "tree" starts at 21.
    ASSERT_GE(bin.size(), 30u);
    int version, names, rockLength;
    std::memcpy(&version, &bin[0], 4);
    std::memcpy(&names, &bin[4], 4);
    std::memcpy(&rockLength, &bin[8], 4);
    EXPECT_EQ(version, 0);
    EXPECT_EQ(names, 2);
    EXPECT_EQ(rockLength, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bin[12])), "rock");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bin[21])), "tree");
}

TEST(Level, LoadingForPlayAddsAThousandToEveryPriority)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("playoffset");
    std::unique_ptr<Level> original = sampleLevel(factory);
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));
    // Priorities as the editing level holds them, the reference for the play load.
    const std::multimap<std::string, int> edited = priorities(*original);

    std::unique_ptr<Level> played = loadLevel(folder, "sample", false);
    const std::multimap<std::string, int> shifted = priorities(*played);
    ASSERT_EQ(shifted.size(), edited.size());
    // Both multimaps are sorted by the same keys, so walking them side by side pairs each element
    // with itself and every priority must be the offset higher.
    for (auto e = edited.begin(), p = shifted.begin(); e != edited.end(); ++e, ++p) {
        EXPECT_EQ(p->first, e->first);
        EXPECT_EQ(p->second, e->second + Layer::PLAY_PRIORITY_OFFSET) << e->first;
    }
    // In play the wall and the entities' bodies exist (the test entities have none).
    EXPECT_EQ(played->getElementEngine()->getB2World().use_count() > 1, true);
}

// After the files are read each element gets its initPostLoadVars and then its
// postAddElement, once; in play the decorations playing one animation, on any layer, then
// draw one shared sprite.
TEST(Level, LoadingEndsWithThePostLoadCallsAndSharedTileAnimations)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("postload");
    std::unique_ptr<Level> original = sampleLevel(factory);
    // One swirl decoration on each layer, at x 0 and 40, so the sharing must reach across layers.
    for (const int layer : {0, 1}) {
        boost::shared_ptr<ElementDecoration> swirl(new ElementDecoration());
        swirl->setAnimationName("worldtest_swirl");
        swirl->setPos(Vector2d(40.0 * layer, 90));
        original->getElementEngine()->addElement(swirl, layer);
    }
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));

    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "play");
        std::unique_ptr<Level> loaded = loadLevel(folder, "sample", editing);
        const ElementEngine& engine = *loaded->getElementEngine();
        std::vector<boost::shared_ptr<Element>> entities;
        // The three factory entities are each expected to have had exactly the two calls in this
        // order; when editing, the first is marked "editing".
        engine.getAllEntities(entities);
        ASSERT_EQ(entities.size(), 3u);
        const std::vector<std::string> expected = {
            editing ? "initPostLoadVars editing" : "initPostLoadVars", "postAddElement"};
        for (const boost::shared_ptr<Element>& e : entities) {
            const auto& calls = static_cast<EngineTestEntity&>(*e).afterLoad;
            EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.end()), expected);
        }

        std::vector<ElementDecoration*> swirls;
        for (int i = 0; i < engine.getNumLayers(); ++i) {
            std::vector<Element*> all;
            engine.getLayer(i)->getUnsortedElements(-100000, -100000, 100000, 100000, all);
            for (Element* const e : all) {
                auto* const d = dynamic_cast<ElementDecoration*>(e);
                // Only decorations of an animation are kept, which leaves out the rock and tree
                // images.
                if (d && d->getCellOrAnimation().getType() == CellOrAnimation::ANIMATION_DEF) {
                    swirls.push_back(d);
                }
            }
        }
        ASSERT_EQ(swirls.size(), 2u);
        ASSERT_NE(swirls[0]->getSprite(), nullptr);
        // In play the two swirls form one tile animation and share a sprite; when editing there is
        // none and each keeps its own.
        EXPECT_EQ(engine.getNumTileAnimations(), editing ? 0 : 1);
        EXPECT_EQ(swirls[0]->getSprite() == swirls[1]->getSprite(), !editing);
        EXPECT_EQ(swirls[1]->getCentralAnimUpdate(), !editing);
    }
}

TEST(Level, AnUnregisteredDefinitionEndsTheFileWhereItStands)
{
    const std::string folder = levelsFolder("unregistered");
    {
        // The full factory lives only in this block, so it is gone before the partial one is made
        // and used for the load.
        TestEntityFactory factory;
        ASSERT_TRUE(sampleLevel(factory)->saveToFolder(folder, "sample"));
    }
    TestEntityFactory partial;
    partial.addDefinition("cat", 60); // no "mouse"
    std::unique_ptr<Level> level = loadLevel(folder, "sample", true);
    const ElementEngine& engine = *level->getElementEngine();
    // Layer 0: wall, path, goo start and the cat (the first entity in quadtree order); the
    // mouse stops the reader, so its layer's decorations and all of layer 1 are never read.
    EXPECT_EQ(engine.getLayer(0)->getNumElements(), 4);
    EXPECT_EQ(engine.getLayer(1)->getNumElements(), 0);
    // The reader logs the name it cannot make before it stops.
    EXPECT_NE(logText().find("\"mouse\" is not registered"), std::string::npos);
}

TEST(Level, DamagedBinaryFilesNeverCrashAndKeepWhatWasRead)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("damaged");
    std::unique_ptr<Level> original = sampleLevel(factory);
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));
    const int total = original->getElementEngine()->getNumElements();
    const Bytes bin = readBytes(folder + "sample.bin");
    // The .xml is copied once, so every load below pairs the whole .xml with a cut .bin.
    copyLevelXML(folder + "sample", folder + "cut");
    int previous = 0;
    // Every prefix from 0 bytes up to one short of the whole file is loaded in both modes.
    for (std::size_t size = 0; size < bin.size(); ++size) {
        writeBytes(folder + "cut.bin", Bytes(bin.begin(), bin.begin() + static_cast<long>(size)));
        for (const bool editing : {true, false}) {
            std::unique_ptr<Level> level = loadLevel(folder, "cut", editing);
            const int count = level->getElementEngine()->getNumElements();
            EXPECT_LT(count, total) << size; // the goo start comes from the XML file
            if (editing) {
                // In editing the count may only grow as the prefix lengthens.
                EXPECT_GE(count, previous) << "a longer prefix reads no less, at " << size;
                previous = count;
            }
        }
    }
    // Huge and negative counts in place of the cell-pair count.
    copyLevelXML(folder + "sample", folder + "counts");
    // The cell-pair count sits at offset 4; with INT_MAX, −1 or 2^28 written there, nothing of the
    // .bin is kept and only the goo start from the .xml loads.
    for (const int count : {0x7fffffff, -1, 1 << 28}) {
        Bytes patched = bin;
        std::memcpy(&patched[4], &count, 4);
        writeBytes(folder + "counts.bin", patched);
        std::unique_ptr<Level> level = loadLevel(folder, "counts", false);
        EXPECT_EQ(level->getElementEngine()->getNumElements(), 1) << count; // the goo start
    }
}

TEST(Level, TheStoredLayerCountIsNotTrusted)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("layercount");
    std::unique_ptr<Level> original = sampleLevel(factory);
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));
    Bytes bin = readBytes(folder + "sample.bin");
    // After the version, the count and the names "rock" (4 + 5) and "tree" (4 + 5).
    const std::size_t layerCountAt = 8 + 9 + 9;
    int stored;
    std::memcpy(&stored, &bin[layerCountAt], 4);
    ASSERT_EQ(stored, 2);
    // Written in place in turn as 5, 0 and −7, the stored count never changes how many elements
    // load, so loading does not go by it.
    for (const int count : {5, 0, -7}) {
        std::memcpy(&bin[layerCountAt], &count, 4);
        writeBytes(folder + "sample.bin", bin);
        std::unique_ptr<Level> level = loadLevel(folder, "sample", true);
        EXPECT_EQ(level->getElementEngine()->getNumElements(),
                  original->getElementEngine()->getNumElements())
            << count;
    }
}

TEST(Level, MissingFilesAndAnEmptyRoot)
{
    const std::string folder = levelsFolder("missing");
    // With neither file present the level has no layers but keeps the name it was asked for.
    std::unique_ptr<Level> none = loadLevel(folder, "nothing", false);
    EXPECT_EQ(none->getElementEngine()->getNumLayers(), 0);
    EXPECT_EQ(none->getFilename(), "nothing");

    // A bare root gives the defaults: edges ±2000, growth rate 0.1, water level 0, no side view
    // and no layers.
    std::ofstream(folder + "bare.xml") << "<level/>";
    std::unique_ptr<Level> bare = loadLevel(folder, "bare", false);
    EXPECT_FALSE(bare->getSideView());
    EXPECT_EQ(bare->getWaterLevel(), 0.0);
    EXPECT_EQ(bare->getEdgeLeft(), -2000);
    EXPECT_EQ(bare->getEdgeRight(), 2000);
    EXPECT_EQ(bare->getEdgeTop(), -2000);
    EXPECT_EQ(bare->getEdgeBottom(), 2000);
    EXPECT_EQ(bare->getGrowthRate(), 0.1);
    EXPECT_EQ(bare->getElementEngine()->getNumLayers(), 0);

    // The goo start of the XML file is there without a binary file.
    std::ofstream(folder + "starts.xml")
        << "<level><elementengine><layer name=\"a\"><goostart x=\"5\" y=\"6\" priority=\"2\"/>"
           "</layer></elementengine></level>";
    std::unique_ptr<Level> starts = loadLevel(folder, "starts", false);
    ASSERT_EQ(starts->getGooStarts().size(), 1u);
    // The start's priority 2 plus the play offset of 1000 gives 1002, read with no .bin at all.
    EXPECT_EQ(starts->getGooStarts()[0]->getDrawPriority(), 1002);
}

TEST(Level, ASaveThatCannotBeWrittenLeavesTheFormerFilesWhole)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("failedsave");
    for (const char* leftOver : {"sample.xml.tmp", "sample.bin.tmp"}) {
        // rmdir quietly fails on a path that is not there, so this only clears what an earlier run
        // left.
        rmdir((folder + leftOver).c_str()); // from a run that stopped early
    }
    std::unique_ptr<Level> original = sampleLevel(factory);
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));
    const Bytes xml = readBytes(folder + "sample.xml");
    const Bytes bin = readBytes(folder + "sample.bin");

    // Folders in the way of the temporary files: neither can be written.
    const std::string blocked[] = {folder + "sample.xml.tmp", folder + "sample.bin.tmp"};
    for (const std::string& path : blocked) {
        // Folders with the temporary files' names make the save fail; the checks below show both
        // level files keep their bytes.
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    original->getElementEngine()->getLayer(0)->setName("changed");
    original->getElementEngine()->addElement(decoration("tree", 40, 12), 0);
    // The changed level is refused and both files keep their earlier bytes.
    EXPECT_FALSE(original->saveToFolder(folder, "sample"));
    EXPECT_EQ(readBytes(folder + "sample.xml"), xml);
    EXPECT_EQ(readBytes(folder + "sample.bin"), bin);
    for (const std::string& path : blocked) {
        // Removed at the end so the next run of this test can save.
        rmdir(path.c_str());
    }
}

// The folder holds only the level's two files: no temporary file, backup or journal.
void expectOnlyTheLevelFiles(const std::string& folder, const std::string& name)
{
    std::vector<std::string> names;
    // Only regular files count, so folders and links in the folder do not fail the check.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    }
    // Sorted so the comparison does not depend on directory order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{name + ".bin", name + ".xml"}));
}

TEST(Level, ASaveRefusedForEitherFileLeavesBothAsTheyWereAndSaysWhy)
{
    TestEntityFactory factory;
    // Each file is made read-only in a folder of its own, so the refusal is checked for the .xml
    // and the .bin alone.
    for (const char* readOnly : {"sample.xml", "sample.bin"}) {
        SCOPED_TRACE(readOnly);
        const std::string folder = levelsFolder(std::string("readonly_") + readOnly);
        std::unique_ptr<Level> original = sampleLevel(factory);
        ASSERT_TRUE(original->saveToFolder(folder, "sample"));
        const Bytes xml = readBytes(folder + "sample.xml");
        const Bytes bin = readBytes(folder + "sample.bin");
        chmod((folder + readOnly).c_str(), 0444);
        original->getElementEngine()->getLayer(0)->setName("changed");
        original->getElementEngine()->addElement(decoration("tree", 40, 12), 0);
        std::string failure;
        // The failure text names the read-only file, both files keep their bytes, no temporary
        // file stays behind and the log gives the same reason.
        EXPECT_FALSE(original->saveToFolder(folder, "sample", &failure));
        EXPECT_EQ(failure, "\"" + std::string(readOnly) + "\" is read-only");
        EXPECT_EQ(readBytes(folder + "sample.xml"), xml);
        EXPECT_EQ(readBytes(folder + "sample.bin"), bin);
        expectOnlyTheLevelFiles(folder, "sample");
        EXPECT_NE(logText().find("not saved (\"" + std::string(readOnly) + "\" is read-only)"),
                  std::string::npos);
        // Write permission is given back so a later run can save over the folder.
        chmod((folder + readOnly).c_str(), 0644);
    }
}

TEST(Level, APartlyReadLevelIsDamagedAndAMissingOneIsNot)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("damage");
    ASSERT_TRUE(sampleLevel(factory)->saveToFolder(folder, "sample"));
    const Bytes bin = readBytes(folder + "sample.bin");
    // Half the .bin is written back, so the level can be read only in part.
    writeBytes(folder + "sample.bin",
               Bytes(bin.begin(), bin.begin() + static_cast<long>(bin.size() / 2)));
    std::unique_ptr<Level> cut = loadLevel(folder, "sample", true);
    EXPECT_TRUE(cut->getLoadFailed());
    EXPECT_EQ(cut->getLoadProblem(), "\"sample.bin\" was read only in part");
    // With no files the load still fails but gives no problem: a level not made yet.
    std::unique_ptr<Level> none = loadLevel(folder, "nothing", true);
    EXPECT_TRUE(none->getLoadFailed());
    EXPECT_EQ(none->getLoadProblem(), "") << "no files: a level not made yet";
    // Saved whole under another name, it is no longer damaged.
    ASSERT_TRUE(cut->saveToFolder(folder, "mended"));
    EXPECT_FALSE(cut->getLoadFailed());
    EXPECT_EQ(cut->getLoadProblem(), "");
}

// A name the file system cannot look up, from a multilevel file or a designer: longer than a
// file name may be, or in a folder that cannot be searched (a loop of links, which holds for
// root too, as a folder without permission would not), is a level that cannot load: damaged,
// told in the log and in its load problem, and nothing is thrown.
TEST(Level, ANameTheFileSystemCannotLookUpIsADamagedLevel)
{
    const std::string folder = levelsFolder("lookup");
    const std::string loop = folder + "loop";
    // Removed first so a rerun can create it again; the link named loop points at itself, so any
    // path through it fails with too many levels of symbolic links.
    std::filesystem::remove(loop);
    std::filesystem::create_symlink("loop", loop);
    // A 300-letter name is longer than a file name may be, and a path through the loop cannot be
    // resolved; reason is the system's text each must report.
    const struct {
        std::string folder, name, reason;
    } cases[] = {
        {folder, std::string(300, 'W'), "File name too long"},
        {loop + "/", "sample", "Too many levels of symbolic links"},
    };
    // Both cases run once without and once with a name-lookup listener, which must not change the
    // outcome.
    for (const bool listening : {false, true}) {
        std::vector<std::pair<std::string, bool>> reported;
        if (listening)
            DOZE::NameLookups::setListener(
                [&reported](DOZE::NameLookups::Kind kind, const std::string& name, bool found) {
                    // Only lookups of the LEVEL kind are recorded, with whether the name was
                    // found.
                    if (kind == DOZE::NameLookups::LEVEL)
                        reported.emplace_back(name, found);
                });
        for (const auto& c : cases) {
            SCOPED_TRACE(c.reason + (listening ? ", lookups listened to" : ""));
            std::unique_ptr<Level> level;
            // Loading must not throw; the level keeps the name, is marked failed and damaged, and
            // both its load problem and the log carry the system's reason.
            EXPECT_NO_THROW(level = loadLevel(c.folder, c.name, true));
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(level->getFilename(), c.name);
            EXPECT_TRUE(level->getLoadFailed());
            EXPECT_TRUE(level->isDamaged()) << "not a level to be made";
            EXPECT_EQ(level->getLoadProblem(),
                      "\"" + c.name + ".xml\" cannot be looked up (" + c.reason + ")");
            EXPECT_NE(logText().find("Level \"" + c.name + "\": its files cannot be looked up (" +
                                     c.reason + ")"),
                      std::string::npos);
        }
        // Cleared before the checks because the lambda holds reported by reference and reported
        // ends with this iteration.
        DOZE::NameLookups::setListener(nullptr);
        if (listening) {
            // One report per case, and neither name was found.
            ASSERT_EQ(reported.size(), 2u);
            EXPECT_FALSE(reported[0].second);
            EXPECT_FALSE(reported[1].second);
        }
    }
    // The loop link is removed so it does not stay in the levels folder.
    std::filesystem::remove(loop);
}

// A level loads whole only when its .xml parses, every value read there reads as its type and
// its layers read the .bin to its last byte. Anything else is damage, told by the load; the
// game plays on with what was read.
TEST(Level, ALevelLoadsWholeOnlyWhenEveryValueAndEveryByteIsRead)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("whole");
    std::unique_ptr<Level> original = sampleLevel(factory);
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));
    const Bytes xmlBytes = readBytes(folder + "sample.xml");
    const std::string xml(xmlBytes.begin(), xmlBytes.end());
    const Bytes bin = readBytes(folder + "sample.bin");
    // The whole .bin with 14 filler bytes added after its end.
    const Bytes appended = [&bin] {
        Bytes more = bin;
        more.insert(more.end(), 14, 0x2a);
        return more;
    }();
    struct Case {
        const char* what;
        std::string xml;
        Bytes bin;
        std::string problem;
    };
    using leveldamage::withAttribute;
    // Each case changes the .xml or the .bin once and gives text the load problem must contain.
    const Case cases[] = {
        {"the layer elements removed", leveldamage::withoutLayers(xml), bin,
         "bytes more than the layers of the .xml file read"},
        {"14 bytes appended", xml, appended, "\"damaged.bin\" holds 14 bytes more"},
        {"an edge not a number", withAttribute(xml, "edgeleft", "abc"), bin, "level edgeleft=\"abc\""},
        {"an infinite growth rate", withAttribute(xml, "growthrate", "inf"), bin,
         "level growthrate=\"inf\""},
        {"an int beyond its range", withAttribute(xml, "waterlevel", "99999999999"), bin,
         "level waterlevel=\"99999999999\""},
        {"a bool neither true nor false", withAttribute(xml, "sidescroll", "yes"), bin,
         "level sidescroll=\"yes\""},
        {"a layer's parallax with a unit", withAttribute(xml, "parx", "1px"), bin,
         "layer parx=\"1px\""},
        {"a goo start's priority not whole", withAttribute(xml, "priority", "2.5"), bin,
         "goostart priority=\"2.5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops on a case whose edit matched nothing, which would test nothing.
        ASSERT_TRUE(c.xml != xml || c.bin != bin) << "the case damages nothing";
        // Both files are rewritten for each case, so no case sees another's damage.
        std::ofstream(folder + "damaged.xml", std::ios::trunc) << c.xml;
        writeBytes(folder + "damaged.bin", c.bin);
        std::unique_ptr<Level> level = loadLevel(folder, "damaged", false);
        EXPECT_TRUE(level->getLoadFailed());
        EXPECT_TRUE(level->isDamaged());
        EXPECT_NE(level->getLoadProblem().find(c.problem), std::string::npos)
            << level->getLoadProblem();
    }
    // The undamaged sample loads whole, so the damage found lies only in the edits.
    std::unique_ptr<Level> whole = loadLevel(folder, "sample", false);
    EXPECT_FALSE(whole->isDamaged()) << whole->getLoadProblem();
    // A value that does not read keeps the level's own; the rest plays on.
    std::ofstream(folder + "damaged.xml", std::ios::trunc) << withAttribute(xml, "edgeleft", "abc");
    writeBytes(folder + "damaged.bin", bin);
    std::unique_ptr<Level> played = loadLevel(folder, "damaged", false);
    // edgeleft "abc" leaves the default −2000 while every element still loads.
    EXPECT_EQ(played->getEdgeLeft(), -2000.0);
    EXPECT_EQ(played->getElementEngine()->getNumElements(),
              whole->getElementEngine()->getNumElements());
}

// A number that is not finite is damage like text that is no number, and like it leaves the
// level's own value: a copy saved from the damaged level holds the default and reads back
// whole. A value no reader would read is never written: the save is refused, naming it.
TEST(Level, ANumberThatIsNotFiniteKeepsItsDefaultAndNoSaveWritesOne)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("notfinite");
    std::unique_ptr<Level> original = sampleLevel(factory);
    ASSERT_TRUE(original->saveToFolder(folder, "sample"));
    const Bytes xmlBytes = readBytes(folder + "sample.xml");
    const std::string xml(xmlBytes.begin(), xmlBytes.end());
    const Bytes bin = readBytes(folder + "sample.bin");
    // For each attribute: the text that is not finite, a reader for the value, the default
    // expected and the text a save writes for that default.
    struct Case {
        const char* attribute;
        const char* text;
        double (*value)(const Level&);
        double expected;
        const char* written;
    };
    const Case cases[] = {
        {"edgeright", "1e999", [](const Level& l) { return l.getEdgeRight(); }, 2000.0,
         "2000.000000"},
        {"growthrate", "nan", [](const Level& l) { return l.getGrowthRate(); }, 0.1, "0.100000"},
        {"parx", "-inf",
         [](const Level& l) { return l.getElementEngine()->getLayer(0)->getParallaxX(); }, 1.0,
         "1.000000"},
        {"x", "NAN", [](const Level& l) { return l.getGooStarts().at(0)->getPos().x; }, 0.0,
         "0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Only the attribute's text changes; the .bin stays whole.
        const std::string damaged = leveldamage::withAttribute(xml, c.attribute, c.text);
        ASSERT_NE(damaged, xml);
        std::ofstream(folder + "damaged.xml", std::ios::trunc) << damaged;
        writeBytes(folder + "damaged.bin", bin);
        std::unique_ptr<Level> level = loadLevel(folder, "damaged", true);
        EXPECT_NE(level->getLoadProblem().find(std::string(c.attribute) + "=\"" + c.text + "\""),
                  std::string::npos)
            << level->getLoadProblem();
        // The bad text leaves the default: 2000 for edgeright, 0.1 growth rate, 1 for parallax, 0
        // for the start's x.
        EXPECT_EQ(c.value(*level), c.expected);
        std::string failure;
        // The damaged level still saves, writing the default with six decimals, such as
        // 2000.000000, in the attribute's place and the .bin unchanged; read back, the copy is not
        // damaged.
        ASSERT_TRUE(level->saveToFolder(folder, "copy", &failure)) << failure;
        const Bytes copied = readBytes(folder + "copy.xml");
        EXPECT_EQ(std::string(copied.begin(), copied.end()),
                  leveldamage::withAttribute(xml, c.attribute, c.written));
        EXPECT_EQ(readBytes(folder + "copy.bin"), bin);
        std::unique_ptr<Level> copy = loadLevel(folder, "copy", true);
        EXPECT_FALSE(copy->isDamaged()) << copy->getLoadProblem();
        EXPECT_EQ(c.value(*copy), c.expected);
    }

    struct Unwritable {
        const char* what;
        void (*spoil)(Level&);
        const char* named;
    };
    // Values set in memory that no reader would take: an infinite edge, a NaN growth rate and an
    // infinite parallax; each save must name the value.
    const Unwritable unwritable[] = {
        {"an infinite edge", [](Level& l) { l.setEdges(-1500, HUGE_VAL, -900, 1100); },
         "level edgeright=\"inf\""},
        {"a growth rate not a number", [](Level& l) { l.setGrowthRate(std::nan("")); },
         "level growthrate="},
        {"a layer's parallax",
         [](Level& l) { l.getElementEngine()->getLayer(1)->setParallax(0.5, -HUGE_VAL); },
         "layer pary=\"-inf\""},
    };
    for (const Unwritable& u : unwritable) {
        SCOPED_TRACE(u.what);
        // Loaded fresh from the whole sample for each case, so only the spoiled value is out of
        // range.
        std::unique_ptr<Level> level = loadLevel(folder, "sample", true);
        u.spoil(*level);
        std::string failure;
        EXPECT_FALSE(level->saveToFolder(folder, "sample", &failure));
        EXPECT_NE(failure.find(u.named), std::string::npos) << failure;
        // The refused save leaves sample's files with the bytes read at the start.
        EXPECT_EQ(readBytes(folder + "sample.xml"), xmlBytes) << "the files are as they were";
        EXPECT_EQ(readBytes(folder + "sample.bin"), bin);
        LevelFiles files;
        // Saving to memory is refused too.
        EXPECT_FALSE(level->saveToMemory(files));
    }
}

TEST(Level, KilledAtAnyStepOfASaveTheNextLoadReadsTheOldOrTheNewLevelWhole)
{
    TestEntityFactory factory;
    const std::string folder = levelsFolder("killed");
    std::unique_ptr<Level> level = sampleLevel(factory);
    ASSERT_TRUE(level->saveToFolder(folder, "sample"));
    const Bytes oldXml = readBytes(folder + "sample.xml");
    const Bytes oldBin = readBytes(folder + "sample.bin");
    level->getElementEngine()->getLayer(0)->setName("changed");
    level->getElementEngine()->addElement(decoration("tree", 40, 12), 0);
    const int newCount = level->getElementEngine()->getNumElements();
    bool finished = false;
    // Each round kills the save one step later; the loop ends at the first round where the save
    // finishes and exits, and more than 100 rounds fail the test.
    for (int killed = 1; !finished; ++killed) {
        SCOPED_TRACE("killed at step " + std::to_string(killed));
        // The old files are written back before every round, so each save starts from the same old
        // level.
        writeBytes(folder + "sample.xml", oldXml);
        writeBytes(folder + "sample.bin", oldBin);
        const int status = saveKilledAtStep(
            killed, [&level, &folder] { return level->saveToFolder(folder, "sample"); });
        ASSERT_NE(status, -1);
        // A finished save must exit with 0; any other round must end by SIGKILL.
        finished = WIFEXITED(status);
        ASSERT_TRUE(finished ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL);
        const std::string logBefore = logText();
        std::unique_ptr<Level> reread = loadLevel(folder, "sample", true);
        EXPECT_FALSE(reread->getLoadFailed());
        // Only log text written after logBefore is searched, so earlier messages do not count.
        EXPECT_EQ(logText().find("read only in part", logBefore.size()), std::string::npos);
        const bool isNew = reread->getElementEngine()->getLayer(0)->getName() == "changed";
        // The new level holds the added tree, newCount elements, and the old one one fewer.
        EXPECT_EQ(reread->getElementEngine()->getNumElements(), isNew ? newCount : newCount - 1);
        // The .xml differs from the old bytes exactly when the new level was read.
        EXPECT_EQ(isNew, readBytes(folder + "sample.xml") != oldXml);
        expectOnlyTheLevelFiles(folder, "sample");
        ASSERT_LT(killed, 100);
    }
}

TEST(Level, SmallRules)
{
    Level level;
    level.setMeterPerPix(0.5);
    level.setMeterPerPix(0);
    level.setMeterPerPix(1e-20);
    // 0.5 is kept; 0 and 1e-20 are refused and leave it at 0.5.
    EXPECT_EQ(level.getMeterPerPix(), 0.5);

    // Known names map to display text; "Park" gets an empty string.
    EXPECT_EQ(Level::getAreaDisplayType("picnictable"), "Picnic Table");
    EXPECT_EQ(Level::getAreaDisplayType("endurance"), "Endurance");
    EXPECT_EQ(Level::getAreaDisplayType("Park"), "");

    DOZE::XmlDocument document;
    document.loadString("<level growthrate=\"0.5\" growthrateta=\"0.75\" name=\"x\"/>");
    DOZE::XmlElement root = document.getRoot();
    double rate = 0;
    // With true, growthrateta is read in place of growthrate when present, giving 0.75; with false
    // the plain 0.5 is read.
    Level::queryDoubleAttribute(true, root, "growthrate", rate);
    EXPECT_EQ(rate, 0.75);
    Level::queryDoubleAttribute(false, root, "growthrate", rate);
    EXPECT_EQ(rate, 0.5);
    std::string name;
    // queryStringAttribute returns 0 when the attribute is found and something else when it is
    // not.
    EXPECT_EQ(Level::queryStringAttribute(true, root, "name", name), 0);
    EXPECT_EQ(name, "x");
    EXPECT_NE(Level::queryStringAttribute(true, root, "missing", name), 0);
}
