// The entity-definition registry, its intersections file and the eaten tallies with the
// per-profile eaten-totals file.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "controlleravoid.h"
#include "controllerevade.h"
#include "debugfile.h"
#include "dozedamagedcopy.h"
#include "dozeimagemaps.h"
#include "dozepathnames.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "eatenentities.h"
#include "eatenentitydefs.h"
#include "elemententitydefs.h"
#include "entitygoosounds.h"
#include "entitytestsupport.h"
#include "entityyumyumsound.h"
#include "hostilexml.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "totalentitieseaten.h"

namespace {

// HOME with a trailing slash, or /tmp/ when HOME is unset.
std::string home()
{
    const char* folder = std::getenv("HOME");
    return std::string(folder ? folder : "/tmp") + "/";
}

// Whole file as a string; empty when it cannot be opened.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of this statement, before any
// read that follows.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A bare definition named through setName(name, true), the form the other tests use for registered
// names.
boost::shared_ptr<ElementEntity> definition(const std::string& name)
{
    boost::shared_ptr<ElementEntity> def(new ElementEntity());
    def->setName(name, true);
    return def;
}

// Every registry and tally starts afresh; the intersections files live in HOME.
class Registry : public ::testing::Test {
protected:
    // Resetting before and after keeps each test's registry, tallies and table list from reaching
    // the next; with the table list empty, instance() builds an empty registry.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        TotalEntitiesEaten::deleteInstance();
        ElementEntityDefs::deleteInstance();
        EatenEntityDefs::deleteInstance();
        ElementEntityDefs::setTables({});
    }
    // Also called after each deleteInstance in the tests, so each fresh registry gets the same two
    // HOME paths.
    ElementEntityDefs& registry()
    {
        ElementEntityDefs* defs = ElementEntityDefs::instance();
        defs->setIntersectionsPaths(home() + "entityintersections.xml", home() + "entityintersections.bin");
        return *defs;
    }
};

} // namespace

// First in this file, so that nothing has installed the part makers before.
TEST_F(Registry, TheBuildInstallsThePartMakersForTheTables)
{
    // The table functions run when the registry is first built, here in the registry() call below;
    // the goo added there must come out with both sound parts in place.
    ElementEntityDefs::setTables({[](ElementEntityDefs* defs) {
        boost::shared_ptr<ElementEntity> goo = definition("goo");
        goo->createEntityGooSounds();
        goo->createEntityYumYumSound();
        defs->addDef(goo);
    }});
    const ElementEntity* goo = registry().getDefRawPointer("goo");
    ASSERT_NE(goo, nullptr);
    EXPECT_NE(goo->getEntityGooSounds(), nullptr);
    EXPECT_NE(goo->getEntityYumYumSound(), nullptr);
}

