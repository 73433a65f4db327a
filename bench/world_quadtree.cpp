// The quadtree against a brute-force scan of the same elements. Elements are spread at a
// fixed density (one per 100 x 100 units), so the world grows with their number. Each frame
// 1,000 of them move (the ones the engine updates) and are re-homed, the camera's view is
// listed and 200 closest-entity searches run, as creature controllers do. The list does
// the same work by scanning every element. Building (insertion) is timed on its own.
// Prints the frame-time ratio list / quadtree for 5k, 10k, 20k and 40k elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "quadtree.h"
#include "worldtestelements.h"

namespace {

constexpr double AREA_PER_ELEMENT = 100.0 * 100.0;
constexpr int MOVERS = 1000;
constexpr int SEARCHES = 200;
constexpr double SEARCH_DISTANCE = 200.0;
constexpr int VIEW_WIDTH = 1024;
constexpr int VIEW_HEIGHT = 768;
const int COUNTS[] = {5000, 10000, 20000, 40000};

using BenchElement = worldtest::TestElement;

struct Scene {
    double side = 0; // of the square world, centred on the origin
    std::vector<boost::shared_ptr<BenchElement>> elements;
    std::vector<DOZE::Vector2d> steps; // one per mover
    std::unique_ptr<Quadtree> root;
    int frame = 0;
};

std::map<int, Scene> scenes;

Scene& sceneFor(int count)
{
    Scene& scene = scenes[count];
    if (!scene.elements.empty()) {
        return scene;
    }
    std::mt19937 random(20261212u + static_cast<unsigned>(count));
    scene.side = std::sqrt(count * AREA_PER_ELEMENT);
    std::uniform_real_distribution<double> coordinate(-scene.side / 2, scene.side / 2);
    std::uniform_real_distribution<double> size(5, 60);
    std::uniform_real_distribution<double> step(-40, 40);
    for (int i = 0; i < count; ++i) {
        scene.elements.push_back(boost::shared_ptr<BenchElement>(
            new BenchElement(coordinate(random), coordinate(random), size(random))));
    }
    for (int i = 0; i < MOVERS; ++i) {
        scene.steps.emplace_back(step(random), step(random));
    }
    scene.root = Quadtree::createRoot();
    for (const auto& e : scene.elements) {
        scene.root->addElement(e);
    }
    return scene;
}

// The movers go out on even frames and back on odd ones, so the world stays put.
void moveElements(Scene& scene, bool rehome)
{
    const double sign = scene.frame % 2 == 0 ? 1.0 : -1.0;
    for (int i = 0; i < MOVERS; ++i) {
        BenchElement& e = *scene.elements[static_cast<std::size_t>(i)];
        e.pos += scene.steps[static_cast<std::size_t>(i)] * sign;
        if (rehome) {
            e.putInRightQuad();
        }
    }
    ++scene.frame;
}

// The view follows the first mover.
void viewRect(const Scene& scene, int& x1, int& y1, int& x2, int& y2)
{
    const DOZE::Vector2d centre = scene.elements.front()->pos;
    x1 = static_cast<int>(centre.x) - VIEW_WIDTH / 2;
    y1 = static_cast<int>(centre.y) - VIEW_HEIGHT / 2;
    x2 = x1 + VIEW_WIDTH;
    y2 = y1 + VIEW_HEIGHT;
}

void prepareSearch(EntitySearch& search, BenchElement& searcher)
{
    const double reach = searcher.getRadius() + SEARCH_DISTANCE;
    search.searcher = &searcher;
    search.left = searcher.pos.x - reach;
    search.right = searcher.pos.x + reach;
    search.top = searcher.pos.y - reach;
    search.bottom = searcher.pos.y + reach;
    search.closestDist = SEARCH_DISTANCE;
    search.closestEnt.reset();
}

// The same rules as Quadtree::getClosestEntity, over every element.
void scanClosest(const Scene& scene, EntitySearch& search)
{
    for (const auto& e : scene.elements) {
        BenchElement* const c = e.get();
        if (c == search.searcher || c->isDead() || c->hasEntityEmitter()) {
            continue;
        }
        const double d = ElementEntityBase::distanceToEntityCountRadius(*search.searcher, *c);
        if (d < search.closestDist) {
            search.closestEnt = e;
            search.closestDist = d;
        }
    }
}

void scanVisible(const Scene& scene, int x1, int y1, int x2, int y2, std::vector<Element*>& out)
{
    for (const auto& e : scene.elements) {
        if (y1 < e->getExtentY2() && e->getExtentY1() < y2 && x1 < e->getExtentX2() &&
            e->getExtentX1() < x2) {
            out.push_back(e.get());
        }
    }
}

// One frame's work through the quadtree, or by scanning every element.
void runFrames(benchmark::State& state, bool useTree)
{
    Scene& scene = sceneFor(static_cast<int>(state.range(0)));
    std::vector<Element*> visible;
    EntitySearch search;
    std::size_t found = 0;
    for (auto _ : state) {
        moveElements(scene, useTree);
        int x1, y1, x2, y2;
        viewRect(scene, x1, y1, x2, y2);
        visible.clear();
        if (useTree) {
            scene.root->getUnsortedElements(x1, y1, x2, y2, visible);
        } else {
            scanVisible(scene, x1, y1, x2, y2, visible);
        }
        for (int i = 0; i < SEARCHES; ++i) {
            prepareSearch(search, *scene.elements[static_cast<std::size_t>(i)]);
            if (useTree) {
                scene.root->getClosestEntity(search);
            } else {
                scanClosest(scene, search);
            }
            found += search.closestEnt != nullptr;
        }
        benchmark::DoNotOptimize(visible.data());
    }
    benchmark::DoNotOptimize(found);
    // Without re-homing the movers must end where the tree holds them.
    if (!useTree && scene.frame % 2 != 0) {
        moveElements(scene, false);
    }
}

void quadtreeFrame(benchmark::State& state) { runFrames(state, true); }

void listFrame(benchmark::State& state) { runFrames(state, false); }

void quadtreeBuild(benchmark::State& state)
{
    const Scene& scene = sceneFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
        for (const auto& e : scene.elements) {
            root->addElement(e, e->pos.x, e->pos.y, e->side);
        }
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        // Give the elements back to the scene's tree.
        for (const auto& e : scene.elements) {
            Quadtree* found = nullptr;
            if (scene.root->findElement(e.get(), found)) {
                e->node = found;
            }
        }
        state.ResumeTiming();
    }
}

void listBuild(benchmark::State& state)
{
    const Scene& scene = sceneFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<boost::shared_ptr<BenchElement>> list;
        for (const auto& e : scene.elements) {
            list.push_back(e);
        }
        benchmark::DoNotOptimize(list.data());
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

void registerAll()
{
    for (const auto& entry :
         {std::make_pair("quadtreeFrame", &quadtreeFrame), std::make_pair("listFrame", &listFrame),
          std::make_pair("quadtreeBuild", &quadtreeBuild),
          std::make_pair("listBuild", &listBuild)}) {
        benchmark::internal::Benchmark* const b =
            benchmark::RegisterBenchmark(entry.first, entry.second)->Unit(benchmark::kMicrosecond);
        for (const int count : COUNTS) {
            b->Arg(count);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const int count : COUNTS) {
        const std::string n = std::to_string(count);
        const double tree = reporter.seconds["quadtreeFrame/" + n];
        const double list = reporter.seconds["listFrame/" + n];
        if (tree > 0 && list > 0) {
            std::printf("%6d elements: list / quadtree per frame: %.1f\n", count, list / tree);
        }
    }
    return 0;
}
