#include "entitypartmakers.h"

#include "contvarmovedirection.h"
#include "contvarpathfollow.h"
#include "entityemitter.h"

namespace {

template <typename Part>
boost::shared_ptr<EntityPart> make()
{
    return boost::shared_ptr<EntityPart>(new Part());
}

} // namespace

void registerEntityPartMakers()
{
    EntityPart::setMaker(EntityPart::MOVE_DIRECTION, make<ContVarMoveDirection>);
    EntityPart::setMaker(EntityPart::PATH_FOLLOW, make<ContVarPathFollow>);
    EntityPart::setMaker(EntityPart::EMITTER, make<EntityEmitter>);
}
