#ifndef TITLESCREEN_H
#define TITLESCREEN_H

#include <memory>

namespace DOZE {
class ChunkedImage;
class FancyWindow;
class Window;
}

// The layout shared by the title screens (main menu, level selection). They are designed
// for 1366 x 768; the title screen is the screen capped at that size, or 800 x 600 on a
// small screen (narrower than 1024 or lower than 768), where design positions are scaled
// by 0.78125. Sizes come from the options' current screen size.
namespace TitleScreen {

constexpr int DESIGN_WIDTH = 1366;
constexpr double SMALL_SCALE = 0.78125;
// Design x of the left edge of the 1024-wide middle of the design.
constexpr int DESIGN_MIDDLE_LEFT = 171;
constexpr int FRAME_MARGIN = 14;

int width();
int height();
bool small();
// Pixels by which design x positions move left on this title screen: (1366 - width) / 2.
int designShift();

// Pixel size of the title screen, centred on the screen.
void place(DOZE::Window& window);

// The decorated frame around the title screen, a child of owner drawn by the owner itself;
// null when the screen is no larger than the title screen.
std::unique_ptr<DOZE::FancyWindow> makeFrame(DOZE::Window& owner);

// A design-wide background behind window: unscaled and shifted by designShift, or on a
// small screen scaled to the design width times 0.78125 and the title height.
void drawBackground(DOZE::ChunkedImage& picture, const DOZE::Window& window);

} // namespace TitleScreen

#endif
