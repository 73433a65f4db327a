#include "panelclearance.h"

#include <algorithm>

namespace {

// One panel against one box on the axis the panel pushes along: low and high are the
// panel's ends on that axis, boxLow and boxHigh the box's, span the view's length; the
// weight says how much of the push applies. Raises toHigh (the box must move toward the
// high end) or toLow by what it takes.
void pushAlong(double low, double high, double boxLow, double boxHigh, double span, double weight,
               double& toLow, double& toHigh)
{
    if (low + high < span) {
        toHigh = std::max(toHigh, weight * (high + PanelClearance::GAP - boxLow));
    } else {
        toLow = std::max(toLow, weight * (boxHigh + PanelClearance::GAP - low));
    }
}

// The share of the push that applies when the box lies gap pixels beside the panel across
// the push.
double weightAt(double low, double high, double boxLow, double boxHigh)
{
    const double gap = std::max({low - boxHigh, boxLow - high, 0.0});
    return std::clamp(1.0 - gap / PanelClearance::RAMP, 0.0, 1.0);
}

} // namespace

DOZE::Vector2d PanelClearance::viewShift(double viewWidth, double viewHeight,
                                         const std::vector<BoxExtents>& panels,
                                         const std::vector<BoxExtents>& boxes)
{
    double left = 0.0, right = 0.0, up = 0.0, down = 0.0;
    for (const BoxExtents& panel : panels) {
        if (panel.width() <= 0.0 || panel.height() <= 0.0) {
            continue;
        }
        const bool pushesVertically = panel.height() / viewHeight <= panel.width() / viewWidth;
        for (const BoxExtents& box : boxes) {
            if (pushesVertically) {
                pushAlong(panel.top, panel.bottom, box.top, box.bottom, viewHeight,
                          weightAt(panel.left, panel.right, box.left, box.right), up, down);
            } else {
                pushAlong(panel.left, panel.right, box.left, box.right, viewWidth,
                          weightAt(panel.top, panel.bottom, box.top, box.bottom), left, right);
            }
        }
    }
    return DOZE::Vector2d(left - right, up - down);
}
