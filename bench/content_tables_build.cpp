// Times the cold build of the entity definition registry where the program's start-up runs
// it, inside the game's init (every table, and the first use of the services they name that
// start-up has not made before: sound effects, animation definitions, image maps), next to
// the whole start-up of the same process as the process entry runs it (SDL, the engine's
// tools, the game's init, then the first update and presented frame). Each run is a process
// of its own, so that every build is cold; the registry times its own build. Also times
// copying every prototype once, and prints the share of the start-up. Start-up writes
// preferences: each run gets a scratch home of its own, offscreen video and dummy audio.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchstartup.h"
#include "benchsupport.h"
#include "dozeservice.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "goosizerule.h"
#include "visualrep.h"

namespace {

using benchstartup::Clock;
using benchstartup::millisecondsSince;

const int RUNS = benchsupport::runs(7, 1);
constexpr double GOAL_PERCENT = 5.0;

// One cold start-up.
struct Run {
    benchstartup::Phases phases;
    double buildMs = 0.0; // the registry's build, inside the game's init
    double copyMs = 0.0;  // copying every prototype once, after start-up
    double prototypes = 0.0;
    double withoutPicture = 0.0; // prototypes with no sprite and no picture set
};

// Counts the prototypes and those without any picture, and times copying each once.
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
    std::vector<boost::shared_ptr<ElementEntity>> copied;
    copied.reserve(defs.getDefs().size());
    const Clock::time_point start = Clock::now();
    for (const auto& entry : defs.getDefs())
        copied.push_back(entry.second->cloneEntity());
    run.copyMs = millisecondsSince(start);
}

// The start-up, whose init must build the registry.
bool startUp(Run& run)
{
    bool builtInInit = false;
    const bool started = benchstartup::startProgram(
        run.phases, [] {},
        [&](KWindow&) {
            // The registry installs the goo's size rule when it is made.
            builtInInit = DOZE::Service<GooSizeRule>::installed() != nullptr;
            if (builtInInit) {
                const ElementEntityDefs& defs = *ElementEntityDefs::instance();
                run.buildMs = defs.getBuildMilliseconds();
                measure(defs, run);
            }
        });
    if (started && !builtInInit)
        std::printf("the game's init did not build the registry\n");
    return started && builtInInit;
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<Run> runs;
    for (int i = 0; i < RUNS; ++i) {
        Run run;
        if (!benchstartup::runInChild(run, startUp)) {
            std::printf("start-up run %d failed\n", i + 1);
            return 1;
        }
        runs.push_back(run);
    }
    const auto medianOf = [&runs](double (*field)(const Run&)) {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(field(run));
        return benchsupport::median(values);
    };
    const double startUpMs = medianOf([](const Run& r) { return r.phases.total(); });
    const double buildMs = medianOf([](const Run& r) { return r.buildMs; });
    const double copyMs = medianOf([](const Run& r) { return r.copyMs; });
    const Run& last = runs.back();
    if (last.prototypes == 0.0 || last.withoutPicture == last.prototypes) {
        std::printf("the registry holds %.0f prototypes, %.0f of them without a picture\n",
                    last.prototypes, last.withoutPicture);
        return 1;
    }
    std::printf("program start-up to the first frame (median of %d processes): %.3f ms (SDL and "
                "tools %.3f, "
                "game's init %.3f with the registry %.3f, first frame %.3f)\n",
                RUNS, startUpMs, medianOf([](const Run& r) { return r.phases.sdlMs; }),
                medianOf([](const Run& r) { return r.phases.initMs; }), buildMs,
                medianOf([](const Run& r) { return r.phases.frameMs; }));
    const double share = 100.0 * (buildMs + copyMs) / startUpMs;
    std::printf("  %.0f prototypes, %.0f without a picture\n", last.prototypes,
                last.withoutPicture);
    std::printf("  build the registry cold: %8.3f ms, %5.2f %% of the start-up\n", buildMs,
                100.0 * buildMs / startUpMs);
    std::printf("  copy every prototype once: %8.3f ms, %5.2f %% of the start-up\n", copyMs,
                100.0 * copyMs / startUpMs);
    std::printf("  both: %5.2f %% of the start-up (goal under %.0f %%: %s)\n", share, GOAL_PERCENT,
                share < GOAL_PERCENT ? "met" : "missed");
    return 0;
}
