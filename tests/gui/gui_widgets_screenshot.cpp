// The start-up screen with one of each widget, on a real (virtual) display: its picture
// matches the stored reference, and a scripted click on the check box changes the box's
// picture in the next frame.
//
// Set GOO_UPDATE_REFERENCE=1 to rewrite the reference picture from this run.
#include "darklines.h"
#include "gui_widgets_support.h"
#include "screentest.h"

#include "KWindowSDL.h"
#include "demoscreen.h"
#include "dozecheckbox.h"
#include "dozemanager.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <memory>
#include <vector>

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;
// A channel within this distance counts as equal; this share of pixels may differ.
constexpr int CHANNEL_TOLERANCE = 8;
constexpr double DIFFERING_SHARE = 0.005;
const char* const REFERENCE = GOO_WIDGETS_REFERENCE_DIR "/demoscreen_widgets.png";

using screentest::Pixels;
using screentest::Rect;

int differingPixels(const Pixels& a, const Pixels& b, const Rect& area)
{
    return screentest::differingPixels(a, b, WIDTH, area, CHANNEL_TOLERANCE);
}

class Screenshot : public widgettest::WidgetTest {
protected:
    // The next frame as drawn, before it is presented.
    Pixels grab()
    {
        drawFrame();
        KWindow* window = widgettest::manager()->getWindow();
        Pixels pixels = screentest::readFrame(window, WIDTH, HEIGHT);
        window->flipBackBuffer(false);
        return pixels;
    }

    static constexpr int REST_X = 790, REST_Y = 590;
};

TEST_F(Screenshot, DemoScreenMatchesItsReferenceAndTheCheckBoxAnswersAClick)
{
    ASSERT_EQ(widgettest::manager()->getWidth(), WIDTH);
    ASSERT_EQ(widgettest::manager()->getHeight(), HEIGHT);
    DemoScreen* screen = add(std::make_unique<DemoScreen>());
    screen->setVisible(true);
    frames(5, REST_X, REST_Y, false);
    const Pixels before = grab();

    const int differing = screentest::compareWithReference(before, WIDTH, HEIGHT, REFERENCE, CHANNEL_TOLERANCE);
    ASSERT_GE(differing, 0) << "missing or mis-sized " << REFERENCE;
    EXPECT_LE(differing, WIDTH * HEIGHT * DIFFERING_SHARE);
    const std::string darkLines = screentest::darkLinesAgainstReference(
        before, WIDTH, HEIGHT, REFERENCE,
        screentest::rendererName(widgettest::manager()->getWindow()));
    EXPECT_TRUE(darkLines.empty()) << "dark where the stored picture is lit:\n" << darkLines;
    if (differing > WIDTH * HEIGHT * DIFFERING_SHARE)
        stbi_write_png("demoscreen_widgets_actual.png", WIDTH, HEIGHT, 3, before.data(), WIDTH * 3);

    auto* box = dynamic_cast<DOZE::CheckBox*>(screen->getChild("checkbox"));
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->getSelected());
    const Rect boxArea{box->getLeft(), box->getTop(), box->getRight(), box->getBottom()};
    click(boxArea.x1 + 8, (boxArea.y1 + boxArea.y2) / 2);
    frame(REST_X, REST_Y, false);
    const Pixels after = grab();
    EXPECT_TRUE(box->getSelected());
    EXPECT_GT(differingPixels(before, after, boxArea), 20) << "the check mark shows";
    EXPECT_EQ(differingPixels(before, after, {boxArea.x2, 0, WIDTH, boxArea.y1}), 0)
        << "nothing else above and right of the box changed";
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
