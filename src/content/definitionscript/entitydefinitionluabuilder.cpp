/*
 * Lets a Lua script build entity definitions by calling member functions of the builder as global
 * functions. Each function reads its arguments from the Lua stack and acts on a set of "current"
 * objects kept at file scope: one entity definition, one controller of each of four kinds and two
 * picture sets. A script makes an object with a "New" function and adjusts it with setters. It
 * then attaches pictures and controllers to the current definition and hands that definition to
 * the definitions registry or the eaten tallies. A setter does nothing when its current object is
 * empty or when it is given an argument count it does not accept. loadElementEntityDefs runs a
 * whole script in a fresh Lua state with the full function table, and setElementEntityDefs gives a
 * ScriptManager's state a smaller table.
 */
#include "entitydefinitionluabuilder.h"

#include <memory>

#include <lua.hpp>

#include "controllerattack.h"
#include "controlleravoid.h"
#include "controllerevade.h"
#include "controllergreygoo.h"
#include "debugfile.h"
#include "dozecolour.h"
#include "dozedebugoutput.h"
#include "dozeimagemaps.h"
#include "dozepathnames.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "options.h"
#include "scriptarguments.h"
#include "scriptmanager.h"
#include "visualrepanimations.h"
#include "visualrepgoo.h"
#include "visualrepimages.h"

using Builder = EntityDefinitionLuaBuilder;
using ScriptArguments::flag;
using ScriptArguments::number;
using ScriptArguments::rounded;
using ScriptArguments::text;

