#ifndef PROGRAMSTEPS_H
#define PROGRAMSTEPS_H

#include "dozemanager.h"
#include "dozewindow.h"

#include <deque>
#include <functional>
#include <memory>

class KWindow;

// A screen of the program by its name.
template <class W>
W* screen(const char* name)
{
    return dynamic_cast<W*>(DOZE::Manager::instance()->getChild(name));
}

// On screen, with no transition running.
bool settled(const DOZE::Window* window);

// A script for programrun::run: steps run one after another, each after a pause of its own
// count of updates; a wait step runs every update until it answers true. Clicks move the
// real pointer to a point worked out when the step runs, wait until the manager has it
// there, then press and release the left button with pushed events.
class ProgramSteps {
public:
    struct Point {
        int x, y;
    };
    // Where a point of the game's picture is on the X screen.
    using ToScreen = std::function<Point(KWindow*, Point)>;
    static constexpr int STEP = 8;

    static Point centre(const DOZE::Window& widget);

    void add(int pause, std::function<void(KWindow*)> action);
    void waitUntil(std::function<bool(KWindow*)> condition);
    // Without toScreen, the window shows the picture at its size. A scaled picture may put
    // the pointer one game pixel off.
    void click(const std::function<Point()>& where, const ToScreen& toScreen = {});
    // Hides the game's own cursor and clicks through the logo screens until the main menu
    // has settled.
    void toMainMenu();
    // The same, until arrived answers true instead.
    void throughLogosUntil(std::function<bool()> arrived);
    // Runs the next step when its pause is over; call once per update.
    void update(KWindow* window);
    bool done() const { return stopped || steps.empty(); }
    // No further step runs (also legal from inside a step).
    void stop() { stopped = true; }

private:
    struct Step {
        int pause;
        std::function<bool(KWindow*)> step;
    };
    std::deque<Step> steps;
    bool stopped = false;
};

#endif
