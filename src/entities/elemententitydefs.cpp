/*
 * Builds and holds the registry of entity definitions. The constructor registers the part makers,
 * runs each installed table against the registry, then installs two adapters as services; the
 * destructor uninstalls them only while they are still the installed ones. Every lookup goes
 * through getDef, which reports each hit or miss to the name-lookup tally; the raw-pointer lookup
 * and both adapters use it. The derived-value passes walk the map in name order. The builders
 * assemble static objects and future persons, and a future person copy needs its base registered
 * first.
 */
#include "elemententitydefs.h"

#include <ctime>

#include "controlleravoid.h"
#include "controllerevade.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozesingleton.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "entitypartmakers.h"
#include "shapedefs.h"
#include "visualrepanimations.h"

// Written by setTables and read only by the constructor, so a change reaches the next registry
// created, not the current one.
std::vector<ElementEntityDefs::Table> ElementEntityDefs::tables;
// Stays -1 when no "goo" is registered at the time setAICategoriesFromStrings runs.
int ElementEntityDefs::gooAIcategory = -1;

namespace {

// The reactions of every future person: (category, condition, reaction).
struct PersonReaction {
    const char* category;
    int condition;
    int reaction;
};
// createFuturePerson1 adds these rows in array order, on top of whatever reactions the copied base
// already has.
const PersonReaction PERSON_REACTIONS[] = {
    {"goo", 2, 3},           // smaller: damage
    {"raygun", 2, 0},        // smaller: none
    {"writingpad", 2, 0},
    {"solarpanel", 2, 0},
    {"laserbolt_tank1", 1, 4}, // all: destroy self
};

// How a part of a person is tinted.
enum class PartColour { WHITE_LOCKED, HEAD_AND_HANDS, NONE };
struct PersonPart {
    const char* animation;
    PartColour colour;
};

// Each row becomes one animation of the picture, added in array order.
const PersonPart STANDING_PARTS[] = {
    {"future_person_stand_body", PartColour::WHITE_LOCKED},
    {"future_person_stand_foot_upper_left", PartColour::WHITE_LOCKED},
    {"future_person_stand_foot_upper_right", PartColour::WHITE_LOCKED},
    {"future_person_stand_hair", PartColour::NONE},
    {"future_person_stand_head", PartColour::HEAD_AND_HANDS},
};

const PersonPart WALKING_PARTS[] = {
    {"future_person_walk_arm_lower_left", PartColour::WHITE_LOCKED},
    {"future_person_walk_arm_lower_left_2", PartColour::WHITE_LOCKED},
    {"future_person_walk_arm_lower_right", PartColour::WHITE_LOCKED},
    {"future_person_walk_arm_lower_right_2", PartColour::WHITE_LOCKED},
    {"future_person_walk_arm_upper_left", PartColour::WHITE_LOCKED},
    {"future_person_walk_arm_upper_right", PartColour::WHITE_LOCKED},
    {"future_person_walk_body", PartColour::WHITE_LOCKED},
    {"future_person_walk_foot_lower_left", PartColour::WHITE_LOCKED},
    {"future_person_walk_foot_lower_right", PartColour::WHITE_LOCKED},
    {"future_person_walk_foot_upper_left", PartColour::WHITE_LOCKED},
    {"future_person_walk_foot_upper_right", PartColour::WHITE_LOCKED},
    {"future_person_walk_hair", PartColour::NONE},
    {"future_person_walk_hand_left_1", PartColour::HEAD_AND_HANDS},
    {"future_person_walk_hand_left_2", PartColour::HEAD_AND_HANDS},
    {"future_person_walk_hand_right_1", PartColour::HEAD_AND_HANDS},
    {"future_person_walk_hand_right_2", PartColour::HEAD_AND_HANDS},
    {"future_person_walk_head", PartColour::HEAD_AND_HANDS},
    {"future_person_walk_leg_lower_left", PartColour::WHITE_LOCKED},
    {"future_person_walk_leg_lower_left_2", PartColour::WHITE_LOCKED},
    {"future_person_walk_leg_lower_right", PartColour::WHITE_LOCKED},
    {"future_person_walk_leg_lower_right_2", PartColour::WHITE_LOCKED},
    {"future_person_walk_leg_upper_left", PartColour::WHITE_LOCKED},
    {"future_person_walk_leg_upper_right", PartColour::WHITE_LOCKED},
};

// N is deduced from the array, so both part tables go in without a size argument; the new picture
// is returned raw for the caller to pass to addVisualRep.
template <size_t N>
VisualRepAnimations* personPicture(const PersonPart (&parts)[N], const DOZE::Colour& headAndHands)
{
    const DOZE::Colour white(1.0f, 1.0f, 1.0f, 1.0f);
    auto* picture = new VisualRepAnimations();
    for (const PersonPart& part : parts) {
        switch (part.colour) {
        case PartColour::WHITE_LOCKED:
            picture->addAnimationLockColour(part.animation, white);
            break;
        case PartColour::HEAD_AND_HANDS:
            picture->addAnimationLockColour(part.animation, headAndHands);
            break;
        case PartColour::NONE:
            picture->addAnimation(part.animation);
            break;
        }
    }
    return picture;
}

} // namespace