namespace {

// The objects the functions act on; a "New" function replaces one.
struct CurrentObjects {
    // The definition every entDef setter acts on. entDefNew, entDefNewCopy,
    // entDefNewFuturePersonBase and entDefSetEntityDef replace it. When it is empty, every entDef
    // setter and tally function is skipped.
    boost::shared_ptr<ElementEntity> entityDef;
    // Each controller slot is replaced only by conNew of its class. It stays current after being
    // added, so adding it to a second definition without a conNew passes that same controller
    // object again.
    boost::shared_ptr<ControllerEvade> contEvade;
    boost::shared_ptr<ControllerAvoid> contAvoid;
    boost::shared_ptr<ControllerAttack> contAttack;
    boost::shared_ptr<ControllerGreyGoo> contGreyGoo;
    // Owned until handed to a definition.
    std::unique_ptr<VisualRepAnimations> visualRepAnimations;
    // Follows the same rule as visualRepAnimations, through entDefAddVisualRepIm and
    // visRepImagesNew.
    std::unique_ptr<VisualRepImages> visualRepImages;
};

// There is one set for the whole program, shared by every builder and by both the script state and
// the main state. It outlives each script run and is cleared only by releaseCurrentObjects.
CurrentObjects current;

// This template has no general definition, so only the four controller classes specialised below
// can be used. Each specialisation returns a reference to its slot, so conNew can reset the slot
// in place.
template <class Controller>
boost::shared_ptr<Controller>& currentController();
template <>
boost::shared_ptr<ControllerEvade>& currentController()
{
    // Hands back the slot itself, not a copy, so conNew's reset is seen by every later setter of
    // this class.
    return current.contEvade;
}
template <>
boost::shared_ptr<ControllerAvoid>& currentController()
{
    // Hands back the avoid controller slot by reference, like the other specialisations.
    return current.contAvoid;
}
template <>
boost::shared_ptr<ControllerAttack>& currentController()
{
    // Hands back the attack controller slot by reference, like the other specialisations.
    return current.contAttack;
}
template <>
boost::shared_ptr<ControllerGreyGoo>& currentController()
{
    // Hands back the grey goo controller slot by reference, like the other specialisations.
    return current.contGreyGoo;
}

// In a Lua C function the stack holds just the call's arguments, so the top index equals the
// number of arguments the script passed.
int argumentCount(lua_State* state) { return lua_gettop(state); }

// A colour text of six hexadecimal digits, opaque.
DOZE::Colour hexColour(lua_State* state, int index) { return DOZE::Colour(text(state, index)); }

// Reads three consecutive arguments as red, green and blue, with alpha fixed at 1. For example,
// first = 2 reads arguments 2, 3 and 4.
DOZE::Colour rgbColour(lua_State* state, int first)
{
    // The channels narrow from Lua's double to float.
    return DOZE::Colour(static_cast<float>(number(state, first)),
                        static_cast<float>(number(state, first + 1)),
                        static_cast<float>(number(state, first + 2)), 1.0f);
}

// This is the lock colour used when a script names an animation or image without a colour.
const DOZE::Colour OPAQUE_WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// Short names let the function table pick an argument form as a template argument.
constexpr Builder::EntryArguments NAME = Builder::EntryArguments::NAME;
constexpr Builder::EntryArguments NAME_AND_CONDITION = Builder::EntryArguments::NAME_AND_CONDITION;
constexpr Builder::EntryArguments EITHER = Builder::EntryArguments::EITHER;

// Whether an entry of those arguments has a condition, and which; false for a count that
// the entry does not take.
bool entryCondition(Builder::EntryArguments arguments, lua_State* state, int& condition)
{
    // Taken once, so both tests below judge the same count.
    const int count = argumentCount(state);
    // NAME accepts any count and reads only argument 1; for example, two arguments still give
    // named = true with condition 1. EITHER counts as named only with exactly one argument.
    const bool named = arguments == NAME || (arguments == EITHER && count == 1);
    // NAME_AND_CONDITION reads argument 2 whatever the count. EITHER counts as conditioned only
    // with exactly two arguments, so EITHER with three arguments returns false and the entry is
    // skipped.
    const bool conditioned = arguments == NAME_AND_CONDITION || (arguments == EITHER && count == 2);
    // With no condition argument the condition is 1, which matches the caller's own default.
    condition = conditioned ? rounded(state, 2) : 1;
    // A false result makes the caller skip the entry.
    return named || conditioned;
}

// clang-format off

// Every builder function, in this order: the current definition, its settings, pictures,
// controllers, tallies and the registry.
const ScriptMemberEntry<Builder> BUILDER_FUNCTIONS[] = {
    {"entDefNew",                          &Builder::entDefNew},
    {"entDefNewCopy",                      &Builder::entDefNewCopy},
    {"entDefNewFuturePersonBase",          &Builder::entDefNewFuturePersonBase},
    {"entDefSetEntityDef",                 &Builder::entDefSetEntityDef},
    {"entDefCreateStaticEntity",           &Builder::entDefCreateStaticEntity},

    {"entDefSetName",                      &Builder::entDefSetName},
    {"entDefSetRandomCatName",             &Builder::entDefFlag<&ElementEntity::setRandomCatName>},
    {"entDefSetDisplayNameFromTable",      &Builder::entDefText<&ElementEntity::setDisplayNameFromTable>},
    {"entDefSetEatenSound",                &Builder::entDefText<&ElementEntity::setEatenSound>},
    {"entDefSetAttackSound",               &Builder::entDefText<&ElementEntity::setAttackSound>},
    {"entDefSetNormalDeathSound",          &Builder::entDefText<&ElementEntity::setNormalDeathSound>},
    {"entDefSetLoopSound",                 &Builder::entDefText<&ElementEntity::setLoopSound>},
    {"entDefSetDirectedTravel",            &Builder::entDefFlag<&ElementEntity::setDirectedTravel>},
    {"entDefSetMoveToTurn",                &Builder::entDefFlag<&ElementEntity::setMoveToTurn>},
    {"entDefSetMaxAngularVel",             &Builder::entDefNumber<&ElementEntity::setMaxAngularVel>},
    {"entDefSetAngularAccel",              &Builder::entDefNumber<&ElementEntity::setAngularAccel>},
    {"entDefSetAnimFeetDistFromCenter",    &Builder::entDefNumber<&ElementEntity::setAnimFeetDistFromCenter>},
    {"entDefSetFracDamage",                &Builder::entDefNumber<&ElementEntity::setFracDamage>},
    {"entDefSetFracDamageMax",             &Builder::entDefTwoNumbers<&ElementEntity::setFracDamageMax>},
    {"entDefSetFracDamageMin",             &Builder::entDefTwoNumbers<&ElementEntity::setFracDamageMin>},
    {"entDefSetEffectColour",              &Builder::entDefSetEffectColour},
    {"entDefSetColour",                    &Builder::entDefSetColour},
    {"entDefSetDefaultImagePair",          &Builder::entDefSetDefaultImagePair},
    {"entDefCreateSpriteFromVars",         &Builder::entDefCall<&ElementEntity::createSpriteFromVars>},
    {"entDefComputeInitialVars",           &Builder::entDefCall<&ElementEntity::computeInitialVars>},
    {"entDefAddEntityReaction",            &Builder::entDefAddEntityReaction},
    {"entDefAddEntityReactionAllEntities", &Builder::entDefAddEntityReactionAllEntities},
    {"entDefSetStaticBody",                &Builder::entDefFlag<&ElementEntity::setStaticBody>},
    {"entDefSetLinearDamping",             &Builder::entDefNumber<&ElementEntity::setLinearDamping>},
    {"entDefSetAngularDamping",            &Builder::entDefNumber<&ElementEntity::setAngularDamping>},
    {"entDefSetWobble",                    &Builder::entDefFlag<&ElementEntity::setWobble>},
    {"entDefSetCustomAreaCoverage",        &Builder::entDefNumber<&ElementEntity::setCustomAreaCoverage>},
    {"entDefSetTransferLevels",            &Builder::entDefWhole<&ElementEntity::setTransferLevels>},
    {"entDefSetIgnoreIfBiggerArea",        &Builder::entDefNumber<&ElementEntity::setIgnoreIfBiggerArea>},
    {"entDefSetLifeLength",                &Builder::entDefNumber<&ElementEntity::setLifeLength>},
    {"entDefSetDestroySelfExplosion",      &Builder::entDefFlag<&ElementEntity::setDestroySelfExplosion>},
    {"entDefSetGrowEat",                   &Builder::entDefFlag<&ElementEntity::setGrowEat>},
    {"entDefSetSmoothTurn",                &Builder::entDefFlag<&ElementEntity::setSmoothTurn>},
    {"entDefSetPlayer",                    &Builder::entDefFlag<&ElementEntity::setPlayer>},
    {"entDefSetGoThroughEdge",             &Builder::entDefFlag<&ElementEntity::setGoThroughEdge>},
    {"entDefSetUseOthersInterVars",        &Builder::entDefFlag<&ElementEntity::setUseOthersInterVars>},
    {"entDefSetAlwaysDeadlyToGoo",         &Builder::entDefFlag<&ElementEntity::setAlwaysDeadlyToGoo>},
    {"entDefSetInitialAngularVel",         &Builder::entDefNumber<&ElementEntity::setInitialAngularVel>},
    {"entDefAddCenterGravBuoy",            &Builder::entDefTwoNumbers<&ElementEntity::addCenterGravBuoy>},
    {"entDefCreateEntityForceHardTurn",    &Builder::entDefCall<&ElementEntity::createEntityForceHardTurn>},
    {"entDefCreateEntityTracker",          &Builder::entDefCall<&ElementEntity::createEntityTracker>},
    {"entDefCreateEntityOnGround",         &Builder::entDefCall<&ElementEntity::createEntityOnGround>},
    {"entDefCreateEntityPinnedDown",       &Builder::entDefCall<&ElementEntity::createEntityPinnedDown>},
    {"entDefCreateEntityYumYumSound",      &Builder::entDefCall<&ElementEntity::createEntityYumYumSound>},
    {"entDefCreateEntityColourModifier",   &Builder::entDefCall<&ElementEntity::createEntityColourModifier>},
    {"entDefCreateEntityGooSounds",        &Builder::entDefCall<&ElementEntity::createEntityGooSounds>},
    {"entDefAddVisualRepAn",               &Builder::entDefAddVisualRepAn},
    {"entDefAddVisualRepIm",               &Builder::entDefAddVisualRepIm},
    {"entDefAddVisualRepGoo",              &Builder::entDefAddVisualRepGoo},
    {"entDefAddConGreyGoo",                &Builder::entDefAddController<ControllerGreyGoo>},
    {"entDefAddConEvade",                  &Builder::entDefAddController<ControllerEvade>},
    {"entDefAddConAvoid",                  &Builder::entDefAddController<ControllerAvoid>},
    {"entDefAddConAttack",                 &Builder::entDefAddController<ControllerAttack>},

    {"visRepAnNew",                        &Builder::visRepAnNew},
    {"visRepAnSetScaleToMoveSpeed",        &Builder::visRepAnSetScaleToMoveSpeed},
    {"visRepAnSetMoveSpeedBounds",         &Builder::visRepAnSetMoveSpeedBounds},
    {"visRepAnAddAnimation",               &Builder::visRepAnAddAnimation},
    {"visRepAnAddAnimationLockColour",     &Builder::visRepAnAddAnimationLockColour},
    {"visRepAnAddAnimationStartColour",    &Builder::visRepAnAddAnimationStartColour},
    {"visRepAnAddSound",                   &Builder::visRepAnAddSound},
    {"visRepAnSetType",                    &Builder::visRepAnSetType},
    {"visRepImagesNew",                    &Builder::visRepImagesNew},
    {"visRepImagesAddImage",               &Builder::visRepImagesAddImage},
    {"visRepImagesAddImageLockColour",     &Builder::visRepImagesAddImageLockColour},
    {"visRepImagesSetMiniImage",           &Builder::visRepImagesSetMiniImage},

    {"conGreyGooNew",                      &Builder::conNew<ControllerGreyGoo>},
    {"conGreyGooAddAffectEntityAll",       &Builder::conAddAffectEntityAll<ControllerGreyGoo>},
    {"conGreyGooAddDontAffectEntity",      &Builder::conAddDontAffectEntity<ControllerGreyGoo, NAME>},
    {"conEvadeNew",                        &Builder::conNew<ControllerEvade>},
    {"conEvadeAddAffectEntity",            &Builder::conAddAffectEntity<ControllerEvade, NAME_AND_CONDITION>},
    {"conEvadeSetMaxSpeed",                &Builder::conNumber<ControllerEvade, &EntityController::setMaxSpeed>},
    {"conEvadeSetAccel",                   &Builder::conNumber<ControllerEvade, &EntityController::setAccel>},
    {"conEvadeSetAffectDist",              &Builder::conNumber<ControllerEvade, &EntityController::setAffectDist>},
    {"conEvadeSetCurrentAffectDist",       &Builder::conEvadeSetCurrentAffectDist},
    {"conAvoidNew",                        &Builder::conNew<ControllerAvoid>},
    {"conAvoidAddAffectEntityAll",         &Builder::conAddAffectEntityAll<ControllerAvoid>},
    {"conAvoidAddAffectEntity",            &Builder::conAddAffectEntity<ControllerAvoid, NAME>},
    {"conAvoidAddDontAffectEntity",        &Builder::conAddDontAffectEntity<ControllerAvoid, EITHER>},
    {"conAvoidSetMaxSpeed",                &Builder::conNumber<ControllerAvoid, &EntityController::setMaxSpeed>},
    {"conAvoidSetAccel",                   &Builder::conNumber<ControllerAvoid, &EntityController::setAccel>},
    {"conAvoidSetFirstAffectDist",         &Builder::conNumber<ControllerAvoid, &EntityController::setFirstAffectDist>},
    {"conAvoidSetAffectDist",              &Builder::conNumber<ControllerAvoid, &EntityController::setAffectDist>},
    {"conAttackNew",                       &Builder::conNew<ControllerAttack>},
    {"conAttackAddAffectEntityAll",        &Builder::conAddAffectEntityAll<ControllerAttack>},
    {"conAttackAddAffectEntity",           &Builder::conAddAffectEntity<ControllerAttack, EITHER>},
    {"conAttackSetMaxSpeed",               &Builder::conNumber<ControllerAttack, &EntityController::setMaxSpeed>},
    {"conAttackSetAccel",                  &Builder::conNumber<ControllerAttack, &EntityController::setAccel>},
    {"conAttackSetAffectDist",             &Builder::conNumber<ControllerAttack, &EntityController::setAffectDist>},
    {"conAttackSetPriority",               &Builder::conNumber<ControllerAttack, &EntityController::setPriority>},
    {"conAttackSetFirstPriority",          &Builder::conNumber<ControllerAttack, &EntityController::setFirstPriority>},
    {"conAttackSetShot",                   &Builder::conText<ControllerAttack, &ControllerAttack::setShot>},
    {"conAttackSetShotWidth",              &Builder::conNumber<ControllerAttack, &ControllerAttack::setShotWidth>},
    {"conAttackSetShotSpeed",              &Builder::conNumber<ControllerAttack, &ControllerAttack::setShotSpeed>},
    {"conAttackSetShotPos",                &Builder::conAttackSetShotPos},
    {"conAttackSetShotPeriod",             &Builder::conNumber<ControllerAttack, &ControllerAttack::setShotPeriod>},
    {"conAttackSetMaxShootDist",           &Builder::conNumber<ControllerAttack, &ControllerAttack::setMaxShootDist>},
    {"conAttackSetAffectBiggestEdible",    &Builder::conFlag<ControllerAttack, &ControllerAttack::setAffectBiggestEdible>},

    {"eatenEntityDefsAddAndSetEaten",      &Builder::eatenEntityDefsAddAndSetEaten},
    {"eatenEntityDefsAddAndSetEatenName",  &Builder::eatenEntityDefsAddAndSetEatenName},
    {"eatenEntityDefsSetEatenName",        &Builder::eatenEntityDefsSetEatenName},
    {"elementEntityDefsAddDef",            &Builder::elementEntityDefsAddDef},
    {"createFuturePerson1",                &Builder::createFuturePerson1},
    {"readIntersections",                  &Builder::readIntersections},
    {"eatenEntityDefsInitDefs",            &Builder::eatenEntityDefsInitDefs},
    {"setAICategoriesFromStrings",         &Builder::setAICategoriesFromStrings},
};

// What the main state gets: enough for a basic creature.
const ScriptMemberEntry<Builder> MAIN_STATE_FUNCTIONS[] = {
    {"entDefNew",                       &Builder::entDefNew},
    {"entDefSetName",                   &Builder::entDefSetName},
    {"entDefSetDisplayNameFromTable",   &Builder::entDefText<&ElementEntity::setDisplayNameFromTable>},
    {"entDefSetEatenSound",             &Builder::entDefText<&ElementEntity::setEatenSound>},
    {"entDefSetDirectedTravel",         &Builder::entDefFlag<&ElementEntity::setDirectedTravel>},
    {"entDefSetMoveToTurn",             &Builder::entDefFlag<&ElementEntity::setMoveToTurn>},
    {"entDefSetMaxAngularVel",          &Builder::entDefNumber<&ElementEntity::setMaxAngularVel>},
    {"entDefSetAngularAccel",           &Builder::entDefNumber<&ElementEntity::setAngularAccel>},
    {"entDefSetAnimFeetDistFromCenter", &Builder::entDefNumber<&ElementEntity::setAnimFeetDistFromCenter>},
    {"entDefSetEffectColour",           &Builder::entDefSetEffectColour},
    {"entDefAddVisualRepAn",            &Builder::entDefAddVisualRepAn},
    {"entDefCreateSpriteFromVars",      &Builder::entDefCall<&ElementEntity::createSpriteFromVars>},
    {"entDefComputeInitialVars",        &Builder::entDefCall<&ElementEntity::computeInitialVars>},
    {"visRepAnNew",                     &Builder::visRepAnNew},
    {"visRepAnSetScaleToMoveSpeed",     &Builder::visRepAnSetScaleToMoveSpeed},
    {"visRepAnAddAnimation",            &Builder::visRepAnAddAnimation},
    {"eatenEntityDefsAddAndSetEaten",   &Builder::eatenEntityDefsAddAndSetEaten},
    {"elementEntityDefsAddDef",         &Builder::elementEntityDefsAddDef},
};

// clang-format on

// A global of the bare state calling function on object; the record lives as the
// closure's upvalue.
template <class T>
void setMemberGlobal(lua_State* state, const char* name, T* object, int (T::*function)(lua_State*))
{
    // Lua's collector owns this block. It lives as long as the closure that holds it as an
    // upvalue.
    void* const record = lua_newuserdata(state, sizeof(lua_StateMemberBinding<T>));
    // Placement new builds the binding in the Lua-owned memory. It stores a raw object pointer, so
    // the object must outlive every call made through this global.
    new (record) lua_StateMemberBinding<T>{object, function};
    // Pushing the closure with one upvalue pops the userdata into it.
    lua_pushcclosure(state, &lua_StateMemberDispatcher<T>, 1);
    // Setting the global pops the closure, so the stack ends balanced.
    lua_setglobal(state, name);
}

} // namespace

