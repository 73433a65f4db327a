// Multilevels: the stage conversions, transitions and the multilevel file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dozetimer.h"
#include "elementengine.h"
#include "headlessgamewindow.h"
#include "level.h"
#include "multilevel.h"
#include "worldenginetestsupport.h"

using DOZE::Vector2d;
using namespace worldtest;

namespace {

// Writes a multilevel file into folder's "multilevels" and reads it.
std::unique_ptr<MultiLevel> readMulti(const std::string& folder, const std::string& name,
                                      const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load reads the file back; folder must already end in a separator, since "multilevels/" is
    // appended straight onto it.
    std::ofstream(folder + "multilevels/" + name + ".xml") << text;
    // The folder is set before load so that the file just written is the one load finds; the
    // caller owns the returned object.
    std::unique_ptr<MultiLevel> multi(new MultiLevel(nullptr));
    multi->setLevelsFolder(folder);
    multi->load(name);
    return multi;
}

// Three stages with scales 1, 4 and 32. Each stage's posx/posy place it inside the next stage, and
// the last stage has none. Victorytype 1 is expected to read as MultiLevel::VICTORY_SPECIALS.
const char* const THREE_STAGES =
    "<multilevel timelimit=\"300\" victorytype=\"1\" numspecialentities=\"4\""
    " levelmusicscript=\"levelmusic_rome\">"
    "<level name=\"small\" meterperpix=\"1\" posx=\"100\" posy=\"50\" triggerarea=\"900\"/>"
    "<level name=\"middle\" meterperpix=\"4\" posx=\"-20\" posy=\"10\" gootostart=\"true\"/>"
    "<level name=\"large\" meterperpix=\"32\" triggerspecial=\"2\"/>"
    "</multilevel>";

} // namespace

TEST(MultiLevel, StageConversions)
{
    const std::string folder = levelsFolder("conversions");
    std::unique_ptr<MultiLevel> multi = readMulti(folder, "three", THREE_STAGES);
    // ASSERT stops the test, so the stage lookups below never run on too few stages; a loaded file
    // starts on stage 0.
    ASSERT_EQ(multi->getNumLevels(), 3);
    EXPECT_EQ(multi->getCurrentLevelIndex(), 0);

    // Each row converts point from stage from to stage to. Going up divides by the ratio of the
    // scales and adds the lower stage's position; going down reverses this. Row three passes
    // through stage 1: (40,80) becomes (110,70), then dividing by 32/4 = 8 and adding stage 1's
    // (-20,10) gives (-6.25, 18.75).
    const struct {
        Vector2d point;
        int from, to;
        Vector2d expected;
    } points[] = {
        {Vector2d(40, 80), 0, 1, Vector2d(110, 70)}, // 40/4 + 100, 80/4 + 50
        {Vector2d(110, 70), 1, 0, Vector2d(40, 80)},
        {Vector2d(40, 80), 0, 2, Vector2d(110 / 8.0 - 20, 70 / 8.0 + 10)},
        {Vector2d(110 / 8.0 - 20, 70 / 8.0 + 10), 2, 0, Vector2d(40, 80)},
        {Vector2d(5, 6), 1, 1, Vector2d(5, 6)},
        {Vector2d(5, 6), 2, 3, Vector2d(5, 6)}, // no stage 3: unchanged
    };
    for (const auto& p : points) {
        const Vector2d got = multi->convertLevelPoint(p.point, p.from, p.to);
        // EXPECT_NEAR with 1e-9 allows for rounding in the chained divisions, and the message
        // names the pair that failed.
        EXPECT_NEAR(got.x, p.expected.x, 1e-9) << p.from << "->" << p.to;
        EXPECT_NEAR(got.y, p.expected.y, 1e-9) << p.from << "->" << p.to;
    }
    // Distances scale by the ratio alone, with no offset: 40 * 1/4 = 10. Areas scale by its
    // square: 1600 / 4² = 100.
    EXPECT_EQ(multi->convertLevelDistance(40, 0, 1), 10.0);
    EXPECT_EQ(multi->convertLevelArea(1600, 0, 1), 100.0);
    // The multiplier from stage 0 to stage 2 is 1/32. One that names a stage that does not exist
    // is 1, so nothing is scaled.
    EXPECT_EQ(multi->convertLevelDistMultiplier(0, 2), 1.0 / 32);
    EXPECT_EQ(multi->convertLevelDistMultiplier(0, 5), 1.0);

    // Before any stage change the old-to-current conversions change nothing.
    EXPECT_EQ(multi->oldToCurrentLevelPoint(Vector2d(40, 80)), Vector2d(40, 80));
    EXPECT_EQ(multi->oldToCurrentLevelDistance(40), 40.0);
    // After moving to "middle", old-to-current converts from stage 0 (the last stage) to stage 1,
    // and current-to-old converts back. So (40,80) and (110,70) swap, as in the table's first two
    // rows, and getLastLevel now returns stage 0.
    multi->setCurrentLevel("middle");
    EXPECT_EQ(multi->oldToCurrentLevelPoint(Vector2d(40, 80)), Vector2d(110, 70));
    EXPECT_EQ(multi->currentToOldLevelPoint(Vector2d(110, 70)), Vector2d(40, 80));
    EXPECT_EQ(multi->oldToCurrentLevelDistance(40), 10.0);
    EXPECT_EQ(multi->currentToOldLevelDistance(10), 40.0);
    EXPECT_EQ(multi->getLastLevel(), multi->getLevel(0));
}