// Copies the list; a registry that already exists keeps the definitions it built.
void ElementEntityDefs::setTables(const std::vector<Table>& newTables) { tables = newTables; }

DOZE_DEFINE_SINGLETON(ElementEntityDefs)

ElementEntityDefs::ElementEntityDefs()
    : intersectionsXmlPath(DOZE::Pathnames::instance()->getEditableAssets() + INTERSECTIONS_XML)
    , intersectionsBinaryPath(DOZE::Pathnames::instance()->getEditableAssets() + INTERSECTIONS_BINARY)
{
    // std::clock counts processor time of the whole process, not wall time.
    const std::clock_t buildStart = std::clock();
    // The definitions ask for components, and the levels read after the build need the
    // part makers.
    registerEntityPartMakers();
    // Tables run in installed order: addDef lets a later table replace an earlier table's name,
    // and createFuturePerson1 finds its base only if an earlier table registered it.
    for (Table table : tables) {
        table(this);
    }
    // Installed only after every table has run, so the services point at a registry whose
    // definitions are all built.
    DOZE::Service<ShotDefinitions>::install(&shots);
    DOZE::Service<GooSizeRule>::install(&gooSize);
    // Converts clock ticks to milliseconds, e.g. CLOCKS_PER_SEC / 2 ticks gives 1000 * 0.5 = 500.
    buildMilliseconds = 1000.0 * static_cast<double>(std::clock() - buildStart) / CLOCKS_PER_SEC;
}

ElementEntityDefs::~ElementEntityDefs()
{
    // Clears a service only while it still points here; if another object was installed since, it
    // stays installed.
    if (DOZE::Service<ShotDefinitions>::installed() == &shots) {
        DOZE::Service<ShotDefinitions>::install(nullptr);
    }
    if (DOZE::Service<GooSizeRule>::installed() == &gooSize) {
        DOZE::Service<GooSizeRule>::install(nullptr);
    }
}

bool ElementEntityDefs::Shots::hasDefinition(const std::string& name) const
{
    // Goes through getDef, so each shot query also counts as a lookup in the name report.
    return registry.getDefRawPointer(name) != nullptr;
}

void ElementEntityDefs::Shots::setNeededImages(const std::string& name)
{
    if (ElementEntity* definition = registry.getDefRawPointer(name)) {
        definition->setNeededImages();
    }
}

double ElementEntityDefs::GooSize::areaToWidth(double area) const
{
    // Looked up on every call, so adding or removing "goo" later changes the rule at once; without
    // it the Null rule answers.
    const ElementEntity* goo = registry.getDefRawPointer("goo");
    return goo ? goo->areaToWidth(area) : square.areaToWidth(area);
}

double ElementEntityDefs::GooSize::widthToArea(double width) const
{
    const ElementEntity* goo = registry.getDefRawPointer("goo");
    return goo ? goo->widthToArea(width) : square.widthToArea(width);
}

boost::shared_ptr<ElementEntity> ElementEntityDefs::getDef(const std::string& name) const
{
    const auto found = defs.find(name);
    DOZE::NameLookups::report(DOZE::NameLookups::ENTITY_DEFINITION, name, found != defs.end());
    // A miss returns an empty pointer, never throws.
    return found == defs.end() ? boost::shared_ptr<ElementEntity>() : found->second;
}

ElementEntity* ElementEntityDefs::getDefRawPointer(const std::string& name) const { return getDef(name).get(); }

void ElementEntityDefs::addDef(const boost::shared_ptr<ElementEntity>& definition)
{
    // Keyed by the definition's own name; a second definition with the same name replaces the
    // first.
    defs[definition->getName()] = definition;
}

// Erasing an unknown name leaves the map unchanged.
void ElementEntityDefs::removeDef(const std::string& name) { defs.erase(name); }

void ElementEntityDefs::calcSizeAndCoverage()
{
    for (const auto& entry : defs) {
        entry.second->calcSizeAndCoverage();
    }
}

void ElementEntityDefs::calcDiameters()
{
    for (const auto& entry : defs) {
        entry.second->calcDiameter();
    }
}

void ElementEntityDefs::generateSmallScaleShapes()
{
    for (const auto& entry : defs) {
        // Definitions without shapes are skipped.
        if (entry.second->getShapes()) {
            entry.second->getShapes()->generateSmallScale();
        }
    }
}

// Each pass finishes over the whole map before the next starts.
void ElementEntityDefs::calcDerivedValues()
{
    calcSizeAndCoverage();
    calcDiameters();
    generateSmallScaleShapes();
}

void ElementEntityDefs::setAICategoriesFromStrings()
{
    for (const auto& entry : defs) {
        entry.second->setAICategoriesFromStrings();
    }
    // Read after every definition has resolved its categories, so the goo's resolved value is the
    // one stored.
    const boost::shared_ptr<ElementEntity> goo = getDef("goo");
    gooAIcategory = goo ? goo->getAICategory() : -1;
}

