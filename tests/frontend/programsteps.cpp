/*
 * Builds a queue of test steps, each with a pause counted in updates and a function that answers
 * whether it is finished, and runs them from the per-update script of programrun::run. update
 * counts down the front step's pause, runs the step once the pause reaches zero, and drops it only
 * when it answers true. Steps made while a step runs wait in due and go to the front once that
 * step finishes. Pointer steps move the real pointer and wait until the manager reports it there,
 * and only then push buttons at the window coordinates they kept.
 */
#include "programsteps.h"

#include "KWindowSDL.h"

#include "dozemousecursor.h"
#include "logoscreens.h"
#include "mainmenu.h"
#include "screentest.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

bool settled(const DOZE::Window* window)
{
    // Null counts as not settled, so a wait goes on while the screen is not yet made.
    return window != nullptr && window->isVisible() && window->getTransition() == nullptr;
}

ProgramSteps::Point ProgramSteps::centre(const DOZE::Window& widget)
{
    // Integer halves: a widget from 10 to 21 gives 15.
    return {(widget.getLeft() + widget.getRight()) / 2, (widget.getTop() + widget.getBottom()) / 2};
}

void ProgramSteps::add(int pause, std::function<void(KWindow*)> action)
{
    // A plain action answers true, so it runs once.
    steps.push_back({pause, [action](KWindow* window) {
                         action(window);
                         return true;
                     }});
}

// With a pause of 1 the condition runs on the next update. After that the pause stays at or below
// 0, so the condition runs every update until it answers true.
void ProgramSteps::waitUntil(std::function<bool(KWindow*)> condition) { steps.push_back({1, std::move(condition)}); }

void ProgramSteps::addWhenDue(std::function<void(ProgramSteps&)> make)
{
    // Captures this, so the steps must not be moved or copied while they run.
    add(1, [this, make](KWindow*) {
        ProgramSteps more;
        make(more);
        // Replaces due rather than adding to it. update moves these steps to the front after this
        // step answers true.
        due = std::move(more.steps);
    });
}

void ProgramSteps::pointTo(const std::function<Point()>& where, const ToScreen& toScreen,
                           const std::shared_ptr<Point>& inWindow)
{
    // Shared, so the wait step checks the same point that the move step worked out. where is
    // called only once, when the move runs.
    auto point = std::make_shared<Point>();
    add(STEP, [=](KWindow* window) {
        *point = where();
        int left = 0, top = 0;
        SDL_GetWindowPosition(static_cast<KWindowSDL*>(window)->getSDLWindow(), &left, &top);
        // Without toScreen, a game point maps one to one onto the window at its screen position.
        const Point onScreen =
            toScreen ? toScreen(window, *point) : Point{left + point->x, top + point->y};
        *inWindow = {onScreen.x - left, onScreen.y - top};
        SDL_WarpMouseGlobal(onScreen.x, onScreen.y);
    });
    // A mapped point is accepted within 1, as scaling may round the pointer one game pixel off.
    const int slack = toScreen ? 1 : 0;
    waitUntil([=](KWindow*) {
        const DOZE::Manager* manager = DOZE::Manager::instance();
        // x is compared after clamping to 0, so a point left of the window matches a manager x of
        // 0.
        return std::abs(manager->getMouseX() - std::max(0, point->x)) <= slack &&
               std::abs(manager->getMouseY() - point->y) <= slack;
    });
}

void ProgramSteps::pushButton(Uint32 type, const std::shared_ptr<Point>& inWindow)
{
    add(STEP, [=](KWindow* window) {
        // inWindow is read when this step runs, after pointTo's move step has filled it.
        screentest::pushMouseButton(window, type, inWindow->x, inWindow->y);
    });
}

void ProgramSteps::click(const std::function<Point()>& where, const ToScreen& toScreen)
{
    auto inWindow = std::make_shared<Point>();
    pointTo(where, toScreen, inWindow);
    pushButton(SDL_MOUSEBUTTONDOWN, inWindow);
    pushButton(SDL_MOUSEBUTTONUP, inWindow);
}

void ProgramSteps::moveTo(const std::function<Point()>& where)
{
    pointTo(where, {}, std::make_shared<Point>());
}

void ProgramSteps::drag(const std::function<Point()>& from, int toX)
{
    drag(from, [toX](Point start) { return Point{toX, start.y}; });
}

void ProgramSteps::drag(const std::function<Point()>& from, const std::function<Point(Point)>& to)
{
    auto start = std::make_shared<Point>();
    pointTo(from, {}, start);
    pushButton(SDL_MOUSEBUTTONDOWN, start);
    auto on = std::make_shared<Point>();
    // Four points at quarters of the way, each waited for before the next. From x 100 to 180 they
    // are 120, 140, 160 and 180. to is called with the start, which the press step has filled by
    // then.
    for (int i = 1; i <= 4; ++i)
        pointTo(
            [=] {
                const Point end = to(*start);
                return Point{start->x + (end.x - start->x) * i / 4,
                             start->y + (end.y - start->y) * i / 4};
            },
            {}, on);
    // Released at the last point, which the fourth move left in on.
    pushButton(SDL_MOUSEBUTTONUP, on);
}

void ProgramSteps::toMainMenu()
{
    throughLogosUntil([] { return settled(screen<MainMenu>(MainMenu::NAME)); });
}

void ProgramSteps::throughLogosUntil(std::function<bool()> arrived)
{
    add(1, [](KWindow*) { DOZE::Manager::instance()->getMouseCursor()->hide(); });
    // A click every 20 updates while a logo shows; the button is left up.
    auto pushes = std::make_shared<int>(0);
    waitUntil([pushes, arrived](KWindow* window) {
        const auto* logos = screen<LogoScreens>(LogoScreens::NAME);
        // The counter cycles through 20. The tenth increment sends a press and the twentieth a
        // release, so the button is held for 10 updates. The counting goes on while the button is
        // down, even after the logos are gone.
        const bool down = *pushes % 20 >= 10;
        const DOZE::Manager* manager = DOZE::Manager::instance();
        if ((logos->isVisible() || down) && ++*pushes % 10 == 0)
            screentest::pushMouseButton(window, down ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN,
                                        manager->getWidth() / 2, manager->getHeight() / 2);
        // Finishes only with the button up, so no press is still held when the next step starts.
        return !down && !logos->isVisible() && arrived();
    });
}

void ProgramSteps::update(KWindow* window)
{
    // The pause drops by one each update, and the step runs on the update where it reaches 0 or
    // below.
    if (done() || --steps.front().pause > 0)
        return;
    // A step that calls stop stays queued and its due steps are not inserted, so done stays true.
    if (steps.front().step(window) && !stopped) {
        steps.pop_front();
        // The due steps go in front of the rest, in the order make added them.
        steps.insert(steps.begin(), std::make_move_iterator(due.begin()), std::make_move_iterator(due.end()));
        due.clear();
    }
}

programrun::Result ProgramSteps::run(int giveUp, const std::string& commandLine)
{
    return programrun::run(
        [&](int update, KWindow* window) {
            // Checked before this update's step, so the count in the message includes the step
            // that was still waiting.
            if (update == giveUp) {
                ADD_FAILURE() << "the steps did not end the program (" << steps.size()
                              << " of them left)";
                window->setQuit(true);
            }
            this->update(window);
        },
        commandLine);
}