// defs is used without a null check by every function that copies, creates or registers
// definitions, so the pointer must stay valid while a script runs.
Builder::EntityDefinitionLuaBuilder(ElementEntityDefs* definitions) : defs(definitions) {}

void Builder::loadElementEntityDefs(ElementEntityDefs* definitions)
{
    // The default script is SCRIPT_NAME inside the scripts folder.
    loadElementEntityDefs(definitions, DOZE::Pathnames::instance()->getScripts() + SCRIPT_NAME);
}

void Builder::loadElementEntityDefs(ElementEntityDefs* definitions, const std::string& scriptPath)
{
    // Each load gets its own state, so globals from an earlier run are not carried over.
    lua_State* const state = luaL_newstate();
    // luaL_newstate returns null only when it cannot allocate. Nothing is loaded in that case.
    if (state == nullptr) {
        DOZE::debugOutput("Lua error: no memory for the entity definitions script");
        return;
    }
    // The bindings hold this stack object's address, so it must live until lua_close below, which
    // this function reaches before returning.
    Builder builder(definitions);
    for (const ScriptMemberEntry<Builder>& entry : BUILDER_FUNCTIONS)
        setMemberGlobal(state, entry.name, &builder, entry.function);
    // These three globals sit outside the table: an alert hook on the builder and two queries
    // answered by the Options singleton.
    setMemberGlobal(state, "BrambleAlert", &builder, &Builder::luaTempAlert);
    setMemberGlobal(state, "isDownloadable", Options::instance(), &Options::luaIsDownloadable);
    setMemberGlobal(state, "isIOS", Options::instance(), &Options::luaIsIOS);
    // RunScript runs the script against this state's globals.
    RunScript(state, scriptPath);
    // A full collection before closing frees the script's garbage. The current objects are
    // file-scope and survive the close, along with whatever definition the script built last.
    lua_gc(state, LUA_GCCOLLECT, 0);
    lua_close(state);
}

