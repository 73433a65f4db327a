// Loads a level of 2,000 elements (walls, entities with bodies, decorations) for play, and
// reads the same two files plus creates the same bodies in a bare b2World, and prints the
// ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <vector>

#include "benchsupport.h"
#include "dozexmldocument.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elementwall.h"
#include "level.h"
#include "physicsadapter.h"
#include "worldenginetestsupport.h"

namespace {

// The three counts sum to the 2,000 elements that sidesBuildTheSameBodies requires the loaded
// level to hold.
constexpr int WALLS = 500;
constexpr int ENTITIES = 500;
constexpr int DECORATIONS = 1000;
constexpr double AREA = 8000.0;
constexpr double SIZE = 30.0;

struct Placed {
    double x, y;
};

// Positions of the walls and entities are kept because the bare side rebuilds bodies from them;
// decorations have no body, so their positions are not kept. folder ends in a slash, so file names
// are appended directly.
struct Scene {
    std::string folder;
    std::vector<Placed> walls;
    std::vector<Placed> entities;
    worldtest::TestEntityFactory factory;
};

Scene* scene = nullptr;

b2Vec2 metres(double x, double y)
{
    return b2Vec2(static_cast<float>(x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(y * PhysicsUnits::SPRITE_TO_METRES));
}

// In one read, as the level reader takes its file.
std::vector<char> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at the end, tellg gives the file's size; when the file cannot be opened tellg yields
    // -1, clamped to 0, and an empty vector is returned.
    std::vector<char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The level's bodies as the game builds them: static walls and dynamic entities, each with
// one frictionless circle of density 1.
std::unique_ptr<b2World> buildBareBodies()
{
    std::unique_ptr<b2World> world(new b2World(b2Vec2(0.0f, 0.0f)));
    b2CircleShape circle;
    circle.m_radius = static_cast<float>(SIZE / 2 * PhysicsUnits::SPRITE_TO_METRES);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    // The one fixture definition and circle serve every body; walls are added first, then
    // entities, each with a single fixture.
    const auto add = [&world, &fixture](const Placed& p, b2BodyType type) {
        b2BodyDef def;
        def.type = type;
        def.position = metres(p.x, p.y);
        world->CreateBody(&def)->CreateFixture(&fixture);
    };
    for (const Placed& p : scene->walls) {
        add(p, b2_staticBody);
    }
    for (const Placed& p : scene->entities) {
        add(p, b2_dynamicBody);
    }
    return world;
}

struct BodyCounts {
    int statics = 0;
    int dynamics = 0;
    int fixtures = 0;
    bool operator==(const BodyCounts& o) const
    {
        return statics == o.statics && dynamics == o.dynamics && fixtures == o.fixtures;
    }
};

BodyCounts countBodies(const b2World& world)
{
    BodyCounts counts;
    for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        // Any body that is not static counts as dynamic, so a kinematic body would land in the
        // dynamic count.
        ++(body->GetType() == b2_staticBody ? counts.statics : counts.dynamics);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            ++counts.fixtures;
        }
    }
    return counts;
}

// Both sides must build the same bodies with the same fixtures, or the ratio compares
// different work.
bool sidesBuildTheSameBodies()
{
    // Loads the saved level exactly as loadThroughLevel does, then compares its Box2D world with a
    // freshly built bare one.
    Level level;
    level.setElementEngine(std::unique_ptr<ElementEngine>(new ElementEngine(nullptr)));
    level.loadFromFolder(scene->folder, "bench", false);
    const BodyCounts loaded = countBodies(*level.getElementEngine()->getB2World());
    const BodyCounts bare = countBodies(*buildBareBodies());
    std::printf("bodies: level %d static, %d dynamic, %d fixtures; bare %d, %d, %d\n",
                loaded.statics, loaded.dynamics, loaded.fixtures, bare.statics, bare.dynamics,
                bare.fixtures);
    // The element count also covers the decorations, which add no bodies: 500 + 500 + 1000 must
    // equal the engine's number of elements.
    return loaded == bare && level.getElementEngine()->getNumElements() == WALLS + ENTITIES +
                                                                             DECORATIONS;
}

