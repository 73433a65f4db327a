/*
 * Turns the screen size and the advertisement picture's size into a scale and a centred drawn
 * rectangle, then maps each button definition from picture pixels to window pixels with that same
 * scale and offset.
 */
#include "splashadlayout.h"

#include "dozemath.h"
#include "dozesplashadsbuttondefinition.h"

#include <algorithm>

namespace {

// Areas may lie up to this many times the screen's larger side away; on an 800x600 screen, reach
// is 3200.
constexpr int REACH_SCREENS = 4;

} // namespace

SplashAdLayout::SplashAdLayout(int screenWidth, int screenHeight, float pictureWidth,
                               float pictureHeight)
    : reach(static_cast<double>(REACH_SCREENS) * std::max(screenWidth, screenHeight))
{
    // A picture with no area leaves scale and corners at 0, so every button lands at (0, 0) with
    // no size.
    if (pictureWidth <= 0.0f || pictureHeight <= 0.0f)
        return;
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    // The picture is scaled by the screen height when it is relatively taller than the screen,
    // otherwise by the width. For an 800x600 screen and a 400x400 picture, 1 > 0.75 gives scale
    // 600/400*0.98 = 1.47, a 588x588 picture at (106, 6).
    scale = (pictureHeight / pictureWidth > height / width ? height / pictureHeight
                                                           : width / pictureWidth) *
            FILL;
    const float drawnWidth = pictureWidth * scale;
    const float drawnHeight = pictureHeight * scale;
    x1 = (width - drawnWidth) * 0.5f;
    y1 = (height - drawnHeight) * 0.5f;
    x2 = x1 + drawnWidth;
    y2 = y1 + drawnHeight;
}

SplashAdLayout::Rect
SplashAdLayout::placeButton(const DOZE::SplashAdsButtonDefinition& definition) const
{
    const double left = static_cast<double>(definition.x1) * scale + x1;
    const double top = static_cast<double>(definition.y1) * scale + y1;
    const double width = (static_cast<double>(definition.x2) - definition.x1) * scale;
    const double height = (static_cast<double>(definition.y2) - definition.y1) * scale;
    Rect rect;
    // Clamping before rounding keeps every value within the range of int.
    rect.x = DOZE::roundToInt(std::clamp(left, -reach, reach));
    rect.y = DOZE::roundToInt(std::clamp(top, -reach, reach));
    rect.width = DOZE::roundToInt(std::clamp(width, 0.0, reach));
    rect.height = DOZE::roundToInt(std::clamp(height, 0.0, reach));
    return rect;
}
