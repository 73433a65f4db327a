/*
 * A static table of makers, one per kind, filled by setMaker and read by create; an empty slot
 * yields an empty pointer.
 */
#include "entitypart.h"

#include "entitycontroller.h"

std::array<EntityPart::Maker, EntityPart::KIND_COUNT>& EntityPart::makers()
{
    static std::array<Maker, KIND_COUNT> table;
    return table;
}

boost::shared_ptr<EntityPart> EntityPart::create(Kind kind)
{
    const Maker& maker = makers()[kind];
    return maker ? maker() : boost::shared_ptr<EntityPart>();
}

void EntityPart::setMaker(Kind kind, Maker maker)
{
    // Setting a kind again replaces its maker.
    makers()[kind] = std::move(maker);
}

boost::shared_ptr<EntityController> EntityPart::makeController(Level*) const
{
    return boost::shared_ptr<EntityController>();
}