void Builder::setElementEntityDefs(ScriptManager& manager)
{
    // Only the main-state table is registered. The registry-wide steps, such as readIntersections
    // and the tally set-up, stay script-only. This builder must outlive the registration.
    manager.registerMembers(this, MAIN_STATE_FUNCTIONS);
}

void Builder::withdrawFrom(ScriptManager& manager)
{
    // Passing the same table as setElementEntityDefs withdraws exactly the names that were
    // registered.
    manager.withdrawMembers(this, MAIN_STATE_FUNCTIONS);
}

// Assigning a fresh set empties every slot. Picture sets not yet attached are deleted, and shared
// objects already handed to a definition stay alive with their other holders.
void Builder::releaseCurrentObjects() { current = CurrentObjects(); }

int Builder::luaTempAlert(lua_State* state)
{
    // The message comes from the last argument. With no arguments, only the "Lua error: " prefix
    // is written.
    const int top = lua_gettop(state);
    DOZE::debugOutput("Lua error: " + (top > 0 ? text(state, top) : std::string()));
    return 0;
}

// --- The current definition ----------------------------------------------------------------

int Builder::entDefNew(lua_State*)
{
    // The old definition leaves the slot. If it was already registered or attached, it lives on
    // there.
    current.entityDef.reset(new ElementEntity());
    return 0;
}

