/*
 * Runs an entity's spawner part. update counts down a randomly drawn emit timer and a separate
 * clean-up timer each frame. emit clones the owner without its emitter, randomises the clone, and
 * adds it to the owner's layer unless the owner has no layer or a deadly clone would be too near a
 * goo. The emitted list counts live clones toward maxEntities; removeDead prunes it every 2 to 3
 * s. nextDrawPriority's cycling offset spreads the clones' draw priorities.
 */
#include "entityemitter.h"

#include <algorithm>
#include <limits>

#include "dozemath.h"
#include "dozetimer.h"
#include "elementengine.h"
#include "elemententity.h"
#include "gamewindowservices.h"
#include "level.h"
#include "playgoos.h"

namespace {

// A component moved by a random amount in [-range, range], kept in [0, 1].
float jitter(float component, double range)
{
    // Example: component 0.9 with range 0.2 can become up to 1.1, which is clamped to 1.0.
    float value = component + static_cast<float>(DOZE::randomDouble(-range, range));
    DOZE::clampFloat(value, 0.0f, 1.0f);
    return value;
}

} // namespace

// File order; the binary record is the same fields in the same order.
const SettingFieldTable<EntityEmitter>& EntityEmitter::fields()
{
    static const SettingFieldTable<EntityEmitter> table = {
        {"minsizemult",            &EntityEmitter::minSizeMult},
        {"maxsizemult",            &EntityEmitter::maxSizeMult},
        {"emitwidth",              &EntityEmitter::emitWidth},
        {"emitheight",             &EntityEmitter::emitHeight},
        {"redrange",               &EntityEmitter::redRange},
        {"greenrange",             &EntityEmitter::greenRange},
        {"bluerange",              &EntityEmitter::blueRange},
        {"opacityrange",           &EntityEmitter::opacityRange},
        {"initialangularvelrange", &EntityEmitter::initialAngularVelRange},
        {"emitminperiod",          &EntityEmitter::emitMinPeriod},
        {"emitmaxperiod",          &EntityEmitter::emitMaxPeriod},
        {"priorityrange",          &EntityEmitter::priorityRange},
        {"maxentities",            &EntityEmitter::maxEntities},
    };
    return table;
}

// The emitted list is left empty in the copy, so a cloned spawner starts with no clones counted.
EntityEmitter::EntityEmitter(const EntityEmitter& other)
    : RecordedSettings(other), minSizeMult(other.minSizeMult), maxSizeMult(other.maxSizeMult),
      emitWidth(other.emitWidth), emitHeight(other.emitHeight), redRange(other.redRange),
      greenRange(other.greenRange), blueRange(other.blueRange), opacityRange(other.opacityRange),
      initialAngularVelRange(other.initialAngularVelRange), emitMinPeriod(other.emitMinPeriod),
      emitMaxPeriod(other.emitMaxPeriod), priorityRange(other.priorityRange), maxEntities(other.maxEntities),
      entity(other.entity), started(other.started), timeToNextEmit(other.timeToNextEmit),
      timeToNextCleanUp(other.timeToNextCleanUp), drawPriorityOffset(other.drawPriorityOffset)
{
}

boost::shared_ptr<EntityPart> EntityEmitter::clone() const
{
    return boost::shared_ptr<EntityPart>(new EntityEmitter(*this));
}

void EntityEmitter::calcTimeToNextEmit()
{
    timeToNextEmit = DOZE::randomDouble(emitMinPeriod, emitMaxPeriod);
}

void EntityEmitter::update()
{
    const double dt = DOZE::Timer::dt;
    if (!started) {
        // On the first update, the first emit comes after a random fraction of one random period
        // instead of a full period.
        timeToNextEmit = DOZE::randomDouble(0.0, DOZE::randomDouble(emitMinPeriod, emitMaxPeriod));
        started = true;
    }
    timeToNextEmit -= dt;
    // When emit is refused, the timer stays at or below zero, so emitting is retried every frame
    // until it succeeds.
    if (timeToNextEmit <= 0.0 && getNumEmitted() < maxEntities && emit()) {
        calcTimeToNextEmit();
    }
    // The clean-up timer starts at 0, so the first update already prunes the list.
    timeToNextCleanUp -= dt;
    if (timeToNextCleanUp <= 0.0) {
        removeDead();
        timeToNextCleanUp = DOZE::randomDouble(2.0, 3.0);
    }
}

