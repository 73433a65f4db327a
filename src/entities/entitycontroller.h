#ifndef ENTITYCONTROLLER_H
#define ENTITYCONTROLLER_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "elemententitybase.h"

class AffectEntity;
class Element;
class ElementEntity;
class ElementEngine;
class GameWindowServices;
class Level;

namespace DOZE {
class XmlElement;
}

// The behaviour attached to an entity: how it moves. The entity runs update on every
// controller each frame, makes the one with the highest priority above 0 active and calls
// doControl on it. Every controller looks at the world at its own slightly random period
// (updateSelf) and only the active one steers (doControl, every frame). The concrete
// controllers (the player's goo and the creatures) derive from this base; the base itself
// steers nothing and reports its plain priority (0 unless set).
//
// Speeds and accelerations are in entity widths per second (and per second squared), as
// goToPos takes them. Random update periods come from DOZE::randomDouble, so a seeded
// generator replays a scenario exactly.
class EntityController : public EntityAffectTest {
public:
    // Values of getType.
    enum Type {
        TYPE_NONE = -1,
        TYPE_ATTACK = 0,
        TYPE_AVOID = 1,
        TYPE_EVADE = 2,
        TYPE_GOO = 3,
        TYPE_MOVE_DIRECTION = 4,
        TYPE_PATH_FOLLOW = 5
    };

    EntityController() = default;
    // Copies every setting, the entity and level too; the affect entries are shared.
    EntityController(const EntityController&) = default;
    EntityController& operator=(const EntityController&) = delete;
    ~EntityController() override = default;

    // A copy for an entity copy; the copy constructor calls setEntity on it afterwards.
    virtual boost::shared_ptr<EntityController> clone() const
    {
        return boost::shared_ptr<EntityController>(new EntityController(*this));
    }
    virtual int getType() const { return TYPE_NONE; }

    virtual void setEntity(ElementEntity* owner) { entity = owner; }
    ElementEntity* getEntity() const { return entity; }
    virtual void setLevel(Level* stage) { level = stage; }
    Level* getLevel() const { return level; }
    // The element engine of the controller's level, else of the installed game window's
    // level; null when there is none.
    ElementEngine* getElementEngine() const;
    // The game that plays the controller's level, else its entity's (the running one where
    // neither has a level).
    const GameWindowServices& getGame() const;

    // One frame before the choice of the active controller: whether the entity is in first
    // mode, and which controller was active. Counts the frame time and calls updateSelf once
    // per update period; in first mode a controller that is not first and has no first
    // priority does not update.
    virtual void update(bool firstMode, const boost::shared_ptr<EntityController>& active);
    // What the controller wants: the plain priority unless a subclass says otherwise.
    virtual double getPriority() { return priority; }
    // The controller that leads a new entity (it becomes active when added).
    virtual bool isFirst() const { return first; }
    // Steers the entity; only the active controller is asked, every frame.
    virtual void doControl() {}
    // False while the controller must not be interrupted by avoidance.
    virtual bool allowAvoid() const { return true; }

    virtual void initPostLoadVars(bool editing) {}
    virtual void postAddElement() {}
    virtual void setAICategoriesFromStrings();
    virtual void setNeededImages() {}
    virtual bool isAttackingEntity(const ElementEntity*) const { return false; }
    virtual ElementEntity* getAttackingEntity() const { return nullptr; }
    virtual void touchEvent() {}
    virtual void resetControls() {}
    // Animation hooks of the controlled entity's moods; no controller plays any.
    void playIdleAnimation() {}
    void playSlowMoveAnimation() {}
    void playFastMoveAnimation() {}

    // The settings for the flash export (entitycontrollerflash.cpp), on element: the
    // update period, speed and acceleration in pixels (times the entity's width, tuned for
    // a few creatures of named stages), distances and priorities, then the affect list.
    void writeFlashNormalXML(DOZE::XmlElement& element, const Level* stage) const;
    // One child per affect entry, "affect" or "dontaffect", with "all" or "entitydef" and
    // "condition".
    void writeFlashAffectEntitiesXML(DOZE::XmlElement& element, const Level* stage) const;

    // Seconds; draws a new period and makes the controller update on the next frame.
    void setUpdatePeriodBounds(double minimum, double maximum);
    void calcNewUpdatePeriod();

    // Entries go in before the first entry they do not pass: an entry for all entities
    // passes specific ones, and an entry of condition "all" passes one of the same kind.
    void addAffectEntity(const boost::shared_ptr<AffectEntity>& entry);
    void addAffectEntity(const std::string& name, int condition = 1);
    void addDontAffectEntity(const std::string& name, int condition = 1);
    void addAffectEntityAll(int condition);
    void addDontAffectEntityAll(int condition);
    int getNumAffectEntities() const { return static_cast<int>(affectList.size()); }
    const AffectEntity& getAffectEntity(int index) const { return *affectList[static_cast<size_t>(index)]; }
    // Whether the controller is interested in the entity: the first matching entry's
    // answer, false when none matches (an empty list affects nothing).
    bool affectEntity(ElementEntityBase* candidate) override;
    // Entities by the list, walls when they collide with the entity, nothing else.
    bool affectElement(Element* element);

    void setMaxSpeed(double speed) { maxSpeed = speed; }
    double getMaxSpeed() const { return maxSpeed; }
    void setAccel(double acceleration) { accel = acceleration; }
    double getAccel() const { return accel; }
    // Negative values are ignored.
    void setPriority(double p);
    void setFirstPriority(double p);
    void setAffectDist(double d);
    void setFirstAffectDist(double d);
    void setCurrentAffectDist(bool set, double d);
    void setFirst(bool on) { first = on; }
    // The stored settings, whatever mode the entity is in.
    double getNormalPriority() const { return priority; }
    double getFirstPriority() const { return firstPriority; }
    double getAffectDist() const { return affectDistance; }
    double getFirstAffectDist() const { return firstAffectDistance; }
    bool isCurrentAffectDistSet() const { return currentAffectDistanceSet; }
    double getCurrentAffectDist() const { return currentAffectDistance; }
    bool isUsingFirst() const { return usingFirst; }

    // The first priority while the entity is in first mode, else the priority.
    double getEffectivePriority() const;
    // The first affect distance in first mode; the current one when the asker is this
    // controller and one is set; else the affect distance.
    double getEffectiveAffectDistance(const EntityController* asker) const;

protected:
    // A controller kind's defaults: priorities and affect distances, not first.
    void initDefaults(double normalPriority, double firstModePriority, double distance, double firstModeDistance);
    // Once per update period; active is the entity's active controller (may be null).
    virtual void updateSelf(EntityController* active) {}

private:
    ElementEntity* entity = nullptr; // the owner; not owned
    Level* level = nullptr;          // not owned
    double updatePeriodMin = 0.15;
    double updatePeriodMax = 0.25;
    double updatePeriod = 0.2;
    double timeSinceUpdate = 0.0;
    double maxSpeed = 2.0;
    double accel = 10.0;
    double priority = 0.0;
    double firstPriority = 0.0;
    double affectDistance = 0.0;
    bool currentAffectDistanceSet = false;
    double currentAffectDistance = 0.0;
    double firstAffectDistance = 0.0;
    bool first = false;
    bool usingFirst = false;
    std::vector<boost::shared_ptr<AffectEntity>> affectList;
};

#endif