TEST(MultiLevel, TheFileRoundTripsWithExactScales)
{
    const std::string folder = levelsFolder("multifile");
    HeadlessGameWindow game;
    game.backgroundColour = DOZE::Colour(0.25f, 0.5f, 0.75f, 1.0f);
    GameWindowServices::install(&game);
    // The game window is installed only while loading, so that its background colour reaches the
    // stages (checked below through its green component, 0.5). It is removed again because game is
    // a local that is destroyed when the test ends.
    std::unique_ptr<MultiLevel> multi = readMulti(folder, "three", THREE_STAGES);
    GameWindowServices::install(nullptr);
    EXPECT_EQ(multi->getTimeLimit(), 300);
    EXPECT_EQ(multi->getVictoryType(), MultiLevel::VICTORY_SPECIALS);
    EXPECT_EQ(multi->getNumSpecialEntities(), 4);
    // The file gives no goldtime, so 50 is the default, as in DefaultsAndMissingFiles.
    EXPECT_EQ(multi->getGoldTime(), 50);
    EXPECT_EQ(multi->getMusicLevelFunction(), "levelmusic_rome");
    // Attributes a stage leaves out read as 0 for the trigger area and -1 for the special trigger.
    EXPECT_EQ(multi->getLevel(0)->getTriggerArea(), 900.0);
    EXPECT_EQ(multi->getLevel(1)->getTriggerArea(), 0.0);
    EXPECT_TRUE(multi->getLevel(1)->getGooToStart());
    EXPECT_EQ(multi->getLevel(2)->getTriggerSpecial(), 2);
    EXPECT_EQ(multi->getLevel(0)->getTriggerSpecial(), -1);
    EXPECT_EQ(multi->getLevel(2)->getBackgroundColour().g, 0.5f);
    EXPECT_EQ(multi->getLevelIndexWithName("large"), 2);

    // Scales that six decimals would not keep.
    multi->getLevel(0)->setMeterPerPix(1.0 / 3.0);
    multi->getLevel(1)->setMeterPerPix(0.1 + 0.2);
    multi->getLevel(2)->setMeterPerPix(6.02e-23 * 1e10);
    multi->getLevel(0)->setPosOnNextMulti(Vector2d(0.1234567891, -2.0 / 7.0));
    // The copy is read by a separate object and compared with exact equality, so save must write
    // each scale and position with enough digits to give back the same doubles. Only stage 0's
    // position is changed; the others round-trip as loaded.
    ASSERT_TRUE(multi->save("copy"));
    std::unique_ptr<MultiLevel> copy(new MultiLevel(nullptr));
    copy->setLevelsFolder(folder);
    copy->load("copy");
    ASSERT_EQ(copy->getNumLevels(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->getLevel(i)->getMeterPerPix(), multi->getLevel(i)->getMeterPerPix()) << i;
        EXPECT_EQ(copy->getLevel(i)->getPosOnNextMulti(), multi->getLevel(i)->getPosOnNextMulti());
        EXPECT_EQ(copy->getLevel(i)->getFilename(), multi->getLevel(i)->getFilename());
    }
    EXPECT_EQ(copy->getTimeLimit(), 300);
    // The copy's filename is the name it was loaded under, not the name of its source.
    EXPECT_EQ(copy->getFilename(), "copy");
}

