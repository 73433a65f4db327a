/*
 * Chains a leaving window's out-transition to a target window and its in-transition, and looks up
 * top-level windows by name.
 */
#include "screenhandover.h"

#include "dozemanager.h"
#include "dozetransition.h"
#include "dozewindow.h"

namespace ScreenHandOver {

void handOver(DOZE::Window& leaving, DOZE::Transition* out, DOZE::Transition* in,
              DOZE::Window* target)
{
    // Without a target both transitions are deleted here, since the caller hands them over.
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
    // Without a manager instance the lookup gives null.
    if (!DOZE::Manager::instanceExists())
        return nullptr;
    return DOZE::Manager::instance()->getChild(name);
}

} // namespace ScreenHandOver
