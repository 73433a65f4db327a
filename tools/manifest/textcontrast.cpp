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

} // namespace

double textContrast(const DrawnPicture& screen, const DrawnPicture& alone, const ScreenBox& inkBox,
                    const std::function<bool(int x, int y)>& isInk)
{
    if (!shownAsDrawn(screen, alone, inkBox, isInk))
        return 0.0;
    const ScreenBox around = inkBox.intersection(screen.box());
    const auto inkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isInk(x + dx, y + dy))
                    return true;
        return false;
    };
    std::vector<double> ink, under;
    for (int y = around.top; y < around.bottom; ++y)
        for (int x = around.left; x < around.right; ++x) {
            if (isInk(x, y))
                ink.push_back(screen.luminanceAt(x, y));
            else if (!inkNear(x, y))
                under.push_back(screen.luminanceAt(x, y));
        }
    if (ink.empty() || under.empty())
        return 0.0;
    std::vector<double> sorted = under;
    std::nth_element(sorted.begin(),
                     sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const double middleUnder = sorted[sorted.size() / 2];
    const double stroke = atShareByContrast(ink, middleUnder, 1.0 - SOFT_EDGES);
    const double closest = atShareByContrast(under, stroke, ALLOWED_CLOSE);
    return contrastratio::ratio(stroke, closest);
}
