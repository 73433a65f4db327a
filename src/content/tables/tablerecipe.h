#ifndef TABLERECIPE_H
#define TABLERECIPE_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"

class ElementEntity;
class ElementEntityDefs;
class VisualRepAnimations;

// The steps that every entity definition table shares. A prototype built from scratch reads
//
//     const Prototype e = newPrototype("ant_base");    // new entity, own AI category
//     e->setDisplayNameFromTable("ant_disp");
//     ... sounds, motion, damage, colours, reactions ...
//     addStandAndWalkSets(*e, "ant", ANT_PARTS, 0.3);  // or addVisualRep(animationSet(...))
//     finishPrototype(defs, e, Tally::ownRow());       // sprite, tally, registered
//
// and a variant copied from a registered prototype reads
//
//     const Prototype e = newVariant(defs, "ant_base", "ant_dino1");
//     ... settings, reactions, controllers ...
//     registerPrototype(defs, e, Tally::joins("ant_base"));
//
// Nothing here looks anything up beyond what the entity's own setters do: a name that the
// data lacks degrades the way that setter degrades (no sprite, no sound, "#####").
namespace tablerecipe {

using Prototype = boost::shared_ptr<ElementEntity>;

// A new entity named key, with a new AI category named after it (setName(key, true)).
Prototype newPrototype(const std::string& key);

// A copy of the registered prototype source, renamed key and marked as taking its
// intersection data from its source (setUseOthersInterVars). It keeps the source's AI
// category unless newCategory. An unregistered source is a fault of the table: it is
// logged and the variant starts from a new entity instead, so the build goes on.
Prototype newVariant(const ElementEntityDefs* defs, const std::string& source,
                     const std::string& key, bool newCategory = false);

// A walking creature's motion: directed travel, turning towards its goal (no move-to-turn)
// at up to maxAngularVel degrees per second with angularAccel degrees per second squared,
// feet at feetDistance widths from its centre.
void setWalkerMotion(ElementEntity& creature, double maxAngularVel, double angularAccel,
                     double feetDistance);

// The tally step of a prototype: no row, a row of its own (named by its key), a new row of
// a group name that later prototypes join, or a join of a row queued anywhere in the build.
class Tally {
public:
    static Tally none() { return Tally(Kind::NONE, std::string()); }
    static Tally ownRow() { return Tally(Kind::OWN_ROW, std::string()); }
    static Tally newRow(const std::string& row) { return Tally(Kind::NEW_ROW, row); }
    static Tally joins(const std::string& row) { return Tally(Kind::JOINS, row); }

    // Queues the row or link in EatenEntityDefs (nothing for none()).
    void apply(const Prototype& prototype) const;

private:
    enum class Kind { NONE, OWN_ROW, NEW_ROW, JOINS };
    Tally(Kind tallyKind, const std::string& rowName) : kind(tallyKind), row(rowName) {}

    Kind kind;
    std::string row;
};

// The closing steps of a prototype built from scratch: createSpriteFromVars, then
// registerPrototype.
void finishPrototype(ElementEntityDefs* defs, const Prototype& prototype, const Tally& tally);
// computeInitialVars, the tally step, addDef. For variants, and for the few prototypes
// that leave out createSpriteFromVars.
void registerPrototype(ElementEntityDefs* defs, const Prototype& prototype, const Tally& tally);

// One body part of an animation set: the name that follows the set's prefix, and how its
// sprite takes the entity's tint: plain (tinted), started in a colour (the tint replaces
// it) or colour-locked (keeps its red, green and blue; the tint gives only opacity).
struct BodyPart {
    enum class Colouring { PLAIN, START, LOCK };

    BodyPart(const char* partName) : name(partName) {}
    BodyPart(const std::string& partName) : name(partName) {}
    // Locked in opaque white unless given a colour.
    static BodyPart locked(const std::string& partName,
                           const DOZE::Colour& colour = DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    static BodyPart started(const std::string& partName, const DOZE::Colour& colour);

    std::string name;
    Colouring colouring = Colouring::PLAIN;
    DOZE::Colour colour;
};
using BodyParts = std::vector<BodyPart>;

// A sound of a set that plays each time the set's first animation passes time (seconds).
struct TimedSound {
    std::string name;
    double time;
};
using TimedSounds = std::vector<TimedSound>;

// When a set is chosen (move-speed bounds, entity widths per second, ends included) and at
// which rate it plays (VisualRep::setScaleToMoveSpeed).
struct SetSpeeds {
    double lowSpeed;
    double highSpeed;
    bool scaleToMoveSpeed;
    double normalRate;
    double lowestRate;
    double highestRate;

    // The creature's stand set: bounds 0 to 0.03, normal rate (false, 1.0, 0.01, 100.0).
    static SetSpeeds stand();
    // The creature's walk set: bounds 0.005 to 1000000, the move speed divided by
    // normalRate, held between 0.1 and 5 times normal.
    static SetSpeeds walk(double normalRate);
    // The same with other bounds, or other rate limits.
    SetSpeeds withBounds(double low, double high) const;
    SetSpeeds withRates(double lowest, double highest) const;
};

// A new animation set with those speeds, one sprite per part named namePrefix + part
// (namePrefix "ala_walk_" gives "ala_walk_head"; an empty prefix takes the parts as full
// names), then its timed sounds. The caller hands it to ElementEntity::addVisualRep.
VisualRepAnimations* animationSet(const SetSpeeds& speeds, const std::string& namePrefix,
                                  const BodyParts& parts,
                                  const TimedSounds& sounds = TimedSounds());

// A creature's pair, stand set first: prefix + "_stand_" + part with SetSpeeds::stand(),
// then prefix + "_walk_" + part with SetSpeeds::walk(walkRate) and the timed sounds.
void addStandAndWalkSets(ElementEntity& creature, const std::string& prefix, const BodyParts& parts,
                         double walkRate, const TimedSounds& walkSounds = TimedSounds());

} // namespace tablerecipe

#endif
