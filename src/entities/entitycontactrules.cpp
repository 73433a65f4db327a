/*
 * Decides what happens when two physics entities touch by looking up both entities' reactions to
 * each other in the shared combine table. getEffect is the query that tells the physics world
 * whether to skip the effect or the collision. runEffect then carries the looked-up effect out on
 * both shared pointers. Pairs where either side is not an ElementEntity get a default Effect from
 * getEffect and are ignored by runEffect.
 */
#include "entitycontactrules.h"

#include "combineeffect.h"
#include "elemententity.h"

namespace {

// The order matters: the first argument is a's reaction toward b, the second is b's toward a, so
// swapping the entities can pick a different cell.
const CombineEffect* combinedEffect(const ElementEntity& a, const ElementEntity& b)
{
    return CombineEffects::instance()->getCombineEffect(a.getReactionEffect(&b), b.getReactionEffect(&a));
}

} // namespace

ContactRules::Effect EntityContactRules::getEffect(ElementEntityBase& a, ElementEntityBase& b)
{
    // Stays default-constructed unless both sides are ElementEntity.
    Effect effect;
    const ElementEntity* entityA = dynamic_cast<const ElementEntity*>(&a);
    const ElementEntity* entityB = dynamic_cast<const ElementEntity*>(&b);
    if (entityA && entityB) {
        const CombineEffect* cell = combinedEffect(*entityA, *entityB);
        effect.noEffect = cell->getNoEffect();
        effect.noCollision = cell->getNoCollision();
    }
    return effect;
}

void EntityContactRules::runEffect(const boost::shared_ptr<ElementEntityBase>& a,
                                   const boost::shared_ptr<ElementEntityBase>& b)
{
    const boost::shared_ptr<ElementEntity> entityA = boost::dynamic_pointer_cast<ElementEntity>(a);
    const boost::shared_ptr<ElementEntity> entityB = boost::dynamic_pointer_cast<ElementEntity>(b);
    if (entityA && entityB) {
        combinedEffect(*entityA, *entityB)->runEffect(entityA, entityB);
    }
}