// A stage's number that is not finite keeps its default, as one that is no number does, and
// no save writes one: it is refused, naming the value.
TEST(MultiLevel, AStageNumberThatIsNotFiniteKeepsItsDefaultAndNoSaveWritesOne)
{
    const std::string folder = levelsFolder("notfinite");
    std::unique_ptr<MultiLevel> multi = readMulti(
        folder, "odd",
        "<multilevel><level name=\"small\" meterperpix=\"nan\" posx=\"1e999\" posy=\"-inf\"/>"
        "</multilevel>");
    ASSERT_EQ(multi->getNumLevels(), 1);
    // nan, 1e999 (beyond the range of a double) and -inf are all refused on load. The scale keeps
    // MultiLevel::DEFAULT_STAGE_SCALE and the position stays at the origin.
    EXPECT_EQ(multi->getLevel(0)->getMeterPerPix(), MultiLevel::DEFAULT_STAGE_SCALE);
    EXPECT_EQ(multi->getLevel(0)->getPosOnNextMulti(), Vector2d(0, 0));
    ASSERT_TRUE(multi->save("copy"));
    std::ifstream in(folder + "multilevels/copy.xml");
    const std::string copied((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // The defaulted position is written out as zero with six decimals, so a save after a refused
    // load holds no non-finite text.
    EXPECT_NE(copied.find("posx=\"0.000000\" posy=\"0.000000\""), std::string::npos) << copied;

    // HUGE_VAL is positive infinity. Setting it after load bypasses the load-time check, so save
    // must refuse it by itself: it names the value as "inf" in failure and creates no spoilt.xml,
    // and writeText refuses it too.
    multi->getLevel(0)->setPosOnNextMulti(Vector2d(HUGE_VAL, 0));
    std::string failure;
    EXPECT_FALSE(multi->save("spoilt", &failure));
    EXPECT_NE(failure.find("level posx=\"inf\""), std::string::npos) << failure;
    EXPECT_FALSE(std::ifstream(folder + "multilevels/spoilt.xml").good());
    std::string text;
    EXPECT_FALSE(multi->writeText(text));
}

// A value that does not read whole as its type, or a scale no stage can hold, keeps its
// default and makes the file damaged, naming the value; a whole file is not.
TEST(MultiLevel, AValueThatDoesNotReadWholeMakesTheFileDamaged)
{
    const std::string folder = levelsFolder("damagedmulti");
    // A file that reads whole reports an empty load problem, which is the baseline for the cases
    // below.
    EXPECT_EQ(readMulti(folder, "whole", THREE_STAGES)->getLoadProblem(), "");
    const struct {
        const char* stage;
        const char* root;
        const char* told;
    } cases[] = {
        {"meterperpix=\"nan\"", "", "level meterperpix=\"nan\""},
        {"posx=\"1e999\"", "", "level posx=\"1e999\""},
        {"posy=\"abc\"", "", "level posy=\"abc\""},
        {"meterperpix=\"0\"", "", "scales not above 1e-19 (level meterperpix=\"0\")"},
        {"meterperpix=\"1e-20\"", "", "scales not above 1e-19 (level meterperpix=\"1e-20\")"},
        {"triggerarea=\"4294967296\"", "", "level triggerarea=\"4294967296\""},
        {"triggerspecial=\"\"", "", "level triggerspecial=\"\""},
        {"gootostart=\"1\"", "", "level gootostart=\"1\""},
        {"", "goldtime=\"nan\"", "multilevel goldtime=\"nan\""},
    };
    // Each case puts one bad attribute on stage "a" (or on the root) beside a good stage "b". The
    // problem must name the file and the value, and both stages must still load. Stage a's scale
    // must stay finite and above Level::MIN_METRES_PER_PIXEL so that writeText succeeds. Scales of
    // 0 and 1e-20 are reported with the "scales not above 1e-19" wording.
    for (const auto& c : cases) {
        // Labels any failure in this iteration with the text the case expects to be told.
        SCOPED_TRACE(c.told);
        const std::unique_ptr<MultiLevel> multi =
            readMulti(folder, "damaged",
                      std::string("<multilevel ") + c.root + "><level name=\"a\" " + c.stage +
                          "/><level name=\"b\" meterperpix=\"4\"/></multilevel>");
        ASSERT_EQ(multi->getNumLevels(), 2) << "the stages are there";
        EXPECT_NE(multi->getLoadProblem().find("\"damaged.xml\""), std::string::npos)
            << multi->getLoadProblem();
        EXPECT_NE(multi->getLoadProblem().find(c.told), std::string::npos)
            << multi->getLoadProblem();
        EXPECT_TRUE(std::isfinite(multi->getLevel(0)->getMeterPerPix()));
        EXPECT_GT(multi->getLevel(0)->getMeterPerPix(), Level::MIN_METRES_PER_PIXEL);
        EXPECT_TRUE(std::isfinite(multi->getLevel(0)->getPosOnNextMulti().x));
        std::string text;
        EXPECT_TRUE(multi->writeText(text)) << "what it holds can be written";
    }
}

// A trigger area that does not read keeps a new stage's, on which play moves on and which the
// editor's stages window takes; the file is damaged, and what it holds can be written. A
// missing one is 0 (DefaultsAndMissingFiles), one that reads is kept.
TEST(MultiLevel, ATriggerAreaThatDoesNotReadKeepsANewStages)
{
    const std::string folder = levelsFolder("damagedtrigger");
    const struct {
        const char* text;
        double kept;
    } cases[] = {
        {"abc", Level::DEFAULT_TRIGGER_AREA},   {"nan", Level::DEFAULT_TRIGGER_AREA},
        {"1e999", Level::DEFAULT_TRIGGER_AREA}, {"99999999999", Level::DEFAULT_TRIGGER_AREA},
        {"", Level::DEFAULT_TRIGGER_AREA},      {"9216", 9216.0},
    };
    // Every text that does not read keeps Level::DEFAULT_TRIGGER_AREA and damages the file; this
    // includes an empty one and numbers too large for the field. Only 9216 reads: it is kept and
    // leaves the load problem empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<MultiLevel> multi =
            readMulti(folder, "trigger",
                      std::string("<multilevel><level name=\"a\" triggerarea=\"") + c.text +
                          "\"/></multilevel>");
        ASSERT_EQ(multi->getNumLevels(), 1);
        EXPECT_EQ(multi->getLevel(0)->getTriggerArea(), c.kept);
        EXPECT_EQ(multi->getLoadProblem().empty(), c.kept == 9216.0) << multi->getLoadProblem();
        std::string text;
        ASSERT_TRUE(multi->writeText(text));
        // The written trigger area is matched as a whole number, the kept value cast to int.
        EXPECT_NE(text.find("triggerarea=\"" + std::to_string(static_cast<int>(c.kept)) + "\""),
                  std::string::npos)
            << text;
    }
}

TEST(MultiLevel, DefaultsAndMissingFiles)
{
    const std::string folder = levelsFolder("multidefaults");
    std::unique_ptr<MultiLevel> bare = readMulti(folder, "bare", "<multilevel/>");
    // A root with no attributes gives every default: time limit 100, gold/silver/bronze 50/60/80,
    // the default music function and no stages. The current index is -1 with a null current stage,
    // unlike the 0 that a file with stages starts on.
    EXPECT_EQ(bare->getTimeLimit(), 100);
    EXPECT_EQ(bare->getVictoryType(), 0);
    EXPECT_EQ(bare->getNumSpecialEntities(), 1);
    EXPECT_EQ(bare->getGoldTime(), 50);
    EXPECT_EQ(bare->getSilverTime(), 60);
    EXPECT_EQ(bare->getBronzeTime(), 80);
    EXPECT_EQ(bare->getMusicLevelFunction(), "levelmusic_default");
    EXPECT_EQ(bare->getNumLevels(), 0);
    EXPECT_EQ(bare->getCurrentLevelIndex(), -1);
    EXPECT_EQ(bare->getCurrentLevel(), nullptr);

    std::unique_ptr<MultiLevel> plain = readMulti(
        folder, "plain", "<multilevel><level name=\"x\"/><level meterperpix=\"0\"/></multilevel>");
    ASSERT_EQ(plain->getNumLevels(), 2);
    // A scale that is left out reads as 100, while a refused zero scale gives 1.0, so the two
    // paths yield different values. The second stage has no name at all and still loads.
    EXPECT_EQ(plain->getLevel(0)->getMeterPerPix(), 100.0);
    EXPECT_EQ(plain->getLevel(0)->getTriggerArea(), 0.0);
    EXPECT_EQ(plain->getLevel(1)->getMeterPerPix(), 1.0); // a zero scale is refused

    std::unique_ptr<MultiLevel> none(new MultiLevel(nullptr));
    none->setLevelsFolder(folder);
    // A missing file does not throw. The object has no stages but keeps the name it was asked to
    // load.
    none->load("absent");
    EXPECT_EQ(none->getNumLevels(), 0);
    EXPECT_EQ(none->getFilename(), "absent");
}

// A stage named longer than a file name may be, and a multilevel so named (typed at the
// console): loaded as levels that cannot load are, damaged and told, never thrown.
TEST(MultiLevel, ANameLongerThanAFileNameMayBeIsDamageNotACrash)
{
    const std::string folder = levelsFolder("multilongnames");
    // 300 characters, longer than the file system accepts for one name, so looking the file up
    // fails with "File name too long".
    const std::string longName(300, 'W');
    std::unique_ptr<MultiLevel> multi;
    EXPECT_NO_THROW(multi = readMulti(folder, "longstage",
                                      "<multilevel><level name=\"x\"/><level name=\"" + longName +
                                          "\"/></multilevel>"));
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->getNumLevels(), 2);
    // Stage "x" has no file yet, and that is not damage. Stage 1's lookup problem stays on that
    // Level, and the multilevel's own load problem stays empty.
    EXPECT_FALSE(multi->getLevel(0)->isDamaged()) << "a stage not made yet";
    EXPECT_EQ(multi->getLevel(1)->getFilename(), longName);
    EXPECT_EQ(multi->getLevel(1)->getLoadProblem(),
              "\"" + longName + ".xml\" cannot be looked up (File name too long)");
    EXPECT_EQ(multi->getLoadProblem(), "");

    MultiLevel named(nullptr);
    named.setLevelsFolder(folder);
    // Loading a multilevel under the long name yields no stages and puts the same lookup problem
    // on the multilevel itself.
    EXPECT_NO_THROW(named.load(longName));
    EXPECT_EQ(named.getNumLevels(), 0);
    EXPECT_EQ(named.getLoadProblem(),
              "\"" + longName + ".xml\" cannot be looked up (File name too long)");
}

