// Times the program's whole start-up as the process entry runs it (SDL, the engine's tools,
// the game's init, which builds the entity definition registry, then the first update and
// presented frame), then, in the same run, building every entity definition table and
// copying every prototype once, with every animation and image pair that the ten tables name
// defined so that their sprites are made, and prints the tables' share of the start-up.
// Start-up writes preferences: the run gets a scratch home of its own, offscreen video and
// dummy audio.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "content_tables_five_data.h"
#include "content_tables_one_two_data.h"
#include "content_tables_support.h"
#include "content_tables_three_four_data.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "KGameEntry.h"
#include "KMainLoop.h"
#include "KMiscTools.h"
#include "visualrepsprites.h"

namespace {

using Clock = std::chrono::steady_clock;

const int RUNS = benchsupport::runs(21, 2);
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

struct StartUp {
    double sdlMs = 0.0;   // SDL and the engine's tools
    double initMs = 0.0;  // the game's init
    double frameMs = 0.0; // the first update and presented frame
    double total() const { return sdlMs + initMs + frameMs; }
};

const KGameEntry GAME{vazizInit, vazizUpdate, vazizDraw, vazizFinish};

// As KMainLoop::runProcess starts the program, after SDL: the game's init, then the loop's
// first pass, which always runs one update and draws and presents its frame. False when the
// game creates no window.
bool startGame(StartUp& times)
{
    const Clock::time_point initStart = Clock::now();
    KWindow* window = GAME.init("");
    times.initMs = millisecondsSince(initStart);
    if (!window) {
        std::printf("the game created no window\n");
        return false;
    }
    const Clock::time_point frameStart = Clock::now();
    KMainLoop loop(window, GAME, &KMiscTools::getMilliseconds);
    loop.timedPass();
    times.frameMs = millisecondsSince(frameStart);
    return true;
}

void defineEveryTablesPictures()
{
    tablestest::defineAnimations(tablestest::tableOneTwoAnimationNames());
    tablestest::defineAnimations(tablestest::tableThreeAnimationNames());
    tablestest::defineAnimations(tablestest::tableFourAnimationNames());
    tablestest::defineAnimations(tablestest::tableFiveAnimationNames());
    tablestest::defineImagePairs(tablestest::tableThreeFourPairNames());
    tablestest::defineImagePairs(tablestest::tableFivePairNames());
}

void dropDefinitions()
{
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
}

struct Sizes {
    size_t prototypes = 0;
    long sprites = 0; // of picture sets, their mini pictures and the prototypes' own
    std::vector<std::string> withoutPicture; // no sprite and no goo picture
};

Sizes measure(const ElementEntityDefs& defs)
{
    Sizes sizes;
    sizes.prototypes = defs.getDefs().size();
    for (const auto& entry : defs.getDefs()) {
        const ElementEntity& prototype = *entry.second;
        long sprites = prototype.getSprite() ? 1 : 0;
        bool goo = false;
        for (int i = 0; i < prototype.getNumVisualReps(); ++i) {
            const VisualRep* rep = prototype.getVisualRep(i);
            goo = goo || rep->isGooRep();
            if (const auto* set = dynamic_cast<const VisualRepSprites*>(rep)) {
                sprites += set->getNumSprites() + (set->getMiniSprite() ? 1 : 0);
            }
        }
        sizes.sprites += sprites;
        if (sprites == 0 && !goo) {
            sizes.withoutPicture.push_back(entry.first);
        }
    }
    return sizes;
}

// Median times of building the registry from every table and of copying each prototype
// once, as shares of the start-up.
void timeTables(double startUpMs)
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
    const double share = 100.0 * (buildMs + copyMs) / startUpMs;
    std::printf("every table, all their animations and image pairs defined: %zu prototypes, %ld sprites\n",
                sizes.prototypes, sizes.sprites);
    std::printf("  prototypes without a picture: %zu", sizes.withoutPicture.size());
    for (const std::string& key : sizes.withoutPicture) {
        std::printf(" %s", key.c_str());
    }
    std::printf("\n");
    std::printf("  build every table (median of %d): %8.3f ms, %5.2f %% of the start-up\n", RUNS,
                buildMs, 100.0 * buildMs / startUpMs);
    std::printf("  copy every prototype once:        %8.3f ms, %5.2f %% of the start-up\n", copyMs,
                100.0 * copyMs / startUpMs);
    std::printf("  both: %5.2f %% of the start-up (goal under %.0f %%: %s)\n", share, GOAL_PERCENT,
                share < GOAL_PERCENT ? "met" : "missed");
}

} // namespace

int main()
{
    const benchsupport::ScratchHome home;
    if (home.path().empty()) {
        std::printf("no scratch home can be made\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    StartUp startUp;
    const Clock::time_point start = Clock::now();
    const bool sdlStarted = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
    int result = 1;
    if (!sdlStarted) {
        std::printf("SDL does not start: %s\n", SDL_GetError());
    } else {
        KMiscTools::initMiscTools();
        startUp.sdlMs = millisecondsSince(start);
        if (startGame(startUp)) {
            std::printf("program start-up to the first frame: %.3f ms (SDL and tools %.3f, game "
                        "init with the registry %.3f, first frame %.3f)\n",
                        startUp.total(), startUp.sdlMs, startUp.initMs, startUp.frameMs);
            defineEveryTablesPictures();
            timeTables(startUp.total());
            result = 0;
        }
        GAME.finish();
        SDL_Quit();
    }
    return result;
}
