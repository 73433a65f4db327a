/*
 * Builds cells with precomputed centre-relative geometry and gives readers bounds checks for
 * refusing rectangles and crop data whose sizes would overflow.
 */
#include "dozecell.h"

#include "KImage.h"

#include <cstdlib>
#include <initializer_list>

namespace DOZE
{

namespace
{

constexpr long long MAX_SIDE = KImage::MAX_SIDE;

bool sideFits(long long from, long long to, int pictureSide)
{
    // A side below 1 falls back to MAX_SIDE; from equal to to passes, so empty rectangles fit.
    return from >= 0 && from <= to && to <= (pictureSide < 1 ? MAX_SIDE : pictureSide);
}

} // namespace

// Later initializers read this->origWidth and this->origHeight, already set in declaration order,
// so the below-1 fallback reaches them. Example: width 10, cropOffsetX 3, origWidth 20 gives
// halfIntOrigWidth 10, topLeftX -7 and centreShiftX 10 - 5 - 3 = 2.
Cell::Cell(int x1, int y1, int x2, int y2, int cropOffsetX, int cropOffsetY, int origWidth,
           int origHeight)
    : x1(x1)
    , y1(y1)
    , x2(x2)
    , y2(y2)
    , cropOffsetX(cropOffsetX)
    , cropOffsetY(cropOffsetY)
    , origWidth(origWidth < 1 ? x2 - x1 : origWidth)
    , origHeight(origHeight < 1 ? y2 - y1 : origHeight)
    , halfIntOrigWidth(this->origWidth / 2)
    , halfIntOrigHeight(this->origHeight / 2)
    , topLeftX(static_cast<float>(cropOffsetX - halfIntOrigWidth))
    , topLeftY(static_cast<float>(cropOffsetY - halfIntOrigHeight))
    , centreShiftX(static_cast<float>(this->origWidth * 0.5 - (x2 - x1) * 0.5 - cropOffsetX))
    , centreShiftY(static_cast<float>(this->origHeight * 0.5 - (y2 - y1) * 0.5 - cropOffsetY))
    , width(x2 - x1)
    , height(y2 - y1)
{
}

bool Cell::rectangleFits(long long x1, long long y1, long long x2, long long y2, int pictureWidth,
                         int pictureHeight)
{
    return sideFits(x1, x2, pictureWidth) && sideFits(y1, y2, pictureHeight);
}

bool Cell::frameFits(int cropOffsetX, int cropOffsetY, int origWidth, int origHeight)
{
    // Each value is widened to long long first, so llabs cannot overflow on the smallest int.
    for (const long long value : {cropOffsetX, cropOffsetY, origWidth, origHeight})
        if (std::llabs(value) > MAX_SIDE)
            return false;
    return true;
}

} // namespace DOZE