int Builder::entDefNewCopy(lua_State* state)
{
    const std::string source = text(state, 1);
    // The copy is taken from the registry's definition of that name, not from the current one.
    const ElementEntity* original = defs->getDefRawPointer(source);
    // On a missing name the slot becomes empty rather than keeping the previous definition.
    // Setters that follow are then skipped instead of changing an older definition.
    current.entityDef.reset(original ? new ElementEntity(*original) : nullptr);
    if (!original)
        DebugFile::instance()->writeFormat("Entity definitions script: no definition %s to copy",
                                           source.c_str());
    return 0;
}

int Builder::entDefNewFuturePersonBase(lua_State* state)
{
    // Arguments are the name and two six-digit hexadecimal colours. The registry builds the base,
    // and the builder only keeps it current.
    current.entityDef =
        defs->createFuturePersonBase(text(state, 1), hexColour(state, 2), hexColour(state, 3));
    return 0;
}

int Builder::entDefSetEntityDef(lua_State* state)
{
    // Setters that follow act on whatever object getDef returns for the name. If it returns
    // nothing, they are skipped.
    current.entityDef = defs->getDef(text(state, 1));
    return 0;
}

int Builder::entDefCreateStaticEntity(lua_State* state)
{
    // Only five or six arguments are accepted. Any other count does nothing.
    const int count = argumentCount(state);
    if (count != 5 && count != 6)
        return 0;
    // The created entity does not become current. The optional sixth flag is false when only five
    // arguments are given.
    defs->createStaticEntity(text(state, 1), text(state, 2), text(state, 3), hexColour(state, 4),
                             text(state, 5), count == 6 && flag(state, 6));
    return 0;
}

