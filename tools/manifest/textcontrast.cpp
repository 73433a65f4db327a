#include "textcontrast.h"

#include "contrastratio.h"
#include "drawnpicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The share of the ink whose colour is that of the soft edges of the strokes, left out.
constexpr double SOFT_EDGES = 0.25;
// The share of the pixels around the text that may differ from the ink less than the ratio.
constexpr double ALLOWED_CLOSE = 0.1;

// The element at share (0 to 1) of the way along values ordered by how far each differs
// from luminance.
double atShareByContrast(std::vector<double> values, double luminance, double share)
{
    const auto nth = values.begin() +
                     static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), nth, values.end(), [&](double a, double b) {
        return contrastratio::ratio(a, luminance) < contrastratio::ratio(b, luminance);
    });
    return *nth;
}

// How far a channel of the screen may be from the same pixel drawn alone.
constexpr int SAME_COLOUR = 3;
constexpr std::uint32_t OPAQUE = 0xFF000000u;

bool sameColour(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                     static_cast<int>((b >> shift) & 0xFFu)) > SAME_COLOUR)
            return false;
    return true;
}

// Whether the screen shows at least half of the opaque ink as drawn alone.
bool shownAsDrawn(const DrawnPicture& screen, const DrawnPicture& alone, const ScreenBox& region,
                  const std::function<bool(int x, int y)>& isInk)
{
    int opaque = 0, same = 0;
    for (int y = region.top; y < region.bottom; ++y)
        for (int x = region.left; x < region.right; ++x) {
            const std::uint32_t drawn = alone.argbAt(x, y);
            if ((drawn & OPAQUE) != OPAQUE || !isInk(x, y))
                continue;
            ++opaque;
            if (sameColour(drawn, screen.argbAt(x, y)))
                ++same;
        }
    return 2 * same >= opaque;
}

// The ratio of the ink's strokes to the pixels around them that differ least from them (all but
// ALLOWED_CLOSE of those pixels reach it); 0 without ink or anything around it.
double strokeContrast(const std::vector<double>& ink, const std::vector<double>& around)
{
    if (ink.empty() || around.empty())
        return 0.0;
    std::vector<double> sorted = around;
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double middleAround = sorted[sorted.size() / 2];
    const double stroke = atShareByContrast(ink, middleAround, 1.0 - SOFT_EDGES);
    const double closest = atShareByContrast(around, stroke, ALLOWED_CLOSE);
    return contrastratio::ratio(stroke, closest);
}

// Whether a pixel beside (x, y), or it, passes the test.
bool besideOrAt(int x, int y, const std::function<bool(int x, int y)>& test)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (test(x + dx, y + dy))
                return true;
    return false;
}

// A pixel covered this much (0..255) by the glyphs lies in a stroke: its outline there is at
// least as strong.
constexpr unsigned STROKE_COVER = 128;

} // namespace

double textContrast(const DrawnPicture& screen, const DrawnPicture& alone, const ScreenBox& inkBox,
                    const std::function<bool(int x, int y)>& isInk)
{
    if (!shownAsDrawn(screen, alone, inkBox, isInk))
        return 0.0;
    const ScreenBox around = inkBox.intersection(screen.box());
    std::vector<double> ink, under;
    for (int y = around.top; y < around.bottom; ++y)
        for (int x = around.left; x < around.right; ++x) {
            if (isInk(x, y))
                ink.push_back(screen.luminanceAt(x, y));
            else if (!besideOrAt(x, y, isInk))
                under.push_back(screen.luminanceAt(x, y));
        }
    return strokeContrast(ink, under);
}

double outlinedTextContrast(const DrawnPicture& screen, const DrawnPicture& alone,
                            const DrawnPicture& glyphs, const ScreenBox& inkBox)
{
    const auto isGlyph = [&](int x, int y) {
        return x >= inkBox.left && x < inkBox.right && y >= inkBox.top && y < inkBox.bottom &&
               glyphs.drawnAt(x, y);
    };
    const auto isStroke = [&](int x, int y) {
        return isGlyph(x, y) && (glyphs.argbAt(x, y) >> 24) >= STROKE_COVER;
    };
    if (!shownAsDrawn(screen, alone, inkBox, isGlyph))
        return 0.0;
    // The outline reaches a pixel beyond the glyphs' box.
    const ScreenBox reach =
        ScreenBox{inkBox.left - 1, inkBox.top - 1, inkBox.right + 1, inkBox.bottom + 1}
            .intersection(screen.box());
    std::vector<double> ink, outline;
    for (int y = reach.top; y < reach.bottom; ++y)
        for (int x = reach.left; x < reach.right; ++x) {
            if (isGlyph(x, y))
                ink.push_back(screen.luminanceAt(x, y));
            else if (besideOrAt(x, y, isStroke))
                outline.push_back(screen.luminanceAt(x, y));
        }
    return strokeContrast(ink, outline);
}
