// The animation editor's batch operations on the showing animations: extents, scaling,
// moving and centring their frame offsets.
#include "animationeditor.h"

#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozelistbox.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Walks the showing list in its order and looks up each name in the registry. A name the registry
// no longer has is dropped, so the result can be shorter than the list. A name listed twice
// appears twice.
std::vector<DOZE::AnimationDef*> AnimationEditor::showingDefinitions() const
{
    std::vector<DOZE::AnimationDef*> definitions;
    DOZE::AnimationDefs* registry = DOZE::AnimationDefs::instance();
    for (int i = 0; i < showingList->getNumItems(); ++i) {
        const std::string name = showingList->getString(i);
        if (registry->animationExists(name))
            definitions.push_back(DOZE::AnimationDefs::get(name));
    }
    return definitions;
}

// Refreshes the stored extents of the showing definitions. The extent getters used below read only
// these stored values.
void AnimationEditor::calculateShowingAnimations()
{
    for (DOZE::AnimationDef* definition : showingDefinitions())
        definition->calcExtents();
}

// Starts from the widest possible opposite bounds, so with no showing definitions the outputs stay
// at max and -max. Reads the stored extents, so callers recompute them first when frames have
// moved.
void AnimationEditor::getShowingFrameExtents(double& x1, double& x2, double& y1, double& y2) const
{
    x1 = y1 = std::numeric_limits<double>::max();
    x2 = y2 = -std::numeric_limits<double>::max();
    for (const DOZE::AnimationDef* definition : showingDefinitions()) {
        x1 = std::min<double>(x1, definition->getExtentX1());
        x2 = std::max<double>(x2, definition->getExtentX2());
        y1 = std::min<double>(y1, definition->getExtentY1());
        y2 = std::max<double>(y2, definition->getExtentY2());
    }
}

// Scales every frame offset about the sprite origin. The extents are not recomputed here.
void AnimationEditor::scaleFramePositions(double factor)
{
    for (DOZE::AnimationDef* definition : showingDefinitions())
        for (int i = 0; i < definition->getNumFrames(); ++i) {
            definition->getFrame(i)->offsetX *= factor;
            definition->getFrame(i)->offsetY *= factor;
        }
}

void AnimationEditor::moveFramePositions(double dx, double dy)
{
    for (DOZE::AnimationDef* definition : showingDefinitions())
        for (int i = 0; i < definition->getNumFrames(); ++i) {
            definition->getFrame(i)->offsetX += dx;
            definition->getFrame(i)->offsetY += dy;
        }
}

namespace {

// The move that puts the middle of low .. high on 0.
double centringMove(double low, double high)
{
    // Worked example: low -10 and high 30 give m 30, roomHigh 0 and roomLow 20. The result is -10,
    // so the range becomes -20 .. 20. With low -40 and high 10, the result is 15 and the range
    // becomes -25 .. 25.
    const double m = std::max(std::fabs(low), std::fabs(high));
    const double roomHigh = m - high;
    const double roomLow = low + m;
    return roomHigh < roomLow ? -roomLow / 2.0 : roomHigh / 2.0;
}

} // namespace

void AnimationEditor::centerFramePositionsX()
{
    if (showingDefinitions().empty())
        return;
    // Extents are computed before they are read, and again after the move so that they match the
    // moved frames.
    calculateShowingAnimations();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    getShowingFrameExtents(x1, x2, y1, y2);
    moveFramePositions(centringMove(x1, x2), 0.0);
    calculateShowingAnimations();
}

void AnimationEditor::centerFramePositionsY()
{
    if (showingDefinitions().empty())
        return;
    calculateShowingAnimations();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    getShowingFrameExtents(x1, x2, y1, y2);
    moveFramePositions(0.0, centringMove(y1, y2));
    calculateShowingAnimations();
}