// --- Settings ----------------------------------------------------------------------------

template <auto Setter>
int Builder::entDefCall(lua_State*)
{
    // Setter is a member function pointer fixed at compile time, so one template serves every
    // argument-free call in the table.
    if (current.entityDef)
        (current.entityDef.get()->*Setter)();
    return 0;
}

template <auto Setter>
int Builder::entDefText(lua_State* state)
{
    // Reads argument 1 as text. Extra arguments are ignored.
    if (current.entityDef)
        (current.entityDef.get()->*Setter)(text(state, 1));
    return 0;
}

template <auto Setter>
int Builder::entDefNumber(lua_State* state)
{
    // Reads argument 1 as a number.
    if (current.entityDef)
        (current.entityDef.get()->*Setter)(number(state, 1));
    return 0;
}

template <auto Setter>
int Builder::entDefWhole(lua_State* state)
{
    // Reads argument 1 as a rounded whole number, for setters that take an integer.
    if (current.entityDef)
        (current.entityDef.get()->*Setter)(rounded(state, 1));
    return 0;
}

template <auto Setter>
int Builder::entDefFlag(lua_State* state)
{
    // Reads argument 1 as a flag.
    if (current.entityDef)
        (current.entityDef.get()->*Setter)(flag(state, 1));
    return 0;
}

template <auto Setter>
int Builder::entDefTwoNumbers(lua_State* state)
{
    // Reads arguments 1 and 2 as numbers, in that order.
    if (current.entityDef)
        (current.entityDef.get()->*Setter)(number(state, 1), number(state, 2));
    return 0;
}

int Builder::entDefSetName(lua_State* state)
{
    const int count = argumentCount(state);
    // With one argument the second parameter is true. With two, argument 2 decides; any other
    // count is ignored.
    if (current.entityDef && (count == 1 || count == 2))
        current.entityDef->setName(text(state, 1), count == 1 || flag(state, 2));
    return 0;
}

int Builder::entDefSetEffectColour(lua_State* state)
{
    // Accepts the hexadecimal form only, unlike entDefSetColour.
    if (current.entityDef)
        current.entityDef->setEffectColour(hexColour(state, 1));
    return 0;
}

int Builder::entDefSetColour(lua_State* state)
{
    const int count = argumentCount(state);
    if (!current.entityDef)
        return 0;
    // One argument is read as hexadecimal text, three as red, green and blue. Two or more than
    // three arguments change nothing.
    if (count == 1)
        current.entityDef->setColour(hexColour(state, 1));
    else if (count == 3)
        current.entityDef->setColour(rgbColour(state, 1));
    return 0;
}

int Builder::entDefSetDefaultImagePair(lua_State* state)
{
    // The name is looked up in the image maps singleton, and the pair it returns is stored.
    if (current.entityDef)
        current.entityDef->setDefaultImagePair(
            DOZE::ImageMaps::instance()->getPair(text(state, 1)));
    return 0;
}

int Builder::entDefAddEntityReaction(lua_State* state)
{
    const int count = argumentCount(state);
    // Takes a name, two whole numbers and an optional fourth flag, which is false when absent.
    // Other counts are ignored.
    if (current.entityDef && (count == 3 || count == 4))
        current.entityDef->addEntityReaction(text(state, 1), rounded(state, 2), rounded(state, 3),
                                             count == 4 && flag(state, 4));
    return 0;
}

int Builder::entDefAddEntityReactionAllEntities(lua_State* state)
{
    // Both arguments are whole numbers, and no entity name is read.
    if (current.entityDef)
        current.entityDef->addEntityReactionAllEntities(rounded(state, 1), rounded(state, 2));
    return 0;
}

