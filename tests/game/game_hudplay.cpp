// The HUD pieces that follow play, headless: the helper arrow finding, fading in on and
// letting go of a creature, and the eaten display's name lines, turning and slide-out.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "dozetransition.h"
#include "eatendisplay.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entitycontroller.h"
#include "gamehudwindows.h"
#include "gametestsupport.h"
#include "gamewindow.h"
#include "helperarrow.h"
#include "level.h"

using DOZE::Vector2d;

namespace {

// A controller that lets its entity take an interest in any other.
class InterestedInAll : public EntityController {
public:
    // Answers true for every entity it is asked about, so the goo holding this controller has an
    // active controller and its helper arrow starts searching the creatures.
    bool affectEntity(ElementEntityBase*) override { return true; }
};

// Each test builds a one-stage level on disk through the fixture's writers, loads it into a fresh
// GameWindow and finds creatures by name.
class HudPlay : public gametest::GameFixture {
protected:
    // One stage with the goo (area 500) at the origin and the creatures.
    std::unique_ptr<GameWindow> play(const std::vector<gametest::Creature>& creatures)
    {
        gametest::StageSpec stage;
        stage.name = "hudplay_stage";
        stage.starts = {{Vector2d(0, 0), 500.0}};
        stage.creatures = creatures;
        writeStage(stage);
        gametest::MultiSpec multi;
        gametest::StageEntry entry;
        entry.name = stage.name;
        multi.stages = {entry};
        // The stage is wrapped in a one-stage multi-level named "hudplay", the name loadLevel
        // reads below.
        writeMultiLevel("hudplay", multi);
        std::unique_ptr<GameWindow> game = makeGameWindow();
        EXPECT_TRUE(game->loadLevel("hudplay", 1, 1, false));
        // Play is unpaused so that the frames a test runs advance it; the eaten display's timer
        // counts nothing while paused.
        game->setPaused(false);
        return game;
    }

