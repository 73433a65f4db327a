// The game window in play, headless: loading multilevels, eating and growing, the stage
// change with its conversions, victory and failure, two players and the faults it survives.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "dozedevent.h"
#include "dozeinput.h"
#include "dozeparticleservice.h"
#include "dozeservice.h"
#include "dozetextbutton.h"
#include "dozetimer.h"
#include "eatenentities.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elementpath.h"
#include "gametestsupport.h"
#include "gamewindow.h"
#include "layer.h"
#include "level.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "multilevel.h"
#include "options.h"
#include "particleengine.h"
#include "pathengine.h"
#include "spritecamera.h"
#include "spritetoscreen.h"
#include "switchtotabletwindow.h"
#include "testsortentity.h"

using DOZE::Vector2d;
using gametest::Creature;
using gametest::MultiSpec;
using gametest::StageEntry;
using gametest::StageSpec;

namespace {

// Seconds per frame that the timings here count in: framesFor divides by it, and the tolerances
// and the dead-time loop below allow one or two of these steps.
constexpr double STEP = 0.016;

// Frames for that many seconds of play.
int framesFor(double seconds)
{
    // Rounds up, so at least the asked time passes: 0.5 s gives 31.25, so 32 frames or 0.512 s,
    // and 3.0 s gives 187.5, so 188 frames.
    return static_cast<int>(std::ceil(seconds / STEP));
}

// Gathers every entity of the stage whose name matches, in the element engine's order; elements
// that are not ElementEntity fall out at the dynamic_pointer_cast, so an empty result only means
// that no entity has that name.
std::vector<boost::shared_ptr<ElementEntity>> entitiesNamed(Level& stage, const std::string& name)
{
    std::vector<boost::shared_ptr<Element>> all;
    stage.getElementEngine()->getAllEntities(all);
    std::vector<boost::shared_ptr<ElementEntity>> found;
    for (const boost::shared_ptr<Element>& element : all) {
        boost::shared_ptr<ElementEntity> entity = boost::dynamic_pointer_cast<ElementEntity>(element);
        if (entity && entity->getName() == name) {
            found.push_back(entity);
        }
    }
    return found;
}

// Adds to the shared game fixture the one-stage multilevel that most tests below build; the base
// supplies writeStage, writeMultiLevel, makeGameWindow, steering, runFrames, folder and the
// recorded screens.
class GamePlay : public gametest::GameFixture {
protected:
    // One stage "arena" with the goo at the origin (area 500) and the creatures.
    void writeArena(const std::string& multiName, const std::vector<Creature>& creatures, int victoryType,
                    double triggerArea, int numSpecial = 1, const std::string& smallFail = "")
    {
        // The stage is named after the multilevel with "_arena" appended, so each test's files
        // stay apart; here the goo starts at the origin with area 500, and the size thresholds
        // below are reckoned against that area.
        StageSpec arena;
        arena.name = multiName + "_arena";
        arena.starts = {{Vector2d(0, 0), 500.0}};
        arena.creatures = creatures;
        writeStage(arena);
        MultiSpec multi;
        StageEntry entry;
        entry.name = arena.name;
        // The only stage's trigger area: under victory type 0 the tests win by passing 600 (500
        // plus a 300 crumb at rate 0.5 gives 650), while 100000 is out of reach and keeps the
        // level running.
        entry.triggerArea = triggerArea;
        multi.stages = {entry};
        multi.victoryType = victoryType;
        // Specials needed to win; the specials tests pass 2, and smallFail is passed through as
        // the multilevel's own failure message.
        multi.numSpecialEntities = numSpecial;
        multi.smallFailString = smallFail;
        writeMultiLevel(multiName, multi);
    }
};

TEST_F(GamePlay, LoadingPutsTheGooAtItsStartWithOneCamera)
{
    writeArena("start", {{"crumb", Vector2d(600, 0), 100.0}}, 0, 5000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("start", 1, 1, false));

    // One player gives one goo, placed at the stage's only start with its area unchanged and a
    // physics body already made.
    ASSERT_EQ(game->getNumGreyGoos(), 1);
    const boost::shared_ptr<ElementEntity>& goo = game->getGreyGooEntity(0);
    ASSERT_TRUE(goo);
    EXPECT_EQ(goo->getName(), "goo");
    EXPECT_EQ(goo->getPos(), Vector2d(0, 0));
    EXPECT_NEAR(goo->getActualArea(), 500.0, 1e-6);
    EXPECT_NE(goo->getB2Body(), nullptr);
    EXPECT_EQ(game->getGooIndex(goo.get()), 0);
    // Only goos have an index: the crumb, found by name in the loaded stage, gets -1.
    EXPECT_EQ(game->getGooIndex(entitiesNamed(*game->getLevel(), "crumb").at(0).get()), -1);
    EXPECT_EQ(game->getNumCameras(), 1);
    EXPECT_EQ(game->getMultiLevelFilename(), "start");
    EXPECT_EQ(game->getLevelFilename(), "start_arena");
    EXPECT_DOUBLE_EQ(game->getLevelWidth(), 4000.0);
    ASSERT_NE(game->getSpriteCamera(0), nullptr);
    // With one camera the second player's index still yields a camera, the same one, rather than
    // null.
    EXPECT_EQ(game->getSpriteCamera(1), game->getSpriteCamera(0));
    EXPECT_LT((game->getSpriteCamera(0)->getPos() - goo->getPos()).getLength(), 1.0);
    // Loading registers the window as the game-window service, and a successful load sends nothing
    // to the level selection.
    EXPECT_EQ(GameWindowServices::get(), game.get());
    EXPECT_TRUE(screens.levelSelections.empty());
}

TEST_F(GamePlay, TheGooEatsGrowsAndMovesToTheNextStageConverted)
{
    // The crumb right beside the goo is eaten first; the rider is expected on the next stage; the
    // far crumb stays behind; the three path points are checked for rescaling after the change.
    StageSpec small;
    small.name = "growsmall";
    small.starts = {{Vector2d(0, 0), 500.0}};
    small.creatures = {{"crumb", Vector2d(60, 0), 300.0},
                       {"rider", Vector2d(-800, 400), 160.0},
                       {"crumb", Vector2d(800, 800), 50.0}};
    small.pathPoints = {Vector2d(-400, -400), Vector2d(0, -600), Vector2d(400, -400)};
    writeStage(small);
    StageSpec big;
    big.name = "growbig";
    big.creatures = {{"crumb", Vector2d(900, 900), 20.0}};
    writeStage(big);
    MultiSpec multi;
    // name, metres per pixel, place on the next stage, trigger area and specials, goo to start
    multi.stages = {{"growsmall", 1.0, Vector2d(100, 50), 600.0, -1, false},
                    {"growbig", 4.0, Vector2d(), 100000.0, -1, false}};
    // Stage growbig has metres per pixel 4 against 1, so the tests expect every length from the
    // small stage divided by 4 and every area by 16 when carried over, then offset by (100, 50).
    writeMultiLevel("grow", multi);

    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("grow", 1, 1, false));
    Level* smallStage = game->getLevel();
    // Copies the path's spline points before play, because the stage change rewrites that same
    // path object and the comparison needs the old values.
    const std::vector<DOZE::SplinePoint> pathBefore = [&] {
        std::vector<DOZE::SplinePoint> points;
        const DOZE::Path& path = smallStage->getPathEngine()->getPath(0)->getPath();
        for (int i = 0; i < path.getNumSplinePoints(); ++i) {
            points.push_back(path.getSplinePoint(i));
        }
        return points;
    }();
    steer(0, Vector2d(200, 0), 300.0);
    // At most 300 frames, 4.8 s, so a goo that never grows enough fails the assertion instead of
    // looping forever.
    int frames = 0;
    while (game->getMultiLevel()->getCurrentLevelIndex() == 0 && frames < 300) {
        runFrames(*game, 1);
        ++frames;
    }
    ASSERT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1) << "the goo never reached the trigger area";
    EXPECT_EQ(game->getLevelFilename(), "growbig");

    // The goo ate the crumb and grew by its area times the stage's growth rate.
    const boost::shared_ptr<ElementEntity>& oldGoo = game->getOldGreyGoos().at(0);
    ASSERT_TRUE(oldGoo);
    // 500 + 300 x 0.5 = 650, past the trigger area of 600, which is what moved play on to the
    // second stage.
    EXPECT_NEAR(oldGoo->getActualArea(), 500.0 + 300.0 * 0.5, 1e-6);
    EXPECT_EQ(game->getEatenEntities()->getNumEntityNums(), 1);

    // The new goo: the old place and size in the new scale (a quarter of the distances).
    const boost::shared_ptr<ElementEntity>& goo = game->getGreyGooEntity(0);
    ASSERT_TRUE(goo);
    EXPECT_NE(goo, oldGoo);
    EXPECT_EQ(goo->getLevel(), game->getLevel());
    // The new goo's place is the old one divided by the scale ratio 4, then shifted by the stage's
    // offset (100, 50); its area is 650 / 16 = 40.625.
    const Vector2d expected = oldGoo->getPos() / 4.0 + Vector2d(100, 50);
    EXPECT_NEAR(goo->getPos().x, expected.x, 0.5);
    EXPECT_NEAR(goo->getPos().y, expected.y, 0.5);
    EXPECT_NEAR(goo->getActualArea(), 650.0 / 16.0, 1e-6);
    EXPECT_NEAR(goo->getWidth(), oldGoo->getWidth() / 4.0, 1e-6);

    // The rider (one stage change left, special) is carried, once, without its specialness;
    // the plain crumb stays behind.
    const std::vector<boost::shared_ptr<ElementEntity>> riders = entitiesNamed(*game->getLevel(), "rider");
    // The rider, at (-800, 400) with area 160, arrives once, at (-100, 150) with area 10, its
    // transfer count used up and its special mark cleared.
    ASSERT_EQ(riders.size(), 1u);
    EXPECT_EQ(riders[0]->getTransferLevels(), 0);
    EXPECT_EQ(riders[0]->getSpecial(), 0);
    EXPECT_NEAR(riders[0]->getPos().x, -800 / 4.0 + 100, 0.5);
    EXPECT_NEAR(riders[0]->getPos().y, 400 / 4.0 + 50, 0.5);
    EXPECT_NEAR(riders[0]->getActualArea(), 160.0 / 16.0, 0.5);
    // Plain crumbs are not carried: only growbig's own crumb at (900, 900) is found there.
    EXPECT_EQ(entitiesNamed(*game->getLevel(), "crumb").size(), 1u) << "only the big stage's own crumb";

    // The old stage's path lies in the new scale.
    const DOZE::Path& path = smallStage->getPathEngine()->getPath(0)->getPath();
    // Positions map like entity positions, scaled and shifted, but the spline coefficients are
    // directions, so only the 1/4 scale applies to them.
    ASSERT_EQ(path.getNumSplinePoints(), static_cast<int>(pathBefore.size()));
    for (int i = 0; i < path.getNumSplinePoints(); ++i) {
        const DOZE::SplinePoint point = path.getSplinePoint(i);
        EXPECT_NEAR(point.pos.x, pathBefore[i].pos.x / 4.0 + 100, 1e-9);
        EXPECT_NEAR(point.pos.y, pathBefore[i].pos.y / 4.0 + 50, 1e-9);
        EXPECT_NEAR(point.coefOut.x, pathBefore[i].coefOut.x / 4.0, 1e-9);
        EXPECT_NEAR(point.coefIn.x, pathBefore[i].coefIn.x / 4.0, 1e-9);
    }

    // The camera's view did not jump: its zoom shrank with the scale and it eases out again.
    const SpriteCamera* camera = game->getSpriteCamera(0);
    // Right after the change the zoom is still the old view expressed in the new scale, well below
    // half the minimum zoom-out, and the multilevel reports the transition as running.
    EXPECT_LT(camera->getZoom(), game->getMinZoomOut() / 2.0);
    EXPECT_TRUE(game->getMultiLevel()->getTransitioningLevel());
    EXPECT_EQ(game->getNumSpecialEatenSubLevel(), 0);

    // The resume point names the new stage.
    EXPECT_TRUE(MidLevelProgress::instance()->multiLevelHasSavedProgress("grow", 1, 1, false));
    std::string resumeStage;
    double resumeTime = -1.0;
    MidLevelProgress::instance()->getLevelProgress("grow", 1, 1, false, resumeStage, resumeTime);
    EXPECT_EQ(resumeStage, "growbig");
    EXPECT_NEAR(resumeTime, game->getLevelTime(), 1e-9);

    // While the stage transition runs the old goo follows the new one; then it ends.
    runFrames(*game, 4);
    // Taken before the frame and compared after it: the old goo's position in that frame is
    // expected to be the new goo's position at the frame's start, mapped back into the old stage's
    // coordinates.
    const Vector2d followed = game->getMultiLevel()->currentToOldLevelPoint(goo->getPos());
    runFrames(*game, 1);
    EXPECT_NEAR(oldGoo->getPos().x, followed.x, 1e-6);
    EXPECT_NEAR(oldGoo->getPos().y, followed.y, 1e-6);
    // After the transition's length in frames, the transition is over, the old goos' updaters are
    // cleared and the camera has eased back above half the minimum zoom-out.
    runFrames(*game, framesFor(MultiLevel::TRANSITION_LENGTH));
    EXPECT_FALSE(game->getMultiLevel()->getTransitioningLevel());
    EXPECT_TRUE(game->getOldGooUpdaters().empty());
    EXPECT_GT(camera->getZoom(), game->getMinZoomOut() / 2.0);
}