int Builder::entDefAddVisualRepAn(lua_State*)
{
    // release passes ownership to the definition, so a second add without visRepAnNew finds an
    // empty slot and does nothing.
    if (current.entityDef && current.visualRepAnimations)
        current.entityDef->addVisualRep(current.visualRepAnimations.release());
    return 0;
}

int Builder::entDefAddVisualRepIm(lua_State*)
{
    // This works the same way for image sets. The slot stays empty until visRepImagesNew.
    if (current.entityDef && current.visualRepImages)
        current.entityDef->addVisualRep(current.visualRepImages.release());
    return 0;
}

int Builder::entDefAddVisualRepGoo(lua_State*)
{
    // No current object is involved. Each call attaches a fresh goo picture set.
    if (current.entityDef)
        current.entityDef->addVisualRep(new VisualRepGoo());
    return 0;
}

template <class Controller>
int Builder::entDefAddController(lua_State*)
{
    // The pointer is read as a reference to the slot, so the controller stays current after the
    // add.
    const boost::shared_ptr<Controller>& controller = currentController<Controller>();
    if (current.entityDef && controller)
        current.entityDef->addController(controller);
    return 0;
}

// --- Pictures ----------------------------------------------------------------------------

int Builder::visRepAnNew(lua_State*)
{
    // Replacing an unattached set deletes it.
    current.visualRepAnimations = std::make_unique<VisualRepAnimations>();
    return 0;
}

int Builder::visRepAnSetScaleToMoveSpeed(lua_State* state)
{
    const int count = argumentCount(state);
    if (!current.visualRepAnimations)
        return 0;
    // With one argument the three numbers default to 1.0, 0.01 and 100.0. With four, the script
    // gives them, and other counts are ignored.
    if (count == 1)
        current.visualRepAnimations->setScaleToMoveSpeed(flag(state, 1), 1.0, 0.01, 100.0);
    else if (count == 4)
        current.visualRepAnimations->setScaleToMoveSpeed(flag(state, 1), number(state, 2),
                                                         number(state, 3), number(state, 4));
    return 0;
}

int Builder::visRepAnSetMoveSpeedBounds(lua_State* state)
{
    // Arguments 1 and 2 are taken as numbers, in that order.
    if (current.visualRepAnimations)
        current.visualRepAnimations->setMoveSpeedBounds(number(state, 1), number(state, 2));
    return 0;
}

int Builder::visRepAnAddAnimation(lua_State* state)
{
    // Adds one animation by name to the current set.
    if (current.visualRepAnimations)
        current.visualRepAnimations->addAnimation(text(state, 1));
    return 0;
}

int Builder::visRepAnAddAnimationLockColour(lua_State* state)
{
    const int count = argumentCount(state);
    // One or two arguments are accepted. Without a colour, the lock colour is opaque white.
    if (current.visualRepAnimations && (count == 1 || count == 2))
        current.visualRepAnimations->addAnimationLockColour(
            text(state, 1), count == 2 ? hexColour(state, 2) : OPAQUE_WHITE);
    return 0;
}

int Builder::visRepAnAddAnimationStartColour(lua_State* state)
{
    // Argument 1 is the name, and arguments 2 to 4 are the red, green and blue of the start
    // colour.
    if (current.visualRepAnimations)
        current.visualRepAnimations->addAnimationStartColour(text(state, 1), rgbColour(state, 2));
    return 0;
}

int Builder::visRepAnAddSound(lua_State* state)
{
    // Argument 1 is the sound name and argument 2 is a number.
    if (current.visualRepAnimations)
        current.visualRepAnimations->addSound(text(state, 1), number(state, 2));
    return 0;
}

int Builder::visRepAnSetType(lua_State* state)
{
    // The type is read as a rounded whole number.
    if (current.visualRepAnimations)
        current.visualRepAnimations->setType(rounded(state, 1));
    return 0;
}

int Builder::visRepImagesNew(lua_State*)
{
    // Replacing an unattached image set deletes it.
    current.visualRepImages = std::make_unique<VisualRepImages>();
    return 0;
}

int Builder::visRepImagesAddImage(lua_State* state)
{
    // Adds one image by name to the current set.
    if (current.visualRepImages)
        current.visualRepImages->addImage(text(state, 1));
    return 0;
}

int Builder::visRepImagesAddImageLockColour(lua_State* state)
{
    const int count = argumentCount(state);
    // One or two arguments are accepted. Without a colour, the lock colour is opaque white.
    if (current.visualRepImages && (count == 1 || count == 2))
        current.visualRepImages->addImageLockColour(text(state, 1), count == 2 ? hexColour(state, 2)
                                                                               : OPAQUE_WHITE);
    return 0;
}

int Builder::visRepImagesSetMiniImage(lua_State* state)
{
    // The number comes first and the text second, the reverse of most setters here.
    if (current.visualRepImages)
        current.visualRepImages->setMiniImage(number(state, 1), text(state, 2));
    return 0;
}

