#include "tablefamilyhelpers.h"

#include "dozeimagemaps.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "visualrepanimations.h"
#include "visualrepimages.h"

namespace tablefamily {

const DOZE::Colour WHITE(1.0f, 1.0f, 1.0f, 1.0f);

DOZE::Colour hex(const char* digits) { return DOZE::Colour(std::string(digits)); }

DOZE::Colour rgb(float red, float green, float blue) { return DOZE::Colour(red, green, blue, 1.0f); }

Def newDef(const std::string& key)
{
    Def def(new ElementEntity());
    def->setName(key, true);
    return def;
}

void setDefaultPair(ElementEntity& def, const std::string& pairName)
{
    def.setDefaultImagePair(DOZE::ImageMaps::instance()->getPair(pairName));
}

void directedTravel(ElementEntity& def)
{
    def.setDirectedTravel(true);
    def.setMoveToTurn(false);
}

void freeTravel(ElementEntity& def)
{
    def.setDirectedTravel(false);
    def.setMoveToTurn(false);
}

void walker(ElementEntity& def, double maxAngularVel, double angularAccel, double feet)
{
    directedTravel(def);
    def.setMaxAngularVel(maxAngularVel);
    def.setAngularAccel(angularAccel);
    def.setAnimFeetDistFromCenter(feet);
}

Piece plain(const std::string& name) { return {name, false, WHITE}; }

Piece locked(const std::string& name, const DOZE::Colour& colour) { return {name, true, colour}; }

std::vector<Piece> parts(const std::string& prefix, const std::vector<std::string>& bodyParts)
{
    std::vector<Piece> pieces;
    for (const std::string& part : bodyParts) {
        pieces.push_back(plain(prefix + part));
    }
    return pieces;
}

std::vector<Piece> lockedParts(const std::string& prefix, const std::vector<std::string>& bodyParts,
                               const DOZE::Colour& colour)
{
    std::vector<Piece> pieces;
    for (const std::string& part : bodyParts) {
        pieces.push_back(locked(prefix + part, colour));
    }
    return pieces;
}

std::vector<Piece> joined(std::vector<Piece> first, const std::vector<Piece>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

VisualRepImages* imageSet(const std::vector<Piece>& pieces)
{
    auto* set = new VisualRepImages();
    for (const Piece& piece : pieces) {
        if (piece.locked) {
            set->addImageLockColour(piece.name, piece.colour);
        } else {
            set->addImage(piece.name);
        }
    }
    return set;
}

SetShape standing(double lowSpeed, double highSpeed)
{
    return scaledSet(false, 1.0, 0.01, 100.0, lowSpeed, highSpeed);
}

SetShape unbounded()
{
    SetShape shape = scaledSet(false, 1.0, 0.01, 100.0, 0.0, 0.0);
    shape.bounded = false;
    return shape;
}

SetShape walking(double normalRate) { return scaledSet(true, normalRate, 0.1, 5.0, 0.005, 1000000.0); }

SetShape scaledSet(bool on, double normalRate, double lowRate, double highRate, double lowSpeed,
                   double highSpeed)
{
    SetShape shape;
    shape.scaled = true;
    shape.scaleOn = on;
    shape.normalRate = normalRate;
    shape.lowRate = lowRate;
    shape.highRate = highRate;
    shape.bounded = true;
    shape.lowSpeed = lowSpeed;
    shape.highSpeed = highSpeed;
    return shape;
}

SetShape action(int type)
{
    SetShape shape;
    shape.typed = true;
    shape.type = type;
    return shape;
}

VisualRepAnimations* animationSet(const SetShape& shape, const std::vector<Piece>& pieces)
{
    auto* set = new VisualRepAnimations();
    if (shape.scaled) {
        set->setScaleToMoveSpeed(shape.scaleOn, shape.normalRate, shape.lowRate, shape.highRate);
    }
    if (shape.bounded) {
        set->setMoveSpeedBounds(shape.lowSpeed, shape.highSpeed);
    }
    if (shape.typed) {
        set->setType(shape.type);
    }
    for (const Piece& piece : pieces) {
        if (piece.locked) {
            set->addAnimationLockColour(piece.name, piece.colour);
        } else {
            set->addAnimation(piece.name);
        }
    }
    return set;
}

Tally own() { return {Tally::OWN, std::string()}; }

Tally group(const std::string& row) { return {Tally::GROUP, row}; }

Tally link(const std::string& row) { return {Tally::LINK, row}; }

Tally noTally() { return {Tally::NONE, std::string()}; }

void registerDef(ElementEntityDefs* defs, const Def& def, const Tally& tally)
{
    switch (tally.kind) {
    case Tally::OWN:
        EatenEntityDefs::instance()->addAndSetEaten(def->getName(), def);
        break;
    case Tally::GROUP:
        EatenEntityDefs::instance()->addAndSetEaten(tally.row, def);
        break;
    case Tally::LINK:
        EatenEntityDefs::instance()->setEaten(tally.row, def);
        break;
    case Tally::NONE:
        break;
    }
    defs->addDef(def);
}

void finish(ElementEntityDefs* defs, const Def& def, const Tally& tally)
{
    def->createSpriteFromVars();
    def->computeInitialVars();
    registerDef(defs, def, tally);
}

} // namespace tablefamily