TEST_F(GamePlay, VictoryBySizeIsHandedOverHalfASecondLater)
{
    // Victory type 0 with trigger 600: eating the 300 crumb takes the goo to 650; the tiny far
    // crumb keeps something smaller on the stage.
    writeArena("bysize", {{"crumb", Vector2d(60, 0), 300.0}, {"crumb", Vector2d(900, 900), 10.0}}, 0, 600.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("bysize", 1, 1, false));
    steer(0, Vector2d(200, 0), 300.0);
    int frames = 0;
    // Capped at 300 frames; it stops on the first frame that reports victory, whose level time is
    // taken as the won time.
    while (!game->getVictory() && frames < 300) {
        runFrames(*game, 1);
        ++frames;
    }
    ASSERT_TRUE(game->getVictory());
    EXPECT_FALSE(game->getFailure());
    const double wonAt = game->getLevelTime();
    // Victory is flagged at once but recorded only after a delay: the window is still unpaused at
    // 0.4 s, and paused and handed over once another 0.2 s has passed.
    EXPECT_TRUE(screens.victoryTimesMs.empty()) << "nothing is handed over at once";
    runFrames(*game, framesFor(0.4));
    EXPECT_FALSE(game->isPaused());
    // From victory on, the level clock is frozen while the game clock keeps running, so the stored
    // time is the moment of winning.
    EXPECT_DOUBLE_EQ(game->getLevelTime(), wonAt) << "the level clock stops at victory";
    EXPECT_GT(game->getGameTime(), wonAt) << "the game clock runs on";
    runFrames(*game, framesFor(0.2));
    EXPECT_TRUE(game->isPaused());
    ASSERT_EQ(screens.victoryTimesMs.size(), 1u);
    // The handed-over time is the won level time in whole milliseconds, rounded to nearest.
    EXPECT_EQ(screens.victoryTimesMs[0], static_cast<int>(std::lround(wonAt * 1000.0)));
    bool completed = false;
    int bestMs = 0;
    // The level is marked completed with that time as its best, and a won level leaves no resume
    // point.
    LevelProgress::instance()->getProgressVars(1, "bysize", 1, false, completed, bestMs);
    EXPECT_TRUE(completed);
    EXPECT_EQ(bestMs, screens.victoryTimesMs[0]);
    EXPECT_FALSE(MidLevelProgress::instance()->multiLevelHasSavedProgress("bysize", 1, 1, false));
}

