// Frames and pictures: dialog frames dragged by their top band and their titles, labels
// that follow their text, the chunked image window, text overlay files, text links and the
// physics debug draw, checked on the drawn frame where they only draw.
#include "gui_widgets_support.h"

#include "dozechunkedimagewindow.h"
#include "dozecolour.h"
#include "dozedebugdraw.h"
#include "dozefancywindow.h"
#include "dozefont.h"
#include "dozelabel.h"
#include "dozepathnames.h"
#include "dozerandom.h"
#include "dozetextlink.h"
#include "dozetextoverlay.h"
#include "dozevector2d.h"
#include "spritetoscreen.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using widgettest::Rgba;

// Pointer position used when a test wants no hover or press on the widget it checks; the widgets
// these tests place all lie left of and above it.
constexpr int OUTSIDE_X = 780, OUTSIDE_Y = 580;
// The cleared screen colour; pixel checks treat any other colour as drawn.
const Rgba BLACK{0, 0, 0};

class Frames : public widgettest::WidgetTest {};

TEST_F(Frames, DialogFollowsTheMouseWhenPressedInItsTopBand)
{
    auto made = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::SMALL, false, "");
    made->setPixAlPos(100, 100);
    made->setPixSize(300, 200);
    made->setDraggable(true);
    DOZE::FancyWindow* dialog = add(std::move(made));
    // Each press starts 20 pixels in from the dialog's left at the given depth, drags by (50, 30)
    // and releases. Pressed 10 below the top, the dialog moves from (100, 100) to (150, 130); 29
    // below, it moves again to (200, 160); at 30 and 40 below it stays, so only the top 30 pixel
    // rows drag it.
    const struct {
        int pressBelowTop;
        int left, top;
    } presses[] = {{10, 150, 130}, {29, 200, 160}, {30, 200, 160}, {40, 200, 160}};
    for (const auto& press : presses) {
        // Positions are read from the dialog before each press, so each case starts where the
        // previous one left it and the expectations add up.
        const int x = dialog->getLeft() + 20;
        const int y = dialog->getTop() + press.pressBelowTop;
        frame(x, y, true);
        frame(x + 50, y + 30, true);
        frame(x + 50, y + 30, false);
        EXPECT_EQ(dialog->getLeft(), press.left) << "pressed " << press.pressBelowTop << " below";
        EXPECT_EQ(dialog->getTop(), press.top);
    }
}

TEST_F(Frames, TitleIsUpperCasedOnlyWhenSetLater)
{
    // A title given to the constructor is kept as written, while setTitle upper-cases it; with a
    // title the big skin puts its title line below y 24, and an empty title makes getHasTitle
    // false.
    DOZE::FancyWindow dialog(DOZE::FancyWindow::BIG, true, "Mixed Case");
    EXPECT_EQ(dialog.getTitle(), "Mixed Case");
    EXPECT_TRUE(dialog.getHasTitle());
    dialog.setTitle("options");
    EXPECT_EQ(dialog.getTitle(), "OPTIONS");
    EXPECT_GT(dialog.getTitleLinePosY(), 24);
    dialog.setTitle("");
    EXPECT_FALSE(dialog.getHasTitle());
}

TEST_F(Frames, RandomFrameColoursAreLightAndUseTwoDrawsPerChannel)
{
    // Two generators share a seed: one makes colours, the twin skips six draws per colour, and
    // their next values must agree. So each getRandomColour call takes exactly six Rand32 draws,
    // two per channel, while keeping every channel in 0.4..1 and alpha at 1.
    TRandom random, twin;
    random.Seed(1234);
    twin.Seed(1234);
    for (int i = 0; i < 20; ++i) {
        const DOZE::Colour colour = DOZE::FancyWindow::getRandomColour(random);
        for (float channel : {colour.r, colour.g, colour.b}) {
            EXPECT_GE(channel, 0.4f);
            EXPECT_LE(channel, 1.0f);
        }
        EXPECT_EQ(colour.a, 1.0f);
        for (int draw = 0; draw < 6; ++draw)
            twin.Rand32();
        EXPECT_EQ(random.Rand32(), twin.Rand32()) << "six draws per colour";
    }
}

