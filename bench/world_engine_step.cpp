// Steps 2,000 moving bodies through ElementEngine::update, and the same bodies in a bare
// b2World::Step, and prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "benchsupport.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "physicsadapter.h"
#include "worldenginetestsupport.h"

namespace {

// STEP is both the span DOZE::Timer is set to and the span each bare b2World::Step advances, so
// one iteration of each benchmark moves the bodies over the same 0.016 s.
constexpr int BODIES = 2000;
constexpr float STEP = 0.016f;
constexpr double AREA = 4000.0; // sprite units per side
constexpr double SIZE = 20.0;
constexpr double SPEED = 120.0; // sprite units per second

// One body's start in sprite units, drawn once so the engine and the bare world are given
// identical positions and velocities.
struct Start {
    double x, y, vx, vy;
};

struct Scene {
    std::vector<Start> starts;
    std::unique_ptr<ElementEngine> engine;
    std::vector<boost::shared_ptr<worldtest::EngineTestEntity>> entities;
    std::unique_ptr<b2World> bare;
};

// Created by setUpScene and deleted at the end of main; both benchmarks dereference it, so
// setUpScene has to run before either of them.
Scene* scene = nullptr;

b2Vec2 metres(double x, double y)
{
    // Positions and velocities alike go through SPRITE_TO_METRES, so SPEED of 120 sprite units per
    // second becomes 120 times that factor in metres per second.
    return b2Vec2(static_cast<float>(x * PhysicsUnits::SPRITE_TO_METRES),
                  static_cast<float>(y * PhysicsUnits::SPRITE_TO_METRES));
}

bool setUpScene()
{
    DOZE::Timer::dt = STEP;
    DOZE::Timer::fdt = STEP;
    scene = new Scene;
    // A fixed seed gives every run the same scene; the braced Start initialiser evaluates its four
    // draws left to right, so x, y, vx, vy keep their order.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> place(-AREA / 2, AREA / 2);
    std::uniform_real_distribution<double> speed(-SPEED, SPEED);
    for (int i = 0; i < BODIES; ++i) {
        scene->starts.push_back(Start{place(random), place(random), speed(random), speed(random)});
    }

    scene->engine.reset(new ElementEngine(nullptr));
    scene->engine->addLayer();
    for (const Start& s : scene->starts) {
        auto e = worldtest::makeEntity("body", s.x, s.y, SIZE);
        e->withBody = true;
        scene->engine->addElement(e, 0);
        e->setVelocity(DOZE::Vector2d(s.vx, s.vy));
        scene->entities.push_back(e);
    }

    scene->bare.reset(new b2World(b2Vec2(0.0f, 0.0f)));
    scene->bare->SetAllowSleeping(true);
    for (const Start& s : scene->starts) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = metres(s.x, s.y);
        b2Body* const body = scene->bare->CreateBody(&def);
        b2CircleShape circle;
        // Diameter SIZE in sprite units, radius in metres; density 1 and friction 0 for each
        // body's single circle.
        circle.m_radius = static_cast<float>(SIZE / 2 * PhysicsUnits::SPRITE_TO_METRES);
        body->CreateFixture(&circle, 1.0f)->SetFriction(0.0f);
        body->SetLinearVelocity(metres(s.vx, s.vy));
    }
    return true;
}

void stepThroughEngine(benchmark::State& state)
{
    for (auto _ : state) {
        // The scene is never reset, so each iteration continues from where the previous one left
        // the bodies.
        scene->engine->update(nullptr, 0);
    }
}

void stepBareWorld(benchmark::State& state)
{
    for (auto _ : state) {
        // 8 velocity and 3 position iterations per step.
        scene->bare->Step(STEP, 8, 3);
    }
}

const int REPETITIONS = benchsupport::runs(9);
BENCHMARK(stepThroughEngine)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);
BENCHMARK(stepBareWorld)->Unit(benchmark::kMillisecond)->Repetitions(REPETITIONS);

} // namespace

int main(int argc, char** argv)
{
    // The engine writes its debug file below the preferences folder.
    const benchsupport::ScratchHome home;
    const int result = benchsupport::runAndPrintRatio(
        argc, argv, setUpScene, "scene", "stepThroughEngine", "stepBareWorld",
        "engine update / bare step (2000 moving bodies)");
    // Drops the scene's own references to the entities before the scene and its engine are
    // deleted.
    scene->entities.clear();
    delete scene;
    return result;
}