TEST_F(GamePlay, VictoryBySpecialsNeedsTwoSecondsOfPlay)
{
    // Victory type 1 needing 2 specials: the gems at x = +50 and -50 are eaten as specials, the
    // far cat is bigger than the goo, and the 100000 trigger area cannot be reached.
    writeArena("byspecials",
               {{"gem", Vector2d(50, 0), 50.0}, {"gem", Vector2d(-50, 0), 50.0}, {"cat", Vector2d(1500, 1500), 9000.0}},
               1, 100000.0, 2);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("byspecials", 1, 1, false));
    // Going right and then left eats both gems in about 1.3 s, well before the two seconds are up.
    steer(0, Vector2d(100, 0), 400.0);
    runFrames(*game, framesFor(0.5));
    stopSteering();
    steer(0, Vector2d(-100, 0), 400.0);
    runFrames(*game, framesFor(0.8));
    ASSERT_EQ(game->getNumSpecialEaten(), 2);
    EXPECT_FALSE(game->getVictory()) << "enough specials, not yet two seconds";
    // Steps frame by frame up to 1.98 s, still under two seconds, so a victory reported here would
    // come too early.
    while (game->getLevelTime() < 1.98) {
        runFrames(*game, 1);
    }
    EXPECT_FALSE(game->getVictory());
    runFrames(*game, 3);
    EXPECT_TRUE(game->getVictory());
    // Victory comes within two frames of 2 s of level time.
    EXPECT_NEAR(game->getLevelTime(), 2.0, 2 * STEP);
}

TEST_F(GamePlay, ReachingTheTriggerAreaDoesNotWinASpecialsLevel)
{
    // A specials level (type 1) needing one special, with the far gem left uneaten: growing past
    // the 600 trigger area by eating the crumb must not win.
    writeArena("specialsonly", {{"crumb", Vector2d(60, 0), 300.0}, {"gem", Vector2d(1500, 0), 50.0}}, 1, 600.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("specialsonly", 1, 1, false));
    steer(0, Vector2d(200, 0), 300.0);
    runFrames(*game, framesFor(2.5));
    EXPECT_GE(game->getGreyGooEntity(0)->getActualArea(), 600.0);
    EXPECT_FALSE(game->getVictory());
}

