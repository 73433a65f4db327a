// Entities in a headless world: the element engine steps the physics, the contact rules of
// the entities settle every touch, and the entities grow by what they eat.
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "dozetimer.h"
#include "elementengine.h"
#include "elementwall.h"
#include "entitycontactrules.h"
#include "entitycontroller.h"
#include "entitytestsupport.h"

using entitytest::GameScope;
using entitytest::makeEntity;

namespace {

// Must equal the growth rate of the headless window that GameScope installs, or every meal check
// fails.
constexpr double GROWTH_RATE = 0.1;

// The entity contact rules, checking every meal: the eater grows by the eaten area times
// the growth rate. Keeps the sum of the areas eaten.
class CheckedRules : public ContactRules {
public:
    // Installs itself for its whole life, so it must be made before the first engine update and
    // outlive the last.
    CheckedRules() { install(this); }
    ~CheckedRules() override { install(nullptr); }
    // Effects are decided by the real entity rules unchanged; only their outcome is checked.
    Effect getEffect(ElementEntityBase& a, ElementEntityBase& b) override { return rules.getEffect(a, b); }
    // Areas and dead flags are read before delegating, so afterwards a side that has just died
    // shows who ate whom and how much the other grew. Either side may be the eater: if a 2000 eats
    // a 500, growth is 50 = 500 × 0.1.
    void runEffect(const boost::shared_ptr<ElementEntityBase>& a,
                   const boost::shared_ptr<ElementEntityBase>& b) override
    {
        const double areaA = a->getActualArea();
        const double areaB = b->getActualArea();
        const bool deadA = a->isDead();
        const bool deadB = b->isDead();
        rules.runEffect(a, b);
        if (!deadB && b->isDead()) {
            checkMeal(a->getActualArea() - areaA, areaB);
        }
        if (!deadA && a->isDead()) {
            checkMeal(b->getActualArea() - areaB, areaA);
        }
    }
    void checkMeal(double growth, double eaten)
    {
        // The tolerance scales with the eaten area.
        EXPECT_NEAR(growth, eaten * GROWTH_RATE, 1e-9 * eaten);
        // The running sum lets the arena test check that area is conserved.
        eatenArea += eaten;
        ++meals;
    }
    EntityContactRules rules;
    double eatenArea = 0.0;
    int meals = 0;
};

// Wanders: heads for a new random point now and then.
class WanderController : public EntityController {
public:
    boost::shared_ptr<EntityController> clone() const override
    {
        return boost::shared_ptr<EntityController>(new WanderController(*this));
    }
    double getPriority() override { return 1.0; }
    // The countdown starts at 0, so the first call picks a target; after that a new one comes
    // every 30 to 119 calls, with each coordinate in -900 to 899.
    void doControl() override
    {
        if (--countdown <= 0) {
            countdown = 30 + std::rand() % 90;
            target = DOZE::Vector2d(std::rand() % 1800 - 900, std::rand() % 1800 - 900);
        }
        // The target is driven towards on every call, not only when it changes.
        getEntity()->goToPos(target, 3.0, 12.0, false);
    }
    int countdown = 0;
    DOZE::Vector2d target;
};

boost::shared_ptr<ElementEntity> makeEater(double area, const DOZE::Vector2d& pos)
{
    boost::shared_ptr<ElementEntity> entity = makeEntity(area, pos);
    entity->setGrowEat(true);
    // Any smaller entity is eaten, whatever its name.
    entity->addEntityReactionAllEntities(Condition::SMALLER, REACTION_EAT);
    return entity;
}

// Eats only smaller prey; slides against everything else.
boost::shared_ptr<ElementEntity> makeHunter(double area, const DOZE::Vector2d& pos, const std::string& prey)
{
    boost::shared_ptr<ElementEntity> entity = makeEntity(area, pos);
    entity->setGrowEat(true);
    // Only the named prey is eaten; against other hunters there is no eat reaction, so they slide.
    entity->addEntityReaction(prey, Condition::SMALLER, REACTION_EAT);
    entity->getEntityReactions().setAICategoriesFromStrings();
    return entity;
}

} // namespace

