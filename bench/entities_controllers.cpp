// Runs 1,000 creatures (wandering, fleeing, avoiding, a quarter also hunting) in a walled
// arena for 1,000 world updates and prints the share of the 16 ms frame that their
// controllers take, next to the share of the rest of the world update, from the same run.
// Fails when the controllers are not called on every update.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "benchsupport.h"
#include "controllerattack.h"
#include "controlleravoid.h"
#include "controllerevade.h"
#include "controllermovedirection.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elementwall.h"
#include "entitytestsupport.h"
#include "level.h"

namespace {

using Clock = std::chrono::steady_clock;

// The failure check in main asks for at least one timed call per creature per update. That is a
// floor, because each creature carries three or four timed controllers.
constexpr int CREATURES = 1000;
// UPDATES also sets the per-update averages: every total is multiplied by 1000 / UPDATES.
const int UPDATES = benchsupport::runs(1000, 3);
constexpr double FRAME_SECONDS = 0.016;
// Creatures spawn within 50 units of ±ARENA / 2 on each axis, inside the four walls centred at
// ±ARENA.
constexpr double ARENA = 4000.0; // sprite units per side

// Shared totals written by every Stopwatch. main zeroes them just before the timed loop, and
// stopwatchCost saves and restores them around its own runs.
double controllerSeconds = 0.0;
long stopwatches = 0;

// Adds the time spent in a controller to controllerSeconds.
class Stopwatch {
public:
    // The interval runs from construction to destruction. In getPriority the destructor runs after
    // the returned value has been computed, so the whole inner call is counted.
    Stopwatch() : start(Clock::now()) {}
    ~Stopwatch()
    {
        controllerSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        ++stopwatches;
    }
    // A copy would add the same interval to the totals a second time.
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    Clock::time_point start;
};

// Times every call the entity makes into the controller it wraps.
class TimedController : public EntityController {
public:
    // Wraps one controller and forwards every call to it. Only update, getPriority and doControl
    // are timed; the other calls are forwarded untimed.
    explicit TimedController(const boost::shared_ptr<EntityController>& wrapped) : inner(wrapped) {}

    boost::shared_ptr<EntityController> clone() const override
    {
        // The inner controller is cloned and wrapped again, so a cloned controller is still timed.
        return boost::shared_ptr<EntityController>(new TimedController(inner->clone()));
    }
    int getType() const override { return inner->getType(); }
    void setEntity(ElementEntity* owner) override
    {
        // Passed both to the base class and to the inner controller, so that each of them holds
        // the owner.
        EntityController::setEntity(owner);
        inner->setEntity(owner);
    }
    void setLevel(Level* stage) override
    {
        // As with setEntity, both the wrapper and the inner controller receive the level.
        EntityController::setLevel(stage);
        inner->setLevel(stage);
    }
    void update(bool firstMode, const boost::shared_ptr<EntityController>& active) override
    {
        Stopwatch watch;
        inner->update(firstMode, active);
    }
    double getPriority() override
    {
        Stopwatch watch;
        return inner->getPriority();
    }
    bool isFirst() const override { return inner->isFirst(); }
    void doControl() override
    {
        Stopwatch watch;
        inner->doControl();
    }
    bool allowAvoid() const override { return inner->allowAvoid(); }
    void postAddElement() override { inner->postAddElement(); }
    bool isAttackingEntity(const ElementEntity* other) const override { return inner->isAttackingEntity(other); }
    ElementEntity* getAttackingEntity() const override { return inner->getAttackingEntity(); }

private:
    boost::shared_ptr<EntityController> inner;
};

// Takes ownership of the raw controller: the shared_ptr created here deletes it.
void attach(const boost::shared_ptr<ElementEntity>& entity, EntityController* controller)
{
    entity->addController(boost::shared_ptr<EntityController>(
        new TimedController(boost::shared_ptr<EntityController>(controller))));
}

// Seconds that one stopwatch adds around nothing, to take out of the measurement.
double stopwatchCost()
{
    const int RUNS = benchsupport::runs(1000000, 1000);
    const double saved = controllerSeconds;
    const long savedCount = stopwatches;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < RUNS; ++i) {
        Stopwatch watch;
    }
    const double cost = std::chrono::duration<double>(Clock::now() - start).count() / RUNS;
    controllerSeconds = saved;
    stopwatches = savedCount;
    return cost;
}

} // namespace