TEST(MultiLevel, StageChangesAndTransitions)
{
    const std::string folder = levelsFolder("transitions");
    std::unique_ptr<MultiLevel> multi = readMulti(folder, "three", THREE_STAGES);
    // Timer::dt is static and shared by every test, so it is saved here and restored once the
    // timed part is over.
    const double saved = DOZE::Timer::dt;
    DOZE::Timer::dt = 0.125;
    // next moves from stage 0 to stage 1 and starts a transition at position 0.
    multi->next();
    EXPECT_EQ(multi->getCurrentLevelIndex(), 1);
    EXPECT_TRUE(multi->getTransitioningLevel());
    EXPECT_EQ(multi->getTransitionPosition(), 0.0);
    // Four updates of 0.125 add up to 0.5, at which point the position already reads 1.0; a fifth
    // update, reaching 0.625, ends the transition.
    for (int i = 0; i < 4; ++i) {
        multi->update();
    }
    EXPECT_EQ(multi->getTransitionPosition(), 1.0);
    EXPECT_TRUE(multi->getTransitioningLevel()); // 0.5 does not exceed the length
    multi->update();
    EXPECT_FALSE(multi->getTransitioningLevel());
    multi->next();
    // The first next goes to stage 2, the last one, so the second leaves the index at 2.
    multi->next(); // on the last stage: nothing
    EXPECT_EQ(multi->getCurrentLevelIndex(), 2);
    DOZE::Timer::dt = saved;

    // Moving stage 2 up gives the order small, large, middle. The first stage cannot move up and
    // the last cannot move down; both calls return false.
    EXPECT_TRUE(multi->moveLevelUp(2));
    EXPECT_EQ(multi->getLevel(1)->getFilename(), "large");
    EXPECT_FALSE(multi->moveLevelUp(0));
    EXPECT_FALSE(multi->moveLevelDown(2));
    // removeLevel hands the stage over in a unique_ptr, so the test now owns "small"; an index
    // past the end returns nullptr.
    std::unique_ptr<Level> taken = multi->removeLevel(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->getFilename(), "small");
    EXPECT_EQ(multi->removeLevel(5), nullptr);
}

