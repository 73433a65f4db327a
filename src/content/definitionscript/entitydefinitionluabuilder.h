#ifndef ENTITYDEFINITIONLUABUILDER_H
#define ENTITYDEFINITIONLUABUILDER_H

#include <string>

struct lua_State;
class ElementEntityDefs;
class ScriptManager;

// The entity definitions written as a Lua script instead of compiled tables: one script
// function per operation of the definition recipe (new prototype, its settings, pictures,
// controllers, reactions, tally, registration), acting on the registry the builder was made
// for and on a handful of current objects (the definition, one controller of each kind, one
// animation set and one image set) that "New" functions replace. The current objects are
// shared by every builder and outlive the states.
//
// A picture set is owned by the builder until a script hands it to the definition; from
// then on the definition owns it, and it is no longer the current set. A function whose
// current object does not exist does nothing, as does one given a number of arguments it
// does not take. The game builds its definitions with the compiled tables and runs none of
// this. Main thread only.
class EntityDefinitionLuaBuilder {
public:
    static constexpr const char* SCRIPT_NAME = "elemententitydefs.lua";

    explicit EntityDefinitionLuaBuilder(ElementEntityDefs* definitions);
    EntityDefinitionLuaBuilder(const EntityDefinitionLuaBuilder&) = delete;
    EntityDefinitionLuaBuilder& operator=(const EntityDefinitionLuaBuilder&) = delete;

    // Runs "elemententitydefs.lua" of the scripts folder in a bare Lua state of its own that
    // holds only the builder's functions, "BrambleAlert", "isDownloadable" and "isIOS";
    // then collects and closes the state. What the script built stays in the registry.
    static void loadElementEntityDefs(ElementEntityDefs* definitions);
    // The same with the script at that path.
    static void loadElementEntityDefs(ElementEntityDefs* definitions,
                                      const std::string& scriptPath);

    // Registers the eighteen functions of a basic definition in the manager's main state.
    // The builder must outlive them there, or withdraw them first.
    void setElementEntityDefs(ScriptManager& manager);
    void withdrawFrom(ScriptManager& manager);

    // Drops every current object; a picture set not handed over is deleted.
    static void releaseCurrentObjects();

    // The separate state's error handler, "BrambleAlert": logs "Lua error: " and the message.
    int luaTempAlert(lua_State* state);

    // --- The current definition ---
    int entDefNew(lua_State* state);
    int entDefNewCopy(lua_State* state);
    int entDefNewFuturePersonBase(lua_State* state);
    int entDefSetEntityDef(lua_State* state);
    int entDefCreateStaticEntity(lua_State* state);

    // --- Its settings: the ones that take a name and a choice of argument lists ---
    int entDefSetName(lua_State* state);
    int entDefSetEffectColour(lua_State* state);
    int entDefSetColour(lua_State* state);
    int entDefSetDefaultImagePair(lua_State* state);
    int entDefAddEntityReaction(lua_State* state);
    int entDefAddEntityReactionAllEntities(lua_State* state);
    int entDefAddVisualRepAn(lua_State* state);
    int entDefAddVisualRepIm(lua_State* state);
    int entDefAddVisualRepGoo(lua_State* state);
    // One setter of the definition called with the arguments read as the setter takes
    // them (no argument, a text, a number, a whole number, a flag, two numbers).
    template <auto Setter>
    int entDefCall(lua_State* state);
    template <auto Setter>
    int entDefText(lua_State* state);
    template <auto Setter>
    int entDefNumber(lua_State* state);
    template <auto Setter>
    int entDefWhole(lua_State* state);
    template <auto Setter>
    int entDefFlag(lua_State* state);
    template <auto Setter>
    int entDefTwoNumbers(lua_State* state);
    // Hands the current controller of that kind to the definition.
    template <class Controller>
    int entDefAddController(lua_State* state);

    // --- Pictures ---
    int visRepAnNew(lua_State* state);
    int visRepAnSetScaleToMoveSpeed(lua_State* state);
    int visRepAnSetMoveSpeedBounds(lua_State* state);
    int visRepAnAddAnimation(lua_State* state);
    int visRepAnAddAnimationLockColour(lua_State* state);
    int visRepAnAddAnimationStartColour(lua_State* state);
    int visRepAnAddSound(lua_State* state);
    int visRepAnSetType(lua_State* state);
    int visRepImagesNew(lua_State* state);
    int visRepImagesAddImage(lua_State* state);
    int visRepImagesAddImageLockColour(lua_State* state);
    int visRepImagesSetMiniImage(lua_State* state);

    // --- Controllers, on the current one of each kind ---
    template <class Controller>
    int conNew(lua_State* state);
    template <class Controller>
    int conAddAffectEntityAll(lua_State* state);
    // The argument lists of an affect entry: a category name, a name and a condition, or
    // either of the two (told apart by their count).
    enum class EntryArguments { NAME, NAME_AND_CONDITION, EITHER };
    template <class Controller, EntryArguments Arguments>
    int conAddAffectEntity(lua_State* state);
    template <class Controller, EntryArguments Arguments>
    int conAddDontAffectEntity(lua_State* state);
    template <class Controller, auto Setter>
    int conNumber(lua_State* state);
    template <class Controller, auto Setter>
    int conText(lua_State* state);
    template <class Controller, auto Setter>
    int conFlag(lua_State* state);
    int conEvadeSetCurrentAffectDist(lua_State* state);
    int conAttackSetShotPos(lua_State* state);

    // --- Tallies, the registry and the end of the build ---
    int eatenEntityDefsAddAndSetEaten(lua_State* state);
    int eatenEntityDefsAddAndSetEatenName(lua_State* state);
    int eatenEntityDefsSetEatenName(lua_State* state);
    int elementEntityDefsAddDef(lua_State* state);
    int createFuturePerson1(lua_State* state);
    int readIntersections(lua_State* state);
    int eatenEntityDefsInitDefs(lua_State* state);
    int setAICategoriesFromStrings(lua_State* state);

private:
    ElementEntityDefs* defs;
};

#endif