void EntityEmitter::removeDead()
{
    std::vector<boost::shared_ptr<ElementEntity>> live;
    for (const boost::shared_ptr<ElementEntity>& copy : emitted) {
        // Clones that died leave the list here, which frees capacity under maxEntities.
        if (!copy->isDead()) {
            live.push_back(copy);
        }
    }
    emitted.swap(live);
}

int EntityEmitter::nextDrawPriority(int base)
{
    // Saturating: a priority near either end of the range stays there.
    const int priority = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(base) + drawPriorityOffset, std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max()));
    // The offset cycles through the range. Example: priorityRange 2 with base 10 gives 10, 11, 12,
    // 10, …; priorityRange -2 gives 10, 9, 8, 10, …; priorityRange 0 always gives base.
    if (priorityRange > 0) {
        drawPriorityOffset = drawPriorityOffset < priorityRange ? drawPriorityOffset + 1 : 0;
    } else if (priorityRange < 0) {
        drawPriorityOffset = drawPriorityOffset > priorityRange ? drawPriorityOffset - 1 : 0;
    }
    return priority;
}

bool EntityEmitter::gooTooClose() const
{
    // Only reached from emit after the owner is checked, so entity is non-null here.
    const PlayGoos* goos = GameWindowServices::of(entity->getLevel()).playGoos();
    for (int i = 0; goos && i < goos->getNumGreyGoos(); ++i) {
        const boost::shared_ptr<ElementEntityBase> goo = goos->getGreyGoo(i);
        // Gap between edges: centre distance minus both radii. Example: centres 500 apart with
        // radii 100 and 150 leaves a gap of 250, which is under 300, so it counts as too close.
        if (goo && (goo->getPos() - entity->getPos()).getLength() - goo->getRadius() - entity->getRadius()
                       < SAFETY_DISTANCE) {
            return true;
        }
    }
    return false;
}

bool EntityEmitter::emit()
{
    Level* stage = entity ? entity->getLevel() : nullptr;
    ElementEngine* engine = stage ? stage->getElementEngine() : nullptr;
    const int layer = engine ? engine->findElementLayer(entity) : -1;
    // A spawner that is not placed in any layer of its engine emits nothing.
    if (layer < 0) {
        return false;
    }
    const boost::shared_ptr<ElementEntity> copy = entity->cloneEntity();
    // Removing the emitter part keeps the clone from spawning clones of its own.
    copy->setPart(EntityPart::EMITTER, boost::shared_ptr<EntityPart>());
    copy->setWasEmitted(true);
    copy->setLevel(stage);
    copy->setWidth(copy->getWidth() * DOZE::randomDouble(minSizeMult, maxSizeMult));
    copy->setPos(copy->getPos() + DOZE::Vector2d(DOZE::randomDouble(-0.5, 0.5) * emitWidth,
                                                 DOZE::randomDouble(-0.5, 0.5) * emitHeight));
    DOZE::Colour colour = copy->getColour();
    colour.r = jitter(colour.r, redRange);
    colour.g = jitter(colour.g, greenRange);
    colour.b = jitter(colour.b, blueRange);
    colour.a = jitter(colour.a, opacityRange);
    copy->setColour(colour);
    copy->setInitialAngularVel(copy->getInitialAngularVel()
                               + DOZE::randomDouble(-0.5, 0.5) * initialAngularVelRange);
    copy->setDrawPriority(nextDrawPriority(entity->getDrawPriority()));
    // Run after the width is scaled, so the area matches the new size.
    copy->setAreaFromWidth();
    // The clone is fully built before this check; when refused, it is dropped without being listed
    // or added.
    if (copy->deadlyToGoo() && gooTooClose()) {
        return false;
    }
    emitted.push_back(copy);
    engine->addElement(copy, layer);
    return true;
}
