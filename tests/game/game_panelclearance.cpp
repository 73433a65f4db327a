// The goos kept out from under the HUD: the view's shift that frees a goo's box from the
// panels over an 800 x 600 view, and a camera at the stage's corner passing the edge by it.
#include <gtest/gtest.h>

#include <vector>

#include "boxextents.h"
#include "options.h"
#include "panelclearance.h"
#include "spritecamera.h"

namespace {

constexpr double WIDTH = 800;
constexpr double HEIGHT = 600;
constexpr double GAP = PanelClearance::GAP;
constexpr double RAMP = PanelClearance::RAMP;

// A bar along the top left, a clock at the top right, a panel at the bottom left and a tall
// one down the right side.
const BoxExtents TOP_LEFT{10, 10, 246, 70};
const BoxExtents TOP_RIGHT{700, 10, 790, 50};
const BoxExtents BOTTOM_LEFT{10, 526, 250, 590};
const BoxExtents RIGHT_SIDE{760, 100, 800, 500};

struct Case {
    const char* name;
    BoxExtents panel;
    BoxExtents goo;
    double shiftX, shiftY; // the view's, pixels
};

const Case CASES[] = {
    {"under the top-left bar: down below it", TOP_LEFT, {0, 0, 40, 40}, 0, -(70 + GAP)},
    {"half under it", TOP_LEFT, {200, 50, 260, 110}, 0, -(70 + GAP - 50)},
    {"beside it, half the ramp away: half the push",
     TOP_LEFT,
     {246 + RAMP / 2, 0, 306 + RAMP / 2, 60},
     0,
     -(70 + GAP) / 2},
    {"beside it beyond the ramp: none", TOP_LEFT, {246 + RAMP, 0, 306 + RAMP, 60}, 0, 0},
    {"below it: none", TOP_LEFT, {0, 80, 60, 140}, 0, 0},
    {"under the clock", TOP_RIGHT, {740, 0, 800, 60}, 0, -(50 + GAP)},
    {"over the bottom panel: up above it", BOTTOM_LEFT, {0, 560, 40, 600}, 0, 600 + GAP - 526},
    {"a tall panel pushes across", RIGHT_SIDE, {780, 200, 800, 220}, 800 + GAP - 760, 0},
};

class PanelClearanceCases : public ::testing::TestWithParam<Case> {};

TEST_P(PanelClearanceCases, TheViewMovesJustEnoughToFreeTheGoo)
{
    const Case& c = GetParam();
    const DOZE::Vector2d shift = PanelClearance::viewShift(WIDTH, HEIGHT, {c.panel}, {c.goo});
    EXPECT_NEAR(shift.x, c.shiftX, 1e-9) << c.name;
    EXPECT_NEAR(shift.y, c.shiftY, 1e-9) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelClearanceCases, ::testing::ValuesIn(CASES));

TEST(PanelClearance, TheLargestPushOfEachSideWinsAndOppositeSidesAddUp)
{
    const BoxExtents goo{0, 0, 40, 40};
    const DOZE::Vector2d both =
        PanelClearance::viewShift(WIDTH, HEIGHT, {TOP_LEFT, {0, 0, 100, 20}}, {goo});
    EXPECT_DOUBLE_EQ(both.y, -(70 + GAP));
    const DOZE::Vector2d twoGoos =
        PanelClearance::viewShift(WIDTH, HEIGHT, {TOP_LEFT, BOTTOM_LEFT}, {goo, {0, 560, 40, 600}});
    EXPECT_DOUBLE_EQ(twoGoos.y, (600 + GAP - 526) - (70 + GAP));
    EXPECT_EQ(PanelClearance::viewShift(WIDTH, HEIGHT, {}, {goo}), DOZE::Vector2d());
    EXPECT_EQ(PanelClearance::viewShift(WIDTH, HEIGHT, {{10, 10, 10, 70}}, {goo}), DOZE::Vector2d())
        << "an empty panel covers nothing";
}

// A goo in the stage's top-left corner with the bar over the view's top left: the camera
// that stopped at the edges passes the top edge until the goo shows below the bar.
TEST(PanelClearance, TheCameraPassesTheStageEdgeToShowTheGooBelowThePanel)
{
    Options::instance()->setGameWidth(static_cast<int>(WIDTH));
    Options::instance()->setGameHeight(static_cast<int>(HEIGHT));
    const double edge = 1000.0;
    const BoxExtents goo{-edge, -edge, -edge + 40, -edge + 40};
    for (const bool withPanel : {false, true}) {
        SpriteCamera camera;
        camera.setPos(DOZE::Vector2d(-edge, -edge));
        camera.setZoom(1.0);
        camera.setDesiredZoom(1.0);
        camera.setPanels(withPanel ? std::vector<BoxExtents>{TOP_LEFT} : std::vector<BoxExtents>{},
                         {goo});
        for (int i = 0; i < 60; ++i) {
            camera.update(-edge, edge, -edge, edge, true, goo.left, goo.right, goo.top, goo.bottom,
                          0, 1);
        }
        const double viewTop = camera.getPos().y - camera.getZoom() * HEIGHT / 2;
        const double viewLeft = camera.getPos().x - camera.getZoom() * WIDTH / 2;
        EXPECT_NEAR(viewLeft, -edge, 1e-6) << "the left edge holds: the bar pushes down only";
        if (withPanel) {
            EXPECT_NEAR((goo.top - viewTop) / camera.getZoom(), TOP_LEFT.bottom + GAP, 1e-6)
                << "the goo's top just below the bar";
        } else {
            EXPECT_NEAR(viewTop, -edge, 1e-6) << "without a panel the view stops at the edge";
        }
    }
}

} // namespace