TEST_F(Frames, BigFrameDropsTheSidesThatSpanTheScreen)
{
    // Which bands the big skin draws, seen at the middle of each side: orange inside the
    // black outer line.
    const struct {
        int width, height;
        bool mainMenuOutside, forceAllSides;
        bool top, left;
    } cases[] = {
        {400, 300, false, false, true, true},
        {800, 300, false, false, true, false},
        {400, 600, false, false, false, true},
        {814, 300, true, false, true, false},
        {813, 300, true, false, true, true},
        {800, 300, false, true, true, true},
    };
    // Traced cases: 400 x 300 keeps both bands; 800 wide loses the left band and 600 high loses
    // the top band; with the main menu outside, 814 wide loses the left band but 813 keeps it;
    // forceAllSides keeps both bands even at 800 wide.
    for (const auto& c : cases) {
        auto made = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
        made->setPixSize(c.width, c.height);
        made->setMainMenuOutside(c.mainMenuOutside);
        made->setForceAllSides(c.forceAllSides);
        // Without the background fill only the bands differ from the black screen, so the orange
        // samples see the bands alone.
        made->setFillBackground(false);
        DOZE::FancyWindow* panel = add(std::move(made));
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        drawFrame();
        const Rgba orange{0xca, 0x60, 0x03};
        // The panel has no position set, so each side is sampled 4 pixels in from the screen's
        // edge, at the middle of that side.
        EXPECT_EQ(pixel(c.width / 2, 4) == orange, c.top) << c.width << " x " << c.height;
        EXPECT_EQ(pixel(4, c.height / 2) == orange, c.left) << c.width << " x " << c.height;
        // Hidden rather than removed, so each later case samples only its own panel.
        panel->setVisible(false);
    }
}

TEST_F(Frames, LabelAlwaysTakesTheSizeOfItsText)
{
    auto made = std::make_unique<DOZE::Label>();
    made->setText("A");
    DOZE::Label* label = add(std::move(made));
    const int narrow = label->getPixWidth();
    label->setText("A much longer line of text");
    // A size set by hand lasts only until the next layout, which sizes the label back to its text
    // width and font height; this also holds with virtual coordinate sizing turned on.
    label->setPixSize(5, 5);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_GT(label->getPixWidth(), narrow);
    EXPECT_EQ(label->getPixWidth(), label->getTextWidth());
    EXPECT_EQ(label->getPixHeight(), label->getFont()->getHeightPix());
    label->setUseVirtCoordDim(true, true);
    label->setPixSize(5, 5);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    EXPECT_EQ(label->getPixWidth(), label->getTextWidth());
}

// A window that counts its draws.
class DrawCounter : public DOZE::Window {
public:
    // Counts each call, then draws as a plain window would, so the count is the only change.
    void draw() override
    {
        ++draws;
        Window::draw();
    }
    int draws = 0;
};

TEST_F(Frames, ChunkedImageWindowShowsItsPictureOnlyOnceLoaded)
{
    // Until its picture is loaded the window draws neither its children nor the picture. Loading
    // sizes it to 256 x 256, a second load keeps a size set since, and naming a chunked image
    // unloads it and clears the non-chunked name.
    auto made = std::make_unique<DOZE::ChunkedImageWindow>();
    made->setPixAlPos(10, 10);
    DOZE::ChunkedImageWindow* window = add(std::move(made));
    // A child that counts its draws, on the stack; it is removed before the test ends, so the
    // window keeps no pointer to it once it is gone.
    DrawCounter child;
    window->addWindow(&child);
    const std::string graphics = DOZE::Pathnames::instance()->getGraphics();
    window->setNonChunkedName(graphics, "testpicture");
    EXPECT_EQ(window->getNonChunkedName(), "testpicture");
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    drawFrame();
    EXPECT_EQ(child.draws, 0);
    EXPECT_EQ(pixel(100, 100), BLACK);

    window->loadChunkedImage();
    EXPECT_TRUE(window->hasChunkedImageLoaded());
    EXPECT_EQ(window->getPixWidth(), 256);
    EXPECT_EQ(window->getPixHeight(), 256);
    // A second load keeps the loaded picture (and the size given since).
    window->setPixSize(20, 20);
    window->loadChunkedImage();
    EXPECT_EQ(window->getPixWidth(), 20);

    window->setStretchSize(640, 480);
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    drawFrame();
    EXPECT_EQ(child.draws, 1);
    // Placed at (10, 10) and stretched to 640 x 480, the picture reaches (650, 490), so (610, 410)
    // lies inside it even though the window's own size is 20 x 20.
    EXPECT_NE(pixel(10 + 600, 10 + 400), BLACK) << "drawn stretched";

    window->setChunkedImageName(graphics, "testpicture");
    EXPECT_FALSE(window->hasChunkedImageLoaded());
    EXPECT_EQ(window->getNonChunkedName(), "");
    window->removeWindow(&child);
}

