#ifndef ENTITYEMITTER_H
#define ENTITYEMITTER_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "entitypart.h"
#include "settingfields.h"
#include "settingfields.h"

// Turns a placed entity into an invisible spawner ("entemit" in the level XML, 96 bytes in
// the binary record). At random intervals it adds to the spawner's layer a copy of its
// entity, without the emitter, somewhere in a rectangle around it, with random size,
// colour, opacity and spin within the ranges, while fewer than maxEntities copies are
// listed. Copies deadly to the goo are not made within SAFETY_DISTANCE of a goo's edge.
// The copies are listed by shared reference until a clean-up (every 2 to 3 s) drops the
// dead ones. Randomness comes from DOZE::randomDouble.
class EntityEmitter : public RecordedSettings<EntityEmitter, EntityPart> {
public:
    static constexpr double SAFETY_DISTANCE = 300.0;

    EntityEmitter() = default;
    // Copies the owner, the settings, the timers and the priority offset; not the copies.
    EntityEmitter(const EntityEmitter& other);

    boost::shared_ptr<EntityPart> clone() const override;
    void setEntity(ElementEntity* owner) override { entity = owner; }
    // The stored settings, in file order.
    static const SettingFieldTable<EntityEmitter>& fields();
    // Once per update of the spawner.
    void update() override;

    // Adds one copy; false when refused (no owner or engine, a goo too close).
    bool emit();
    void removeDead();
    void calcTimeToNextEmit();
    int getNumEmitted() const { return static_cast<int>(emitted.size()); }

    double minSizeMult = 1.0;
    double maxSizeMult = 1.0;
    double emitWidth = 0.0;  // sprite units
    double emitHeight = 0.0; // sprite units
    double redRange = 0.0;
    double greenRange = 0.0;
    double blueRange = 0.0;
    double opacityRange = 0.0;
    double initialAngularVelRange = 0.0; // degrees per second, full width
    double emitMinPeriod = 5.0;          // seconds
    double emitMaxPeriod = 10.0;         // seconds
    int priorityRange = 0;
    int maxEntities = 10;

private:
    // The draw priority of the next copy; moves the cycling offset on.
    int nextDrawPriority(int base);
    // True when a goo's edge lies within the safety distance of the spawner's edge.
    bool gooTooClose() const;

    ElementEntity* entity = nullptr; // the spawner; not owned
    bool started = false;
    double timeToNextEmit = 0.0;
    std::vector<boost::shared_ptr<ElementEntity>> emitted;
    double timeToNextCleanUp = 0.0;
    int drawPriorityOffset = 0;
};

#endif