    // Walks every entity of the element engine, skips those that are not ElementEntity, and
    // returns the first whose name matches, or an empty pointer when none does; with several
    // creatures of one name it depends on the engine's order which one comes back.
    static boost::shared_ptr<ElementEntity> firstNamed(GameWindow& game, const std::string& name)
    {
        std::vector<boost::shared_ptr<Element>> all;
        game.getLevel()->getElementEngine()->getAllEntities(all);
        for (const boost::shared_ptr<Element>& element : all) {
            boost::shared_ptr<ElementEntity> entity =
                boost::dynamic_pointer_cast<ElementEntity>(element);
            if (entity && entity->getName() == name) {
                return entity;
            }
        }
        return {};
    }
};

TEST_F(HudPlay, TheArrowFadesInOnACreatureWorthEatingAndLetsGoOfItWhenItDies)
{
    // Worth eating: 300 (between half the goo and the goo); too far: the same 900 away; too
    // small: 100 close by.
    std::unique_ptr<GameWindow> game = play({{"crumb", Vector2d(150, 0), 300.0, Vector2d()},
                                             {"crumb", Vector2d(0, 900), 300.0, Vector2d()},
                                             {"crumb", Vector2d(-60, -60), 100.0, Vector2d()}});
    const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(0);
    ASSERT_TRUE(goo);
    HelperArrow* arrow = game->getEntityHelperArrow(goo.get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getGoo(), goo);
    // Only the goo has an arrow; the crumbs have none.
    EXPECT_EQ(game->getEntityHelperArrow(firstNamed(*game, "crumb").get()), nullptr);

    // Without a controller the goo's arrow never searches.
    runFrames(*game, 3);
    // Three frames with no controller on the goo leave the arrow with no candidate.
    EXPECT_FALSE(arrow->getCandidate());
    goo->addController(boost::make_shared<InterestedInAll>());
    // One frame after the controller is added, the search has picked its candidate.
    runFrames(*game, 1);
    ASSERT_TRUE(goo->getActiveController());
    const boost::shared_ptr<ElementEntity> near = arrow->getCandidate();
    ASSERT_TRUE(near);
    // Of the three crumbs only the one at (150, 0) is chosen: the other 300 lies 900 away and the
    // 100 is too small.
    EXPECT_NEAR(near->getPos().x, 150.0, 20.0) << "the near crumb worth eating";
    EXPECT_EQ(arrow->getTarget(), near);
    EXPECT_TRUE(arrow->isFadingIn());
    Vector2d eyes;
    ASSERT_TRUE(game->getEyeBallTarget(goo.get(), eyes));
    // The goo's eyes look at the chosen crumb's position.
    EXPECT_EQ(eyes, near->getPos());
    // A full fade takes 1/6 s: 11 steps of 0.016 s.
    runFrames(*game, 10);
    EXPECT_DOUBLE_EQ(arrow->getFade(), 1.0);
    EXPECT_FALSE(arrow->isFadingIn());

    // A dead candidate is dropped on the very next frame and its arrow starts fading out.
    near->setDead(true);
    runFrames(*game, 1);
    EXPECT_FALSE(arrow->getCandidate()) << "searched again at once";
    EXPECT_TRUE(arrow->isFadingOut());
    // Eleven frames take the fade from 1.0 back to 0.0.
    runFrames(*game, 11);
    EXPECT_DOUBLE_EQ(arrow->getFade(), 0.0);
    EXPECT_EQ(arrow->getTarget(), near) << "the old target stays, invisible";
}

TEST_F(HudPlay, TheEatenDisplayTurnsWhilePlayRunsAndSlidesAwayAfterFourSeconds)
{
    // A tiny crumb far from the goo stays uneaten while the test drives the display itself.
    std::unique_ptr<GameWindow> game = play({{"crumb", Vector2d(900, 900), 10.0, Vector2d()}});
    EatenDisplay* display = game->getHud()->getEatenDisplay();
    const boost::shared_ptr<ElementEntity> crumb = firstNamed(*game, "crumb");
    ASSERT_TRUE(crumb);
    crumb->setDisplayName("Crumb");
    // A name this short stays on the single name line and leaves the top line empty.
    display->setEatenEntity(crumb);
    EXPECT_TRUE(display->isVisible());
    ASSERT_NE(display->getTransition(), nullptr) << "sliding in";
    EXPECT_EQ(display->getNameText(), "Crumb");
    EXPECT_EQ(display->getTopText(), "");
    ASSERT_TRUE(display->getShownEntity());
    EXPECT_NE(display->getShownEntity(), crumb) << "a copy of the definition";

    // Dropping the slide-in lets each updateSelf run as if the display had arrived.
    display->setTransition(nullptr);
    display->updateSelf();
    // The spin starts at 360 and turns 30 degrees a second, so one 0.016 s step leaves 360 - 0.48
    // = 359.52.
    EXPECT_NEAR(display->getSpinAngle(), 360.0 - 30.0 * 0.016, 1e-9);
    game->setPaused(true);
    display->updateSelf();
    // Only the first update's 0.016 s counts; the paused one adds nothing.
    EXPECT_NEAR(display->getTimeShown(), 0.016, 1e-12) << "no time passes while paused";
    game->setPaused(false);
    // Each update adds 0.016 s, and the loop stops at the first time past SHOW_TIME, when the
    // slide-out has begun.
    while (display->getTimeShown() <= EatenDisplay::SHOW_TIME) {
        display->updateSelf();
    }
    ASSERT_NE(display->getTransition(), nullptr);
    EXPECT_TRUE(display->getTransition()->isOut());
    // A meal while it slides away brings it back after the slide.
    display->setEatenEntity(crumb);
    EXPECT_NE(display->getTransition()->getNextTransition(), nullptr);
    EXPECT_EQ(display->getTransition()->getNextWindow(), display);
}

TEST_F(HudPlay, TheEatenDisplaysPlaceIsKeptClearBeforeItSlidesIn)
{
    std::unique_ptr<GameWindow> game = play({{"crumb", Vector2d(900, 900), 10.0, Vector2d()}});
    GameHudWindows& hud = *game->getHud();
    EatenDisplay* display = hud.getEatenDisplay();
    ASSERT_FALSE(display->isVisible());
    // The resting box is where the display shows; while it is hidden, the same box stands among
    // the HUD's panel boxes so that its place is kept clear.
    const BoxExtents resting = display->getRestingBox();
    const std::vector<BoxExtents> panels = hud.getPanelBoxes();
    const auto same = [](const BoxExtents& a, const BoxExtents& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    EXPECT_TRUE(std::any_of(panels.begin(), panels.end(), [&](const BoxExtents& box) { return same(box, resting); }))
        << "hidden, its place is among the panels";
    EXPECT_GT(resting.width(), 0.0);
    EXPECT_GT(resting.height(), 0.0);

    const boost::shared_ptr<ElementEntity> crumb = firstNamed(*game, "crumb");
    ASSERT_TRUE(crumb);
    display->setEatenEntity(crumb);
    // With no slide-in left, one update puts the display straight at its resting place.
    display->setTransition(nullptr);
    display->update();
    const BoxExtents shown{static_cast<double>(display->getLeft()), static_cast<double>(display->getTop()),
                           static_cast<double>(display->getRight()), static_cast<double>(display->getBottom())};
    EXPECT_TRUE(same(shown, resting)) << "it shows where its place was kept";
}

TEST_F(HudPlay, AWideNameWithASpaceGoesOnTwoLines)
{
    std::unique_ptr<GameWindow> game = play({{"crumb", Vector2d(900, 900), 10.0, Vector2d()}});
    EatenDisplay* display = game->getHud()->getEatenDisplay();
    const boost::shared_ptr<ElementEntity> crumb = firstNamed(*game, "crumb");
    ASSERT_TRUE(crumb);
    const std::string wide = "Tremendously enormous crumbly crumb";
    crumb->setDisplayName(wide);
    display->setEatenEntity(crumb);
    // A name too wide for one line with a space in it leaves the single line empty and is split at
    // its first space: the first word on top, the rest below.
    EXPECT_EQ(display->getNameText(), "");
    EXPECT_EQ(display->getTopText(), "Tremendously");
    EXPECT_EQ(display->getBottomText(), "enormous crumbly crumb");
    // Sixty letters with no space cannot be split and stay on the single line.
    const std::string noSpace(60, 'W');
    crumb->setDisplayName(noSpace);
    display->setEatenEntity(crumb);
    EXPECT_EQ(display->getNameText(), noSpace) << "one line however wide";
}

} // namespace
