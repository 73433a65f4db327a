// One frame of the manager's draw on the software renderer, compared with a stored
// reference picture: the cleared background, a picture at its natural size and one
// stretched and tinted, a child shown this frame (not drawn yet), the tooltip and the
// custom cursor.
//
// Set GOO_UPDATE_REFERENCE=1 to rewrite the reference picture from this run.
#include "dozegraphic.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozemanagerservices.h"
#include "dozemousecursor.h"
#include "dozetooltip.h"

#include "KWindowSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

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

class ScreenshotServices : public DOZE::ManagerServices {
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
    DOZE::Manager::setServices(std::make_unique<ScreenshotServices>());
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

    std::vector<unsigned char> frame(WIDTH * HEIGHT * 3);
    auto* window = static_cast<KWindowSDL*>(manager->getWindow());
    ASSERT_EQ(SDL_RenderReadPixels(window->getSDLRenderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                   frame.data(), WIDTH * 3),
              0);
    manager->removeWindow(&backdrop);
    DOZE::Manager::deleteInstance();
    DOZE::Manager::setServices(nullptr);

    if (std::getenv("GOO_UPDATE_REFERENCE") != nullptr) {
        ASSERT_NE(stbi_write_png(REFERENCE, WIDTH, HEIGHT, 3, frame.data(), WIDTH * 3), 0);
        return;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* stored = stbi_load(REFERENCE, &w, &h, &channels, 3);
    ASSERT_NE(stored, nullptr) << "missing " << REFERENCE;
    const std::vector<unsigned char> reference(stored, stored + static_cast<std::size_t>(w) * h * 3);
    stbi_image_free(stored);
    ASSERT_EQ(w, WIDTH);
    ASSERT_EQ(h, HEIGHT);
    int differing = 0;
    for (std::size_t i = 0; i < frame.size(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(frame[i + c] - reference[i + c]) > CHANNEL_TOLERANCE) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_LE(differing, DIFFERING_PIXELS);
}

} // namespace