TEST_F(GamePlay, FailureWhenTheGooIsEaten)
{
    // A cat of area 5000 just ahead of the goo; the far crumb keeps something smaller on the
    // stage, so the no-prey failure cannot interfere.
    writeArena("eaten", {{"cat", Vector2d(140, 0), 5000.0}, {"crumb", Vector2d(-900, -900), 20.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("eaten", 1, 1, false));
    steer(0, Vector2d(300, 0), 300.0);
    int frames = 0;
    while (!game->getGreyGooEntity(0)->isDead() && frames < 200) {
        runFrames(*game, 1);
        ++frames;
    }
    ASSERT_TRUE(game->getGreyGooEntity(0)->isDead());
    // Dead for up to 0.15 s is not yet a failure; the frame that passes it is.
    while (game->getGooDeadTime() + STEP <= 0.15) {
        runFrames(*game, 1);
    }
    EXPECT_FALSE(game->getFailure());
    runFrames(*game, 1);
    EXPECT_GT(game->getGooDeadTime(), 0.15);
    EXPECT_TRUE(game->getFailure());
    EXPECT_FALSE(game->getVictory());
    ASSERT_EQ(screens.failureMessages.size(), 1u);
    // The failure reason is handed over at once as the string "0", but the window is paused for
    // the failure screen only within 0.55 s more.
    EXPECT_EQ(screens.failureMessages[0], "0");
    EXPECT_FALSE(game->isPaused());
    runFrames(*game, framesFor(0.55));
    EXPECT_TRUE(game->isPaused()) << "handed over to the failure window";
    EXPECT_TRUE(screens.victoryTimesMs.empty());
}

// Only bigger, untallied or player entities left: after ten seconds without eating the level
// is lost, with the multilevel's own message when it has one.
TEST_F(GamePlay, FailureWhenNothingSmallerIsLeft)
{
    // Two runs: without a message of its own the level is expected to hand over "2", and with one
    // it hands over that text.
    const struct {
        const char* name;
        const char* ownMessage;
        const char* expected;
    } cases[] = {{"nosmall", "", "2"}, {"nosmallown", "failurecustom", "failurecustom"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screens.failureMessages.clear();
        writeArena(c.name, {{"cat", Vector2d(1500, 1500), 9000.0}, {"fog", Vector2d(-1500, 1500), 10.0}}, 0, 100000.0,
                   1, c.ownMessage);
        std::unique_ptr<GameWindow> game = makeGameWindow();
        ASSERT_TRUE(game->loadLevel(c.name, 1, 1, false));
        // At 9.8 s (613 frames) there is no failure yet; 0.4 s more passes the ten seconds and the
        // level fails.
        runFrames(*game, framesFor(9.8));
        EXPECT_FALSE(game->getFailure());
        runFrames(*game, framesFor(0.4));
        EXPECT_TRUE(game->getFailure());
        ASSERT_EQ(screens.failureMessages.size(), 1u);
        EXPECT_EQ(screens.failureMessages[0], c.expected);
    }
}

TEST_F(GamePlay, SomethingSmallerLeftIsNoFailure)
{
    // A crumb of area 100, smaller than the goo's 500 though far away: 10.5 s pass without
    // failure, so anything smaller anywhere on the stage holds off the ten-second rule.
    writeArena("somesmall", {{"crumb", Vector2d(1500, 1500), 100.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("somesmall", 1, 1, false));
    runFrames(*game, framesFor(10.5));
    EXPECT_FALSE(game->getFailure());
}

TEST_F(GamePlay, TwoPlayersInSplitScreenHaveACameraEach)
{
    StageSpec stage;
    stage.name = "duoarena";
    // Two starts, one per player, 600 apart in x, so each goo's position shows which start it
    // took.
    stage.starts = {{Vector2d(-300, 0), 500.0, false, true, false}, {Vector2d(300, 100), 500.0, false, false, true}};
    stage.creatures = {{"crumb", Vector2d(1500, 1500), 10.0}};
    writeStage(stage);
    MultiSpec multi;
    StageEntry entry;
    entry.name = "duoarena";
    multi.stages = {entry};
    writeMultiLevel("duo", multi);

    // Split side by side halves the game width, split top and bottom halves its height, and a
    // shared screen keeps both with one camera; the divisors compare the game area with the full
    // screen size.
    const struct {
        bool split;
        bool horizontal;
        int cameras;
        int gameWidthDivisor;
        int gameHeightDivisor;
    } cases[] = {{true, false, 2, 2, 1}, {true, true, 2, 1, 2}, {false, false, 1, 1, 1}};
    Options* options = Options::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.split ? "split" : "shared") + (c.horizontal ? " horizontal" : ""));
        // Both split options are set before the window is made and the level loaded.
        options->setSaveSplitScreen(c.split);
        options->setSaveSplitScreenHorizontal(c.horizontal);
        std::unique_ptr<GameWindow> game = makeGameWindow();
        ASSERT_TRUE(game->loadLevel("duo", 1, 2, false));
        ASSERT_EQ(game->getNumGreyGoos(), 2);
        ASSERT_EQ(game->getNumCameras(), c.cameras);
        EXPECT_EQ(options->getGameWidth(), options->getWidth() / c.gameWidthDivisor);
        EXPECT_EQ(options->getGameHeight(), options->getHeight() / c.gameHeightDivisor);
        const boost::shared_ptr<ElementEntity> first = game->getGreyGooEntity(0);
        const boost::shared_ptr<ElementEntity> second = game->getGreyGooEntity(1);
        EXPECT_EQ(first->getPos(), Vector2d(-300, 0));
        EXPECT_EQ(second->getPos(), Vector2d(300, 100));
        // Steers the goos apart for 3 s (188 frames) so that each camera has to follow its own
        // goo.
        steer(0, Vector2d(-600, -200), 200.0);
        steer(1, Vector2d(600, 300), 200.0);
        runFrames(*game, framesFor(3.0));
        stopSteering();
        if (c.cameras == 2) {
            EXPECT_NE(game->getSpriteCamera(0), game->getSpriteCamera(1));
            EXPECT_EQ(game->getSpriteCamera(second.get()), game->getSpriteCamera(1));
            // With two cameras each stays within 40 units of its own goo, and looking up the
            // second goo's camera returns camera 1.
            EXPECT_LT((game->getSpriteCamera(0)->getPos() - first->getPos()).getLength(), 40.0);
            EXPECT_LT((game->getSpriteCamera(1)->getPos() - second->getPos()).getLength(), 40.0);
        } else {
            EXPECT_EQ(game->getSpriteCamera(second.get()), game->getSpriteCamera(0));
            // The one shared camera sits near the midpoint of the goos and zooms out beyond the
            // minimum to fit both.
            const Vector2d middle = (first->getPos() + second->getPos()) / 2.0;
            EXPECT_LT((game->getSpriteCamera(0)->getPos() - middle).getLength(), 60.0);
            EXPECT_GT(game->getSpriteCamera(0)->getDesiredZoom(), game->getMinZoomOut());
        }
    }
    // Options is a singleton shared by all tests, so split screen is turned off again for the
    // tests that follow.
    options->setSaveSplitScreen(false);
}

// Two goos on one screen never leave the shared view: they are slowed near its edges and
// pushed back when they cross one.
TEST_F(GamePlay, TwoGoosOnOneScreenStayInTheSharedView)
{
    StageSpec stage;
    stage.name = "sharedarena";
    // A stage 12000 wide, so its edge is not what stops the goos; only the shared view does.
    stage.halfSize = 6000.0;
    stage.starts = {{Vector2d(-100, 0), 500.0, false, true, false}, {Vector2d(100, 0), 500.0, false, false, true}};
    stage.creatures = {{"crumb", Vector2d(5000, 5000), 10.0}};
    writeStage(stage);
    MultiSpec multi;
    multi.stages = {{"sharedarena", 1.0, Vector2d(), 100000.0, -1, false}};
    writeMultiLevel("shared", multi);
    Options::instance()->setSaveSplitScreen(false);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("shared", 1, 2, false));
    ASSERT_EQ(game->getNumCameras(), 1);
    // The goos are sent 5000 out in opposite directions, further than the widest view can show.
    steer(0, Vector2d(-5000, 0), 1500.0);
    steer(1, Vector2d(5000, 0), 1500.0);
    runFrames(*game, framesFor(3.0));
    // Builds the screen mapping of camera 0 at the full game size to get the view's edges in stage
    // units.
    SpriteToScreen view;
    view.setToCamera(game->getSpriteCamera(0), 1.0, 1.0, 0, 0, Options::instance()->getGameWidth(),
                     Options::instance()->getGameHeight());
    EXPECT_DOUBLE_EQ(game->getSpriteCamera(0)->getDesiredZoom(), game->getMaxZoomOut()) << "zoomed out all the way";
    for (int i = 0; i < 2; ++i) {
        double left, right, top, bottom;
        // Each goo's extents stay within 30 units of the view's left and right edges.
        GameWindow::getGooIntersectionExtents(*game->getGreyGooEntity(i), left, right, top, bottom);
        EXPECT_GE(left, view.getSpriteLeft() - 30.0) << i;
        EXPECT_LE(right, view.getSpriteRight() + 30.0) << i;
    }
    // Yet they did spread: each moved at least 200 beyond its start at -100 or 100.
    EXPECT_LT(game->getGreyGooEntity(0)->getPos().x, -300.0);
    EXPECT_GT(game->getGreyGooEntity(1)->getPos().x, 300.0);
}

// A stage with one goo start puts both players on it. Regression: the second goo died in
// the first frame.
TEST_F(GamePlay, TwoPlayersOnOneGooStartBothLive)
{
    writeArena("onestart", {{"crumb", Vector2d(1500, 1500), 10.0}}, 0, 100000.0);
    for (bool split : {true, false}) {
        SCOPED_TRACE(split ? "split" : "shared");
        Options::instance()->setSaveSplitScreen(split);
        std::unique_ptr<GameWindow> game = makeGameWindow();
        ASSERT_TRUE(game->loadLevel("onestart", 1, 2, false));
        ASSERT_EQ(game->getNumGreyGoos(), 2);
        // Checks after each frame of the first second, so a failure names the frame in which a goo
        // was lost; an area within 1 of 500 rules out either goo eating the other.
        for (int frame = 0; frame < framesFor(1.0); ++frame) {
            runFrames(*game, 1);
            for (int i = 0; i < 2; ++i) {
                const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(i);
                ASSERT_TRUE(goo) << "goo " << i << " gone after frame " << frame;
                ASSERT_FALSE(goo->isDead()) << "goo " << i << " dead after frame " << frame;
                EXPECT_NEAR(goo->getActualArea(), 500.0, 1.0) << "goo " << i << " ate or was eaten";
            }
        }
        EXPECT_FALSE(game->getFailure());
    }
    // Split screen off again on the shared Options for later tests.
    Options::instance()->setSaveSplitScreen(false);
}

TEST_F(GamePlay, OnlyOneStageChangeFadesToBlack)
{
    StageSpec stage;
    stage.starts = {{Vector2d(0, 0), 500.0}};
    stage.creatures = {{"crumb", Vector2d(900, 900), 10.0}};
    // All three stages are written with the same contents; only their names differ, and the tests
    // expect those names to decide which stage change fades to black.
    for (const char* name : {"future1zk", "future1zl", "future1zm"}) {
        stage.name = name;
        writeStage(stage);
    }
    MultiSpec multi;
    multi.stages = {{"future1zk", 1.0, Vector2d(), 100000.0, -1, false},
                    {"future1zl", 2.0, Vector2d(), 100000.0, -1, false},
                    {"future1zm", 4.0, Vector2d(), 100000.0, -1, false}};
    writeMultiLevel("futurefade", multi);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("futurefade", 1, 1, false));
    EXPECT_FALSE(game->requireFadingToBlackLevelTransition());
    // Moves on to the next stage directly, without eating; the fade is asked for while this first
    // transition runs and no longer once it has ended.
    game->nextInMultiLevel(0.0, false, false, Vector2d(), false);
    EXPECT_TRUE(game->requireFadingToBlackLevelTransition());
    // One frame more than the transition's length, so the transition is surely over before the
    // next check.
    runFrames(*game, framesFor(MultiLevel::TRANSITION_LENGTH) + 1);
    EXPECT_FALSE(game->requireFadingToBlackLevelTransition()) << "the transition is over";
    game->nextInMultiLevel(0.0, false, false, Vector2d(), false);
    EXPECT_TRUE(game->getMultiLevel()->getTransitioningLevel());
    EXPECT_FALSE(game->requireFadingToBlackLevelTransition()) << "future1zl to future1zm";
    // The current stage takes its background colour from the table by its name, with a red part of
    // 1.
    EXPECT_DOUBLE_EQ(game->getLevel()->getBackgroundColour().r, 1.0f) << "the stage's own colour from the table";
}

