#ifndef PROGRAMSTEPS_H
#define PROGRAMSTEPS_H

#include "dozemanager.h"
#include "dozewindow.h"
#include "programrun.h"

#include <SDL_stdinc.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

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
    // Steps known only once the program runs: when this step's turn comes, make adds them,
    // and they run in its place.
    void addWhenDue(std::function<void(ProgramSteps&)> make);
    // Without toScreen, the window shows the picture at its size. A scaled picture may put
    // the pointer one game pixel off.
    void click(const std::function<Point()>& where, const ToScreen& toScreen = {});
    // Moves the pointer to the point worked out when the step runs (no button pressed) and
    // waits until the manager has it there.
    void moveTo(const std::function<Point()>& where);
    // Presses at the point, moves in four steps along its row to x, releases there.
    void drag(const std::function<Point()>& from, int toX);
    // The same, to the point that to gives for the start.
    void drag(const std::function<Point()>& from, const std::function<Point(Point)>& to);
    // Hides the game's own cursor and clicks through the logo screens until the main menu
    // has settled.
    void toMainMenu();
    // The same, until arrived answers true instead.
    void throughLogosUntil(std::function<bool()> arrived);
    // Runs the next step when its pause is over; call once per update.
    void update(KWindow* window);
    // Runs the program with these steps after each update; when giveUp updates pass before
    // the steps end it, a failure, and the program is ended.
    programrun::Result run(int giveUp, const std::string& commandLine = std::string());
    bool done() const { return stopped || steps.empty(); }
    // No further step runs (also legal from inside a step).
    void stop() { stopped = true; }

private:
    // Moves the pointer to the point worked out when the step runs, waits until the manager
    // has it there, and keeps the point in the window's own pixels in inWindow.
    void pointTo(const std::function<Point()>& where, const ToScreen& toScreen,
                 const std::shared_ptr<Point>& inWindow);
    void pushButton(Uint32 type, const std::shared_ptr<Point>& inWindow);

    struct Step {
        int pause;
        std::function<bool(KWindow*)> step;
    };
    std::deque<Step> steps;
    // What the step that runs adds in its own place.
    std::deque<Step> due;
    bool stopped = false;
};

#endif
