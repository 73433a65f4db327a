#ifndef ENTITYDEBUGDRAW_H
#define ENTITYDEBUGDRAW_H

#include "dozecolour.h"
#include "dozevector2d.h"

// The markers that entity components queue for the developer's debug view (in world
// coordinates, drawn with the delayed shapes). Markers are queued only while the world's
// debug-draw flag is on; they never change behaviour. Tests install a recorder in place of
// the delayed-shape queue. Main thread only.
class EntityDebugDraw {
public:
    virtual ~EntityDebugDraw() = default;

    // The world's debug-draw flag.
    static bool enabled();
    // Each does nothing while the flag is off.
    static void fillCircle(const DOZE::Vector2d& centre, double radius, const DOZE::Colour& colour);
    static void line(const DOZE::Vector2d& from, const DOZE::Vector2d& to, const DOZE::Colour& colour);
    // Not owned; null restores the delayed-shape queue.
    static void install(EntityDebugDraw* sink);

protected:
    virtual void addFillCircle(const DOZE::Vector2d& centre, double radius, const DOZE::Colour& colour) = 0;
    virtual void addLine(const DOZE::Vector2d& from, const DOZE::Vector2d& to, const DOZE::Colour& colour) = 0;

private:
    static EntityDebugDraw& sink();
};

#endif
