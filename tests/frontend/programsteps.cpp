#include "programsteps.h"

#include "KWindowSDL.h"

#include "dozemanager.h"
#include "dozewindow.h"
#include "screentest.h"

#include <SDL.h>

#include <algorithm>

ProgramSteps::Point ProgramSteps::centre(const DOZE::Window& widget)
{
    return {(widget.getLeft() + widget.getRight()) / 2, (widget.getTop() + widget.getBottom()) / 2};
}

void ProgramSteps::add(int pause, std::function<void(KWindow*)> action)
{
    steps.push_back({pause, [action](KWindow* window) {
                         action(window);
                         return true;
                     }});
}

void ProgramSteps::waitUntil(std::function<bool(KWindow*)> condition) { steps.push_back({1, std::move(condition)}); }

void ProgramSteps::click(const std::function<Point()>& where)
{
    auto point = std::make_shared<Point>();
    add(STEP, [=](KWindow* window) {
        *point = where();
        SDL_WarpMouseInWindow(static_cast<KWindowSDL*>(window)->getSDLWindow(), point->x, point->y);
    });
    waitUntil([=](KWindow*) {
        const DOZE::Manager* manager = DOZE::Manager::instance();
        return manager->getMouseX() == std::max(0, point->x) && manager->getMouseY() == point->y;
    });
    add(STEP, [=](KWindow* window) { screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, point->x, point->y); });
    add(STEP, [=](KWindow* window) { screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, point->x, point->y); });
}

void ProgramSteps::update(KWindow* window)
{
    if (done() || --steps.front().pause > 0)
        return;
    if (steps.front().step(window) && !stopped)
        steps.pop_front();
}
