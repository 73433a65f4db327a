/*
 * Fills the part and component maker tables with functions that default-construct each concrete
 * type. Each setMaker call replaces its slot, so repeating the registration leaves the same makers
 * in place.
 */
#include "entitypartmakers.h"

#include "contvarmovedirection.h"
#include "contvarpathfollow.h"
#include "entityemitter.h"
#include "entitycolourmodifier.h"
#include "entityforcehardturn.h"
#include "entitygoosounds.h"
#include "entityonground.h"
#include "entitypinneddown.h"
#include "entitytracker.h"
#include "entityyumyumsound.h"

namespace {

// Converted into a Maker: each call returns a new part owned by the shared pointer.
template <typename Part>
boost::shared_ptr<EntityPart> make()
{
    return boost::shared_ptr<EntityPart>(new Part());
}

// The component form returns sole ownership through a unique pointer.
template <typename Component>
std::unique_ptr<EntityComponent> makeComponent()
{
    return std::unique_ptr<EntityComponent>(new Component());
}

} // namespace

void registerEntityPartMakers()
{
    EntityPart::setMaker(EntityPart::MOVE_DIRECTION, make<ContVarMoveDirection>);
    EntityPart::setMaker(EntityPart::PATH_FOLLOW, make<ContVarPathFollow>);
    EntityPart::setMaker(EntityPart::EMITTER, make<EntityEmitter>);
    // Components are keyed by their own kind enumeration, in a separate table from the parts.
    EntityComponent::setMaker(EntityComponent::TRACKER, makeComponent<EntityTracker>);
    EntityComponent::setMaker(EntityComponent::ON_GROUND, makeComponent<EntityOnGround>);
    EntityComponent::setMaker(EntityComponent::FORCE_HARD_TURN, makeComponent<EntityForceHardTurn>);
    EntityComponent::setMaker(EntityComponent::YUM_YUM_SOUND, makeComponent<EntityYumYumSound>);
    EntityComponent::setMaker(EntityComponent::GOO_SOUNDS, makeComponent<EntityGooSounds>);
    EntityComponent::setMaker(EntityComponent::COLOUR_MODIFIER, makeComponent<EntityColourModifier>);
    EntityComponent::setMaker(EntityComponent::PINNED_DOWN, makeComponent<EntityPinnedDown>);
}
