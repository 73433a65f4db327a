#ifndef ENTITYRECORDFACTORY_H
#define ENTITYRECORDFACTORY_H

#include "dozeservice.h"

#include <string>

#include <boost/shared_ptr.hpp>

class Element;
class Level;

// How the level reader makes the entities it finds in a level's binary file. An entity
// record begins with its definition's name; the factory makes a copy of that definition,
// which then reads the rest of the record. The entities layer installs its definition
// registry here at start-up; without a factory every entity record ends its layer's block.
// Main thread only.
class EntityRecordFactory {
public:
    virtual ~EntityRecordFactory() = default;

    // The installed factory; null when none. Not owned.
    static EntityRecordFactory* get() { return DOZE::Service<EntityRecordFactory>::find(); }
    static void install(EntityRecordFactory* factory)
    {
        DOZE::Service<EntityRecordFactory>::install(factory);
    }

    // A copy of the definition of that name that belongs to level, ready to read its
    // record (an element of type TYPE_ENTITY); empty when no such definition is registered.
    virtual boost::shared_ptr<Element> createEntity(const std::string& definitionName,
                                                    Level* level) = 0;
    // Called after the entity read its record and before it is added to its layer.
    virtual void entityRead(Element& entity) = 0;
};

#endif