TEST_F(GamePlay, PlayerGrowthRateBalancesTwoPlayers)
{
    writeArena("rates", {{"crumb", Vector2d(1500, 1500), 10.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("rates", 1, 1, false));
    // With one player the stage's rate, 0.5, is returned whatever area is asked.
    const double g = game->getGrowthRate();
    EXPECT_DOUBLE_EQ(g, 0.5);
    EXPECT_DOUBLE_EQ(game->getPlayerGrowthRate(12345.0), g) << "one player: the stage's rate";

    boost::shared_ptr<ElementEntity> big = game->getGreyGooEntity(0);
    boost::shared_ptr<ElementEntity> small = big->cloneEntity();
    // A second goo, cloned from the first, is set as player two so that the rates compare two live
    // goos.
    game->setNumPlayers(2);
    game->setGreyGoo(1, small);
    const struct {
        double bigArea, smallArea, askedArea, expectedFactor;
    } cases[] = {
        {400.0, 400.0, 400.0, 2.0}, // equal goos both grow at n g
        {400.0, 100.0, 400.0, 1.0}, // four times larger: g
        {400.0, 100.0, 100.0, 4.0}, // four times smaller: 2 n g
        {200.0, 100.0, 200.0, 2.0 - 1.0 / 3.0},
    };
    // The asked area picks the goo whose rate is wanted: equal areas give 2g, the bigger of a 4:1
    // pair gets g and the smaller 4g, and the bigger of a 2:1 pair gets 5g/3.
    for (const auto& c : cases) {
        big->setActualArea(c.bigArea);
        small->setActualArea(c.smallArea);
        EXPECT_NEAR(game->getPlayerGrowthRate(c.askedArea), c.expectedFactor * g, 1e-12)
            << c.bigArea << " " << c.smallArea << " " << c.askedArea;
    }
    small->setDead(true);
    // A dead second goo leaves the first alone alive, and it then grows at 2g.
    EXPECT_NEAR(game->getPlayerGrowthRate(big->getActualArea()), 2.0 * g, 1e-12) << "alone alive: r = 1";
}

TEST_F(GamePlay, GooRegistryAndClosestGoo)
{
    writeArena("registry", {{"crumb", Vector2d(1500, 1500), 10.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    EXPECT_EQ(game->getMultiLevelFilename(), "");
    ASSERT_TRUE(game->loadLevel("registry", 1, 1, false));
    const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(0);
    // The closest position is the live goo's; with no live goo it falls back to camera 0's
    // position.
    EXPECT_EQ(game->getClosestGooPos(Vector2d(500, 500)), goo->getPos());
    goo->setDead(true);
    EXPECT_EQ(game->getClosestGooPos(Vector2d(500, 500)), game->getSpriteCamera(0)->getPos());
    // Setting index 3 grows the goo list to four, leaving 1 and 2 empty; with the same goo at 0
    // and 3 the lookup reports 0.
    game->setGreyGoo(3, goo);
    EXPECT_EQ(game->getNumGreyGoos(), 4);
    EXPECT_FALSE(game->hasGreyGoo(1));
    EXPECT_EQ(game->getGooIndex(goo.get()), 0) << "the first index wins";
}

// --- Faults the game window survives ---------------------------------------------------

TEST_F(GamePlay, ALevelThatCannotStartGoesBackToLevelSelectionNamingTheCause)
{
    StageSpec good;
    good.name = "goodstage";
    good.starts = {{Vector2d(0, 0), 500.0}};
    good.creatures = {{"crumb", Vector2d(900, 900), 10.0}};
    writeStage(good);
    // Copies of the good stage, each broken in one way: no goo start, a .bin cut to half its size,
    // and a .bin deleted so that only the .xml is left.
    StageSpec noStart = good;
    noStart.name = "nostartstage";
    noStart.starts.clear();
    writeStage(noStart);
    StageSpec damaged = good;
    damaged.name = "damagedstage";
    writeStage(damaged);
    {
        const std::string bin = folder() + "damagedstage.bin";
        std::filesystem::resize_file(bin, std::filesystem::file_size(bin) / 2);
    }
    StageSpec halfThere = good;
    halfThere.name = "halfstage";
    writeStage(halfThere);
    std::filesystem::remove(folder() + "halfstage.bin");
    // A name longer than a file name may be: a stage's, and a multilevel's typed at the console.
    const std::string longName(300, 'W');

    // Each level: the good stage, then the one given (alone when first).
    const auto level = [&](const std::string& name, const std::string& stage, bool first,
                           bool gooToStart) {
        MultiSpec multi;
        StageEntry entry;
        entry.name = stage;
        entry.gooToStart = gooToStart;
        StageEntry start;
        start.name = "goodstage";
        multi.stages =
            first ? std::vector<StageEntry>{entry} : std::vector<StageEntry>{start, entry};
        writeMultiLevel(name, multi);
    };
    level("nostart", "nostartstage", true, false);
    level("nostartlater", "nostartstage", false, true);
    level("longstage", longName, true, false);
    level("longlater", longName, false, false);
    level("missinglater", "nosuchstage", false, false);
    level("damagedlater", "damagedstage", false, false);
    level("halflater", "halfstage", false, false);
    // A multilevel that lists no stage at all, expected to count as damaged files.
    writeMultiLevel("nostages", MultiSpec());

    using Cause = LevelStartFailure::Cause;
    const struct {
        std::string name;
        int players;
        int stages;
        Cause cause;
        // In the debug file's account.
        std::string told;
    } cases[] = {
        {"nosuchlevel", 1, 0, Cause::MISSING_FILES, "\"nosuchlevel.xml\" not there"},
        {longName, 1, 0, Cause::UNUSABLE_NAME, "cannot be looked up"},
        {"nostages", 1, 0, Cause::DAMAGED_FILES, "\"nostages.xml\" lists no stage"},
        {"nostart", 1, 1, Cause::NO_GOO_START,
         "stage \"nostartstage\": the first stage has no goo start"},
        {"nostart", 2, 1, Cause::NO_GOO_START, "the first stage has no goo start"},
        {"nostart", 0, 1, Cause::PLAYERS, "0 players"},
        {"nostartlater", 1, 2, Cause::NO_GOO_START,
         "stage \"nostartstage\": the goos are placed at its starts"},
        {"longstage", 1, 1, Cause::UNUSABLE_NAME, "cannot be looked up"},
        {"longlater", 1, 2, Cause::UNUSABLE_NAME, "cannot be looked up"},
        {"missinglater", 1, 2, Cause::MISSING_FILES,
         "\"nosuchstage.xml\", \"nosuchstage.bin\" not there"},
        {"damagedlater", 1, 2, Cause::DAMAGED_FILES,
         "stage \"damagedstage\": \"damagedstage.bin\""},
        {"halflater", 1, 2, Cause::MISSING_FILES, "\"halfstage.bin\""},
    };
    MidLevelProgress* resume = MidLevelProgress::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20) + " " + std::to_string(c.players));
        screens.levelSelections.clear();
        // A resume point, and a restart asked for: both kept by a level that cannot start.
        resume->updateNextLevelInMulti({c.name, 1, c.players, false, "goodstage", 12.0});
        // Read before the load, to show that a start that fails does not count as a level played.
        const int played = Options::instance()->getNumLevelsPlayed();
        std::unique_ptr<GameWindow> game = makeGameWindow();
        game->restartOnNextLoad(c.name, c.players, false);
        // The stage count is read without loading: 0 when the multilevel itself cannot be read,
        // otherwise the length of its list.
        EXPECT_EQ(game->readNumberOfSubLevels(c.name, 1, c.players, false), c.stages);
        EXPECT_FALSE(game->loadLevel(c.name, 1, c.players, false));
        // Exactly one hand-over to the level selection, carrying the level name, a cause and a
        // detail text searched for the expected phrase.
        ASSERT_EQ(screens.levelSelections.size(), 1u);
        const LevelStartFailure& failure = screens.levelSelections.front();
        EXPECT_EQ(failure.levelName, c.name);
        EXPECT_EQ(failure.cause, c.cause);
        EXPECT_NE(failure.detail.find(c.told), std::string::npos) << failure.detail;
        // Only the no-start cause may mention a goo start in its detail.
        if (c.cause != Cause::NO_GOO_START) {
            EXPECT_EQ(failure.detail.find("goo start"), std::string::npos)
                << "blamed on the start: " << failure.detail;
        }
        EXPECT_EQ(Options::instance()->getNumLevelsPlayed(), played) << "counted as played";
        EXPECT_TRUE(resume->multiLevelHasSavedProgress(c.name, 1, c.players, false));
        EXPECT_EQ(game->getLevel(), nullptr);
        EXPECT_EQ(game->getNumCameras(), 0);
        EXPECT_EQ(game->getNumGreyGoos(), 0);
        // With no level, cameras or goos, these calls must still run and leave neither victory nor
        // failure set.
        game->updateSelf();
        game->updateCameras();
        game->playVictoryExplosions();
        EXPECT_FALSE(game->getVictory());
        EXPECT_FALSE(game->getFailure());
        // Drops the resume point so the next case starts without one.
        resume->resetLevelProgress(c.name, 1, c.players, false);
    }
}

TEST_F(GamePlay, ARestartDropsTheResumePointOnlyOfTheLevelItNames)
{
    StageSpec stage;
    stage.starts = {{Vector2d(0, 0), 500.0}};
    stage.creatures = {{"crumb", Vector2d(900, 900), 10.0}};
    for (const char* name : {"restarta", "restartb"}) {
        stage.name = name;
        writeStage(stage);
    }
    MultiSpec multi;
    // Two stages, so a resume at restartb can be told apart from a fresh start at restarta.
    multi.stages = {{"restarta", 1.0, Vector2d(), 1000.0, -1, false},
                    {"restartb", 2.0, Vector2d(), 1000.0, -1, false}};
    writeMultiLevel("restart", multi);
    MidLevelProgress* resume = MidLevelProgress::instance();
    const struct {
        const char* label;
        std::string asked;
        int players;
        bool startsAfresh;
    } cases[] = {
        {"this level", "restart", 1, true},
        {"another level", "otherlevel", 1, false},
        {"two players", "restart", 2, false},
        {"none asked", "", 1, false},
    };
    // A restart applies only when both the level name and the player count match the load: a
    // two-player request leaves a one-player load alone, and without a request the resume point is
    // followed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        resume->updateNextLevelInMulti({"restart", 1, 1, false, "restartb", 12.0});
        std::unique_ptr<GameWindow> game = makeGameWindow();
        if (!c.asked.empty())
            game->restartOnNextLoad(c.asked, c.players, false);
        ASSERT_TRUE(game->loadLevel("restart", 1, 1, false));
        EXPECT_EQ(game->getLevelFilename(), c.startsAfresh ? "restarta" : "restartb");
        EXPECT_EQ(resume->multiLevelHasSavedProgress("restart", 1, 1, false), !c.startsAfresh);
        // The request ends with the load it was meant for.
        resume->updateNextLevelInMulti({"restart", 1, 1, false, "restartb", 12.0});
        ASSERT_TRUE(game->loadLevel("restart", 1, 1, false));
        EXPECT_EQ(game->getLevelFilename(), "restartb") << "a second load continues";
        resume->resetLevelProgress("restart", 1, 1, false);
    }
}

TEST_F(GamePlay, StartOnSubLevelOnlyMovesForward)
{
    StageSpec stage;
    stage.starts = {{Vector2d(0, 0), 500.0}};
    stage.creatures = {{"crumb", Vector2d(900, 900), 10.0}};
    for (const char* name : {"jumpa", "jumpb", "jumpc"}) {
        stage.name = name;
        writeStage(stage);
    }
    MultiSpec multi;
    multi.stages = {{"jumpa", 1.0, Vector2d(), 1000.0, -1, false},
                    {"jumpb", 2.0, Vector2d(), 1000.0, -1, false},
                    {"jumpc", 4.0, Vector2d(), 1000.0, -1, false}};
    writeMultiLevel("jump", multi);

    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("jump", 1, 1, false));
    // startOnSubLevel refuses the current stage and unknown names, leaving play on stage 0.
    EXPECT_FALSE(game->startOnSubLevel("jumpa")) << "the current stage";
    EXPECT_FALSE(game->startOnSubLevel("nosuchstage"));
    EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 0);
    ASSERT_TRUE(game->startOnSubLevel("jumpc"));
    EXPECT_EQ(game->getLevelFilename(), "jumpc");
    EXPECT_FALSE(game->getMultiLevel()->getTransitioningLevel());
    // The goo arrives at the size of stage b's trigger area, in stage c's units.
    EXPECT_NEAR(game->getGreyGooEntity(0)->getActualArea(), 1000.0 / 4.0, 1e-6);
    // Only later stages may be jumped to: b now lies behind, and c is the current stage.
    EXPECT_FALSE(game->startOnSubLevel("jumpb")) << "an earlier stage";
    EXPECT_FALSE(game->startOnSubLevel("jumpc"));
    EXPECT_FALSE(MidLevelProgress::instance()->multiLevelHasSavedProgress("jump", 1, 1, false))
        << "jumping keeps the resume point";

    // A resume point starts the level again at its stage and time; one that names no later
    // stage is refused, play starts at the beginning and the point is dropped, so that it is
    // not offered again.
    const struct {
        const char* stage;
        double storedTime;
        const char* expectedStage;
        double expectedTime;
        bool kept;
    } resumes[] = {{"jumpb", 12.5, "jumpb", 12.5, true},
                   {"jumpa", 7.0, "jumpa", 0.0, false},
                   {"gone", 7.0, "jumpa", 0.0, false}};
    // Each case stores a point and reloads on the same window: a later stage resumes with its
    // time, while the first stage or an unknown name start at jumpa with time 0 and lose the
    // point.
    for (const auto& resume : resumes) {
        SCOPED_TRACE(resume.stage);
        MidLevelProgressData point;
        point.multiLevelName = "jump";
        point.levelType = 1;
        point.numPlayers = 1;
        point.levelName = resume.stage;
        point.levelTime = resume.storedTime;
        MidLevelProgress::instance()->updateNextLevelInMulti(point);
        ASSERT_TRUE(game->loadLevel("jump", 1, 1, false));
        EXPECT_EQ(game->getLevelFilename(), resume.expectedStage);
        EXPECT_DOUBLE_EQ(game->getLevelTime(), resume.expectedTime);
        EXPECT_EQ(MidLevelProgress::instance()->multiLevelHasSavedProgress("jump", 1, 1, false),
                  resume.kept);
        // Cleared so the next case's stored point is the only one.
        MidLevelProgress::instance()->resetLevelProgress("jump", 1, 1, false);
    }
}

