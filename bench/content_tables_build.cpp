// Times the program's start-up (DGUIinit, as the process entry runs it), then, in the same
// run, building every entity definition table and copying every prototype once, and prints
// the tables' share of the start-up. The build is timed twice: with the data folder as it is,
// and with every animation of tables one and two defined, so that their sprites are made.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "content_tables_one_two_data.h"
#include "dguiinit.h"
#include "dozeanimationdefs.h"
#include "dozemanager.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitydefinitiontables.h"
#include "KMiscTools.h"
#include "visualrepsprites.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int RUNS = 21;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void dropDefinitions()
{
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
}

struct Sizes {
    size_t prototypes = 0;
    long sprites = 0;
};

Sizes measure(const ElementEntityDefs& defs)
{
    Sizes sizes;
    sizes.prototypes = defs.getDefs().size();
    for (const auto& entry : defs.getDefs()) {
        for (int i = 0; i < entry.second->getNumVisualReps(); ++i) {
            if (const auto* set =
                    dynamic_cast<const VisualRepSprites*>(entry.second->getVisualRep(i))) {
                sizes.sprites += set->getNumSprites();
            }
        }
    }
    return sizes;
}

// Median times of building the registry from every table and of copying each prototype once.
void timeTables(const char* label, double startUpMs)
{
    std::vector<double> builds;
    std::vector<double> copies;
    Sizes sizes;
    for (int run = 0; run < RUNS; ++run) {
        dropDefinitions();
        const Clock::time_point buildStart = Clock::now();
        const ElementEntityDefs& defs = *ElementEntityDefs::instance();
        builds.push_back(millisecondsSince(buildStart));
        sizes = measure(defs);

        std::vector<boost::shared_ptr<ElementEntity>> copied;
        copied.reserve(sizes.prototypes);
        const Clock::time_point copyStart = Clock::now();
        for (const auto& entry : defs.getDefs()) {
            copied.push_back(entry.second->cloneEntity());
        }
        copies.push_back(millisecondsSince(copyStart));
    }
    const double buildMs = median(builds);
    const double copyMs = median(copies);
    std::printf("%s: %zu prototypes, %ld sprites\n", label, sizes.prototypes, sizes.sprites);
    std::printf("  build every table:          %8.3f ms, %5.2f %% of the start-up\n", buildMs,
                100.0 * buildMs / startUpMs);
    std::printf("  copy every prototype once:  %8.3f ms\n", copyMs);
}

} // namespace

int main()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) < 0) {
        std::printf("SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    KMiscTools::initMiscTools();
    DOZE::Manager::applyCommandLine("");
    const Clock::time_point start = Clock::now();
    DGUIinit();
    const double startUpMs = millisecondsSince(start);
    std::printf("program start-up (DGUIinit, which does not build the tables yet): %.3f ms\n",
                startUpMs);

    installEntityDefinitionTables();
    timeTables("tables with the data folder's animations", startUpMs);
    DOZE::AnimationDefs* animations = DOZE::AnimationDefs::instance();
    for (const std::string& name : tablestest::tableOneTwoAnimationNames()) {
        if (!animations->animationExists(name)) {
            animations->addAnimation(name);
        }
    }
    timeTables("tables with every animation of tables one and two defined", startUpMs);

    dropDefinitions();
    DGUIfini();
    SDL_Quit();
    return 0;
}
