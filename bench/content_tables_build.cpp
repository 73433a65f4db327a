// Times the cold build of the entity definition registry, the one the program's start-up runs
// (every table, and the first use of the services they name: sound effects, animation
// definitions, image maps, strings), next to the whole start-up of the same process as the
// process entry runs it (SDL, the engine's tools, the game's init, then the first update and
// presented frame). Each run is a process of its own, so that every build is cold; the
// registry is built just before the game's init, which then finds it made. Also times
// copying every prototype once, and prints the share of the start-up. Start-up writes
// preferences: each run gets a scratch home of its own, offscreen video and dummy audio.
#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KMiscTools.h"
#include "benchsupport.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entitydefinitiontables.h"
#include "visualrep.h"

namespace {

using Clock = std::chrono::steady_clock;

const int RUNS = benchsupport::runs(7, 1);
constexpr double GOAL_PERCENT = 5.0;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One cold start-up.
struct Run {
    double sdlMs = 0.0;   // SDL and the engine's tools
    double buildMs = 0.0; // the registry, cold
    double initMs = 0.0;  // the rest of the game's init
    double frameMs = 0.0; // the first update and presented frame
    double copyMs = 0.0;  // copying every prototype once, after start-up
    double prototypes = 0.0;
    double withoutPicture = 0.0; // prototypes with no sprite and no goo picture
    double startUp() const { return sdlMs + buildMs + initMs + frameMs; }
};

const KGameEntry GAME{vazizInit, vazizUpdate, vazizDraw, vazizFinish};

// Counts the prototypes and those without any picture.
void measure(const ElementEntityDefs& defs, Run& run)
{
    run.prototypes = static_cast<double>(defs.getDefs().size());
    for (const auto& entry : defs.getDefs()) {
        const ElementEntity& prototype = *entry.second;
        bool pictured = prototype.getSprite() != nullptr;
        for (int i = 0; i < prototype.getNumVisualReps() && !pictured; ++i)
            pictured = prototype.getVisualRep(i) != nullptr;
        run.withoutPicture += pictured ? 0.0 : 1.0;
    }
}

void copyEveryPrototype(const ElementEntityDefs& defs, Run& run)
{
    std::vector<boost::shared_ptr<ElementEntity>> copied;
    copied.reserve(defs.getDefs().size());
    const Clock::time_point start = Clock::now();
    for (const auto& entry : defs.getDefs())
        copied.push_back(entry.second->cloneEntity());
    run.copyMs = millisecondsSince(start);
}

// The start-up as KMainLoop::runProcess runs it, with the registry built cold before the
// game's init; then the loop's first pass, which always runs one update and draws and
// presents its frame. False when SDL does not start or the game creates no window.
bool startUp(Run& run)
{
    const Clock::time_point start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::printf("SDL does not start: %s\n", SDL_GetError());
        return false;
    }
    KMiscTools::initMiscTools();
    run.sdlMs = millisecondsSince(start);

    const Clock::time_point buildStart = Clock::now();
    installEntityDefinitionTables();
    const ElementEntityDefs& defs = *ElementEntityDefs::instance();
    run.buildMs = millisecondsSince(buildStart);

    const Clock::time_point initStart = Clock::now();
    KWindow* window = GAME.init("");
    run.initMs = millisecondsSince(initStart);
    bool started = window != nullptr && ElementEntityDefs::instance() == &defs;
    if (started) {
        const Clock::time_point frameStart = Clock::now();
        KMainLoop loop(window, GAME, &KMiscTools::getMilliseconds);
        loop.timedPass();
        run.frameMs = millisecondsSince(frameStart);
        measure(defs, run);
        copyEveryPrototype(defs, run);
    } else {
        std::printf("the game created no window, or built the registry again\n");
    }
    GAME.finish();
    SDL_Quit();
    return started;
}

// One run in a process of its own, in a scratch home; false when it fails.
bool runInChild(Run& run)
{
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Run measured;
        const benchsupport::ScratchHome home;
        const bool ok = !home.path().empty() && startUp(measured);
        const ssize_t written = ok ? write(channel[1], &measured, sizeof measured) : 0;
        std::fflush(stdout);
        _exit(written == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
    }
    close(channel[1]);
    const bool received = child > 0 && read(channel[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(channel[0]);
    int status = 1;
    if (child > 0)
        waitpid(child, &status, 0);
    return received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<Run> runs;
    for (int i = 0; i < RUNS; ++i) {
        Run run;
        if (!runInChild(run)) {
            std::printf("start-up run %d failed\n", i + 1);
            return 1;
        }
        runs.push_back(run);
    }
    const auto medianOf = [&runs](double (*field)(const Run&)) {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(field(run));
        return median(values);
    };
    const double startUpMs = medianOf([](const Run& r) { return r.startUp(); });
    const double buildMs = medianOf([](const Run& r) { return r.buildMs; });
    const double copyMs = medianOf([](const Run& r) { return r.copyMs; });
    const Run& last = runs.back();
    if (last.prototypes == 0.0 || last.withoutPicture == last.prototypes) {
        std::printf("the registry holds %.0f prototypes, %.0f of them without a picture\n", last.prototypes,
                    last.withoutPicture);
        return 1;
    }
    std::printf("program start-up to the first frame (median of %d processes): %.3f ms (SDL and tools %.3f, "
                "registry %.3f, rest of the game's init %.3f, first frame %.3f)\n",
                RUNS, startUpMs, medianOf([](const Run& r) { return r.sdlMs; }), buildMs,
                medianOf([](const Run& r) { return r.initMs; }), medianOf([](const Run& r) { return r.frameMs; }));
    const double share = 100.0 * (buildMs + copyMs) / startUpMs;
    std::printf("  %.0f prototypes, %.0f without a picture\n", last.prototypes, last.withoutPicture);
    std::printf("  build the registry cold: %8.3f ms, %5.2f %% of the start-up\n", buildMs,
                100.0 * buildMs / startUpMs);
    std::printf("  copy every prototype once: %8.3f ms, %5.2f %% of the start-up\n", copyMs,
                100.0 * copyMs / startUpMs);
    std::printf("  both: %5.2f %% of the start-up (goal under %.0f %%: %s)\n", share, GOAL_PERCENT,
                share < GOAL_PERCENT ? "met" : "missed");
    return 0;
}