TEST_F(GamePlay, EatingTheStagesSpecialsMovesOnWhateverTheSize)
{
    StageSpec first;
    first.name = "specialsa";
    first.starts = {{Vector2d(0, 0), 500.0}};
    first.creatures = {{"gem", Vector2d(50, 0), 40.0}, {"gem", Vector2d(-50, 0), 40.0}, {"crumb", Vector2d(900, 900), 10.0}};
    writeStage(first);
    StageSpec second;
    second.name = "specialsb";
    second.creatures = {{"crumb", Vector2d(900, 900), 10.0}};
    writeStage(second);
    MultiSpec multi;
    // specialsa needs 2 specials to move on; its trigger area 100000 is never reached, so only the
    // gems can end it.
    multi.stages = {{"specialsa", 1.0, Vector2d(), 100000.0, 2, false},
                    {"specialsb", 2.0, Vector2d(), 100000.0, -1, false}};
    writeMultiLevel("specialstages", multi);

    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("specialstages", 1, 1, false));
    steer(0, Vector2d(100, 0), 400.0);
    runFrames(*game, framesFor(0.5));
    // One gem eaten after 0.5 s: counted for the stage, but not enough to move on.
    EXPECT_EQ(game->getNumSpecialEatenSubLevel(), 1);
    EXPECT_EQ(game->getLevelFilename(), "specialsa");
    stopSteering();
    steer(0, Vector2d(-100, 0), 400.0);
    runFrames(*game, framesFor(0.8));
    EXPECT_EQ(game->getLevelFilename(), "specialsb");
    EXPECT_EQ(game->getNumSpecialEaten(), 2);
    EXPECT_EQ(game->getNumSpecialEatenSubLevel(), 0) << "the count restarts on the next stage";
    // The move happened while the goo was still far below the trigger area.
    EXPECT_LT(game->getGreyGooEntity(0)->getActualArea(), 100000.0);
}

