// Animation definitions and playback: frame shares, easing, looping, the per-update frame
// limit, the done report, and the two file forms of the registry.
#include "debugfile.h"
#include "debuglogtest.h"
#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozelistener.h"
#include "dozemanager.h"
#include "dozetimer.h"
#include "dozevector2d.h"
#include "gui_pictures_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace DOZE;

namespace
{

// Seconds per update. AnimationPlayback sets Timer::dt to this, so 62 updates at speed 1 reach
// 0.992 s and the 63rd reaches 1.008 s.
constexpr double STEP = 0.016;

// A definition of equal frames on no picture, total seconds long.
AnimationDef evenFrames(int count, double total, bool looping)
{
    // Every frame gets weight 1 and cell i, so normalizeTimes gives each a 1/count share: four
    // frames over 1 s last 0.25 s each. normalizeTimes runs after the frames and total are in
    // place, as in every definition built here.
    AnimationDef definition;
    for (int i = 0; i < count; ++i)
        definition.addFrame(nullptr, i, 1.0, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
    definition.setTime(total);
    definition.setLooping(looping);
    definition.normalizeTimes();
    return definition;
}

// Counts animationDone calls and keeps the last animation reported, so a check can confirm the
// done report fires once and names the right object.
struct DoneCounter : Listener {
    void animationDone(Animation* animation) override
    {
        ++calls;
        last = animation;
    }
    int calls = 0;
    Animation* last = nullptr;
};

TEST(AnimationDefinition, WeightsBecomeSharesOfTheTotalTime)
{
    // A share is weight over the weight sum. {1, 1, 2} sums to 4, giving 0.25, 0.25 and 0.5, and
    // with a 2 s total, real times of 0.5, 0.5 and 1 s.
    const struct {
        const char* name;
        std::vector<double> weights;
        double total;
        std::vector<double> shares;
    } cases[] = {
        {"weighted", {1, 1, 2}, 2.0, {0.25, 0.25, 0.5}},
        {"single", {3}, 0.5, {1.0}},
        // Weights that sum to zero share the time equally instead of dividing by zero.
        {"all zero", {0, 0}, 1.0, {0.5, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDef definition;
        for (double weight : c.weights)
            definition.addFrame(nullptr, 0, weight, false, false, 0, 0, 0, 1, 1, false, false,
                                false, -1);
        definition.setTime(c.total);
        definition.normalizeTimes();
        for (size_t i = 0; i < c.shares.size(); ++i) {
            EXPECT_DOUBLE_EQ(definition.getFrame(static_cast<int>(i))->timeFraction, c.shares[i]);
            EXPECT_DOUBLE_EQ(definition.getRealFrameTime(static_cast<int>(i)),
                             c.shares[i] * c.total);
        }
    }
}

TEST(AnimationDefinition, TimingQueries)
{
    // Four 0.25 s frames: 0.6 s falls in frame 2 (0.5 to 0.75) and is 0.1 s into it. A time
    // exactly on a boundary, 0.25, belongs to the later frame here.
    AnimationDef definition = evenFrames(4, 1.0, false);
    const struct {
        double t;
        int frame;
        double intoFrame;
    } cases[] = {
        {0.0, 0, 0.0},
        {0.1, 0, 0.1},
        {0.25, 1, 0.0},
        {0.6, 2, 0.1},
        {0.99, 3, 0.24},
        // Past the end: the last frame, its whole length.
        {5.0, 3, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(definition.getAnimationFrameIndexAtTime(c.t), c.frame);
        EXPECT_NEAR(definition.getTimeIntoFrame(c.t), c.intoFrame, 1e-9);
    }
    // A definition with no frames answers -1, nullptr and 0.
    AnimationDef empty;
    EXPECT_EQ(empty.getAnimationFrameIndexAtTime(0.5), -1);
    EXPECT_EQ(empty.getAnimationFrameAtTime(0.5), nullptr);
    EXPECT_EQ(empty.getTimeIntoFrame(0.5), 0.0);
}

// Both frames last 1 s, so seconds into frame 0 equal its share. Linear blending gives u itself,
// and the rows pin points on the eased curves: smooth in gives 2u² early (0.08 at 0.2), smooth out
// mirrors that near the end (0.98 at 0.9), and both together stay symmetric, giving 0.5 at the
// midpoint.
TEST(AnimationDefinition, InterpolationEasesTowardTheNextFrame)
{
    // offset x, angle, scale and opacity run from frame 0's values to frame 1's.
    const struct {
        const char* name;
        bool smoothIn, smoothOut;
        double u;        // how far into the frame
        double expected; // eased share of the way
    } cases[] = {
        {"linear", false, false, 0.5, 0.5},
        {"smooth in", true, false, 0.5, 0.5 * 1.1715729 - 0.17157288},
        {"smooth in, early", true, false, 0.2, 2 * 0.2 * 0.2},
        {"smooth out", false, true, 0.5, 0.5 * 1.1715729},
        {"smooth out, late", false, true, 0.9, 1 - 2 * 0.1 * 0.1},
        {"both", true, true, 0.5, 0.5},
        {"both, early", true, true, 0.25, 2 * 0.25 * 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDef definition;
        // Frame 0 interpolates toward frame 1: offset x runs 0 to 100, angle 0 to 90, scale 1 to 3
        // and opacity 1 to 0. Offset y is 10 in both frames, so it stays put.
        definition.addFrame(nullptr, 0, 1, true, false, 0, 10, 0, 1, 1, true, c.smoothIn,
                            c.smoothOut, -1);
        definition.addFrame(nullptr, 1, 1, false, false, 100, 10, 90, 3, 0, false, false, false,
                            -1);
        definition.setTime(2.0);
        definition.normalizeTimes();
        // The starting flips are the opposite of frame 0's, which shows that getCurrentVars
        // overwrites them.
        bool flipX = false, flipY = true;
        float scale = 0, angle = 0, opacity = 0;
        Vector2d offset;
        definition.getCurrentVars(0, static_cast<float>(c.u), flipX, flipY, scale, angle, opacity,
                                  offset);
        EXPECT_NEAR(offset.x, 100 * c.expected, 1e-4);
        EXPECT_NEAR(offset.y, 10, 1e-5);
        EXPECT_NEAR(angle, 90 * c.expected, 1e-4);
        EXPECT_NEAR(scale, 1 + 2 * c.expected, 1e-5);
        EXPECT_NEAR(opacity, 1 - c.expected, 1e-5);
        // Flips are the frame's own, never blended.
        EXPECT_TRUE(flipX);
        EXPECT_FALSE(flipY);
    }
}

TEST(AnimationDefinition, LastFrameEasesTowardFrameZeroOnlyWhenLooping)
{
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping);
        AnimationDef definition;
        definition.addFrame(nullptr, 0, 1, false, false, 0, 0, 0, 1, 1, false, false, false, -1);
        definition.addFrame(nullptr, 1, 1, false, false, 40, 0, 0, 1, 1, true, false, false, -1);
        definition.setTime(1.0);
        definition.setLooping(looping);
        definition.normalizeTimes();
        bool flipX, flipY;
        float scale, angle, opacity;
        Vector2d offset;
        // Frame 1 lasts 0.5 s, so 0.25 s is halfway. Looping blends its 40 toward frame 0's 0 and
        // gives 20, while a non-looping last frame has nothing to ease toward and keeps 40.
        definition.getCurrentVars(1, 0.25f, flipX, flipY, scale, angle, opacity, offset);
        EXPECT_NEAR(offset.x, looping ? 20 : 40, 1e-4);
    }
}

// Frame 0 has weight 0 and so no length. Even with interpolate set, its own offset, angle, scale
// and opacity come back unblended.
TEST(AnimationDefinition, FrameOfNoLengthShowsItsOwnValues)
{
    AnimationDef definition;
    definition.addFrame(nullptr, 0, 0, false, false, 7, 0, 30, 2, 0.5f, true, true, true, -1);
    definition.addFrame(nullptr, 1, 1, false, false, 100, 0, 90, 1, 1, false, false, false, -1);
    definition.setTime(1.0);
    definition.normalizeTimes();
    bool flipX, flipY;
    float scale, angle, opacity;
    Vector2d offset;
    definition.getCurrentVars(0, 0.0f, flipX, flipY, scale, angle, opacity, offset);
    EXPECT_EQ(offset.x, 7);
    EXPECT_EQ(angle, 30);
    EXPECT_EQ(scale, 2);
    EXPECT_EQ(opacity, 0.5f);
}

TEST(AnimationDefinition, ExtentsOutsideTheSensibleRangeAreReset)
{
    // Extents inside the range are kept, and -499 to 499 is still accepted. An extent reaching
    // -600, or one that is all zero, is replaced by ±400 on every side.
    const struct {
        int x1, x2, y1, y2;
        bool kept;
    } cases[] = {
        {-100, 120, -50, 80, true},
        {-600, 100, -50, 50, false},
        {0, 0, 0, 0, false},
        {-499, 1, -1, 499, true},
    };
    for (const auto& c : cases) {
        AnimationDef definition;
        definition.setExtent(c.x1, c.x2, c.y1, c.y2);
        definition.calcExtents();
        EXPECT_EQ(definition.getExtentX1(), c.kept ? c.x1 : -400);
        EXPECT_EQ(definition.getExtentX2(), c.kept ? c.x2 : 400);
        EXPECT_EQ(definition.getExtentY1(), c.kept ? c.y1 : -400);
        EXPECT_EQ(definition.getExtentY2(), c.kept ? c.y2 : 400);
    }

    // The scaled form leaves even an unusable extent alone.
    AnimationDef scaled;
    scaled.setExtent(-600, 100, -50, 50);
    scaled.calcExtentsScaled(2.0, 10, 10, 1);
    EXPECT_EQ(scaled.getExtentX1(), -600);
    EXPECT_EQ(scaled.getExtentY2(), 50);
}

class AnimationPlayback : public ::testing::Test
{
protected:
    // Timer::dt is shared static state. Setting it before each test makes every update a fixed
    // step, whatever another test left there.
    void SetUp() override { Timer::dt = STEP; }
};

TEST_F(AnimationPlayback, LoopingWrapsOnTheUpdateThatPassesTheEnd)
{
    AnimationDef definition = evenFrames(4, 1.0, true);
    // The arguments are the listener (none here), the definition and the speed multiplier.
    Animation animation(nullptr, &definition, 1.0);
    // 62 steps of 0.016 s reach 0.992 s, the 63rd passes 1.0.
    for (int i = 0; i < 62; ++i)
        animation.update();
    EXPECT_EQ(animation.getFrameIndex(), 3);
    animation.update();
    // The wrap keeps the overshoot: 63 × 0.016 = 1.008, so the animation is 0.008 s into frame 0
    // and not done.
    EXPECT_NEAR(animation.getTimePosition(), 63 * STEP - 1.0, 1e-9);
    EXPECT_EQ(animation.getFrameIndex(), 0);
    EXPECT_FALSE(animation.isDone());
}

TEST_F(AnimationPlayback, NonLoopingReportsDoneExactlyOnce)
{
    AnimationDef definition = evenFrames(4, 1.0, false);
    DoneCounter listener;
    Animation animation(&listener, &definition, 1.0);
    for (int i = 0; i < 62; ++i)
        animation.update();
    EXPECT_EQ(listener.calls, 0);
    // On the 63rd update, time clamps to the 1.0 s end on the last frame and the listener is told
    // once. Later updates, and even play() on a finished animation, do not report again.
    animation.update();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, &animation);
    EXPECT_TRUE(animation.isDone());
    EXPECT_DOUBLE_EQ(animation.getTimePosition(), 1.0);
    EXPECT_EQ(animation.getFrameIndex(), 3);
    for (int i = 0; i < 10; ++i)
        animation.update();
    animation.play();
    animation.update();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(animation.isDone());
}

TEST_F(AnimationPlayback, OneUpdatePassesAtMostThirtyFrames)
{
    // 100 frames of 0.001 s each. A 0.05 s step would cross 50 frames but stops at
    // MAX_FRAMES_PER_UPDATE, and the next 0.04 s step is capped the same way.
    AnimationDef definition = evenFrames(100, 0.1, false);
    Animation animation(nullptr, &definition, 1.0);
    Timer::dt = 0.05;
    animation.update();
    EXPECT_EQ(animation.getFrameIndex(), Animation::MAX_FRAMES_PER_UPDATE);
    Timer::dt = 0.04;
    animation.update();
    EXPECT_EQ(animation.getFrameIndex(), 2 * Animation::MAX_FRAMES_PER_UPDATE);
}

TEST_F(AnimationPlayback, SpeedScalesTheStep)
{
    AnimationDef definition = evenFrames(4, 1.0, true);
    const struct {
        double speed;
        int updates;
        double time;
    } cases[] = {{0.0, 100, 0.0}, {0.5, 10, 0.08}, {2.0, 10, 0.32}};
    for (const auto& c : cases) {
        Animation animation(nullptr, &definition, c.speed);
        for (int i = 0; i < c.updates; ++i)
            animation.update();
        EXPECT_NEAR(animation.getTimePosition(), c.time, 1e-9) << "speed " << c.speed;
    }
    Animation stopped(nullptr, &definition, 1.0);
    // A stopped animation does not advance on update.
    stopped.stop();
    stopped.update();
    EXPECT_EQ(stopped.getTimePosition(), 0.0);
}

TEST_F(AnimationPlayback, JumpsLandInTheFrameThatHoldsTheTime)
{
    AnimationDef definition = evenFrames(4, 1.0, true);
    const struct {
        double t;
        int frame;
        double time;
    } cases[] = {
        {0.1, 0, 0.1},
        // A boundary hit exactly stays in the earlier frame.
        {0.25, 0, 0.25},
        {0.26, 1, 0.26},
        // Past the end of a looping definition wraps once.
        {1.3, 1, 0.3},
    };
    for (const auto& c : cases) {
        Animation animation(nullptr, &definition, 1.0);
        // Unlike getAnimationFrameIndexAtTime, which puts 0.25 in frame 1, a jump to exactly 0.25
        // stays in frame 0.
        animation.setTimePosition(c.t);
        EXPECT_EQ(animation.getFrameIndex(), c.frame) << c.t;
        EXPECT_NEAR(animation.getTimePosition(), c.time, 1e-9) << c.t;
    }
    // With a 0.6 s offset, play after stop restarts at 0.6, inside frame 2.
    definition.setTimeOffset(0.6);
    Animation fromOffset(nullptr, &definition, 1.0);
    fromOffset.stop();
    fromOffset.play();
    EXPECT_TRUE(fromOffset.isPlaying());
    EXPECT_EQ(fromOffset.getFrameIndex(), 2);
}

TEST_F(AnimationPlayback, MatchingTimingNeedsTheSameTiming)
{
    AnimationDef walk = evenFrames(4, 1.0, true);
    AnimationDef sameTiming = evenFrames(4, 1.0, true);
    AnimationDef otherTiming = evenFrames(3, 1.0, true);
    Animation leader(nullptr, &walk, 1.5);
    leader.setTimePosition(0.6);
    Animation follower(nullptr, &sameTiming, 1.0);
    // The follower has the same frame count and total time, so it takes the leader's position of
    // 0.6 and speed of 1.5. A three-frame definition is refused, and its time stays 0.
    EXPECT_TRUE(follower.matchTimingWith(&leader));
    EXPECT_EQ(follower.getFrameIndex(), 2);
    EXPECT_DOUBLE_EQ(follower.getTimePosition(), 0.6);
    EXPECT_DOUBLE_EQ(follower.getSpeedMult(), 1.5);
    Animation stranger(nullptr, &otherTiming, 1.0);
    EXPECT_FALSE(stranger.matchTimingWith(&leader));
    EXPECT_EQ(stranger.getTimePosition(), 0.0);
}

// --- The registry's files ---------------------------------------------------------------

const char* const CATALOGUE = R"(<imagemaps>
  <imagemap name="walker" width="64" height="32">
    <cellgrid width="32" height="32"/>
    <cell name="walker_big" x1="0" y1="0" x2="64" y2="32"/>
  </imagemap>
</imagemaps>
)";

// The frame weights are 2, 1, 5 and 1. The 5 sits on a cell name the catalogue lacks, so that
// frame is dropped and the rest sum to 4. The last frame's unknown map falls back to the
// definition's map, and the third definition has no name.
const char* const DEFINITIONS = R"(<animationdefs>
  <animationdef name="walk" imagemap="walker" time="0.5" looping="true" priority="3" centerx="0.25" centery="0.75" extentx1="-10" extentx2="12" extenty1="-8" extenty2="9">
    <frame cell="1" time="2" flipx="true" offsetx="1.5" offsety="-2" angle="15" scale="1.25" opacity="0.5" interpolate="true" smoothin="true" priority="7"/>
    <frame cellname="walker_big" time="1" smoothout="true"/>
    <frame cellname="nosuchcell" time="5"/>
    <frame cell="0" imagemap="nosuchmap" time="1"/>
  </animationdef>
  <animationdef name="plain"/>
  <animationdef time="3"/>
</animationdefs>
)";

class AnimationFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::finishedLoading = true;
        folder = picturetest::makeTempFolder("animationfiles");
        ASSERT_TRUE(picturetest::writeText(folder + "imagemaps.xml", CATALOGUE));
        ASSERT_TRUE(picturetest::writeText(folder + "input.xml", DEFINITIONS));
        ImageMaps::setCataloguePath(folder + "imagemaps.xml");
        // Every registry of the test reads the test's files, never the game's data.
        AnimationDefs::setDataPaths(folder + "input.xml", folder + "animationdefs.bin");
        // instance() comes after both paths are set, so this first registry already scans
        // input.xml.
        registry = AnimationDefs::instance();
    }
    void TearDown() override
    {
        // Paths are emptied after the instances go, so a later test starts from no files unless it
        // sets its own.
        AnimationDefs::deleteInstance();
        AnimationDefs::setDataPaths("", "");
        ImageMaps::deleteInstance();
        ImageMaps::setCataloguePath("");
    }

    // Makes a fresh registry that reads only the given files.
    AnimationDefs* reopen(const std::string& xml, const std::string& binary)
    {
        // instance() builds from the data paths set in SetUp, so the new registry can already hold
        // walk and plain. Deleting them leaves only what the given files add.
        AnimationDefs::deleteInstance();
        AnimationDefs* fresh = AnimationDefs::instance();
        for (const char* name : {"walk", "plain"})
            fresh->deleteAnimation(name);
        fresh->setPaths(xml, binary);
        return fresh;
    }

    std::string folder;
    AnimationDefs* registry = nullptr;
};

