/*
 * Keeps one optional maker per component kind in a function-local table; create calls it, or
 * builds a do-nothing base when none is set.
 */
#include "entitycomponent.h"

std::array<EntityComponent::Maker, EntityComponent::KIND_COUNT>& EntityComponent::makers()
{
    static std::array<Maker, KIND_COUNT> table;
    return table;
}

std::unique_ptr<EntityComponent> EntityComponent::create(Kind kind)
{
    const Maker& maker = makers()[kind];
    return maker ? maker() : std::unique_ptr<EntityComponent>(new EntityComponent(kind));
}

void EntityComponent::setMaker(Kind kind, Maker maker)
{
    makers()[kind] = std::move(maker);
}