TEST_F(GamePlay, AVictoryJustBeforeAPauseIsKeptWhenLeaving)
{
    writeArena("pausewin", {{"crumb", Vector2d(60, 0), 300.0}, {"crumb", Vector2d(900, 900), 10.0}}, 0, 600.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("pausewin", 1, 1, false));
    steer(0, Vector2d(200, 0), 300.0);
    while (!game->getVictory() && game->getLevelTime() < 5.0) {
        runFrames(*game, 1);
    }
    ASSERT_TRUE(game->getVictory());
    const double wonAt = game->getLevelTime();
    // An escape key press sent through messageCallback pauses play and records one pause.
    DOZE::DEvent escape;
    escape.type = DOZE::DEvent::TYPE_KEY_DOWN;
    escape.key = DOZE::Input::KEY_ESCAPE;
    game->messageCallback(escape);
    ASSERT_TRUE(game->isPaused());
    EXPECT_EQ(screens.pauseTimeModes.size(), 1u);
    // A second pause request while already paused records nothing more.
    game->setPauseTransition();
    EXPECT_EQ(screens.pauseTimeModes.size(), 1u) << "already paused";
    // A second of frames while paused: the victory delay does not run out, so nothing is handed
    // over.
    runFrames(*game, framesFor(1.0));
    EXPECT_TRUE(screens.victoryTimesMs.empty()) << "held play hands nothing over";

    // Leaving through the pause hands the held victory over; the second call stores nothing more.
    game->notifyLeavingThroughPause();
    game->notifyLeavingThroughPause();
    ASSERT_EQ(screens.victoryTimesMs.size(), 1u) << "stored once";
    EXPECT_EQ(screens.victoryTimesMs[0], static_cast<int>(std::lround(wonAt * 1000.0)));
    bool completed = false;
    int bestMs = 0;
    LevelProgress::instance()->getProgressVars(1, "pausewin", 1, false, completed, bestMs);
    EXPECT_TRUE(completed);
    EXPECT_EQ(bestMs, screens.victoryTimesMs[0]);
}

TEST_F(GamePlay, LeavingThroughThePauseWithoutVictoryStoresNothing)
{
    writeArena("pauselose", {{"crumb", Vector2d(900, 900), 10.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("pauselose", 1, 1, false));
    runFrames(*game, 10);
    game->setPauseTransition();
    game->notifyLeavingThroughPause();
    EXPECT_TRUE(screens.victoryTimesMs.empty());
    // Starts true so that the check shows the call wrote false.
    bool completed = true;
    int bestMs = 0;
    LevelProgress::instance()->getProgressVars(1, "pauselose", 1, false, completed, bestMs);
    EXPECT_FALSE(completed);
}

// The tablet question holds play (no clock, no pause dialog) until it is answered after
// its first 0.75 s; the tablet answer selects touch control.
TEST_F(GamePlay, TheTabletQuestionHoldsPlayUntilAnswered)
{
    struct Case {
        bool tablet;
        int controlMethod;
    };
    const Case cases[] = {{true, Options::CONTROL_TOUCH}, {false, Options::CONTROL_MOUSE_KEYBOARD}};
    writeArena("tablet", {{"crumb", Vector2d(900, 900), 10.0}}, 0, 100000.0);
    Options* options = Options::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tablet ? "tablet" : "mouse");
        options->setControlMethod(Options::CONTROL_MOUSE_KEYBOARD);
        std::unique_ptr<GameWindow> game = makeGameWindow();
        ASSERT_TRUE(game->loadLevel("tablet", 1, 1, false));
        // The question window exists from the load on but starts hidden.
        SwitchToTabletWindow* question = game->getSwitchToTabletWindow();
        ASSERT_NE(question, nullptr);
        EXPECT_FALSE(question->isVisible());
        runFrames(*game, 5);
        const double before = game->getLevelTime();
        EXPECT_GT(before, 0.0);

        // Shown by hand; from here on the level clock must not advance.
        question->setVisible(true);
        // Half a second shown: play is held and an answer does not count yet.
        for (int frame = 0; frame < framesFor(0.5); ++frame) {
            runFrames(*game, 1);
            // The question's own update runs alongside the frames: 32 calls in this loop and 19
            // more below, and only after the second batch does an answer count.
            question->updateSelf();
        }
        EXPECT_DOUBLE_EQ(game->getLevelTime(), before);
        game->setPauseTransition();
        EXPECT_FALSE(game->isPaused()) << "no pause dialog over the question";
        EXPECT_TRUE(screens.pauseTimeModes.empty());
        question->buttonReleased(c.tablet ? question->getTabletButton()
                                          : question->getMouseButton());
        // One frame for the release to take effect; the question stays up because the answer came
        // too early.
        runFrames(*game, 1);
        EXPECT_TRUE(question->isVisible()) << "released too early";

        for (int frame = 0; frame < framesFor(0.3); ++frame) {
            question->updateSelf();
        }
        question->buttonReleased(c.tablet ? question->getTabletButton()
                                          : question->getMouseButton());
        runFrames(*game, 1);
        // Answered after enough updates: the question hides and the control method follows the
        // answer.
        EXPECT_FALSE(question->isVisible());
        EXPECT_EQ(options->getControlMethod(), c.controlMethod);
        runFrames(*game, 2);
        EXPECT_GT(game->getLevelTime(), before) << "play runs again";
    }
    // Control method restored on the shared Options for later tests.
    options->setControlMethod(Options::CONTROL_MOUSE_KEYBOARD);
}