TEST(MultiLevel, NamesAndFiles)
{
    // With 0, the trailing digit gets "cas" put before it. With 1, or with a name that has no
    // trailing digit, the name comes back unchanged.
    EXPECT_EQ(MultiLevel::getUseFilename("romerat1", 0), "romeratcas1");
    EXPECT_EQ(MultiLevel::getUseFilename("egyptcow1", 0), "egyptcowcas1");
    EXPECT_EQ(MultiLevel::getUseFilename("romerat1", 1), "romerat1");
    EXPECT_EQ(MultiLevel::getUseFilename("romerat", 0), "romerat");
    EXPECT_EQ(MultiLevel::victoryTypeStringToInt("none"), 0);
    EXPECT_EQ(MultiLevel::victoryTypeStringToInt("specials"), 1);
    EXPECT_EQ(MultiLevel::victoryTypeIntToString(1), "specials");
    // A victory type number with no name falls back to "none".
    EXPECT_EQ(MultiLevel::victoryTypeIntToString(7), "none");

    const std::string folder = levelsFolder("casual");
    std::ofstream(folder + "multilevels/egyptcowcas1.xml") << "<multilevel timelimit=\"7\"/>";
    MultiLevel multi(nullptr);
    multi.setLevelsFolder(folder);
    // The casual file egyptcowcas1 is the one read (its time limit 7 comes back), but the
    // multilevel keeps the name it was given.
    multi.loadCustomForCasual("egyptcow1", 0);
    EXPECT_EQ(multi.getTimeLimit(), 7);
    EXPECT_EQ(multi.getFilename(), "egyptcow1");
}

