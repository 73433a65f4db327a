/*
 * Clones the named registered definition into the level, or returns an empty pointer when no
 * definition has that name.
 */
#include "registryrecordfactory.h"

#include "elemententity.h"
#include "elemententitydefs.h"

boost::shared_ptr<Element> RegistryRecordFactory::createEntity(const std::string& definitionName, Level* level)
{
    const boost::shared_ptr<ElementEntity> definition = ElementEntityDefs::instance()->getDef(definitionName);
    if (!definition)
        return boost::shared_ptr<Element>();
    const boost::shared_ptr<ElementEntity> entity = definition->cloneEntity();
    entity->setLevel(level);
    return entity;
}

void RegistryRecordFactory::entityRead(Element& entity)
{
    // Elements that are not entities are left alone.
    if (auto* read = dynamic_cast<ElementEntity*>(&entity))
        read->initNeverDeadly();
}
