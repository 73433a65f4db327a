// Removes one level of 8,000 elements with bodies (walls and moving entities, never
// stepped), and four levels of 2,000 of the same kind, and prints the ratio of the two.
// Removal linear in the number of bodies prints about 1; removal that costs each body time
// in proportion to all the others prints about 4.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "benchsupport.h"
#include "elementengine.h"
#include "elementwall.h"
#include "worldenginetestsupport.h"

namespace {

constexpr int SMALL_LEVEL = 2000;
constexpr int SMALL_LEVELS = 4;
constexpr double SIZE = 30.0;

// A level in play of count elements, half static walls, half entities with dynamic bodies,
// spread so that the area per element stays the same whatever the count.
std::unique_ptr<ElementEngine> buildLevel(int count)
{
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->addLayer();
    std::mt19937 random(static_cast<unsigned>(count));
    const double side = 180.0 * std::sqrt(static_cast<double>(count));
    std::uniform_real_distribution<double> place(-side / 2, side / 2);
    for (int i = 0; i < count; ++i) {
        const DOZE::Vector2d p(place(random), place(random));
        if (i % 2 == 0) {
            engine->addElement(worldtest::circleWall(p.x, p.y, SIZE, ElementWall::EVERYTHING), 0);
        } else {
            auto entity = worldtest::makeEntity("mover", p.x, p.y, SIZE);
            entity->withBody = true;
            engine->addElement(entity, 0);
        }
    }
    return engine;
}

void removeOneLargeLevel(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ElementEngine> level = buildLevel(SMALL_LEVEL * SMALL_LEVELS);
        state.ResumeTiming();
        level.reset();
    }
}

void removeFourSmallLevels(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<ElementEngine>> levels;
        for (int i = 0; i < SMALL_LEVELS; ++i) {
            levels.push_back(buildLevel(SMALL_LEVEL));
        }
        state.ResumeTiming();
        levels.clear();
    }
}

bool setUpScene() { return true; }

const int REPETITIONS = benchsupport::runs(9);
BENCHMARK(removeOneLargeLevel)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);
BENCHMARK(removeFourSmallLevels)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // The engine writes its debug file below the preferences folder.
    const benchsupport::ScratchHome home;
    return benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "scene", "removeOneLargeLevel", "removeFourSmallLevels",
        "removing one level of 8000 bodies / four levels of 2000");
}