bool setUpScene()
{
    scene = new Scene;
    // std::getenv returning null here would be undefined when building the string; mkdir failing
    // because the folder already exists does not stop the set-up.
    scene->folder = std::string(std::getenv("HOME")) + "/levels/";
    mkdir(scene->folder.c_str(), 0700);
    worldtest::installTestPictures();
    scene->factory.addDefinition("mover", SIZE);
    auto& prototype = *scene->factory.prototypes["mover"];
    // Set on the factory's prototype for "mover", the name each entity below is made with.
    prototype.withBody = true;

    // A fixed seed makes every run save the same level; each Placed draws x before y, as braced
    // initialisers evaluate left to right.
    std::mt19937 random(29);
    std::uniform_real_distribution<double> place(-AREA / 2, AREA / 2);
    Level level;
    std::unique_ptr<ElementEngine> engine(new ElementEngine(nullptr));
    engine->setEditing(true);
    engine->addLayer();
    for (int i = 0; i < WALLS; ++i) {
        const Placed p{place(random), place(random)};
        engine->addElement(worldtest::circleWall(p.x, p.y, SIZE, ElementWall::EVERYTHING), 0);
        scene->walls.push_back(p);
    }
    for (int i = 0; i < ENTITIES; ++i) {
        const Placed p{place(random), place(random)};
        engine->addElement(worldtest::makeEntity("mover", p.x, p.y, SIZE), 0);
        scene->entities.push_back(p);
    }
    for (int i = 0; i < DECORATIONS; ++i) {
        boost::shared_ptr<ElementDecoration> d(new ElementDecoration());
        // Even i gets "tree" and odd i "rock": 0 is tree, 1 is rock, alternating through all
        // 1,000.
        d->setImageName(i % 2 ? "rock" : "tree");
        d->setPos(DOZE::Vector2d(place(random), place(random)));
        engine->addElement(d, 0);
    }
    level.setElementEngine(std::move(engine));
    // When saving fails the comparison is skipped and the set-up reports failure.
    return level.saveToFolder(scene->folder, "bench") && sidesBuildTheSameBodies();
}

// Both sides leave what they built to be destroyed outside the timed part: loading is
// measured, not the level's end.
void loadThroughLevel(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh level and engine for every iteration, so each one loads into empty state rather
        // than on top of the previous load.
        std::unique_ptr<Level> level(new Level());
        level->setElementEngine(std::unique_ptr<ElementEngine>(new ElementEngine(nullptr)));
        level->loadFromFolder(scene->folder, "bench", false);
        // Using the result keeps the load from being treated as unused work.
        benchmark::DoNotOptimize(level->getElementEngine()->getNumElements());
        // Destroying the level is taken out of the timing, as is the bare world's destruction
        // below.
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
}

void readFilesAndBuildBareBodies(benchmark::State& state)
{
    for (auto _ : state) {
        DOZE::XmlDocument document;
        // The same two files the level saved, bench.xml parsed as XML and bench.bin only read
        // whole, before building the same bodies.
        document.loadFile(scene->folder + "bench.xml");
        const std::vector<char> bytes = readWholeFile(scene->folder + "bench.bin");
        benchmark::DoNotOptimize(bytes.data());
        std::unique_ptr<b2World> world = buildBareBodies();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

const int REPETITIONS = benchsupport::runs(9);
BENCHMARK(loadThroughLevel)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);
BENCHMARK(readFilesAndBuildBareBodies)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    const benchsupport::ScratchHome home;
    // Loading writes two timing lines to the standard error stream each time.
    std::freopen("/dev/null", "w", stderr);
    const int result = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "scene", "loadThroughLevel", "readFilesAndBuildBareBodies",
        "level load / files read + bare bodies (2000 elements)");
    // Freed only after both benchmarks have finished with the scene.
    delete scene;
    return result;
}
