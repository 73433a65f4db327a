// One frame of the manager's draw on a real (virtual) display, compared with a stored
// reference picture: the cleared background, a picture at its natural size and one
// stretched and tinted, a child shown this frame (not drawn yet), the tooltip and the
// custom cursor.
//
// Set GOO_UPDATE_REFERENCE=1 to rewrite the reference picture from this run.
#include "dozedisplaysettings.h"
#include "dozegraphic.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozeservice.h"
#include "dozetooltip.h"

#include "darklines.h"
#include "KWindowSDL.h"
#include "screentest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
// A channel within this distance counts as equal; at most this many pixels may differ.
constexpr int CHANNEL_TOLERANCE = 8;
constexpr int DIFFERING_PIXELS = WIDTH * HEIGHT / 200;
const char* const REFERENCE = GOO_GUI_REFERENCE_DIR "/manager_frame.png";

class ScreenshotDisplay : public DOZE::DisplaySettings::Null {
public:
    int getWidth() const override { return WIDTH; }
    int getHeight() const override { return HEIGHT; }
    bool getCustomCursor() const override { return true; }
};

// A full-screen window that asks for a slate background every update.
class Backdrop : public DOZE::Window {
public:
    void updateSelf() override
    {
        Window::updateSelf();
        DOZE::Manager::instance()->setFillBack(0.2, 0.3, 0.4);
    }
};

TEST(GuiManagerScreenshot, FrameMatchesTheReference)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ScreenshotDisplay display;
    DOZE::ScopedService<DOZE::DisplaySettings> displaySlot(display);
    DOZE::Manager::createKWindow();
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->initRun();

    Backdrop backdrop;
    backdrop.setPixSize(WIDTH, HEIGHT);
    DOZE::ImageMapCellPair* head = DOZE::ImageMaps::instance()->getPair("goohead");
    ASSERT_NE(head, nullptr);
    head->imageMap->setNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
    DOZE::Graphic natural;
    natural.setCellPair(head);
    natural.setPixAlPos(20, 30);
    DOZE::Graphic stretched;
    stretched.setCellPair(head);
    stretched.setPixSize(160, 60);
    stretched.setPixAlPos(140, 150);
    stretched.setColour(1.0f, 0.5f, 0.5f, 0.8f);
    DOZE::Graphic late;
    late.setCellPair(head);
    late.setPixAlPos(200, 20);
    late.setVisible(false);
    backdrop.addWindow(&natural);
    backdrop.addWindow(&stretched);
    backdrop.addWindow(&late);
    manager->addWindow(&backdrop);

    manager->update();
    manager->update();
    late.setVisible(true); // shown after its update: drawn from the next frame only
    manager->getTooltip()->setShow(150, 60, "Tooltip");
    manager->getMouseCursor()->setPos(100, 120);
    manager->draw();

    const screentest::Pixels frame = screentest::readFrame(manager->getWindow(), WIDTH, HEIGHT);
    const std::string renderer = screentest::rendererName(manager->getWindow());
    manager->removeWindow(&backdrop);
    DOZE::Manager::deleteInstance();

    const int differing = screentest::compareWithReference(frame, WIDTH, HEIGHT, REFERENCE, CHANNEL_TOLERANCE);
    ASSERT_GE(differing, 0) << "missing or mis-sized " << REFERENCE;
    EXPECT_LE(differing, DIFFERING_PIXELS);
    const std::string darkLines =
        screentest::darkLinesAgainstReference(frame, WIDTH, HEIGHT, REFERENCE, renderer);
    EXPECT_TRUE(darkLines.empty()) << "dark where the stored picture is lit:\n" << darkLines;
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
