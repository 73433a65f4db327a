/*
 * Fits a fixed-size game picture into an area by one scale factor and converts points between the
 * two. fit builds the box; toGame then divides an area point's offset from the picture's corner by
 * the scale, and toArea multiplies back.
 */
#include "KLetterbox.h"

#include <algorithm>
#include <cmath>

namespace {

// Aspect ratios closer than this count as equal, as SDL counts them.
constexpr float SAME_ASPECT = 0.0001f;

int atLeastOne(long size)
{
    // Clamping to 1 keeps the aspect divisions in fit from dividing by zero.
    return static_cast<int>(std::max(size, 1L));
}

} // namespace

KLetterbox KLetterbox::fit(long areaWidth, long areaHeight, long gameWidth, long gameHeight)
{
    KLetterbox box;
    box.areaWidth = atLeastOne(areaWidth);
    box.areaHeight = atLeastOne(areaHeight);
    const int width = atLeastOne(gameWidth);
    const int height = atLeastOne(gameHeight);
    const float wantAspect = static_cast<float>(width) / height;
    const float areaAspect = static_cast<float>(box.areaWidth) / box.areaHeight;
    box.width = box.areaWidth;
    box.height = box.areaHeight;
    // Equal aspects keep the whole area with no offset: area 1600x1200 for game 800x600 gives
    // scale 2.
    if (std::fabs(wantAspect - areaAspect) < SAME_ASPECT) {
        box.scale = static_cast<float>(box.areaWidth) / width;
    } else if (wantAspect > areaAspect) {
        // Wider than the area: full width, bars above and below.
        box.scale = static_cast<float>(box.areaWidth) / width;
        box.height = static_cast<int>(std::floor(height * box.scale));
        box.y = (box.areaHeight - box.height) / 2;
    } else {
        // Narrower: full height, bars left and right.
        box.scale = static_cast<float>(box.areaHeight) / height;
        // E.g. area 1920x1200, game 800x600: aspect 1.333 is below 1.6, so scale = 1200 / 600 = 2,
        // width = floor(1600) = 1600, x = (1920 - 1600) / 2 = 160.
        box.width = static_cast<int>(std::floor(width * box.scale));
        box.x = (box.areaWidth - box.width) / 2;
    }
    return box;
}

bool KLetterbox::fillsArea() const
{
    return x == 0 && y == 0 && width == areaWidth && height == areaHeight;
}

long KLetterbox::toGameX(int areaX) const
{
    // With that box, area x 159 gives floor(-0.5) = -1, left of the game, and 160 gives 0; floor
    // rather than truncation keeps bar points negative.
    return static_cast<long>(std::floor((areaX - x) / scale));
}

long KLetterbox::toGameY(int areaY) const
{
    return static_cast<long>(std::floor((areaY - y) / scale));
}

int KLetterbox::toAreaX(long gameX) const
{
    // Adding 0.5 aims at the pixel's centre: game x 0 with scale 2 and offset 160 lands at 161.
    return x + static_cast<int>(std::floor((gameX + 0.5f) * scale));
}

int KLetterbox::toAreaY(long gameY) const
{
    return y + static_cast<int>(std::floor((gameY + 0.5f) * scale));
}
