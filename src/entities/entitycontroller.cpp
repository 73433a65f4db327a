/*
 * Implements the base entity controller: resolving its level, engine and game, pacing updateSelf
 * by a randomly drawn period, and keeping the ordered affect list that answers which entities and
 * walls it cares about. update paces itself with timeSinceUpdate and updatePeriod. The add
 * functions keep affectList in a fixed order, and affectEntity walks that order and stops at the
 * first match. The setters ignore negative values, and the effective getters choose between normal
 * and first-mode values using usingFirst, which update records each frame.
 */
#include "entitycontroller.h"

#include "affectentity.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elemententity.h"
#include "elementwall.h"
#include "gamewindowservices.h"
#include "level.h"
#include "playsession.h"

ElementEngine* EntityController::getElementEngine() const
{
    // The controller's own level wins, then its entity's, then the running play session's level.
    Level* stage = level;
    if (!stage && entity) {
        stage = entity->getLevel();
    }
    PlaySession* session = stage ? nullptr : GameWindowServices::running().playSession();
    if (session) {
        stage = session->getLevel();
    }
    return stage ? stage->getElementEngine() : nullptr;
}

const GameWindowServices& EntityController::getGame() const
{
    return GameWindowServices::of(level ? level : entity ? entity->getLevel() : nullptr);
}

void EntityController::update(bool firstMode, const boost::shared_ptr<EntityController>& active)
{
    // Recorded before the early return, so the effective getters see the mode even for controllers
    // that skip this frame.
    usingFirst = firstMode;
    if (firstMode && !first && firstPriority <= 0.0) {
        return;
    }
    timeSinceUpdate += DOZE::Timer::dt;
    // Example: with a period of 0.2 s at 60 fps, updateSelf runs about every 12 frames. The timer
    // resets to zero instead of keeping the overshoot, and each run draws a fresh period.
    if (timeSinceUpdate >= updatePeriod) {
        timeSinceUpdate = 0.0;
        calcNewUpdatePeriod();
        updateSelf(active.get());
    }
}

void EntityController::setAICategoriesFromStrings()
{
    for (const boost::shared_ptr<AffectEntity>& entry : affectList) {
        entry->setAICategoryFromString();
    }
}

void EntityController::setUpdatePeriodBounds(double minimum, double maximum)
{
    updatePeriodMin = minimum;
    updatePeriodMax = maximum;
    calcNewUpdatePeriod();
    // Setting the elapsed time to a full period makes the next update call run updateSelf at once.
    timeSinceUpdate = updatePeriod;
}

void EntityController::calcNewUpdatePeriod()
{
    updatePeriod = DOZE::randomDouble(updatePeriodMin, updatePeriodMax);
}

namespace {

// Whether a new entry goes before an existing one.
bool passes(const AffectEntity& added, const AffectEntity& existing)
{
    // An all-entities entry is placed after every specific entry ahead of it.
    if (added.allEntities && !existing.allEntities) {
        return true;
    }
    // Entries of the same kind are both all-entities, or both specific with the same category
    // name; only then can condition 1 move the new entry further back.
    const bool sameKind = added.allEntities == existing.allEntities
                          && (added.allEntities || added.aiCategoryName == existing.aiCategoryName);
    return sameKind && added.condition == 1;
}

} // namespace

void EntityController::addAffectEntity(const boost::shared_ptr<AffectEntity>& entry)
{
    auto place = affectList.begin();
    // Inserted before the first entry it does not pass. Trace: ["x"] plus an all-entities entry
    // gives ["x", all]; then adding "y" with condition 1 stops at "x" because the names differ,
    // giving ["y", "x", all].
    while (place != affectList.end() && passes(*entry, **place)) {
        ++place;
    }
    affectList.insert(place, entry);
}

void EntityController::addAffectEntity(const std::string& name, int condition)
{
    addAffectEntity(boost::shared_ptr<AffectEntity>(new AffectEntity(false, name, true, condition)));
}

void EntityController::addDontAffectEntity(const std::string& name, int condition)
{
    addAffectEntity(boost::shared_ptr<AffectEntity>(new AffectEntity(false, name, false, condition)));
}

void EntityController::addAffectEntityAll(int condition)
{
    addAffectEntity(boost::shared_ptr<AffectEntity>(new AffectEntity(true, "", true, condition)));
}

void EntityController::addDontAffectEntityAll(int condition)
{
    addAffectEntity(boost::shared_ptr<AffectEntity>(new AffectEntity(true, "", false, condition)));
}

bool EntityController::affectEntity(ElementEntityBase* candidate)
{
    const ElementEntity* other = dynamic_cast<const ElementEntity*>(candidate);
    if (!entity || !other) {
        return false;
    }
    // Ignores static non-player targets that are much smaller. Example: own area 100, other 30,
    // ignore factor 3; 100 > 90, so the candidate is not affected.
    if (!entity->isPlayer() && !other->isPlayer() && !entity->getStaticBody() && other->getStaticBody()
        && entity->getActualArea() > other->getActualArea() * entity->getIgnoreIfBiggerArea()) {
        return false;
    }
    // List order decides: the first entry whose test matches gives its affects flag, even if a
    // later entry would say the opposite.
    for (const boost::shared_ptr<AffectEntity>& entry : affectList) {
        if (entry->affect(entity, other)) {
            return entry->affects;
        }
    }
    return false;
}

bool EntityController::affectElement(Element* element)
{
    if (!element) {
        return false;
    }
    // The static casts rely on getElementType reporting the concrete class.
    switch (element->getElementType()) {
    case Element::TYPE_ENTITY:
        return affectEntity(static_cast<ElementEntityBase*>(element));
    case Element::TYPE_WALL:
        return entity && static_cast<ElementWall*>(element)->shouldCollideEntity(entity);
    default:
        return false;
    }
}

void EntityController::initDefaults(double normalPriority, double firstModePriority, double distance,
                                    double firstModeDistance)
{
    // These setters skip negative values, so a negative default leaves the previous setting in
    // place.
    setPriority(normalPriority);
    setFirstPriority(firstModePriority);
    setAffectDist(distance);
    setFirstAffectDist(firstModeDistance);
    setFirst(false);
}

void EntityController::setPriority(double p)
{
    if (p >= 0.0) {
        priority = p;
    }
}

void EntityController::setFirstPriority(double p)
{
    if (p >= 0.0) {
        firstPriority = p;
    }
}

void EntityController::setAffectDist(double d)
{
    if (d >= 0.0) {
        affectDistance = d;
    }
}

void EntityController::setFirstAffectDist(double d)
{
    if (d >= 0.0) {
        firstAffectDistance = d;
    }
}

void EntityController::setCurrentAffectDist(bool set, double d)
{
    currentAffectDistanceSet = set;
    currentAffectDistance = d;
}

double EntityController::getEffectivePriority() const
{
    return usingFirst ? firstPriority : priority;
}

double EntityController::getEffectiveAffectDistance(const EntityController* asker) const
{
    // First mode overrides everything, including a current distance that has been set.
    if (usingFirst) {
        return firstAffectDistance;
    }
    if (asker == this && currentAffectDistanceSet) {
        return currentAffectDistance;
    }
    return affectDistance;
}