// Stages of one name load and save one level's files: each repeated name is listed once, in
// the order of its first stage; names that differ in case or blanks are names of their own.
TEST(MultiLevel, NamesHeldByMoreThanOneStageAreListedOnce)
{
    const std::string folder = levelsFolder("repeatedstages");
    const struct {
        std::vector<std::string> stages;
        std::vector<std::string> repeated;
    } cases[] = {
        {{}, {}},
        {{"a", "b", "c"}, {}},
        {{"a", "A", "a "}, {}},
        {{"a", "a"}, {"a"}},
        {{"b", "a", "b", "a", "b"}, {"b", "a"}},
        {{"", "x", ""}, {""}},
    };
    // Each case builds one file with a stage per name. getRepeatedStageNames must list each
    // repeated name once, in the order it first appears. It counts an empty name like any other
    // and treats "A" and "a " as different from "a".
    for (const auto& c : cases) {
        std::string text = "<multilevel>";
        for (const std::string& stage : c.stages)
            text += "<level name=\"" + stage + "\"/>";
        const std::unique_ptr<MultiLevel> multi = readMulti(folder, "m", text + "</multilevel>");
        ASSERT_EQ(multi->getNumLevels(), static_cast<int>(c.stages.size()));
        EXPECT_EQ(multi->getRepeatedStageNames(), c.repeated) << text;
    }
    MultiLevel added(nullptr);
    added.setLevelsFolder(folder);
    // Stages added in code count as well: a second "x" makes the name repeated, and removing one
    // of the two leaves it held by one stage again.
    added.addLevel("x");
    EXPECT_TRUE(added.getRepeatedStageNames().empty());
    added.addLevel("x");
    EXPECT_EQ(added.getRepeatedStageNames(), std::vector<std::string>{"x"});
    added.removeLevel(0);
    EXPECT_TRUE(added.getRepeatedStageNames().empty()) << "one left";
}
