#ifndef PROGRAMSTEPS_H
#define PROGRAMSTEPS_H

#include <deque>
#include <functional>
#include <memory>

class KWindow;

namespace DOZE {
class Window;
}

// A script for programrun::run: steps run one after another, each after a pause of its own
// count of updates; a wait step runs every update until it answers true. Clicks move the
// real pointer to a point worked out when the step runs, wait until the manager has it
// there, then press and release the left button with pushed events.
class ProgramSteps {
public:
    struct Point {
        int x, y;
    };
    static constexpr int STEP = 8;

    static Point centre(const DOZE::Window& widget);

    void add(int pause, std::function<void(KWindow*)> action);
    void waitUntil(std::function<bool(KWindow*)> condition);
    void click(const std::function<Point()>& where);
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
