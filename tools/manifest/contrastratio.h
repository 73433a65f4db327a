#ifndef CONTRASTRATIO_H
#define CONTRASTRATIO_H

// The contrast of colours as web pages measure it: the relative luminance of sRGB colours
// and the ratio of two luminances, from 1:1 (the same) to 21:1 (black on white).
namespace contrastratio {

// The least ratio at which a text reads, and the least for text this high and more.
constexpr double NORMAL_TEXT = 4.5;
constexpr double LARGE_TEXT = 3.0;
constexpr int LARGE_TEXT_PIXELS = 24;

// Channels from 0 to 1.
double luminance(double r, double g, double b);
// The lighter luminance over the darker, each with the flare of a screen added.
double ratio(double luminanceA, double luminanceB);
// The least ratio that a text of that height (pixels) needs.
double leastFor(int textHeight);

} // namespace contrastratio

#endif