TEST_F(Frames, TextOverlayReadsItsBlocks)
{
    // The overlay file is written under HOME. Only the two block elements count; the text element
    // between them is skipped, and a left-out attribute takes its default, alpha 1.
    const std::filesystem::path home = std::getenv("HOME");
    const std::filesystem::path file = home / "overlay.xml";
    std::ofstream(file) << "<overlay><block id=\"a\" x1=\"1\" y1=\"2\" x2=\"30\" y2=\"40\" "
                           "r=\"0.5\" angle=\"12.5\"/><text/><block a=\"0.25\"/></overlay>";
    const std::filesystem::path graphics = DOZE::Pathnames::instance()->getGraphics();
    // TextOverlay is given the path relative to the graphics directory, and it finds the file from
    // that name.
    DOZE::TextOverlay overlay(std::filesystem::relative(file, graphics).string());
    ASSERT_EQ(overlay.getBlocks().size(), 2u);
    const DOZE::TextOverlayBlock& first = overlay.getBlocks()[0];
    EXPECT_EQ(first.x1, 1);
    EXPECT_EQ(first.y2, 40);
    EXPECT_DOUBLE_EQ(first.r, 0.5);
    EXPECT_DOUBLE_EQ(first.angle, 12.5);
    EXPECT_DOUBLE_EQ(first.a, 1.0) << "alpha defaults to 1";
    EXPECT_DOUBLE_EQ(overlay.getBlocks()[1].a, 0.25);

    // A missing file yields no blocks rather than a failure.
    DOZE::TextOverlay missing("no_such_overlay.xml");
    EXPECT_TRUE(missing.getBlocks().empty());
}

TEST_F(Frames, PressedTextLinkMovesItsBulletByTheDownOffset)
{
    auto made = std::make_unique<DOZE::TextLink>();
    made->setPixAlPos(200, 200);
    made->setPixSize(120, 40);
    made->setBulletPoint("gui_checkbox_selected", 0, 4, 6);
    made->setDownOffset(2, 2);
    // The link covers x 200..320 and y 200..240, so the press point (300, 230) lies inside it.
    DOZE::TextLink* link = add(std::move(made));
    // The bullet's first painted pixel along a row through it.
    const auto firstPainted = [this](int y) {
        // Scans 190..329, a margin either side of the link, and returns -1 when the row is all
        // black.
        for (int x = 190; x < 330; ++x)
            if (pixel(x, y) != BLACK)
                return x;
        return -1;
    };
    frame(OUTSIDE_X, OUTSIDE_Y, false);
    drawFrame();
    // A row through the bullet in the up state. When the link is pressed, the bullet shifts 2
    // right and 2 down, so the row two lower must start 2 pixels further right.
    const int row = 200 + 6 + 8;
    const int up = firstPainted(row);
    ASSERT_GE(up, 204);
    frame(300, 230, true);
    drawFrame();
    EXPECT_EQ(link->getState(), DOZE::Button::STATE_DOWN);
    EXPECT_EQ(firstPainted(row + 2), up + 2);
    frame(300, 230, false);
}

TEST_F(Frames, TextLinkBackgroundFollowsItsState)
{
    const Rgba GREEN{0, 255, 0}, BLUE{0, 0, 255};
    const struct {
        const char* name;
        bool bullet;
        float overAlpha;
        bool disabled;
        bool hover, press;
        Rgba background;
    } cases[] = {
        {"up", true, 1, false, false, false, BLACK},
        {"up without a bullet", false, 1, false, false, false, BLACK},
        {"over", true, 1, false, true, false, GREEN},
        {"over without a bullet", false, 1, false, true, false, GREEN},
        {"over, clear background", true, 0, false, true, false, BLACK},
        {"down", true, 1, false, true, true, BLUE},
        {"disabled under the mouse", true, 1, true, true, true, BLACK},
    };
    for (const auto& c : cases) {
        // Each case builds a fresh link with no text, so apart from the background only the bullet
        // can paint. Over shows green with the case's alpha, so alpha 0 leaves black; down shows
        // blue; a disabled link shows no background even when pressed under the mouse.
        auto made = std::make_unique<DOZE::TextLink>();
        made->setPixAlPos(200, 200);
        made->setPixSize(120, 40);
        if (c.bullet)
            made->setBulletPoint("gui_checkbox_selected", 0, 4, 6);
        made->setOverBackgroundColour(0, 1, 0, c.overAlpha);
        made->setDownBackgroundColour(0, 0, 1, 1);
        made->setDisabled(c.disabled);
        DOZE::TextLink* link = add(std::move(made));
        // Hover cases put the pointer at (300, 230) inside the link, the others at the outside
        // point; press holds the button down.
        frame(c.hover ? 300 : OUTSIDE_X, c.hover ? 230 : OUTSIDE_Y, c.press);
        drawFrame();
        // The background reaches two pixels past the link's left side, not three.
        EXPECT_EQ(pixel(300, 236), c.background) << c.name;
        EXPECT_EQ(pixel(198, 236), c.background) << c.name;
        EXPECT_EQ(pixel(197, 236), BLACK) << c.name;
        // With no background, the row through the bullet is painted exactly when a bullet was set.
        if (c.background == BLACK) {
            bool painted = false;
            for (int x = 190; x < 330; ++x)
                painted = painted || pixel(x, 200 + 6 + 8) != BLACK;
            EXPECT_EQ(painted, c.bullet) << c.name << ": the bullet alone";
        }
        // Release away from the link before hiding it, so the next case starts with the button up.
        frame(OUTSIDE_X, OUTSIDE_Y, false);
        link->setVisible(false);
    }
}