TEST(TestSortEntity, KeysAreDrawnBelow999AndSortAscending)
{
    // Default-made keys; the test expects each to lie in 0 to 998, and after sorting with
    // sortTestEntity expects ascending order with < and == agreeing with the values.
    std::vector<TestSortEntity> keys(200);
    std::sort(keys.begin(), keys.end(), sortTestEntity);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].getValue(), 0);
        EXPECT_LE(keys[i].getValue(), 998);
        if (i > 0) {
            EXPECT_LE(keys[i - 1].getValue(), keys[i].getValue());
            EXPECT_FALSE(keys[i] < keys[i - 1]);
            EXPECT_EQ(keys[i] == keys[i - 1], keys[i].getValue() == keys[i - 1].getValue());
        }
    }
    // A last key greater than the first shows that the 200 keys are not all equal.
    EXPECT_GT(keys.back().getValue(), keys.front().getValue()) << "the keys are random";
}

// The manager's particle pool, as the GUI's particle service.
class PoolService : public DOZE::ParticleService {
public:
    // Creation, update, draw and deletion do nothing here, so the pool belongs to this object and
    // only the test changes it.
    void createParticleEngine(DOZE::Window*, int) override {}
    ParticleEngine* getParticleEngine() const override { return engine.get(); }
    void updateParticleEngine() override {}
    void drawParticleEngine() override {}
    void deleteParticleEngine() override {}
    // 400 particles: the victory bursts below are counted against this size.
    std::unique_ptr<ParticleEngine> engine{new ParticleEngine(nullptr, 400)};
};

TEST_F(GamePlay, TheVictoryBurstSkipsEmptyGooEntries)
{
    PoolService pool;
    // Installs the pool as the particle service for this scope, so the window's bursts land in it.
    DOZE::ScopedService<DOZE::ParticleService> poolSlot(pool);
    writeArena("burst", {{"crumb", Vector2d(900, 900), 10.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("burst", 1, 1, false));
    const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(0);
    // Goo slot 0 is emptied and the goo moved to slot 1: the burst must skip the empty slot and
    // still burst once for goo 1.
    game->setGreyGoo(0, boost::shared_ptr<ElementEntity>());
    game->setGreyGoo(1, goo);
    game->playVictoryExplosions();
    EXPECT_EQ(pool.engine->getNumActive(), GameWindow::VICTORY_BURST_PARTICLES) << "one burst, for goo 1";
    // A nearly used-up pool gives fewer particles and nothing else changes.
    game->playVictoryExplosions();
    // Two more bursts ask for more than the particles left: the pool ends fully active, with none
    // inactive.
    game->playVictoryExplosions();
    EXPECT_EQ(pool.engine->getNumActive(), 400);
    EXPECT_EQ(pool.engine->getNumInactive(), 0);
}

TEST_F(GamePlay, ShootingAnUnregisteredDefinitionFiresNothing)
{
    writeArena("shots", {{"crumb", Vector2d(900, 900), 10.0}}, 0, 100000.0);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("shots", 1, 1, false));
    Level* stage = game->getLevel();
    const int before = stage->getElementEngine()->getNumElements();
    // An unknown definition name and a null stage each add no element.
    game->shoot("nosuchshot", stage, 0, 3, Vector2d(10, 20), 90.0, 30.0, 200.0);
    EXPECT_EQ(stage->getElementEngine()->getNumElements(), before);
    game->shoot("crumb", nullptr, 0, 3, Vector2d(10, 20), 90.0, 30.0, 200.0);
    EXPECT_EQ(stage->getElementEngine()->getNumElements(), before);

    game->shoot("crumb", stage, 0, 3, Vector2d(10, 20), 90.0, 30.0, 200.0);
    ASSERT_EQ(stage->getElementEngine()->getNumElements(), before + 1);
    const std::vector<boost::shared_ptr<ElementEntity>> crumbs = entitiesNamed(*stage, "crumb");
    boost::shared_ptr<ElementEntity> shot;
    for (const boost::shared_ptr<ElementEntity>& crumb : crumbs) {
        // Draw priority 3 was given in the shoot call, which tells the shot apart from the stage's
        // own crumb.
        if (crumb->getDrawPriority() == 3) {
            shot = crumb;
        }
    }
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->getPos(), Vector2d(10, 20));
    EXPECT_DOUBLE_EQ(shot->getWidth(), 30.0) << "a desktop keeps the width";
    EXPECT_NEAR(shot->getInitialVelX(), 0.0, 1e-9);
    // Angle 90 with speed 200 gives velocity (0, -200): screen y grows downward, so up is
    // negative.
    EXPECT_NEAR(shot->getInitialVelY(), -200.0, 1e-9) << "90 degrees is up the screen";
    EXPECT_FALSE(shot->hasEntityEmitter());
}

TEST_F(GamePlay, StageTablesByFileName)
{
    const struct {
        const char* name;
        const char* colour; // empty: the grey default
        bool slow;
        bool verySlow;
    } cases[] = {
        {"dinowater1aextra", "454e80", false, false}, {"DINO5", "", false, false},
        {"future1zk", "000000", false, false},        {"future1zl", "888c61", false, false},
        {"future1l", "899434", true, false},          {"dino10", "554321", true, true},
        {"romeglad1b", "c0b391", true, false},         {"romeglad1c", "c0b391", false, false},
        {"", "", false, false},                        {"worm1a", "554321", false, false},
        {"lab4a", "c1d2d7", false, false},            {"egypt1d", "c0b391", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name gives its colour from the table or, when the case's colour is empty, the grey
        // (0.5, 0.5, 0.5); alpha is 1 in every case, and the two slow flags are looked up by the
        // same names.
        const DOZE::Colour colour = GameWindow::getLevelAverageBackgroundColourStatic(c.name);
        const DOZE::Colour expected =
            *c.colour != '\0' ? DOZE::Colour(std::string(c.colour)) : DOZE::Colour(0.5f, 0.5f, 0.5f, 1.0f);
        EXPECT_FLOAT_EQ(colour.r, expected.r);
        EXPECT_FLOAT_EQ(colour.g, expected.g);
        EXPECT_FLOAT_EQ(colour.b, expected.b);
        EXPECT_FLOAT_EQ(colour.a, 1.0f);
        EXPECT_EQ(GameWindow::isReallySlowUpdateLevel(c.name), c.slow);
        EXPECT_EQ(GameWindow::isReallyReallySlowUpdateLevel(c.name), c.verySlow);
    }
}

TEST_F(GamePlay, SplitScreenPointsConvertBothWays)
{
    Options* options = Options::instance();
    // Game area 640 x 384; the saved split option is copied into the in-game settings before each
    // round of conversions.
    options->setGameWidth(640);
    options->setGameHeight(384);
    for (const bool horizontal : {false, true}) {
        options->setSaveSplitScreenHorizontal(horizontal);
        options->setInGameSplitScreenOptionsFromSave();
        long x = 0, y = 0;
        GameWindow::convertSplitScreenToScreenPoint(0, 10, 20, x, y);
        // Split side by side, player 0's points move right by the game width, 10 to 650, and
        // player 1's stay; split top and bottom, player 1's move down by the game height, 20 to
        // 404.
        EXPECT_EQ(x, horizontal ? 10 : 650);
        EXPECT_EQ(y, 20);
        GameWindow::convertSplitScreenToScreenPoint(1, 10, 20, x, y);
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, horizontal ? 404 : 20);
        for (int player : {0, 1}) {
            long screenX = 0, screenY = 0, backX = 0, backY = 0;
            GameWindow::convertSplitScreenToScreenPoint(player, 33, 44, screenX, screenY);
            // Converting to the screen and back gives the same point for both players in both
            // layouts.
            GameWindow::convertScreenToSplitScreenPoint(player, screenX, screenY, backX, backY);
            EXPECT_EQ(backX, 33);
            EXPECT_EQ(backY, 44);
        }
    }
    // Horizontal split off again on the shared Options and copied in, for the tests that follow.
    options->setSaveSplitScreenHorizontal(false);
    options->setInGameSplitScreenOptionsFromSave();
}

} // namespace