// A second definition under a used name replaces the first, and empty or unknown names find
// nothing. Iteration follows byte order, so Zebra (capital Z, 0x5A) comes before ant (0x61).
// Removing a name twice does no harm.
TEST_F(Registry, ALaterDefinitionReplacesAndPassesGoInByteOrder)
{
    ElementEntityDefs& defs = registry();
    boost::shared_ptr<ElementEntity> first = definition("mouse");
    boost::shared_ptr<ElementEntity> second = definition("mouse");
    defs.addDef(first);
    defs.addDef(second);
    defs.addDef(definition("Zebra"));
    defs.addDef(definition("ant"));
    EXPECT_EQ(defs.getDef("mouse"), second);
    EXPECT_FALSE(defs.getDef(""));
    EXPECT_EQ(defs.getDefRawPointer("nothing"), nullptr);
    std::vector<std::string> order;
    for (const auto& entry : defs.getDefs()) {
        order.push_back(entry.first);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Zebra", "ant", "mouse"}));
    defs.removeDef("mouse");
    defs.removeDef("mouse");
    EXPECT_FALSE(defs.getDef("mouse"));
}

// The list is static so the captureless lambdas can reach it, and cleared in case the test runs
// again in the process. The second table runs after the first, so goo exists when names are
// resolved, and the goo category is goo's own, at least 0.
TEST_F(Registry, TablesRunInOrderAndTheGooCategoryIsResolved)
{
    static std::vector<int> ran;
    ran.clear();
    ElementEntityDefs::setTables({
        [](ElementEntityDefs* defs) {
            ran.push_back(1);
            defs->addDef(definition("goo"));
        },
        [](ElementEntityDefs* defs) {
            ran.push_back(2);
            defs->setAICategoriesFromStrings();
        },
    });
    ElementEntityDefs& defs = registry();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(ElementEntityDefs::gooAIcategory, defs.getDef("goo")->getAICategory());
    EXPECT_GE(ElementEntityDefs::gooAIcategory, 0);
}

// Writes crab's size, shadow and shape values and reads them into a new registry's crab built with
// defaults. The variant using another's values is left out of the file. Writing again must give
// the same bytes, and the binary file must carry the same values.
TEST_F(Registry, IntersectionsAreWrittenAndReadBackEqual)
{
    ElementEntityDefs& defs = registry();
    boost::shared_ptr<ElementEntity> crab = definition("crab");
    crab->setAreaCoverage(0.625);
    crab->setNaturalWidth(80);
    crab->setNaturalHeight(40);
    crab->setAspectRatio(0.5);
    crab->setNaturalDiameter(1.25);
    crab->setShadowType(2);
    crab->setShadowPair(DOZE::ImageMaps::instance()->getPair("goohead"));
    crab->setShadowOpacity(0.45);
    crab->setShadowSourceOffsetEnt(DOZE::Vector2d(0.125, -0.25));
    crab->setShadowOffsetEnt(DOZE::Vector2d(0.05, 0.1));
    crab->setShadowWidthEnt(1.5);
    crab->setShadowHeightEnt(0.75);
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(0.375);
    crab->getShapes()->addShape(circle);
    defs.addDef(crab);
    boost::shared_ptr<ElementEntity> variant = definition("crab_level2");
    variant->setUseOthersInterVars(true);
    defs.addDef(variant);
    ASSERT_TRUE(defs.writeIntersectionsXML());
    const std::string written = readFile(defs.getIntersectionsXmlPath());
    EXPECT_EQ(written.find("crab_level2"), std::string::npos) << "variants keep no values of their own";

    // A fresh registry whose "crab" was built with other values reads the same ones back.
    ElementEntityDefs::deleteInstance();
    ElementEntityDefs& again = registry();
    boost::shared_ptr<ElementEntity> fresh = definition("crab");
    again.addDef(fresh);
    again.readIntersectionsXML();
    EXPECT_DOUBLE_EQ(fresh->getAreaCoverage(), 0.625);
    EXPECT_EQ(fresh->getNaturalWidth(), 80);
    EXPECT_EQ(fresh->getNaturalHeight(), 40);
    EXPECT_DOUBLE_EQ(fresh->getAspectRatio(), 0.5);
    EXPECT_DOUBLE_EQ(fresh->getNaturalDiameter(), 1.25);
    EXPECT_EQ(fresh->getShadowType(), 2);
    EXPECT_EQ(fresh->getShadowPair(), DOZE::ImageMaps::instance()->getPair("goohead"));
    EXPECT_DOUBLE_EQ(fresh->getShadowOpacity(), 0.45);
    EXPECT_EQ(fresh->getShadowSourceOffsetEnt(), DOZE::Vector2d(0.125, -0.25));
    EXPECT_EQ(fresh->getShadowOffsetEnt(), DOZE::Vector2d(0.05, 0.1));
    EXPECT_DOUBLE_EQ(fresh->getShadowWidthEnt(), 1.5);
    EXPECT_DOUBLE_EQ(fresh->getShadowHeightEnt(), 0.75);
    ASSERT_EQ(fresh->getShapes()->getShapes().size(), 1u);
    // Written again, the file is the same to the byte.
    ASSERT_TRUE(again.writeIntersectionsXML());
    EXPECT_EQ(readFile(again.getIntersectionsXmlPath()), written);

    // The binary twin holds the same.
    ASSERT_TRUE(again.writeIntersectionsBinary());
    ElementEntityDefs::deleteInstance();
    ElementEntityDefs& third = registry();
    boost::shared_ptr<ElementEntity> fromBinary = definition("crab");
    // This name sorts before crab and has no record, yet crab's record must still be found.
    third.addDef(definition("a_stranger_first")); // not in the file
    third.addDef(fromBinary);
    third.readIntersectionsBinary();
    EXPECT_EQ(fromBinary->getNaturalWidth(), 80);
    EXPECT_DOUBLE_EQ(fromBinary->getShadowHeightEnt(), 0.75);
    EXPECT_EQ(fromBinary->getShapes()->getShapes().size(), 1u);
}

// A rock entry with only a name, an unknown shadow word and an unparsable aspect ratio puts rock's
// values back to the defaults checked here: coverage 0.5, sizes 0, aspect ratio and diameter 1, no
// shadow pair, opacity 0.3, shadow width 1. The root's name does not matter, an entry without a
// name is skipped, and the ghost entry adds no definition.
TEST_F(Registry, AnIntersectionsEntryWithOnlyANameResetsTheValues)
{
    ElementEntityDefs& defs = registry();
    boost::shared_ptr<ElementEntity> rock = definition("rock");
    rock->setNaturalWidth(99);
    rock->setShadowType(1);
    rock->setShadowOpacity(0.9);
    defs.addDef(rock);
    writeFile(defs.getIntersectionsXmlPath(),
              "<anyroot><entitydef name=\"ghost\" natwidth=\"5\"/><entitydef natwidth=\"6\"/>"
              "<entitydef name=\"rock\" shadowtype=\"Self\" ar=\"wide\"/></anyroot>");
    defs.readIntersectionsXML();
    EXPECT_DOUBLE_EQ(rock->getAreaCoverage(), 0.5);
    EXPECT_EQ(rock->getNaturalWidth(), 0);
    EXPECT_EQ(rock->getNaturalHeight(), 0);
    EXPECT_DOUBLE_EQ(rock->getAspectRatio(), 1.0) << "an unparsable number reads as missing";
    EXPECT_DOUBLE_EQ(rock->getNaturalDiameter(), 1.0);
    EXPECT_EQ(rock->getShadowType(), 0) << "\"Self\" is no shadow word";
    EXPECT_EQ(rock->getShadowPair(), nullptr);
    EXPECT_DOUBLE_EQ(rock->getShadowOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(rock->getShadowWidthEnt(), 1.0);
    EXPECT_FALSE(defs.getDef("ghost"));

    // A missing file changes nothing.
    rock->setNaturalWidth(42);
    // With the file gone, reading leaves the value 42 in place.
    std::remove(defs.getIntersectionsXmlPath().c_str());
    defs.readIntersectionsXML();
    EXPECT_EQ(rock->getNaturalWidth(), 42);
}

// Of two rock entries the later one's shape set replaces everything, including a small shape rock
// already had: one shape remains and no small shape. A binary file written from that state does
// the same to a small shape given again.
TEST_F(Registry, AnIntersectionsEntryReplacesTheSmallShapeToo)
{
    ElementEntityDefs& defs = registry();
    boost::shared_ptr<ElementEntity> rock = definition("rock");
    defs.addDef(rock);
    const auto giveSmallShape = [&] { rock->getShapes()->setSmallShape(boost::make_shared<ShapeDefCircle>()); };

    // The later of two entries of a name holds the whole shape set.
    writeFile(defs.getIntersectionsXmlPath(),
              "<entityintersections><entitydef name=\"rock\"><shape type=\"circle\" radius=\"0.5\"/>"
              "<smallshape type=\"circle\" radius=\"0.25\"/></entitydef>"
              "<entitydef name=\"rock\"><shape type=\"circle\" radius=\"0.125\"/></entitydef>"
              "</entityintersections>");
    giveSmallShape();
    defs.readIntersectionsXML();
    EXPECT_EQ(rock->getShapes()->getShapes().size(), 1u);
    EXPECT_FALSE(rock->getShapes()->getSmallShape());

    // So does the binary twin's record, written without a small shape.
    ASSERT_TRUE(defs.writeIntersectionsBinary());
    giveSmallShape();
    defs.readIntersectionsBinary();
    EXPECT_EQ(rock->getShapes()->getShapes().size(), 1u);
    EXPECT_FALSE(rock->getShapes()->getSmallShape());
}

// addAndSetEaten opens a row and links a definition; setEaten links more definitions to an open
// row and links nothing for an unopened name. After initDefs rows are numbered in opening order
// (dog 0, cat 1), every cat definition carries 1, the stray keeps -1, and each row holds its own
// copy of its first definition.
TEST_F(Registry, RowsLinkVariantsAndTalliesCountByRow)
{
    boost::shared_ptr<ElementEntity> base = definition("cat_base");
    boost::shared_ptr<ElementEntity> variant1 = definition("cat_level1");
    boost::shared_ptr<ElementEntity> variant2 = definition("cat_level2");
    boost::shared_ptr<ElementEntity> stray = definition("stray");
    boost::shared_ptr<ElementEntity> dog = definition("dog");
    EatenEntityDefs& rows = *EatenEntityDefs::instance();
    rows.addAndSetEaten("dog", dog);
    rows.addAndSetEaten("cat", base);
    rows.setEaten("cat", variant1);
    rows.setEaten("cat", variant2);
    rows.setEaten("never_declared", stray);
    EXPECT_TRUE(rows.nameAlreadyInAddAndSetList("cat"));
    EXPECT_FALSE(rows.nameAlreadyInAddAndSetList("never_declared"));
    rows.initDefs();
    EXPECT_EQ(dog->getEatenEntityIndex(), 0);
    EXPECT_EQ(base->getEatenEntityIndex(), 1);
    EXPECT_EQ(variant1->getEatenEntityIndex(), 1);
    EXPECT_EQ(variant2->getEatenEntityIndex(), 1);
    EXPECT_EQ(stray->getEatenEntityIndex(), -1);
    EXPECT_EQ(rows.getDef(1)->getName(), "cat");
    EXPECT_NE(rows.getDef(1)->getDef(), base) << "the row keeps a copy";
    EXPECT_EQ(rows.getDef(1)->getDef()->getEatenEntityIndex(), 1);
    EXPECT_FALSE(rows.getDef(2));
    EXPECT_FALSE(rows.getDef(-1));

    // The level tally groups by row index in order of first appearance: cat (1) three times, the
    // strays under -1 twice, then dog once, so three entries and nothing at position 3.
    EatenEntities level;
    for (const auto& eaten : {base, variant1, stray, variant2, dog, stray}) {
        level.addEntity(*eaten);
    }
    ASSERT_EQ(level.getNumEntityNums(), 3);
    EXPECT_EQ(level.getEntityNumByIndex(0)->index, 1);
    EXPECT_EQ(level.getEntityNumByIndex(0)->num, 3);
    EXPECT_EQ(level.getEntityNumByIndex(1)->index, -1);
    EXPECT_EQ(level.getEntityNumByIndex(1)->num, 2);
    EXPECT_EQ(level.getEntityNumByIndex(3), nullptr);

    // Adding the level counts cat 3 and dog 1, a total of 4; the gallery stays 0 until
    // copyActiveToGallery.
    TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
    totals.init("", "");
    EXPECT_TRUE(totals.isInitialized());
    EXPECT_EQ(totals.getTotalEntitiesEaten(), 0);
    totals.addEatenEntities(level);
    EXPECT_EQ(totals.getNumEatenSpecificType("cat"), 3);
    EXPECT_EQ(totals.getNumEatenSpecificType("dog"), 1);
    EXPECT_EQ(totals.getNumEatenSpecificType("never_declared"), 0);
    EXPECT_EQ(totals.getTotalEntitiesEaten(), 4) << "the two strays count nowhere";
    EXPECT_EQ(totals.getGalleryEatenNumProfile()->find("cat")->num, 0);
    totals.copyActiveToGallery();
    EXPECT_EQ(totals.getGalleryEatenNumProfile()->find("cat")->num, 3);
}

namespace {

// Tally rows named row0.. and a written totals file with distinct counts.
class Totals : public Registry {
protected:
    static constexpr int ROWS = 6;
    // Opens six rows, row0 to row5, each with its own definition, numbers them and starts empty
    // totals.
    void SetUp() override
    {
        Registry::SetUp();
        for (int i = 0; i < ROWS; ++i) {
            EatenEntityDefs::instance()->addAndSetEaten("row" + std::to_string(i), definition("def" + std::to_string(i)));
        }
        EatenEntityDefs::instance()->initDefs();
        TotalEntitiesEaten::instance()->init("", "");
    }
    // 7, 17, 27, 37, 47, 57: distinct and never 0, so a row read as 0 or as another row's count
    // stands out.
    static int count(int row) { return 10 * row + 7; }
    // Every row eaten count(row) times, saved as "totalstest".
    static bool saveCounts()
    {
        // Each count is added through the row's own copied definition before the save.
        TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
        for (int i = 0; i < ROWS; ++i) {
            totals.addEntities(*EatenEntityDefs::instance()->getDef(i)->getDef(), count(i));
        }
        return totals.save("totalstest");
    }
    // The saved profile sits in the preferences folder.
    std::string path() const { return DOZE::Pathnames::instance()->getPreferences() + "totalstest.xml"; }
};

} // namespace

// Saves, checks that rows appear in name order, clears the totals and loads them back, gallery
// included. Then a hand-written file: an unknown name and an entry without a name are skipped, the
// later of two row1 entries (9) wins, row2 without a count reads 0, and rows absent from the file
// go to 0, for a total of 9. Reading a missing file keeps the counts.
TEST_F(Totals, RoundTripInNameOrderWithForeignNamesIgnored)
{
    TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
    ASSERT_TRUE(saveCounts());
    const std::string written = readFile(path());
    EXPECT_LT(written.find("row0"), written.find("row5"));
    totals.init("", "");
    EXPECT_EQ(totals.getTotalEntitiesEaten(), 0);
    totals.load("totalstest", false);
    for (int i = 0; i < ROWS; ++i) {
        EXPECT_EQ(totals.getNumEatenSpecificType("row" + std::to_string(i)), count(i));
    }
    EXPECT_EQ(totals.getGalleryEatenNumProfile()->find("row3")->num, count(3));

    writeFile(path(), "<x><eatenentity name=\"alien\" num=\"5\"/><eatenentity name=\"row1\" num=\"2\"/>"
                      "<eatenentity name=\"row1\" num=\"9\"/><eatenentity name=\"row2\"/>"
                      "<eatenentity num=\"4\"/></x>");
    totals.load("totalstest", false);
    EXPECT_EQ(totals.getNumEatenSpecificType("row1"), 9);
    EXPECT_EQ(totals.getNumEatenSpecificType("row2"), 0);
    EXPECT_EQ(totals.getNumEatenSpecificType("alien"), 0);
    EXPECT_EQ(totals.getTotalEntitiesEaten(), 9) << "rows absent from the file read as 0";

    // An unreadable file keeps the counts held.
    totals.readXML(home() + "no such file.xml", true);
    EXPECT_EQ(totals.getNumEatenSpecificType("row1"), 9);
}

// Feeds the loader every prefix of a valid file and 30 half files followed by 64 random bytes,
// seeded so every run sees the same bytes. Each row must read as its full count or as 0, and for a
// prefix every row whose element closes within it must be kept.
TEST_F(Totals, ACutOrDamagedFileKeepsTheCompleteRowsAndNeverMore)
{
    TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
    ASSERT_TRUE(saveCounts());
    const std::string valid = readFile(path());

    std::vector<std::pair<std::string, std::string>> corruptions;
    for (size_t length = 0; length < valid.size(); ++length) {
        corruptions.push_back({"cut at " + std::to_string(length), valid.substr(0, length)});
    }
    std::mt19937 random(20);
    for (int i = 0; i < 30; ++i) {
        std::string bytes = valid.substr(0, valid.size() / 2);
        for (int b = 0; b < 64; ++b) {
            bytes.push_back(static_cast<char>(random() % 256));
        }
        corruptions.push_back({"garbage " + std::to_string(i), bytes});
    }
    for (const auto& corruption : corruptions) {
        SCOPED_TRACE(corruption.first);
        writeFile(path(), corruption.second);
        totals.init("", "");
        totals.load("totalstest", false);
        int kept = 0;
        for (int i = 0; i < ROWS; ++i) {
            const int read = totals.getNumEatenSpecificType("row" + std::to_string(i));
            EXPECT_TRUE(read == count(i) || read == 0) << "row" << i << " read as " << read;
            kept += read == count(i) ? 1 : 0;
        }
        if (corruption.first.rfind("cut", 0) == 0) {
            int complete = 0;
            // Counts the valid file's elements whose closing /> lies wholly inside the cut, so end
            // + 2 must not pass the prefix length.
            for (size_t at = valid.find("<eatenentity "); at != std::string::npos;
                 at = valid.find("<eatenentity ", at + 1)) {
                const size_t end = valid.find("/>", at);
                complete += end != std::string::npos && end + 2 <= corruption.second.size() ? 1 : 0;
            }
            EXPECT_GE(kept, complete);
        }
    }
}

// The gallery's cells hold the gallery tally's records from start-up on: every refresh, a
// file read and a change of profile update those same records.
TEST_F(Totals, TheGalleryTallyKeepsItsRecordsAndFollowsTheActiveCounts)
{
    TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
    // Pointers taken before anything happens; each check below must find the very same pointers
    // carrying the new counts.
    std::vector<const EntityNum*> held;
    for (const auto& entry : totals.getGalleryEatenNumProfile()->getEntries())
        held.push_back(totals.getGalleryEatenNumProfile()->find(entry.first));
    ASSERT_EQ(held.size(), static_cast<std::size_t>(ROWS));
    const auto expectHeldCounts = [&](const std::function<int(int row)>& expected) {
        for (int i = 0; i < ROWS; ++i) {
            EXPECT_EQ(held[static_cast<std::size_t>(i)], totals.getGalleryEatenNumProfile()->find("row" + std::to_string(i)));
            EXPECT_EQ(held[static_cast<std::size_t>(i)]->num, expected(i)) << "row" << i;
        }
    };

    ASSERT_TRUE(saveCounts());
    totals.copyActiveToGallery();
    expectHeldCounts(count);
    // A second copy in a row changes nothing.
    totals.copyActiveToGallery();
    expectHeldCounts(count);

    totals.init("", "");
    totals.copyActiveToGallery();
    expectHeldCounts([](int) { return 0; });
    totals.load("totalstest", false);
    expectHeldCounts(count);

    // After finish, a copy sets every held record back to 0.
    totals.finish();
    totals.copyActiveToGallery();
    expectHeldCounts([](int) { return 0; });
}

namespace {

// Lines of the debug log on the file that say its bytes are kept in the copy.
int linesNamingTheCopy(const std::string& file, const std::string& copy)
{
    // Counts log lines that start with the file's path and a space and end with the sentence
    // naming the copy.
    std::istringstream log(readFile(DebugFile::instance()->getPath()));
    int count = 0;
    for (std::string line; std::getline(log, line);) {
        const std::string kept = "; its bytes are kept in " + copy;
        count += line.rfind(file + " ", 0) == 0 && line.size() >= kept.size() &&
                         line.compare(line.size() - kept.size(), kept.size(), kept) == 0
                     ? 1
                     : 0;
    }
    return count;
}

} // namespace

// A totals file that does not read whole is refused, and its bytes are kept beside it (named
// in the debug log) before the save writes over it; a second save keeps no further copy.
TEST_F(Totals, ADamagedFileIsKeptBesideItBeforeItIsWrittenAgain)
{
    // Three damaged files: nested past the reader's bound, 60,000 attributes, and the valid file
    // cut in half. Each round removes old copies first, loads, then saves twice: the file is
    // rewritten, the age-0 copy holds the damaged bytes, no age-1 copy appears, and the log gains
    // exactly one line.
    TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
    ASSERT_TRUE(saveCounts());
    const std::string valid = readFile(path());
    const std::string head = "<eatenentities><eatenentity name=\"row1\" num=\"17\"";
    const std::pair<const char*, std::string> damages[] = {
        {"nested past the bound", hostilexml::nested(head + "/>")},
        {"60,000 attributes", hostilexml::attributed(head, "</eatenentities>")},
        {"cut short", valid.substr(0, valid.size() / 2)},
    };
    const std::string copy = DOZE::DamagedCopy::copyPath(path(), 0);
    const auto removeCopies = [this] {
        for (int age = 0; age < DOZE::DamagedCopy::KEPT; ++age)
            std::remove(DOZE::DamagedCopy::copyPath(path(), age).c_str());
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.first);
        removeCopies();
        writeFile(path(), damage.second);
        const int linesBefore = linesNamingTheCopy(path(), copy);
        totals.init("", "");
        totals.load("totalstest", false);
        // The cut file is left out of the zero check, since its complete rows may still be read.
        if (damage.first != std::string("cut short")) {
            EXPECT_EQ(totals.getTotalEntitiesEaten(), 0) << "nothing of the file is read";
        }
        ASSERT_TRUE(totals.save("totalstest"));
        ASSERT_TRUE(totals.save("totalstest"));
        EXPECT_NE(readFile(path()), damage.second);
        EXPECT_TRUE(readFile(copy) == damage.second) << "the copy holds the file's bytes";
        EXPECT_FALSE(std::ifstream(DOZE::DamagedCopy::copyPath(path(), 1)).good());
        EXPECT_EQ(linesNamingTheCopy(path(), copy), linesBefore + 1);
    }
    removeCopies();
}

// Counts are clamped between 0 and INT_MAX: 2147483647 stays, 99999999999 becomes INT_MAX, -5
// becomes 0, and the total of two INT_MAX rows stays INT_MAX. Adding 3 to row0 keeps INT_MAX;
// adding 4 to row2 gives 4.
TEST_F(Totals, CountsSaturateAtTheTopAndNeverReadBelowNone)
{
    TotalEntitiesEaten& totals = *TotalEntitiesEaten::instance();
    writeFile(path(), "<x><eatenentity name=\"row0\" num=\"2147483647\"/>"
                      "<eatenentity name=\"row1\" num=\"99999999999\"/>"
                      "<eatenentity name=\"row2\" num=\"-5\"/></x>");
    totals.load("totalstest", false);
    EXPECT_EQ(totals.getNumEatenSpecificType("row0"), INT_MAX);
    EXPECT_EQ(totals.getNumEatenSpecificType("row1"), INT_MAX)
        << "a larger number reads as the top";
    EXPECT_EQ(totals.getNumEatenSpecificType("row2"), 0);
    EXPECT_EQ(totals.getTotalEntitiesEaten(), INT_MAX);
    totals.addEntities(*EatenEntityDefs::instance()->getDef(0)->getDef(), 3);
    EXPECT_EQ(totals.getNumEatenSpecificType("row0"), INT_MAX) << "eating more keeps the top";
    totals.addEntities(*EatenEntityDefs::instance()->getDef(2)->getDef(), 4);
    EXPECT_EQ(totals.getNumEatenSpecificType("row2"), 4);
    EXPECT_EQ(totals.getTotalEntitiesEaten(), INT_MAX);
}

TEST_F(Registry, AFuturePersonGetsItsEvadeAndAvoidControllers)
{
    // The other definitions are added first so their names can be resolved and used as the others
    // below.
    ElementEntityDefs& defs = registry();
    for (const char* name : {"goo", "hoverboard", "raygun", "writingpad", "solarpanel", "mouse",
                             "laserbolt_tank1", "person_base"}) {
        defs.addDef(definition(name));
    }
    // person1 is built from person_base with an evade and an avoid controller, each accelerating
    // at four times its top speed: 1.6 and 6.4, 1.2 and 4.8.
    defs.createFuturePerson1("person_base", "person1");
    const ElementEntity* person = defs.getDefRawPointer("person1");
    ASSERT_NE(person, nullptr);
    ASSERT_EQ(person->getNumControllers(), 2);

    const auto* evade = dynamic_cast<const ControllerEvade*>(person->getController(0).get());
    ASSERT_NE(evade, nullptr);
    EXPECT_DOUBLE_EQ(evade->getMaxSpeed(), 1.6);
    EXPECT_DOUBLE_EQ(evade->getAccel(), 6.4);
    EXPECT_EQ(evade->getNumAffectEntities(), 1);

    const auto* avoid = dynamic_cast<const ControllerAvoid*>(person->getController(1).get());
    ASSERT_NE(avoid, nullptr);
    EXPECT_DOUBLE_EQ(avoid->getMaxSpeed(), 1.2);
    EXPECT_DOUBLE_EQ(avoid->getAccel(), 4.8);
    EXPECT_EQ(avoid->getNumAffectEntities(), 6);

    // Once the names are resolved: the avoider steers round everything but the goo and the
    // gadgets; the evader flees only a goo larger than the person.
    defs.setAICategoriesFromStrings();
    EntityController& avoider = *person->getController(1);
    EntityController& evader = *person->getController(0);
    const struct {
        const char* name;
        double area; // the person's is 10
        bool avoided;
        bool evaded;
    } cases[] = {
        {"goo", 50, false, true},        {"goo", 5, false, false},         {"hoverboard", 5, false, false},
        {"raygun", 5, false, false},     {"writingpad", 5, false, false},  {"solarpanel", 50, false, false},
        {"mouse", 5, true, false},       {"laserbolt_tank1", 50, true, false},
    };
    // Against the person's 10, the evader answers true for goo at 50 but not at 5; the avoider
    // answers true only for mouse and the laser bolt.
    for (const auto& c : cases) {
        ElementEntity* other = defs.getDefRawPointer(c.name);
        other->setActualArea(c.area);
        EXPECT_EQ(avoider.affectEntity(other), c.avoided) << c.name;
        EXPECT_EQ(evader.affectEntity(other), c.evaded) << c.name << " of area " << c.area;
    }
}

// The export leaves out goo and goo_big and lists the rest in name order; crab reports circle as
// its shape, and crate_small, with no shape, reports rect.
TEST_F(Registry, TheExportListsEveryDefinitionButTheGoos)
{
    ElementEntityDefs& defs = registry();
    for (const char* name : {"goo", "goo_big", "crate_small"}) {
        defs.addDef(definition(name));
    }
    boost::shared_ptr<ElementEntity> crab = definition("crab");
    crab->setDisplayName("Crab");
    crab->setImageName("goohead");
    crab->setMoveToTurn(true);
    crab->setEffectColour(DOZE::Colour(0.25f, 0.5f, 0.75f, 1.0f));
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(0.375);
    crab->getShapes()->addShape(circle);
    crab->addEntityReaction("goo", Condition::SMALLER, REACTION_EAT);
    crab->addEntityReaction("mouse", Condition::ALL, REACTION_NONE);
    crab->addEntityReactionAllEntities(Condition::ALL, REACTION_DESTROY_SELF);
    defs.addDef(crab);

    ASSERT_TRUE(defs.writeIntersectionsFlashXML());
    EXPECT_EQ(defs.getFlashXmlPath(), home() + "flashlevels/entitydefs.xml");
    DOZE::XmlDocument document;
    document.loadFile(defs.getFlashXmlPath());
    ASSERT_TRUE(document.isLoadOkay());
    DOZE::XmlElement root = document.getRoot();
    EXPECT_EQ(root.getName(), "entitydefs");
    std::vector<std::string> names;
    std::vector<std::string> shapes;
    for (DOZE::XmlElement entry = root.iterateChildren("entitydef"); entry.isValid();
         entry = root.iterateChildren("entitydef")) {
        std::string name, shape;
        entry.queryStringAttribute("name", name);
        entry.queryStringAttribute("reactshape", shape);
        names.push_back(name);
        shapes.push_back(shape);
        if (name != "crab") {
            continue;
        }
        std::string text;
        bool flag = false;
        double value = 0;
        // A query returns 0 when the attribute is there: crab has no animationdef and an empty
        // eatensound, and effectb is the blue part of its effect colour, 0.75.
        EXPECT_EQ(entry.queryStringAttribute("displayname", text), 0);
        EXPECT_EQ(text, "Crab");
        EXPECT_EQ(entry.queryStringAttribute("imagemap", text), 0);
        EXPECT_EQ(text, "goohead");
        EXPECT_NE(entry.queryStringAttribute("animationdef", text), 0);
        EXPECT_EQ(entry.queryBoolAttribute("movetoturn", flag), 0);
        EXPECT_TRUE(flag);
        EXPECT_EQ(entry.queryDoubleAttribute("effectb", value), 0);
        EXPECT_DOUBLE_EQ(value, 0.75);
        EXPECT_EQ(entry.queryStringAttribute("eatensound", text), 0);
        EXPECT_EQ(text, "");
        // The shapes first, then the reactions in the rules' order and the default slide.
        std::vector<std::string> children;
        // iterateChildren gives the next child on each call and an invalid element at the end;
        // each child becomes its name plus whichever of entitydef, condition and effect it has.
        for (DOZE::XmlElement child = entry.iterateChildren(); child.isValid(); child = entry.iterateChildren()) {
            std::string line = child.getName();
            for (const char* key : {"entitydef", "condition", "effect"}) {
                if (child.queryStringAttribute(key, text) == 0) {
                    line += " " + text;
                }
            }
            if (line == "intersectionshapes") {
                DOZE::XmlElement inner = child.iterateChildren();
                line += inner.isValid() ? " " + inner.getName() : std::string();
            }
            children.push_back(line);
        }
        // mouse precedes goo, as in the stored order of named rules, and the default slide is
        // written after every rule.
        EXPECT_EQ(children, (std::vector<std::string>{"intersectionshapes circle", "reaction mouse all none",
                                                      "reaction goo smaller eat", "reaction all all destroyself",
                                                      "reaction default slide"}));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"crab", "crate_small"}));
    EXPECT_EQ(shapes, (std::vector<std::string>{"circle", "rect"}));
}
