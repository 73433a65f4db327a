#ifndef SCREENHANDOVER_H
#define SCREENHANDOVER_H

namespace DOZE {
class Transition;
class Window;
} // namespace DOZE

// How one screen gives the display to another: the leaving window plays an out-transition
// that names the in-transition and the window that comes next; the leaving window stops
// being always active and the target becomes always active. The manager applies the
// in-transition to the target on the frame after the out-transition ends.
namespace ScreenHandOver {

// Hands over from leaving to target with out chained to in (both taken over). A missing
// target keeps the leaving window where it is and deletes both transitions.
void handOver(DOZE::Window& leaving, DOZE::Transition* out, DOZE::Transition* in,
              DOZE::Window* target);

// The manager's top-level window of that name, or null.
DOZE::Window* find(const char* name);

} // namespace ScreenHandOver

#endif
