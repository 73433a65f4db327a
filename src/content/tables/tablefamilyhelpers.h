#ifndef TABLEFAMILYHELPERS_H
#define TABLEFAMILYHELPERS_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"

class ElementEntity;
class ElementEntityDefs;
class VisualRepAnimations;
class VisualRepImages;

// The small vocabulary that the family files of the third and fourth definition tables
// share: colours, picture pieces, the shapes of animation sets and the tally call.
namespace tablefamily {

using Def = boost::shared_ptr<ElementEntity>;

extern const DOZE::Colour WHITE;
// Six hexadecimal digits, opaque.
DOZE::Colour hex(const char* digits);
// Opaque.
DOZE::Colour rgb(float red, float green, float blue);

// A new prototype under its key, which is also a new AI category.
Def newDef(const std::string& key);
// The prototype's own single picture: the named image pair.
void setDefaultPair(ElementEntity& def, const std::string& pairName);

// Travel: directed (faces its heading) or free (pushed straight), never move-to-turn.
void directedTravel(ElementEntity& def);
void freeTravel(ElementEntity& def);
// A walker: directed travel turning at most maxAngularVel (degrees per second, sped up by
// angularAccel), feet at that fraction of the width from the centre.
void walker(ElementEntity& def, double maxAngularVel, double angularAccel, double feet);

// One sprite of an image set or one animation of an animation set, plain or colour-locked.
struct Piece {
    std::string name;
    bool locked;
    DOZE::Colour colour;
};
Piece plain(const std::string& name);
Piece locked(const std::string& name, const DOZE::Colour& colour);
// The prefix followed by each body part, plain.
std::vector<Piece> parts(const std::string& prefix, const std::vector<std::string>& bodyParts);
// The same, each locked to the colour.
std::vector<Piece> lockedParts(const std::string& prefix, const std::vector<std::string>& bodyParts,
                               const DOZE::Colour& colour);
std::vector<Piece> joined(std::vector<Piece> first, const std::vector<Piece>& second);

// An image set of the pieces, in order.
VisualRepImages* imageSet(const std::vector<Piece>& pieces);

// The configuration calls of an animation set, in order: scaling, then bounds, then type,
// each only where given.
struct SetShape {
    bool scaled = false; // setScaleToMoveSpeed is called
    bool scaleOn = false;
    double normalRate = 1.0, lowRate = 0.0001, highRate = 10000.0;
    bool bounded = false; // setMoveSpeedBounds is called
    double lowSpeed = 0.0, highSpeed = 100000000.0;
    bool typed = false; // setType is called
    int type = 0;
};
// Scaling off at normal rate: (false, 1.0, 0.01, 100.0), with the given bounds.
SetShape standing(double lowSpeed, double highSpeed);
// Scaling off at normal rate, no bounds call.
SetShape unbounded();
// Scaling on (true, normal rate, 0.1, 5.0), bounds 0.005 to 1000000.0.
SetShape walking(double normalRate);
// Any scaling and bounds.
SetShape scaledSet(bool on, double normalRate, double lowRate, double highRate,
                   double lowSpeed, double highSpeed);
// Only setType: the action set of an attack.
SetShape action(int type);
// An animation set of that shape with the pieces, in order.
VisualRepAnimations* animationSet(const SetShape& shape, const std::vector<Piece>& pieces);

// The tally call of a prototype: its own row, a row under a group name, a link to a row,
// or none.
struct Tally {
    enum Kind { NONE, OWN, GROUP, LINK };
    Kind kind;
    std::string row;
};
Tally own();
Tally group(const std::string& row);
Tally link(const std::string& row);
Tally noTally();

// The tally call, then the prototype goes into the registry.
void registerDef(ElementEntityDefs* defs, const Def& def, const Tally& tally);
// createSpriteFromVars, computeInitialVars, then registerDef.
void finish(ElementEntityDefs* defs, const Def& def, const Tally& tally);

} // namespace tablefamily

#endif
