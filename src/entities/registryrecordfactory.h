#ifndef REGISTRYRECORDFACTORY_H
#define REGISTRYRECORDFACTORY_H

#include "entityrecordfactory.h"

// The level reader's entities as the game plays them: copies of the registered entity
// definitions, each told after its record whether it can ever be deadly to the goo. A name
// that is not registered yields no entity (the reader logs and skips it).
class RegistryRecordFactory : public EntityRecordFactory {
public:
    boost::shared_ptr<Element> createEntity(const std::string& definitionName, Level* level) override;
    void entityRead(Element& entity) override;
};

#endif