int main()
{
    entitytest::GameScope game;
    Level level;
    // The level owns the element engine; the reference taken below stays valid as long as the
    // level lives.
    level.setElementEngine(std::unique_ptr<ElementEngine>(new ElementEngine(nullptr, &game.window)));
    ElementEngine& engine = *level.getElementEngine();
    engine.addLayer();
    // Cleared again before each return: level is declared after game, so it is destroyed first,
    // and the window must not keep pointing at it.
    game.window.level = &level;
    // A fixed seed for std::rand, which picks each creature's size, so every run builds the same
    // population.
    std::srand(19);
    const double half = ARENA / 2;
    for (const DOZE::Vector2d& centre : {DOZE::Vector2d(-ARENA, 0), DOZE::Vector2d(ARENA, 0),
                                         DOZE::Vector2d(0, -ARENA), DOZE::Vector2d(0, ARENA)}) {
        engine.addElement(entitytest::makeWall(centre, ARENA, ARENA), 0);
    }
    std::vector<boost::shared_ptr<ElementEntity>> creatures;
    for (int i = 0; i < CREATURES; ++i) {
        const DOZE::Vector2d pos(DOZE::randomDouble(-half + 50, half - 50), DOZE::randomDouble(-half + 50, half - 50));
        // Sizes run from 200 to 999, since std::rand() % 800 gives 0 to 799.
        const auto creature = entitytest::makeEntity(200 + std::rand() % 800, pos);
        auto* wander = new ControllerMoveDirection();
        wander->setDirectionVariation(180);
        wander->setChangeDirectionMinPeriod(1.0);
        wander->setChangeDirectionMaxPeriod(3.0);
        attach(creature, wander);
        auto* evade = new ControllerEvade();
        evade->addAffectEntityAll(4); // larger ones
        attach(creature, evade);
        attach(creature, new ControllerAvoid());
        // i = 0, 4, 8, and so on: 250 of the 1,000 creatures also hunt.
        if (i % 4 == 0) {
            auto* attack = new ControllerAttack();
            attack->addAffectEntityAll(2); // smaller ones
            attach(creature, attack);
        }
        engine.addElement(creature, 0);
        creatures.push_back(creature);
    }

    // Zeroed here so that any timed controller calls made while the creatures were being added are
    // not counted.
    controllerSeconds = 0.0;
    stopwatches = 0;
    const Clock::time_point start = Clock::now();
    for (int update = 0; update < UPDATES; ++update) {
        engine.update(nullptr, 0);
        // World time advances by one fixed step per update, whatever the update actually took.
        game.window.gameTime += DOZE::Timer::dt;
    }
    const Clock::time_point end = Clock::now();
    // Fewer stopwatches than creatures times updates means some controller was skipped on some
    // update.
    if (stopwatches < static_cast<long>(CREATURES) * UPDATES) {
        std::printf("the controllers ran %ld times in %d updates of %d creatures\n", stopwatches,
                    UPDATES, CREATURES);
        game.window.level = nullptr;
        return 1;
    }
    // Turns totals in seconds into milliseconds per update. With 1,000 updates this is 1, so 2.5 s
    // in total reads as 2.5 ms per update.
    const double perUpdate = 1000.0 / UPDATES;
    // The stopwatches' own time counts in both measurements; it is taken out of both.
    const double overhead = static_cast<double>(stopwatches) * stopwatchCost();
    const double totalSeconds = std::chrono::duration<double>(end - start).count() - overhead;
    controllerSeconds -= overhead;
    const double controllerMs = controllerSeconds * perUpdate;
    // Whatever remains of the whole update once the controllers' share is removed.
    const double worldMs = (totalSeconds - controllerSeconds) * perUpdate;
    const double budgetMs = FRAME_SECONDS * 1000.0;
    std::printf("%d controlled entities, %d updates (stopwatch time taken out: %.3f ms per update)\n", CREATURES,
                UPDATES, overhead * perUpdate);
    // Shares of the 16 ms budget: for example, 4 ms is 25 %.
    std::printf("controllers:                  %.3f ms per update, %.1f %% of the 16 ms frame\n", controllerMs,
                100.0 * controllerMs / budgetMs);
    std::printf("world step without them:      %.3f ms per update, %.1f %% of the 16 ms frame\n", worldMs,
                100.0 * worldMs / budgetMs);
    std::printf("whole world update:           %.3f ms per update, %.1f %% of the 16 ms frame\n",
                controllerMs + worldMs, 100.0 * (controllerMs + worldMs) / budgetMs);
    game.window.level = nullptr;
    return 0;
}