// --- Controllers -------------------------------------------------------------------------

template <class Controller>
int Builder::conNew(lua_State*)
{
    // Only the slot is reset. A controller already added to a definition stays with it, and later
    // setters change the new one.
    currentController<Controller>().reset(new Controller());
    return 0;
}

template <class Controller>
int Builder::conAddAffectEntityAll(lua_State* state)
{
    // Argument 1 is read as a whole number.
    if (const boost::shared_ptr<Controller>& controller = currentController<Controller>())
        controller->addAffectEntityAll(rounded(state, 1));
    return 0;
}

template <class Controller, Builder::EntryArguments Arguments>
int Builder::conAddAffectEntity(lua_State* state)
{
    const boost::shared_ptr<Controller>& controller = currentController<Controller>();
    // The value 1 is what an entry gets when its argument form has no condition.
    int condition = 1;
    // Argument 1 is read as the entity name only after entryCondition accepts the count.
    if (controller && entryCondition(Arguments, state, condition))
        controller->addAffectEntity(text(state, 1), condition);
    return 0;
}

template <class Controller, Builder::EntryArguments Arguments>
int Builder::conAddDontAffectEntity(lua_State* state)
{
    const boost::shared_ptr<Controller>& controller = currentController<Controller>();
    // The same rules as conAddAffectEntity apply, with the entry sent to the exclusion list.
    int condition = 1;
    // The entry is skipped when there is no controller or when entryCondition rejects the count.
    if (controller && entryCondition(Arguments, state, condition))
        controller->addDontAffectEntity(text(state, 1), condition);
    return 0;
}

template <class Controller, auto Setter>
int Builder::conNumber(lua_State* state)
{
    // Setter may belong to the EntityController base. It is applied through the derived object.
    if (const boost::shared_ptr<Controller>& controller = currentController<Controller>())
        ((*controller).*Setter)(number(state, 1));
    return 0;
}

template <class Controller, auto Setter>
int Builder::conText(lua_State* state)
{
    // Argument 1 is read as text and passed to the setter.
    if (const boost::shared_ptr<Controller>& controller = currentController<Controller>())
        ((*controller).*Setter)(text(state, 1));
    return 0;
}

template <class Controller, auto Setter>
int Builder::conFlag(lua_State* state)
{
    // Argument 1 is read as a flag and passed to the setter.
    if (const boost::shared_ptr<Controller>& controller = currentController<Controller>())
        ((*controller).*Setter)(flag(state, 1));
    return 0;
}

int Builder::conEvadeSetCurrentAffectDist(lua_State* state)
{
    // This setter is specific to the evade slot. It takes a flag and then a number.
    if (current.contEvade)
        current.contEvade->setCurrentAffectDist(flag(state, 1), number(state, 2));
    return 0;
}

int Builder::conAttackSetShotPos(lua_State* state)
{
    // This setter is specific to the attack slot. It takes two numbers for the shot position.
    if (current.contAttack)
        current.contAttack->setShotPos(number(state, 1), number(state, 2));
    return 0;
}

// --- Tallies, the registry and the end of the build ----------------------------------------

int Builder::eatenEntityDefsAddAndSetEaten(lua_State*)
{
    // The definition is registered under its own current name, so setting the name first matters.
    if (current.entityDef)
        EatenEntityDefs::instance()->addAndSetEaten(current.entityDef->getName(),
                                                    current.entityDef);
    return 0;
}

int Builder::eatenEntityDefsAddAndSetEatenName(lua_State* state)
{
    // The definition is registered under the name the script gives, not its own name.
    if (current.entityDef)
        EatenEntityDefs::instance()->addAndSetEaten(text(state, 1), current.entityDef);
    return 0;
}

int Builder::eatenEntityDefsSetEatenName(lua_State* state)
{
    // Unlike the two functions above, this one only sets the name and adds nothing.
    if (current.entityDef)
        EatenEntityDefs::instance()->setEaten(text(state, 1), current.entityDef);
    return 0;
}

int Builder::elementEntityDefsAddDef(lua_State*)
{
    // The definition stays current after it is added.
    if (current.entityDef)
        defs->addDef(current.entityDef);
    return 0;
}

int Builder::createFuturePerson1(lua_State* state)
{
    // This step acts on the registry only. It needs no current object and takes two text
    // arguments.
    defs->createFuturePerson1(text(state, 1), text(state, 2));
    return 0;
}

int Builder::readIntersections(lua_State*)
{
    // This registry-wide step is not offered to the main state.
    defs->readIntersectionsXML();
    return 0;
}

int Builder::eatenEntityDefsInitDefs(lua_State*)
{
    // This step acts on the tally singleton and uses no current object.
    EatenEntityDefs::instance()->initDefs();
    return 0;
}

int Builder::setAICategoriesFromStrings(lua_State*)
{
    // This step works from the registry's own data and reads no arguments.
    defs->setAICategoriesFromStrings();
    return 0;
}