void ElementEntityDefs::setIntersectionsPaths(const std::string& xml, const std::string& binary)
{
    intersectionsXmlPath = xml;
    intersectionsBinaryPath = binary;
}

void ElementEntityDefs::createStaticEntity(const std::string& name, const std::string& displayNameKey,
                                           const std::string& imagePairName, const DOZE::Colour& effectColour,
                                           const std::string& eatenSound, bool reactNoneToAll)
{
    boost::shared_ptr<ElementEntity> definition(new ElementEntity());
    definition->setName(name, true);
    definition->setDisplayNameFromTable(displayNameKey);
    // An empty sound keeps the sound ElementEntity starts with.
    if (!eatenSound.empty()) {
        definition->setEatenSound(eatenSound);
    }
    definition->setDefaultImagePair(DOZE::ImageMaps::instance()->getPair(imagePairName));
    // Made after the image pair is set, since the sprite is built from the definition's current
    // values.
    definition->createSpriteFromVars();
    definition->setStaticBody(true);
    if (reactNoneToAll) {
        // Only when asked: one reaction covering every entity, added before the initial values are
        // computed.
        definition->addEntityReactionAllEntities(1, 0);
    }
    definition->setEffectColour(effectColour);
    // Runs after every setting so the initial values reflect them.
    definition->computeInitialVars();
    // Tallied under its own name, then registered here.
    EatenEntityDefs::instance()->addAndSetEaten(definition->getName(), definition);
    addDef(definition);
}

boost::shared_ptr<ElementEntity> ElementEntityDefs::createFuturePersonBase(const std::string& name,
                                                                          const DOZE::Colour& headAndHands,
                                                                          const DOZE::Colour& effectColour)
{
    boost::shared_ptr<ElementEntity> definition(new ElementEntity());
    definition->setName(name, true);
    definition->setDisplayNameFromTable("futureperson_disp");
    definition->setEatenSound("death");
    definition->setDirectedTravel(true);
    definition->setMoveToTurn(false);
    definition->setMaxAngularVel(220);
    definition->setAngularAccel(880);
    definition->setAnimFeetDistFromCenter(0.25);
    definition->setFracDamage(0.025);
    definition->setEffectColour(effectColour);
    // The body colour; head and hands get the caller's colour through the pictures below.
    definition->setColour(DOZE::Colour(1.0f, 0.281f, 0.281f, 1.0f));

    // The standing picture covers speeds 0 to 0.03 and the walking one 0.005 upward, so the two
    // ranges overlap between 0.005 and 0.03.
    VisualRepAnimations* standing = personPicture(STANDING_PARTS, headAndHands);
    standing->setScaleToMoveSpeed(false, 1.0, 0.01, 100);
    standing->setMoveSpeedBounds(0.0, 0.03);
    definition->addVisualRep(standing);

    VisualRepAnimations* walking = personPicture(WALKING_PARTS, headAndHands);
    walking->setScaleToMoveSpeed(true, 1.8, 0.1, 5.0);
    walking->setMoveSpeedBounds(0.005, 1000000.0);
    definition->addVisualRep(walking);

    definition->createSpriteFromVars();
    // Returned without addDef or a tally row; the caller decides whether to register it.
    definition->computeInitialVars();
    return definition;
}

void ElementEntityDefs::createFuturePerson1(const std::string& baseName, const std::string& newName)
{
    // A missing base makes the call do nothing: no definition, no tally row.
    const ElementEntity* base = getDefRawPointer(baseName);
    if (!base) {
        return;
    }
    // Starts as a copy of the base, then takes the new name with the flag false.
    boost::shared_ptr<ElementEntity> definition(new ElementEntity(*base));
    definition->setName(newName, false);
    // Shares the base's intersection values, so writeIntersectionsXML leaves this definition out.
    definition->setUseOthersInterVars(true);
    definition->createEntityForceHardTurn();
    for (const PersonReaction& reaction : PERSON_REACTIONS) {
        definition->addEntityReaction(reaction.category, reaction.condition, reaction.reaction, false);
    }
    // Runs from the goo, and steers round everything but the goo and the gadgets.
    boost::shared_ptr<ControllerEvade> evade(new ControllerEvade());
    evade->addAffectEntity("goo", 4);
    evade->setMaxSpeed(1.6);
    evade->setAccel(6.4);
    definition->addController(evade);
    boost::shared_ptr<ControllerAvoid> avoid(new ControllerAvoid());
    avoid->addAffectEntityAll(1);
    for (const char* ignored : {"goo", "hoverboard", "raygun", "writingpad", "solarpanel"}) {
        avoid->addDontAffectEntity(ignored);
    }
    avoid->setMaxSpeed(1.2);
    avoid->setAccel(4.8);
    avoid->setAffectDist(0.8);
    definition->addController(avoid);
    // Tallied on the shared "future_person" row rather than under its own name.
    EatenEntityDefs::instance()->setEaten("future_person", definition);
    // Computed after the reactions and controllers are in place, then registered.
    definition->computeInitialVars();
    addDef(definition);
}
