/*
 * Computes title-screen sizes from Options on each call and applies them. place sizes a window in
 * pixels and centres it. makeFrame adds a centred decorative frame only when the screen has room
 * around the title screen. drawBackground blits a design-wide picture aligned to the window.
 */
#include "titlescreen.h"

#include "dozechunkedimage.h"
#include "dozefancywindow.h"
#include "dozemath.h"
#include "options.h"

namespace TitleScreen {

int width() { return Options::instance()->getTitleScreenWidth(); }

int height() { return Options::instance()->getTitleScreenHeight(); }

bool small() { return Options::instance()->useSmallScreen(); }

// For a 1024-wide title screen, (1366 − 1024) / 2 = 171, the design's middle left edge, so that
// middle lands at x 0.
int designShift() { return (DESIGN_WIDTH - width()) / 2; }

void place(DOZE::Window& window)
{
    // Pixel coordinates, not virtual ones, so the sizes below apply exactly.
    window.setUseVirtCoordPos(false, false);
    window.setUseVirtCoordDim(false, false);
    window.setPixSize(width(), height());
    window.setAlign(DOZE::Window::ALIGN_CENTRE, DOZE::Window::ALIGN_CENTRE);
}

std::unique_ptr<DOZE::FancyWindow> makeFrame(DOZE::Window& owner)
{
    const Options* options = Options::instance();
    // No frame when the screen fits within the title screen both ways.
    if (options->getWidth() <= width() && options->getHeight() <= height())
        return nullptr;
    auto frame = std::make_unique<DOZE::FancyWindow>(DOZE::FancyWindow::BIG, false, "");
    frame->setUseVirtCoordPos(false, false);
    frame->setUseVirtCoordDim(false, false);
    // 14 pixels larger than the title screen in each direction.
    frame->setPixSize(width() + FRAME_MARGIN, height() + FRAME_MARGIN);
    frame->setAlign(DOZE::Window::ALIGN_CENTRE, DOZE::Window::ALIGN_CENTRE);
    frame->setNeverContains(true);
    frame->setFillBackground(false);
    frame->setDrawInNormalHierarchy(false);
    frame->setMainMenuOutside(true);
    // The frame becomes a child of owner and is still held by the returned pointer.
    owner.addWindow(frame.get());
    return frame;
}

void drawBackground(DOZE::ChunkedImage& picture, const DOZE::Window& window)
{
    const auto alpha = static_cast<float>(window.getOpacity());
    if (small()) {
        // round(1366 × 0.78125) = 1067; with an 800-wide title screen the picture starts (1067 −
        // 800) / 2 = 133 pixels left of the window.
        const int scaledWidth = DOZE::roundToInt(DESIGN_WIDTH * SMALL_SCALE);
        picture.blitAlphaRectSize(window.getLeft() - (scaledWidth - width()) / 2, window.getTop(), scaledWidth,
                                  height(), alpha);
    } else {
        picture.blitAlphaRectFx(window.getLeft() - designShift(), window.getTop(), alpha);
    }
}

} // namespace TitleScreen
