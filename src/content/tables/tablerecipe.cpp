/*
 * Implements the shared steps of the definition tables. newPrototype or newVariant makes an
 * entity, setWalkerMotion and animationSet shape it, and finishPrototype or registerPrototype
 * closes it. The closing order matters: the sprite is created from vars only after the visual reps
 * are added, and the initial vars are computed before the tally row is set and the definition is
 * added to defs. SetSpeeds holds six values in this order: low speed, high speed, scale flag,
 * normal rate, lowest rate and highest rate.
 */
#include "tablerecipe.h"

#include "debugfile.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "visualrepanimations.h"

namespace tablerecipe {

namespace {

constexpr double STAND_HIGH_SPEED = 0.03;
constexpr double WALK_LOW_SPEED = 0.005;
constexpr double WALK_HIGH_SPEED = 1000000.0;

} // namespace

Prototype newPrototype(const std::string& key)
{
    Prototype prototype(new ElementEntity());
    // newPrototype always passes true here. newVariant lets its caller choose.
    prototype->setName(key, true);
    return prototype;
}

Prototype newVariant(const ElementEntityDefs* defs, const std::string& source,
                     const std::string& key, bool newCategory)
{
    const ElementEntity* original = defs->getDefRawPointer(source);
    // An unregistered source is logged and the variant starts from a blank entity. The build goes
    // on rather than stopping.
    if (!original) {
        DebugFile::instance()->writeFormat(
            "Entity definitions: %s copies %s, which is not registered; "
            "it starts from a new entity",
            key.c_str(), source.c_str());
    }
    // A registered source is copied through ElementEntity's copy constructor, and the copy is then
    // renamed.
    Prototype variant(original ? new ElementEntity(*original) : new ElementEntity());
    variant->setName(key, newCategory);
    // Variants are set to use the intersection vars of other definitions.
    variant->setUseOthersInterVars(true);
    return variant;
}

void setWalkerMotion(ElementEntity& creature, double maxAngularVel, double angularAccel,
                     double feetDistance)
{
    creature.setDirectedTravel(true);
    creature.setMoveToTurn(false);
    creature.setMaxAngularVel(maxAngularVel);
    creature.setAngularAccel(angularAccel);
    creature.setAnimFeetDistFromCenter(feetDistance);
}

void Tally::apply(const Prototype& prototype) const
{
    // NONE adds no tally. OWN_ROW creates a row named after the prototype. NEW_ROW creates one
    // under the given name. JOINS only points the prototype at an existing row.
    switch (kind) {
    case Kind::NONE:
        return;
    case Kind::OWN_ROW:
        EatenEntityDefs::instance()->addAndSetEaten(prototype->getName(), prototype);
        return;
    case Kind::NEW_ROW:
        EatenEntityDefs::instance()->addAndSetEaten(row, prototype);
        return;
    case Kind::JOINS:
        EatenEntityDefs::instance()->setEaten(row, prototype);
        return;
    }
}

void finishPrototype(ElementEntityDefs* defs, const Prototype& prototype, const Tally& tally)
{
    // This needs every visual rep and the default image pair set beforehand, because the sprite is
    // made from them here.
    prototype->createSpriteFromVars();
    registerPrototype(defs, prototype, tally);
}

void registerPrototype(ElementEntityDefs* defs, const Prototype& prototype, const Tally& tally)
{
    // The vars are computed before the tally and before addDef, so both of those see the finished
    // values.
    prototype->computeInitialVars();
    tally.apply(prototype);
    defs->addDef(prototype);
}

BodyPart BodyPart::locked(const std::string& partName, const DOZE::Colour& colour)
{
    BodyPart part(partName);
    part.colouring = Colouring::LOCK;
    part.colour = colour;
    return part;
}

BodyPart BodyPart::started(const std::string& partName, const DOZE::Colour& colour)
{
    BodyPart part(partName);
    part.colouring = Colouring::START;
    part.colour = colour;
    return part;
}

// The stand set does not scale with speed. It plays at rate 1.0, within the rate limits 0.01 to
// 100.
SetSpeeds SetSpeeds::stand() { return {0.0, STAND_HIGH_SPEED, false, 1.0, 0.01, 100.0}; }

SetSpeeds SetSpeeds::walk(double normalRate)
{
    // For example, walk(2.0) scales with move speed around a normal rate of 2.0, with the rate
    // kept between 0.1 and 5.0.
    return {WALK_LOW_SPEED, WALK_HIGH_SPEED, true, normalRate, 0.1, 5.0};
}

SetSpeeds SetSpeeds::withBounds(double low, double high) const
{
    // withBounds and withRates change a copy, so the shared stand and walk presets stay as they
    // are.
    SetSpeeds speeds = *this;
    speeds.lowSpeed = low;
    speeds.highSpeed = high;
    return speeds;
}

SetSpeeds SetSpeeds::withRates(double lowest, double highest) const
{
    SetSpeeds speeds = *this;
    speeds.lowestRate = lowest;
    speeds.highestRate = highest;
    return speeds;
}

VisualRepAnimations* animationSet(const SetSpeeds& speeds, const std::string& namePrefix,
                                  const BodyParts& parts, const TimedSounds& sounds)
{
    auto* set = new VisualRepAnimations();
    set->setScaleToMoveSpeed(speeds.scaleToMoveSpeed, speeds.normalRate, speeds.lowestRate,
                             speeds.highestRate);
    set->setMoveSpeedBounds(speeds.lowSpeed, speeds.highSpeed);
    for (const BodyPart& part : parts) {
        // For example, the prefix "lion_walk_" and the part "tail" give "lion_walk_tail".
        const std::string name = namePrefix + part.name;
        switch (part.colouring) {
        case BodyPart::Colouring::PLAIN:
            set->addAnimation(name);
            break;
        case BodyPart::Colouring::START:
            set->addAnimationStartColour(name, part.colour);
            break;
        case BodyPart::Colouring::LOCK:
            set->addAnimationLockColour(name, part.colour);
            break;
        }
    }
    // Sounds are added after every animation, in the order of the list.
    for (const TimedSound& sound : sounds) {
        set->addSound(sound.name, sound.time);
    }
    return set;
}

void addStandAndWalkSets(ElementEntity& creature, const std::string& prefix, const BodyParts& parts,
                         double walkRate, const TimedSounds& walkSounds)
{
    // Both sets use the same parts and differ only in their prefix and speeds. Only the walk set
    // gets the sounds.
    creature.addVisualRep(animationSet(SetSpeeds::stand(), prefix + "_stand_", parts));
    creature.addVisualRep(
        animationSet(SetSpeeds::walk(walkRate), prefix + "_walk_", parts, walkSounds));
}

} // namespace tablerecipe