TEST(EntityWorld, LargerEatsSmallerAfterOneStep)
{
    GameScope game;
    CheckedRules rules;
    ElementEngine engine(nullptr, &game.window);
    engine.addLayer();
    boost::shared_ptr<ElementEntity> big = makeEater(2000, DOZE::Vector2d(0, 0));
    boost::shared_ptr<ElementEntity> small = makeEater(500, DOZE::Vector2d(30, 0));
    engine.addElement(big, 0);
    engine.addElement(small, 0);
    ASSERT_NE(big->getB2Body(), nullptr);
    ASSERT_NE(small->getB2Body(), nullptr);
    // Widths are about 57.7 and 28.9, so the radii (28.9 + 14.4 = 43.3) already overlap at a
    // distance of 30, and one update is enough for contact.
    engine.update(nullptr, 0);
    EXPECT_TRUE(small->isDead());
    EXPECT_TRUE(small->getBeingEaten());
    EXPECT_EQ(small->getB2Body(), nullptr);
    EXPECT_FALSE(big->isDead());
    // 2000 + 500 × 0.1 = 2050.
    EXPECT_DOUBLE_EQ(big->getActualArea(), 2000 + 500 * GROWTH_RATE);
    EXPECT_EQ(rules.meals, 1);
    EXPECT_TRUE(big->eatenExists(small.get()));
}

TEST(EntityWorld, HundredEntitiesInAClosedArena)
{
    GameScope game;
    CheckedRules rules;
    ElementEngine engine(nullptr, &game.window);
    engine.addLayer();
    for (const DOZE::Vector2d& centre : {DOZE::Vector2d(-2000, 0), DOZE::Vector2d(2000, 0),
                                         DOZE::Vector2d(0, -2000), DOZE::Vector2d(0, 2000)}) {
        // Each wall is 2000 wide with its centre 2000 out, so its inner face lies at ±1000 and the
        // arena is the square from -1000 to 1000.
        engine.addElement(entitytest::makeWall(centre, 2000, 2000), 0);
    }
    // Fixed seed: areas, positions and the wander targets all draw from the same sequence, so
    // every run is the same.
    std::srand(18);
    std::vector<boost::shared_ptr<ElementEntity>> entities;
    double total = 0.0;
    // Half hunt the other half, which only slide; the hunters slide against each other.
    const boost::shared_ptr<ElementEntity> preyDefinition = makeEntity(1.0);
    preyDefinition->setName("arena_prey", true);
    for (int i = 0; i < 100; ++i) {
        // Areas run from 50 to 4049; spawn points lie inside the walls.
        const double area = 50.0 + std::rand() % 4000;
        const DOZE::Vector2d pos(std::rand() % 1800 - 900, std::rand() % 1800 - 900);
        boost::shared_ptr<ElementEntity> entity;
        if (i % 2 == 0) {
            entity = makeHunter(area, pos, "arena_prey");
        } else {
            entity = preyDefinition->cloneEntity();
            entity->setPos(pos);
            entity->setActualArea(area);
            entity->setDisplayArea(area);
        }
        entity->addController(boost::shared_ptr<EntityController>(new WanderController()));
        engine.addElement(entity, 0);
        entities.push_back(entity);
        total += area;
    }
    for (int update = 0; update < 10000; ++update) {
        engine.update(nullptr, 0);
        // Checks after updates 99, 199 and so on, 100 checks in all.
        if (update % 100 != 99) {
            continue;
        }
        double live = 0.0;
        for (const boost::shared_ptr<ElementEntity>& e : entities) {
            ASSERT_TRUE(std::isfinite(e->getPos().x) && std::isfinite(e->getPos().y)) << update;
            if (!e->isDead()) {
                live += e->getActualArea();
                // Allows up to one width past the inner wall face.
                EXPECT_LT(std::fabs(e->getPos().x), 1000.0 + e->getWidth());
                EXPECT_LT(std::fabs(e->getPos().y), 1000.0 + e->getWidth());
            }
        }
        // Each meal takes the eaten area out and gives the eater a tenth of it back.
        ASSERT_NEAR(live, total - (1.0 - GROWTH_RATE) * rules.eatenArea, 1e-6 * total) << update;
    }
    EXPECT_GT(rules.meals, 0);
}
