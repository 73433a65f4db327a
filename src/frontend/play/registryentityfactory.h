#ifndef REGISTRYENTITYFACTORY_H
#define REGISTRYENTITYFACTORY_H

#include "entityrecordfactory.h"

// The level reader's entities for play: a copy of the registered definition of each
// record's name, belonging to the level being read.
class RegistryEntityFactory : public EntityRecordFactory {
public:
    boost::shared_ptr<Element> createEntity(const std::string& definitionName, Level* level) override;
    void entityRead(Element& entity) override;
};

#endif
