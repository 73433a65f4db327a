// The quadtree against a scan of the same elements. Elements are spread at a fixed density
// (one per 100 x 100 units), so the world grows with their number. Each frame 1,000 of them
// move (the ones the engine updates) and are re-homed, the camera's view is listed and 200
// closest-entity searches run, as creature controllers do. The list does the same work by
// scanning every element, first rejecting by the search box with the elements' own fields (no
// virtual call, no square root for the rejected); before timing, both sides must list the same
// view and find the same closest element. Building (insertion) is timed on its own. Prints the
// frame-time ratio list / quadtree for 5k, 10k, 20k and 40k elements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "quadtree.h"
#include "worldtestelements.h"

namespace {

constexpr double AREA_PER_ELEMENT = 100.0 * 100.0;
constexpr int MOVERS = 1000;
constexpr int SEARCHES = 200;
constexpr double SEARCH_DISTANCE = 200.0;
constexpr int VIEW_WIDTH = 1024;
constexpr int VIEW_HEIGHT = 768;
const std::vector<int> COUNTS =
    benchsupport::smokeRun() ? std::vector<int>{5000} : std::vector<int>{5000, 10000, 20000, 40000};
constexpr int GOAL_COUNT = 20000;
constexpr double GOAL_RATIO = 20.0;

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

// The same rules as Quadtree::getClosestEntity, over every element whose square meets the
// search box (no other can be close enough).
void scanClosest(const Scene& scene, EntitySearch& search)
{
    for (const auto& e : scene.elements) {
        BenchElement* const c = e.get();
        const double half = c->side / 2;
        if (c->pos.x + half < search.left || c->pos.x - half > search.right ||
            c->pos.y + half < search.top || c->pos.y - half > search.bottom) {
            continue;
        }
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
        const double half = e->side / 2;
        if (y1 < e->pos.y + half && e->pos.y - half < y2 && x1 < e->pos.x + half &&
            e->pos.x - half < x2) {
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
    // Copies: an element records the one tree that holds it, the scene's.
    std::vector<boost::shared_ptr<BenchElement>> copies;
    for (const auto& e : scene.elements) {
        copies.push_back(boost::shared_ptr<BenchElement>(new BenchElement(*e)));
    }
    for (auto _ : state) {
        const std::unique_ptr<Quadtree> root = Quadtree::createRoot();
        for (const auto& e : copies) {
            root->addElement(e, e->pos.x, e->pos.y, e->side);
        }
        benchmark::DoNotOptimize(root.get());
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

// Both sides list the same view and find the same closest element for every searcher.
bool sidesAgree(Scene& scene)
{
    int x1, y1, x2, y2;
    viewRect(scene, x1, y1, x2, y2);
    std::vector<Element*> fromTree, fromScan;
    scene.root->getUnsortedElements(x1, y1, x2, y2, fromTree);
    scanVisible(scene, x1, y1, x2, y2, fromScan);
    std::sort(fromTree.begin(), fromTree.end());
    std::sort(fromScan.begin(), fromScan.end());
    if (fromTree != fromScan || fromScan.empty()) {
        std::printf("the view lists %zu elements through the tree, %zu by the scan\n",
                    fromTree.size(), fromScan.size());
        return false;
    }
    int found = 0;
    for (int i = 0; i < SEARCHES; ++i) {
        EntitySearch tree, scan;
        prepareSearch(tree, *scene.elements[static_cast<std::size_t>(i)]);
        prepareSearch(scan, *scene.elements[static_cast<std::size_t>(i)]);
        scene.root->getClosestEntity(tree);
        scanClosest(scene, scan);
        if (tree.closestEnt != scan.closestEnt) {
            std::printf("searcher %d: the tree and the scan find different closest elements\n", i);
            return false;
        }
        found += scan.closestEnt != nullptr;
    }
    return found > 0;
}

// Checks both sides where the scene starts and after one frame of moves, then moves back.
bool sidesAgreeEverywhere()
{
    for (const int count : COUNTS) {
        Scene& scene = sceneFor(count);
        bool agree = sidesAgree(scene);
        moveElements(scene, true);
        agree = agree && sidesAgree(scene);
        moveElements(scene, true);
        if (!agree) {
            std::printf("%d elements: the quadtree and the scan disagree\n", count);
            return false;
        }
    }
    return true;
}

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
    benchsupport::initialiseBenchmarks(argc, argv);
    if (!sidesAgreeEverywhere()) {
        return 1;
    }
    registerAll();
    benchsupport::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const int count : COUNTS) {
        const std::string n = std::to_string(count);
        const double tree = reporter.seconds["quadtreeFrame/" + n];
        const double list = reporter.seconds["listFrame/" + n];
        if (tree > 0 && list > 0) {
            std::printf("%6d elements: list / quadtree per frame: %.1f\n", count, list / tree);
            if (count == GOAL_COUNT) {
                std::printf("goal at least %.0f at %d elements: %s\n", GOAL_RATIO, GOAL_COUNT,
                            list / tree >= GOAL_RATIO ? "met" : "missed");
            }
        }
    }
    return 0;
}
