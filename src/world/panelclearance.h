#ifndef PANELCLEARANCE_H
#define PANELCLEARANCE_H

#include <vector>

#include "boxextents.h"
#include "dozevector2d.h"

// Keeps boxes of a view (the goos on screen) out from under the panels drawn over it (the
// HUD). A panel pushes along the axis on which it takes the smaller share of the view, away
// from the half of the view it stands in: a panel along the top pushes down. It pushes in
// full while a box lies beside it across that axis, and less and less as the box is
// further than that from it, down to nothing at RAMP pixels: the push grows and shrinks
// smoothly while a box passes the panel. All boxes are in the view's pixels from its top
// left.
class PanelClearance {
public:
    static constexpr double RAMP = 120.0;
    // Kept between a box and a panel.
    static constexpr double GAP = 4.0;

    // How far the view must move (pixels, x right, y down) for the boxes to clear the
    // panels; the boxes move on screen by the opposite.
    static DOZE::Vector2d viewShift(double viewWidth, double viewHeight,
                                    const std::vector<BoxExtents>& panels,
                                    const std::vector<BoxExtents>& boxes);
};

#endif