// Compares two definitions field by field, frames included. Map and cell pair compare by pointer,
// so both sides must resolve to the same loaded objects.
void expectSameDefinitions(const AnimationDef& a, const AnimationDef& b)
{
    EXPECT_DOUBLE_EQ(a.getTime(), b.getTime());
    EXPECT_EQ(a.getLooping(), b.getLooping());
    EXPECT_EQ(a.getPriority(), b.getPriority());
    EXPECT_DOUBLE_EQ(a.getCustomCenterX(), b.getCustomCenterX());
    EXPECT_DOUBLE_EQ(a.getCustomCenterY(), b.getCustomCenterY());
    EXPECT_EQ(a.getExtentX1(), b.getExtentX1());
    EXPECT_EQ(a.getExtentY2(), b.getExtentY2());
    ASSERT_EQ(a.getNumFrames(), b.getNumFrames());
    for (int i = 0; i < a.getNumFrames(); ++i) {
        SCOPED_TRACE(i);
        const AnimationFrame& x = *a.getFrame(i);
        const AnimationFrame& y = *b.getFrame(i);
        EXPECT_EQ(x.imageMap, y.imageMap);
        EXPECT_EQ(x.cell, y.cell);
        EXPECT_EQ(x.cellPair, y.cellPair);
        EXPECT_DOUBLE_EQ(x.time, y.time);
        EXPECT_DOUBLE_EQ(x.timeFraction, y.timeFraction);
        EXPECT_EQ(x.flipX, y.flipX);
        EXPECT_EQ(x.flipY, y.flipY);
        EXPECT_DOUBLE_EQ(x.offsetX, y.offsetX);
        EXPECT_DOUBLE_EQ(x.offsetY, y.offsetY);
        EXPECT_FLOAT_EQ(x.angle, y.angle);
        EXPECT_FLOAT_EQ(x.scale, y.scale);
        EXPECT_FLOAT_EQ(x.opacity, y.opacity);
        EXPECT_EQ(x.interpolate, y.interpolate);
        EXPECT_EQ(x.smoothIn, y.smoothIn);
        EXPECT_EQ(x.smoothOut, y.smoothOut);
        EXPECT_EQ(x.priority, y.priority);
    }
}

