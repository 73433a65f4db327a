#ifndef ENTITYCONTROLLER_H
#define ENTITYCONTROLLER_H

#include <boost/shared_ptr.hpp>

class ElementEntity;
class Level;

// The behaviour attached to an entity: how it moves. The entity runs update on every
// controller each frame, makes the one with the highest priority above 0 active and calls
// doControl on it. The concrete controllers (the player's goo and the creatures) derive
// from this base; the base itself does nothing and reports priority 0.
class EntityController {
public:
    EntityController() = default;
    EntityController(const EntityController&) = default;
    EntityController& operator=(const EntityController&) = delete;
    virtual ~EntityController() = default;

    // A copy for an entity copy; the copy constructor calls setEntity on it afterwards.
    virtual boost::shared_ptr<EntityController> clone() const
    {
        return boost::shared_ptr<EntityController>(new EntityController(*this));
    }
    virtual void setEntity(ElementEntity* owner) { entity = owner; }
    ElementEntity* getEntity() const { return entity; }
    virtual void setLevel(Level*) {}

    // One frame before the choice of the active controller: whether the active controller
    // reported itself first, and which controller was active.
    virtual void update(bool activeIsFirst, const boost::shared_ptr<EntityController>& active) {}
    virtual double getPriority() { return 0.0; }
    // The controller that leads a new entity (it becomes active when added).
    virtual bool isFirst() const { return false; }
    // Steers the entity; only the active controller is asked.
    virtual void doControl() {}

    virtual void initPostLoadVars(bool editing) {}
    virtual void postAddElement() {}
    virtual void setAICategoriesFromStrings() {}
    virtual void setNeededImages() {}
    virtual bool isAttackingEntity(const ElementEntity*) const { return false; }
    virtual void touchEvent() {}
    virtual void resetControls() {}

private:
    ElementEntity* entity = nullptr; // the owner; not owned
};

#endif
