#include "labelledpill.h"

#include "canvastext.h"
#include "palette.h"

#include <algorithm>

namespace labelledpill {

namespace {

using namespace palette;

// The outline lies this far inside the picture's top and left, and is this thick.
constexpr int OUTLINE_INSET = 2;
constexpr double OUTLINE_THICKNESS = 2.5;
// The body leaves room below it for the shadow.
constexpr int SHADOW_ROOM = 7;
constexpr int MAX_SCALE = 4;
constexpr int LINE_GAP = 2;

void drawLabel(Canvas& pill, int cy, const std::string& label, int scale)
{
    canvastext::drawCentred(pill, pill.width() / 2 - 2, cy, label, PAPER, scale,
                            withAlpha(INK, 200));
}

// Text of that height, with its shadow one scale unit below it, fits the body inside the
// outline with the gap at the top and the bottom.
bool fitsBody(int textHeight, int scale, int pillHeight)
{
    const int inside = pillHeight - SHADOW_ROOM - 2 * static_cast<int>(OUTLINE_THICKNESS + 1);
    return textHeight + scale + 2 * LABEL_GAP <= inside;
}

// The shading of a pill's body: a gradient from top to bottom with a shine on its top half.
struct Shading {
    Rgba top, bottom;
    int shineAlpha;
};

// Large letters read on a light body; small ones need a deep body, shine and all.
Shading lightShading(Rgba body) { return {mix(body, PAPER, 0.35), mix(body, INK, 0.25), 70}; }
Shading deepShading(Rgba body) { return {mix(body, INK, 0.3), mix(body, INK, 0.5), 20}; }

Canvas shadedPill(int width, int height, const Shading& shading)
{
    Canvas pill(width, height);
    const double radius = height / 2.0 - 3;
    pill.fillRoundedRect(3, 5, width - 6, height - SHADOW_ROOM, radius, withAlpha(INK, 90));
    pill.fillRoundedRectGradient(OUTLINE_INSET, OUTLINE_INSET, width - 6, height - SHADOW_ROOM,
                                 radius, shading.top, shading.bottom);
    pill.fillRoundedRect(height / 3, 6, width - 2 * (height / 3) - 4, height / 4, height / 8.0,
                         withAlpha(PAPER, shading.shineAlpha));
    pill.outlineRoundedRect(OUTLINE_INSET, OUTLINE_INSET, width - 6, height - SHADOW_ROOM, radius,
                            OUTLINE_THICKNESS, INK);
    return pill;
}

Canvas labelled(int width, int height, const Shading& shading, const std::string& label)
{
    Canvas picture = shadedPill(width, height, shading);
    drawLabel(picture, height / 2 - 1, label,
              canvastext::scaleToFit(label, width - height, MAX_SCALE));
    return picture;
}

// The label broken at its first blank into two lines, for a label too long to read on one
// line of a narrow pill.
Canvas twoLines(int width, int height, const Shading& shading, const std::string& label)
{
    const std::size_t blank = label.find(' ');
    if (blank == std::string::npos)
        return labelled(width, height, shading, label);
    const std::string first = label.substr(0, blank), second = label.substr(blank + 1);
    const int lineWidth = width - height;
    int scale = std::min(canvastext::scaleToFit(first, lineWidth, MAX_SCALE),
                         canvastext::scaleToFit(second, lineWidth, MAX_SCALE));
    while (scale > 1 && !fitsBody(2 * canvastext::height("Bl", scale) + LINE_GAP, scale, height))
        --scale;
    const int lineHeight = canvastext::height("Bl", scale);
    Canvas picture = shadedPill(width, height, shading);
    const int middle = OUTLINE_INSET + (height - SHADOW_ROOM) / 2;
    drawLabel(picture, middle - (lineHeight + LINE_GAP) / 2, first, scale);
    drawLabel(picture, middle + (lineHeight + LINE_GAP) / 2, second, scale);
    return picture;
}

} // namespace

Rgba outlineColour() { return INK; }

Canvas playPill(const std::string& label) { return labelled(260, 96, lightShading(ACCENT), label); }

Canvas bonusLevelsPill(const std::string& label)
{
    return twoLines(148, 52, deepShading(BERRY), label);
}

} // namespace labelledpill
