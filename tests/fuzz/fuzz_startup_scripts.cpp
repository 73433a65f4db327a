// Runs untrusted text as a start-up script of the game's script host, after the demo
// "tips.lua", "comics.lua" and "levelmusic.lua" that the host runs when it is made, with the
// bindings the game registers for them: a game window's, a comic manager's and the script
// activations. Then every global Lua function is called as the game calls the functions a
// multilevel names (tips, level music, comics): by name, with no arguments. Lua errors are
// expected; a crash or a Lua stack left bigger than before is a finding. The host is made
// once; after each input its globals are put back as they were, its comics and script
// messages dropped.
#include "activescripts.h"
#include "comicmanager.h"
#include "dozetimer.h"
#include "elemententitydefs.h"
#include "entitycontactrules.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "gamelevels.h"
#include "gamewindow.h"
#include "options.h"
#include "scriptmanager.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Small enough that a runaway script ends quickly: a recursion that runs to the instruction
// limit makes one call record per call, and each record is an allocation under the sanitizers.
constexpr long INSTRUCTION_LIMIT = 20000;
constexpr std::size_t MEMORY_LIMIT = 4u * 1024u * 1024u;
constexpr int MAX_FUNCTIONS = 32;

struct Host {
    ScriptManager* scripts = nullptr;
    ComicManager* comics = nullptr;
    ActiveScripts* activations = nullptr;
    lua_State* state = nullptr;
    int pristineGlobals = LUA_NOREF; // a copy of the globals table, in the registry
};

// Copies the fields of the table at from into the table at to (absolute indices).
void copyFields(lua_State* state, int from, int to)
{
    lua_pushnil(state);
    while (lua_next(state, from) != 0) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, to);
    }
}

Host& setUp()
{
    static EntityContactRules rules;
    static gametest::DefinitionFactory factory;
    static ActiveScripts activations;
    static Host host = [] {
        fuzz::quietDebugFile();
        DOZE::Timer::dt = 0.016;
        Options::instance();
        ElementEntityDefs::setTables({&gametest::testDefinitionTable});
        ContactRules::install(&rules);
        EntityRecordFactory::install(&factory);
        Host made;
        made.scripts = ScriptManager::instance();
        made.scripts->setInstructionLimit(INSTRUCTION_LIMIT);
        made.scripts->setMemoryLimit(MEMORY_LIMIT);
        made.state = made.scripts->getScript();
        if (made.state == nullptr)
            std::abort();
        // The owners register their sets as the game's start-up does, after the scripts ran.
        static GameWindow game;
        static ComicManager comics(nullptr);
        comics.bindScriptFunctions();
        made.comics = &comics;
        made.activations = &activations;
        made.scripts->setActiveScripts(&activations);
        lua_newtable(made.state);
        lua_rawgeti(made.state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        copyFields(made.state, lua_gettop(made.state), lua_gettop(made.state) - 1);
        lua_pop(made.state, 1);
        made.pristineGlobals = luaL_ref(made.state, LUA_REGISTRYINDEX);
        return made;
    }();
    return host;
}

// The bytes the state holds.
long heldBytes(lua_State* state)
{
    return lua_gc(state, LUA_GCCOUNT, 0) * 1024L + lua_gc(state, LUA_GCCOUNTB, 0);
}

// Full collections until one frees nothing: each frees only half of the call records that a
// deep recursion left.
void collectAll(lua_State* state)
{
    long before = 0;
    do {
        before = heldBytes(state);
        lua_gc(state, LUA_GCCOLLECT, 0);
    } while (heldBytes(state) < before);
}

// Empties the globals table and fills it from the copy, and drops what the input made
// through the bindings (comics, script messages), as loading the next level does: an input
// leaves as much memory as it found, so that libFuzzer's leak check runs only after a leak.
void restoreGlobals(const Host& host)
{
    host.comics->clearComics();
    host.activations->processActivateScriptMessage();
    lua_State* state = host.state;
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    const int globals = lua_gettop(state);
    lua_pushnil(state);
    while (lua_next(state, globals) != 0) {
        lua_pop(state, 1);
        lua_pushvalue(state, -1);
        lua_pushnil(state);
        lua_rawset(state, globals);
    }
    lua_rawgeti(state, LUA_REGISTRYINDEX, host.pristineGlobals);
    copyFields(state, lua_gettop(state), globals);
    lua_pop(state, 2);
    collectAll(state);
}

// The names of the global Lua functions (not the bindings), in the table's order.
std::vector<std::string> luaFunctions(lua_State* state)
{
    std::vector<std::string> names;
    lua_rawgeti(state, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        if (lua_type(state, -2) == LUA_TSTRING && lua_isfunction(state, -1) &&
            !lua_iscfunction(state, -1) && names.size() < MAX_FUNCTIONS)
            names.emplace_back(lua_tostring(state, -2));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return names;
}

void checkStack(lua_State* state)
{
    if (lua_gettop(state) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Host& host = setUp();
    RunScript(host.state, fuzz::writeMemoryFile("startup.lua", data, size));
    checkStack(host.state);
    for (const std::string& name : luaFunctions(host.state)) {
        host.scripts->runGlobalFunction(name);
        checkStack(host.state);
    }
    restoreGlobals(host);
    checkStack(host.state);
    return 0;
}