TEST_F(AnimationFiles, ReadingTheXmlFile)
{
    const AnimationDef* walk = AnimationDefs::get("walk");
    ASSERT_NE(walk, nullptr);
    ImageMap* walker = ImageMaps::get("walker");
    // The frame on an unknown named cell is dropped; the shares leave it out.
    ASSERT_EQ(walk->getNumFrames(), 3);
    // Frame 0 has weight 2 of 4, which gives a 0.5 share: 0.25 s of the 0.5 s total.
    EXPECT_DOUBLE_EQ(walk->getFrame(0)->timeFraction, 0.5);
    EXPECT_DOUBLE_EQ(walk->getRealFrameTime(0), 0.25);
    // Cell index frames use the definition's map; an unknown map name falls back to it too.
    EXPECT_EQ(walk->getFrame(0)->imageMap, walker);
    EXPECT_EQ(walk->getFrame(0)->cellPair, nullptr);
    EXPECT_EQ(walk->getFrame(2)->imageMap, walker);
    EXPECT_EQ(walk->getFrame(1)->cellPair, ImageMaps::instance()->getPair("walker_big"));
    const std::string log = picturetest::readText(DebugFile::instance()->getPath());
    EXPECT_NE(log.find("Animation frame dropped: no image cell named nosuchcell"),
              std::string::npos);
    // The widest source is walker_big, 64 wide, and its cell pair is the only one the frames use.
    EXPECT_EQ(walk->getLargestSourceWidth(), 64);
    EXPECT_EQ(walk->getOneNeededImage(), "walker");
    std::vector<ImageMapCellPair*> pairs;
    walk->getUsedImageMapCellPairs(pairs);
    EXPECT_EQ(pairs.size(), 1u);
    // Defaults of a bare definition; a nameless one is skipped.
    const AnimationDef* plain = AnimationDefs::get("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_DOUBLE_EQ(plain->getTime(), 1.0);
    EXPECT_DOUBLE_EQ(plain->getCustomCenterX(), 0.5);
    EXPECT_EQ(registry->getName(plain), "plain");
    // The nameless definition is not registered under an empty name.
    EXPECT_EQ(AnimationDefs::get(""), nullptr);
}

// The registry only scans a plain file; a definition reads its element at its first use,
// and then logs its dropped frames. A file that is not plain is read whole at once, as
// before, and both ways give the same definitions.
TEST_F(AnimationFiles, PlainFilesAreReadOneDefinitionAtItsFirstUse)
{
    const auto droppedLines = [] {
        return debuglogtest::countLines("Animation frame dropped: no image cell named nosuchcell");
    };
    const int before = droppedLines();
    // Names come back sorted, and listing them does not read any definition's element.
    EXPECT_EQ(registry->getNames(), (std::vector<std::string>{"plain", "walk"}));
    AnimationDef* walk = AnimationDefs::get("walk");
    ASSERT_NE(walk, nullptr);
    // Looking a definition up does not parse it. The first query, getTime, does, logging the
    // dropped frame once, and later queries do not log again.
    EXPECT_EQ(droppedLines(), before);
    EXPECT_DOUBLE_EQ(walk->getTime(), 0.5);
    EXPECT_EQ(droppedLines(), before + 1);
    EXPECT_EQ(walk->getNumFrames(), 3);
    EXPECT_EQ(droppedLines(), before + 1);
    // A copy of the lazily read definition, kept to compare with the whole-file read below.
    const AnimationDef lazilyRead(*walk);

    std::string notPlain = DEFINITIONS;
    // The escaped ampersand makes the file not plain, so readXML reads it whole and the name comes
    // back unescaped as "a & b".
    notPlain.insert(notPlain.find("</animationdefs>"), "  <animationdef name=\"a &amp; b\"/>\n");
    ASSERT_TRUE(picturetest::writeText(folder + "whole.xml", notPlain));
    registry = reopen(folder + "whole.xml", folder + "none.bin");
    registry->readXML();
    // The whole-file read logs the dropped frame a second time.
    EXPECT_EQ(droppedLines(), before + 2);
    EXPECT_TRUE(registry->animationExists("a & b"));
    ASSERT_TRUE(registry->animationExists("walk"));
    expectSameDefinitions(lazilyRead, *AnimationDefs::get("walk"));
    // An element with only a name reads back as a default-constructed definition.
    expectSameDefinitions(AnimationDef(), *AnimationDefs::get("plain"));
}

TEST_F(AnimationFiles, BothFileFormsReadBackWhatWasWritten)
{
    const struct {
        const char* name;
        bool binary;
    } forms[] = {{"xml", false}, {"binary", true}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        // Each form starts from a fresh read of the input, then redirects the paths so that
        // writing does not touch input.xml.
        registry = reopen(folder + "input.xml", folder + "animationdefs.bin");
        registry->readXML();
        registry->setPaths(folder + "written.xml", folder + "written.bin");
        ASSERT_TRUE(form.binary ? registry->writeBinary() : registry->writeXML());
        // Copied before reopen, which deletes the registry that owns the original.
        const AnimationDef expected(*AnimationDefs::get("walk"));
        registry = reopen(folder + "written.xml", folder + "written.bin");
        if (form.binary)
            registry->readBinary();
        else
            registry->readXML();
        ASSERT_TRUE(registry->animationExists("walk"));
        ASSERT_TRUE(registry->animationExists("plain"));
        expectSameDefinitions(expected, *AnimationDefs::get("walk"));
    }
    // The default map is written as each frame's own.
    const std::string text = picturetest::readText(folder + "written.xml");
    // The frame given only a cell index is written with the definition's map named on it, and
    // times are written with six decimals.
    EXPECT_NE(text.find("cell=\"1\" imagemap=\"walker\" time=\"2.000000\""), std::string::npos);
    // No temporary file is left beside the written XML.
    EXPECT_FALSE(std::filesystem::exists(folder + "written.xml.tmp"));
}

TEST_F(AnimationFiles, TruncatedBinaryKeepsWholeDefinitionsOnly)
{
    registry->setPaths(folder + "full.xml", folder + "full.bin");
    ASSERT_TRUE(registry->writeBinary());
    const std::string bytes = picturetest::readText(folder + "full.bin");
    // Cuts the binary every seventh byte, starting from empty. Whatever is read, walk is either
    // missing or whole with its three frames.
    for (size_t length = 0; length < bytes.size(); length += 7) {
        SCOPED_TRACE(length);
        ASSERT_TRUE(picturetest::writeText(folder + "cut.bin", bytes.substr(0, length)));
        // none.xml is never written, so only the binary can supply definitions.
        registry = reopen(folder + "none.xml", folder + "cut.bin");
        registry->readBinary();
        // The first definition in name order is "plain" (no frames), then "walk".
        if (const AnimationDef* walk = AnimationDefs::get("walk")) {
            EXPECT_EQ(walk->getNumFrames(), 3);
        }
    }
}

TEST_F(AnimationFiles, RenamingAndCopying)
{
    AnimationDef* walk = AnimationDefs::get("walk");
    // Renaming to its own name, to a name already taken or to an empty name fails. A valid name
    // moves the same object, and the old name is gone.
    EXPECT_FALSE(registry->changeName(walk, "walk"));
    EXPECT_FALSE(registry->changeName(walk, "plain"));
    EXPECT_FALSE(registry->changeName(walk, ""));
    EXPECT_TRUE(registry->changeName(walk, "stride"));
    EXPECT_EQ(AnimationDefs::get("stride"), walk);
    EXPECT_FALSE(registry->animationExists("walk"));

    // The copy is a separate definition with equal fields and its own frames, not shared ones.
    registry->addCopiedAnimation("stride2", walk);
    AnimationDef* copy = AnimationDefs::get("stride2");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, walk);
    expectSameDefinitions(*walk, *copy);
    EXPECT_NE(copy->getFrame(0), walk->getFrame(0));
    // Adding a name already in use keeps the existing definition.
    registry->addAnimation("stride2");
    EXPECT_EQ(AnimationDefs::get("stride2"), copy);
    registry->deleteAnimation("stride2");
    EXPECT_FALSE(registry->animationExists("stride2"));
}

} // namespace
