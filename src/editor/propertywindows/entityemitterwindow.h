#ifndef ENTITYEMITTERWINDOW_H
#define ENTITYEMITTERWINDOW_H

#include "entityemitter.h"
#include "recordwindow.h"

// The emitter record of an entity ("entityemitter").
class EntityEmitterWindow : public RecordWindow<EntityEmitter> {
public:
    EntityEmitterWindow();
    const boost::shared_ptr<EntityEmitter>& getEntityEmitter() const { return getRecord(); }
};

#endif
