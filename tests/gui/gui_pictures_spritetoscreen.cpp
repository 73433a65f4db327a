// The world-to-screen transform: views of a camera with parallax, display origins and the
// plain screen.
#include "dozedisplaysettings.h"
#include "dozeservice.h"
#include "spritetoscreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

struct Point {
    double x, y;
};

// Stands in for the game camera, which lives in the world model.
struct Camera {
    Point pos;
    double zoom;
    double opacity = 1.0;
    bool levelEditor = false;
    Point getPos() const { return pos; }
    double getZoom() const { return zoom; }
    double getOpacity() const { return opacity; }
    bool getIsLevelEditor() const { return levelEditor; }
};

// Gives the same parallax on both axes.
struct Layer {
    double parallax;
    double getParallaxX() const { return parallax; }
    double getParallaxY() const { return parallax; }
};

// A view spans the display times the zoom. In the plain case, camera (100, 50) at zoom 2 on 800 x
// 600 spans 1600 x 1200 units, from −700 to 900 and −550 to 650. Half parallax centres on (50, 25)
// instead. The right-half display is 400 wide starting at 400, so the centre lands at 400 + 200 =
// 600.
TEST(SpriteToScreen, CameraViewsCentreTheCameraOnTheDisplay)
{
    const struct {
        const char* name;
        Camera camera;
        double parallax;
        int displayLeft, displayWidth;
        double left, top, right, bottom; // expected sprite rectangle
        Point onScreen;                  // where the parallax-shifted centre lands
    } cases[] = {
        {"plain", {{100, 50}, 2}, 1.0, 0, 800, -700, -550, 900, 650, {400, 300}},
        {"half parallax", {{100, 50}, 2}, 0.5, 0, 800, -750, -575, 850, 625, {400, 300}},
        {"right half", {{0, 0}, 1}, 1.0, 400, 400, -200, -300, 200, 300, {600, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteToScreen view;
        const Layer layer{c.parallax};
        view.setToCameraLayer(&c.camera, &layer, c.displayLeft, 0, c.displayWidth, 600);
        EXPECT_DOUBLE_EQ(view.getSpriteLeft(), c.left);
        EXPECT_DOUBLE_EQ(view.getSpriteTop(), c.top);
        EXPECT_DOUBLE_EQ(view.getSpriteRight(), c.right);
        EXPECT_DOUBLE_EQ(view.getSpriteBottom(), c.bottom);
        // The camera position scaled by the layer's parallax is the point that lands on the
        // display's centre.
        const double cx = c.camera.pos.x * c.parallax, cy = c.camera.pos.y * c.parallax;
        EXPECT_DOUBLE_EQ(view.spriteToScreenX(cx), c.onScreen.x);
        EXPECT_DOUBLE_EQ(view.spriteToScreenY(cy), c.onScreen.y);
        // The left edge lands on the display's left edge, and back.
        EXPECT_DOUBLE_EQ(view.spriteToScreenX(c.left), c.displayLeft);
        EXPECT_DOUBLE_EQ(view.screenToSpriteX(c.displayLeft), c.left);
        // At zoom 2, 10 sprite units are 5 pixels and 10 pixels are 20 units.
        EXPECT_DOUBLE_EQ(view.spriteToScreenWidth(10), 10 / c.camera.zoom);
        EXPECT_DOUBLE_EQ(view.screenToSpriteHeight(10), 10 * c.camera.zoom);
    }
}

TEST(SpriteToScreen, CameraOpacityAndEditorFlagAreCopied)
{
    // Opacity 0.25 and level-editor true, both different from the Camera defaults.
    const Camera camera{{0, 0}, 1, 0.25, true};
    SpriteToScreen view;
    view.setToCamera(&camera, 1, 1, 0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(view.getOpacity(), 0.25);
    EXPECT_TRUE(view.getIsLevelEditor());
}

TEST(SpriteToScreen, ScreenToSpriteInvertsSpriteToScreen)
{
    SpriteToScreen view;
    view.set(-30, 12, 170, 112, 10, 20, 300, 200);
    // The display's right and bottom are its left and top plus its width and height: 10 + 300 =
    // 310 and 20 + 200 = 220.
    EXPECT_EQ(view.getDisplayRight(), 310);
    EXPECT_EQ(view.getDisplayBottom(), 220);
    // The points include both corners of the sprite rectangle and (55.5, −7.25), which lies above
    // its top of 12, so the round trip holds outside the rectangle too.
    for (const Point& p : {Point{-30, 12}, Point{0, 0}, Point{55.5, -7.25}, Point{170, 112}}) {
        EXPECT_NEAR(view.screenToSpriteX(view.spriteToScreenX(p.x)), p.x, 1e-9);
        EXPECT_NEAR(view.screenToSpriteY(view.spriteToScreenY(p.y)), p.y, 1e-9);
    }
}

// A display-settings service that reports a game area of 1024 x 768.
struct GameArea : DOZE::DisplaySettings::Null {
    int getGameWidth() const override { return 1024; }
    int getGameHeight() const override { return 768; }
};

TEST(SpriteToScreen, ScreenViewIsTheIdentityOfTheGameArea)
{
    GameArea area;
    SpriteToScreen view;
    {
        // The settings are installed only for this block. The view keeps what setToScreen read
        // from them after the slot is gone.
        DOZE::ScopedService<DOZE::DisplaySettings> areaSlot(area);
        view.setToScreen();
    }
    for (const Point& p : {Point{0, 0}, Point{1024, 768}, Point{17.5, 600.25}}) {
        EXPECT_DOUBLE_EQ(view.spriteToScreenX(p.x), p.x);
        EXPECT_DOUBLE_EQ(view.spriteToScreenY(p.y), p.y);
    }
    EXPECT_EQ(view.getDisplayRight(), 1024);
}

} // namespace
