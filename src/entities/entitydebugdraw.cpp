/*
 * Routes entity debug markers to a replaceable sink. Calls go through static functions, which
 * check the world's debug-draw flag first. A function-local static pointer holds any installed
 * sink; when none is installed, a lazily built DelayedShapes forwards each marker to the
 * DOZE::Shapes queue.
 */
#include "entitydebugdraw.h"

#include "dozeshapes.h"
#include "worlddebugflags.h"

namespace {

// The GUI's queue of delayed shapes.
class DelayedShapes : public EntityDebugDraw {
protected:
    void addFillCircle(const DOZE::Vector2d& centre, double radius, const DOZE::Colour& colour) override
    {
        DOZE::Shapes::instance()->addDelayDrawFillCircle(true, centre.x, centre.y, radius, colour.r, colour.g,
                                                         colour.b, colour.a);
    }
    void addLine(const DOZE::Vector2d& from, const DOZE::Vector2d& to, const DOZE::Colour& colour) override
    {
        DOZE::Shapes::instance()->addDrawLine(true, from.x, from.y, to.x, to.y, colour.r, colour.g, colour.b,
                                              colour.a);
    }
};

// A function-local static pointer returned by reference, so install can overwrite it and sink can
// read it.
EntityDebugDraw*& installedSink()
{
    static EntityDebugDraw* installed = nullptr;
    return installed;
}

} // namespace

bool EntityDebugDraw::enabled()
{
    return WorldDebugFlags::getDebugDraw();
}

EntityDebugDraw& EntityDebugDraw::sink()
{
    // Built on first use and kept for the life of the program; used whenever nothing is installed.
    static DelayedShapes shapes;
    EntityDebugDraw* installed = installedSink();
    return installed ? *installed : shapes;
}

void EntityDebugDraw::install(EntityDebugDraw* replacement)
{
    installedSink() = replacement;
}

void EntityDebugDraw::fillCircle(const DOZE::Vector2d& centre, double radius, const DOZE::Colour& colour)
{
    // The flag is checked before sink is called, so no sink is built or reached while debug
    // drawing is off.
    if (enabled()) {
        sink().addFillCircle(centre, radius, colour);
    }
}

void EntityDebugDraw::line(const DOZE::Vector2d& from, const DOZE::Vector2d& to, const DOZE::Colour& colour)
{
    if (enabled()) {
        sink().addLine(from, to, colour);
    }
}