TEST_F(Frames, DebugDrawShowsShapesInSpriteUnitsAndNothingForSegments)
{
    // What a physics world hands over for one static body at (3, 3) with a circle of radius
    // 1 and an edge from (-3, 6) to (3, 6) of the body, in its order: shapes, then the
    // body's frame.
    DOZE::DebugDraw debugDraw;
    const DOZE::Colour staticBody(0.5f, 0.9f, 0.5f, 1.0f);

    SpriteToScreen screen;
    // The checks read sprite positions straight as screen pixels, with both spans set to 800 x
    // 600.
    screen.set(0, 0, 800, 600, 0, 0, 800, 600);
    debugDraw.setSpriteToScreen(&screen);
    // The debug shapes are drawn after drawFrame, so they are what pixel reads on top of the
    // frame.
    drawFrame();
    // Physics units scale by 100/3 into sprite units, so this segment would lie at sprite y 300
    // from x 0 to 200, where the checks expect black.
    debugDraw.drawSegment(DOZE::Vector2df(0.0f, 9.0f), DOZE::Vector2df(6.0f, 9.0f), staticBody);
    debugDraw.drawSolidCircle(DOZE::Vector2df(3.0f, 3.0f), 1.0f, DOZE::Vector2df(1.0f, 0.0f),
                              staticBody);
    debugDraw.drawTransform(DOZE::Vector2df(3.0f, 3.0f), 0.0f);
    // Unset before the local screen goes out of scope.
    debugDraw.setSpriteToScreen(nullptr);

    // Physics (3, 3) is sprite (100, 100); radius 1 is 33.33 sprite units.
    EXPECT_NE(pixel(100, 100), BLACK) << "the filled circle";
    // Hence x 133 falls on the circle's rim and x 136 just beyond it.
    EXPECT_NE(pixel(100 + 33, 100), BLACK) << "its edge";
    EXPECT_EQ(pixel(100 + 36, 100), BLACK) << "outside it";
    EXPECT_EQ(pixel(100, 300), BLACK) << "segments draw nothing";
    EXPECT_EQ(pixel(130, 300), BLACK);
}

TEST_F(Frames, DebugDrawFillsSolidPolygonsAndOutlinesOthers)
{
    DOZE::DebugDraw debugDraw;
    const DOZE::Colour dynamicBody(0.9f, 0.7f, 0.7f, 1.0f);
    // Physics squares of side 3: sprite 100 units a side.
    const std::vector<DOZE::Vector2df> solid = {{6, 6}, {9, 6}, {9, 9}, {6, 9}};
    const std::vector<DOZE::Vector2df> outline = {{12, 3}, {15, 3}, {15, 6}, {12, 6}};

    SpriteToScreen screen;
    screen.set(0, 0, 800, 600, 0, 0, 800, 600);
    debugDraw.setSpriteToScreen(&screen);
    drawFrame();
    debugDraw.drawSolidPolygon(solid, dynamicBody);
    debugDraw.drawPolygon(outline, dynamicBody);
    debugDraw.setSpriteToScreen(nullptr);

    EXPECT_NE(pixel(250, 250), BLACK) << "the solid square is filled";
    EXPECT_NE(pixel(200, 250), BLACK) << "and outlined";
    EXPECT_EQ(pixel(190, 250), BLACK) << "outside it";
    EXPECT_NE(pixel(400, 150), BLACK) << "the other square's edge";
    EXPECT_EQ(pixel(450, 150), BLACK) << "its inside stays empty";
}

} // namespace
