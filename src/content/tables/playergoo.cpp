#include "table5families.h"

#include <boost/shared_ptr.hpp>

#include "controllergreygoo.h"
#include "elemententity.h"
#include "tablerecipe.h"
#include "visualrepgoo.h"

using namespace tablerecipe;

namespace {

// Whom the goo neither eats nor steers by: the other player's goo, two scientists and the
// shots, each with the goo's reaction to it.
struct GooException {
    const char* category;
    int reaction;
};

const GooException GOO_EXCEPTIONS[] = {
    {"goo", 1},
    {"scientist_old_lab2", 1},
    {"scientist_young_lab2", 1},
    {"laserbolt_base", 1},
    {"laserbolt_tank1", 1},
    {"laserbolt_tank2", 4},
    {"laserbolt_zorvan3", 4},
    {"ballistabolt_base", 1},
    {"shuriken_base", 1},
};

// Pull downward above the water line, no push below it.
constexpr double GRAVITY = 3500.0;
constexpr double BUOYANCY = 0.0;

} // namespace

// The one definition of the player: the game window clones it for each player and stage.
// It has no display name, eaten sound or tally row.
void addPlayerGoo(ElementEntityDefs& defs)
{
    const Prototype goo = newPrototype("goo");
    goo->setPlayer(true);
    goo->setGoThroughEdge(false);
    goo->setGrowEat(true);
    goo->setDestroySelfExplosion(true);
    goo->setNormalDeathSound("explosion");

    goo->createEntityTracker();
    goo->createEntityOnGround();
    goo->createEntityPinnedDown();
    goo->createEntityYumYumSound();
    goo->createEntityColourModifier();
    goo->createEntityGooSounds();

    goo->addCenterGravBuoy(GRAVITY, BUOYANCY);
    goo->setLinearDamping(0.0);
    goo->setAngularDamping(4.0);

    // Eats whatever is strictly smaller.
    goo->addEntityReactionAllEntities(2, 2);
    for (const GooException& exception : GOO_EXCEPTIONS) {
        goo->addEntityReaction(exception.category, 1, exception.reaction, false);
    }

    goo->addVisualRep(new VisualRepGoo());
    goo->createSpriteFromVars();

    boost::shared_ptr<ControllerGreyGoo> controller(new ControllerGreyGoo());
    controller->addAffectEntityAll(1);
    for (const GooException& exception : GOO_EXCEPTIONS) {
        controller->addDontAffectEntity(exception.category);
    }
    goo->addController(controller);

    registerPrototype(&defs, goo, Tally::none());
}
