/*
 * Helpers for moving between named top-level windows: find looks one up under the manager, make
 * builds a timed transition, and handOver chains an out transition on the leaving window to an in
 * transition on the target.
 */
#include "screenhandover.h"

#include "dozemanager.h"
#include "dozetransition.h"
#include "dozewindow.h"

namespace ScreenHandOver {

DOZE::Transition* make(int type, double seconds, double angle, int type2)
{
    auto* transition = new DOZE::Transition();
    transition->setType(type);
    transition->setType2(type2);
    transition->setAngle(angle);
    transition->setTotalTime(seconds);
    return transition;
}

void handOver(DOZE::Window& leaving, DOZE::Transition* out, DOZE::Transition* in, DOZE::Window* target)
{
    // With no target both transitions are deleted here, so callers may pass new ones without
    // checking first.
    if (target == nullptr) {
        delete out;
        delete in;
        return;
    }
    out->setNextTransition(in);
    out->setNextWindow(target);
    leaving.setTransition(out);
    leaving.setAlwaysActive(false);
    target->setAlwaysActive(true);
}

DOZE::Window* find(const char* name)
{
    // Null when no manager exists.
    if (!DOZE::Manager::instanceExists())
        return nullptr;
    return DOZE::Manager::instance()->getChild(name);
}

} // namespace ScreenHandOver
