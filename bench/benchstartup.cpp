#include "benchstartup.h"

#include "benchsupport.h"
#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KMiscTools.h"

#include <SDL.h>

#include <chrono>

namespace benchstartup {

namespace {

const KGameEntry GAME{vazizInit, vazizUpdate, vazizDraw, vazizFinish};

} // namespace

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool startProgram(Phases& phases, const std::function<void()>& beforeInit,
                  const std::function<void(KWindow&)>& afterFrame)
{
    const benchsupport::ScratchHome home;
    if (home.path().empty()) {
        std::printf("no scratch home can be made\n");
        return false;
    }
    const Clock::time_point start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::printf("SDL does not start: %s\n", SDL_GetError());
        return false;
    }
    KMiscTools::initMiscTools();
    phases.sdlMs = millisecondsSince(start);

    const Clock::time_point beforeInitStart = Clock::now();
    beforeInit();
    phases.beforeInitMs = millisecondsSince(beforeInitStart);

    const Clock::time_point initStart = Clock::now();
    KWindow* window = GAME.init("");
    phases.initMs = millisecondsSince(initStart);
    if (window != nullptr) {
        const Clock::time_point frameStart = Clock::now();
        KMainLoop loop(window, GAME, &KMiscTools::getMilliseconds);
        loop.timedPass();
        phases.frameMs = millisecondsSince(frameStart);
        afterFrame(*window);
    } else {
        std::printf("the game created no window\n");
    }
    GAME.finish();
    SDL_Quit();
    return window != nullptr;
}

} // namespace benchstartup
