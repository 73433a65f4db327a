/*
 * Gives the relative luminance of sRGB colours, the contrast ratio of two luminances, and the
 * least ratio a text height needs.
 */
#include "contrastratio.h"

#include <algorithm>
#include <cmath>

namespace contrastratio {

namespace {

double linear(double channel)
{
    // Decodes sRGB gamma, e.g. 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

constexpr double FLARE = 0.05;

} // namespace

double luminance(double r, double g, double b)
{
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ratio(double luminanceA, double luminanceB)
{
    // White (1) over black (0) gives 1.05 / 0.05 = 21.
    return (std::max(luminanceA, luminanceB) + FLARE) / (std::min(luminanceA, luminanceB) + FLARE);
}

double leastFor(int textHeight)
{
    return textHeight >= LARGE_TEXT_PIXELS ? LARGE_TEXT : NORMAL_TEXT;
}

} // namespace contrastratio
