/*
 * Owns one Lua state whose allocator and count hook enforce a memory cap and an instruction cap,
 * kept in ScriptLimits, but only while a protected call made through runFunction is in progress.
 * The constructor registers C functions and member bindings as globals, attaches the GUI's console
 * if there is one, and runs the startup scripts. A member binding is a C closure whose upvalue is
 * a copied record. boundRecords remembers each copy so that withdrawing an object can clear its
 * records and release their registry anchors. The remaining bindings forward to the game window,
 * the cheats, the GUI manager or the installed online services.
 */
#include "scriptmanager.h"

#include <cstdlib>
#include <cstring>

#include <lua.hpp>

#include "activescripts.h"
#include "cheats.h"
#include "dozeconsoleprompt.h"
#include "dozedebugoutput.h"
#include "dozefilenames.h"
#include "dozeluafunctions.h"
#include "dozemanager.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozeservice.h"
#include "dozesingleton.h"
#include "dozestringtable.h"
#include "dozetimer.h"
#include "options.h"
#include "scriptarguments.h"
#include "scriptgamewindow.h"
#include "scriptonlineservices.h"

// The allocator's bookkeeping, shared by the main state and its threads (Lua hands it to
// the allocator and gives it back through lua_getallocf).
struct ScriptLimits {
    // Bytes currently allocated by the state, updated by allocate on each successful change.
    std::size_t used = 0;
    std::size_t memoryLimit = ScriptManager::DEFAULT_MEMORY_LIMIT;
    // Counted in steps of HOOK_PERIOD; zero or less turns the limit off.
    long instructionLimit = ScriptManager::DEFAULT_INSTRUCTION_LIMIT;
    // Reset only at the start of an outermost protected call, so nested calls share one budget.
    long instructionsUsed = 0;
    // Protected calls in progress; the limits hold only inside them.
    int callDepth = 0;
};

namespace {

const char* const NOT_AVAILABLE = "not available";
const char* const STARTUP_SCRIPTS[] = {"tips.lua", "comics.lua", "levelmusic.lua"};
// The count hook runs after every this many instructions.
constexpr int HOOK_PERIOD = 1000;
// The index that selects every goo in multiplyGooArea.
constexpr int EVERY_GOO = -1;
// The factor that "bigger" multiplies areas by.
constexpr double BIGGER_FACTOR = 3.0;

// Follows Lua's allocator contract: a newSize of 0 frees the block, and otherwise realloc resizes
// it, or allocates when block is null. Returning null makes Lua raise a memory error.
void* allocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* limits = static_cast<ScriptLimits*>(userData);
    // For a new block Lua passes its type in oldSize.
    const std::size_t previous = block != nullptr ? oldSize : 0;
    // Freeing always succeeds and gives back the block's old size.
    if (newSize == 0) {
        std::free(block);
        limits->used -= previous;
        return nullptr;
    }
    // Only growth inside a protected call is refused; shrinking, and any allocation outside
    // runFunction, goes ahead. E.g. with a limit of 1000 and 900 used, growing a 50-byte block to
    // 200 would make 1050, so null is returned and used stays 900.
    if (limits->callDepth > 0 && newSize > previous &&
        limits->used - previous + newSize > limits->memoryLimit)
        return nullptr;
    void* const grown = std::realloc(block, newSize);
    // used changes only when realloc succeeds.
    if (grown != nullptr)
        limits->used = limits->used - previous + newSize;
    return grown;
}

// Our own states only: another state's allocator data is not ours to read.
ScriptLimits* limitsOf(lua_State* state)
{
    void* userData = nullptr;
    return lua_getallocf(state, &userData) == allocate ? static_cast<ScriptLimits*>(userData)
                                                       : nullptr;
}

void countInstructions(lua_State* state, lua_Debug*)
{
    ScriptLimits* const limits = limitsOf(state);
    // The hook does nothing outside protected calls or when the limit is off.
    if (limits == nullptr || limits->callDepth == 0 || limits->instructionLimit <= 0)
        return;
    // Each hook call stands for HOOK_PERIOD instructions, so the count is coarse: with a limit of
    // 5000 the error comes on the sixth call, at 6000 counted.
    limits->instructionsUsed += HOOK_PERIOD;
    if (limits->instructionsUsed > limits->instructionLimit)
        luaL_error(state, "script stopped after %I instructions",
                   static_cast<lua_Integer>(limits->instructionLimit));
}

// Runs on an error outside any protected call. It only logs the message, and Lua aborts the
// process once it returns.
int panic(lua_State* state)
{
    const char* const message = lua_tostring(state, -1);
    DOZE::debugOutput(std::string("Lua panic: ") + (message != nullptr ? message : "?"));
    return 0;
}

// The text of the value on top, or a description of it.
std::string topMessage(lua_State* state)
{
    // For a number, lua_tostring also converts the stack value to a string in place.
    if (lua_type(state, -1) == LUA_TSTRING || lua_type(state, -1) == LUA_TNUMBER)
        return lua_tostring(state, -1);
    return std::string("(error object is a ") + luaL_typename(state, -1) + " value)";
}

// The message handler of every protected call. It is ours, not the script-visible global:
// Lua runs a handler of an error raised by the instruction hook with hooks off, so a
// handler written in Lua could never be stopped. The message becomes the error's value.
int logError(lua_State* state)
{
    const std::string message = topMessage(state);
    DOZE::debugOutput("Lua error: " + message);
    lua_pushlstring(state, message.data(), message.size());
    return 1;
}

// Plain C functions registered as globals under these names.
const ScriptFunctionEntry HELPER_FUNCTIONS[] = {
    {"randomInt",             DOZE::luaRandomInt},
    {"randomDouble",          DOZE::luaRandomDouble},
    {"distanceBetweenPoints", DOZE::luaDistanceBetweenPoints},
    {"intToFrancs",           DOZE::luaIntToFrancs},
    {"intToCommaString",      DOZE::luaIntToCommaString},
    {"DASSERT",               ScriptManager::luaDASSERT},
    {"DEBUG_OUTPUT",          ScriptManager::luaDEBUG_OUTPUT},
    {"getDeltaT",             DOZE::Timer::luaGetDeltaT},
    {"getSpeed",              DOZE::Timer::luaGetSpeed},
    {"setSpeed",              DOZE::Timer::luaSetSpeed},
};

// Registered after the options; "BrambleAlert" closes the constructor set.
const ScriptMemberEntry<ScriptManager> MANAGER_MEMBERS[] = {
    {"bigger",            &ScriptManager::luaBigger},
    {"mult",              &ScriptManager::luaMultiplyGooSize},
    {"getGooArea",        &ScriptManager::luaGetGooArea},
    {"addSpecialEaten",   &ScriptManager::luaAddSpecialEaten},
    {"levels",            &ScriptManager::luaLevels},
    {"fps",               &ScriptManager::luaFPS},
    {"printWebsite",      &ScriptManager::luaPrintWebsite},
    {"validProfileName",  &ScriptManager::luaValidProfileName},
    {"createProfile",     &ScriptManager::luaCreateProfile},
    {"changeProfileName", &ScriptManager::luaChangeProfileName},
    {"getLevelRank",      &ScriptManager::luaGetLevelRank},
    {"getLevelScores",    &ScriptManager::luaGetLevelScores},
    {"submitScores",      &ScriptManager::luaSubmitScores},
    {"BrambleAlert",      &ScriptManager::BrambleLuaError},
};

const ScriptMemberEntry<DOZE::ConsolePrompt> CONSOLE_MEMBERS[] = {
    {"cout",   &DOZE::ConsolePrompt::luaCout},
    {"reload", &DOZE::ConsolePrompt::luaReload},
    {"load",   &DOZE::ConsolePrompt::luaLoad},
};

const ScriptMemberEntry<ActiveScripts> ACTIVE_SCRIPTS_MEMBERS[] = {
    {"activateScript",        &ActiveScripts::luaActivateScript},
    {"activateScriptMessage", &ActiveScripts::luaActivateScriptMessage},
};

} // namespace

// Upvalue 1 of the running closure is the record userdata that registerClosure attached.
void* scriptBindingRecord(lua_State* state) { return lua_touserdata(state, lua_upvalueindex(1)); }

DOZE_DEFINE_SINGLETON_MADE_BY(ScriptManager,
                              new ScriptManager(DOZE::Pathnames::instance()->getScripts()))

ScriptManager::ScriptManager(const std::string& scriptsFolder)
    : limits(std::make_unique<ScriptLimits>())
{
    // The limits are created before the state because its allocator reads them from the very first
    // allocation.
    script = lua_newstate(allocate, limits.get());
    // Without a state, script stays null and every method that needs it returns early.
    if (script == nullptr) {
        DOZE::debugOutput("Lua error: no memory for the script state; scripts are off");
        return;
    }
    lua_atpanic(script, panic);
    lua_sethook(script, countInstructions, LUA_MASKCOUNT, HOOK_PERIOD);
    registerConstructorSet();
    // If the GUI manager already has a console, it gets its globals before any startup script
    // runs.
    if (DOZE::Manager::instanceExists() && DOZE::Manager::instance()->getConsolePrompt() != nullptr)
        setConsolePrompt(DOZE::Manager::instance()->getConsolePrompt());
    // The scripts run in order after all globals exist. RunScript skips a missing file, and a
    // script that fails is logged, with the rest still run.
    for (const char* name : STARTUP_SCRIPTS)
        RunScript(script, scriptsFolder + name);
}

ScriptManager::~ScriptManager()
{
    // The console is told first, because its thread dies with the state.
    if (console != nullptr)
        console->deleteScript();
    if (script != nullptr) {
        lua_gc(script, LUA_GCCOLLECT, 0);
        lua_close(script);
    }
}

void ScriptManager::registerConstructorSet()
{
    // A later registration under the same name replaces the earlier global, so this order decides
    // which binding wins.
    registerFunctions(HELPER_FUNCTIONS);
    registerMember("getString", DOZE::StringTable::instance(), &DOZE::StringTable::luaGetString);
    Options::registerLuaGlobals(script);
    registerMembers(this, MANAGER_MEMBERS);
}

lua_State* ScriptManager::getScriptThread()
{
    if (script == nullptr)
        return nullptr;
    // Each call makes a new thread that shares the state's globals. luaL_ref pops it from the main
    // stack into the registry, which keeps it from being collected while the caller holds the
    // pointer.
    lua_State* const thread = lua_newthread(script);
    luaL_ref(script, LUA_REGISTRYINDEX);
    return thread;
}

long ScriptManager::getRegistryReferenceCount() const
{
    if (script == nullptr)
        return 0;
    // Counts every registry key, including the entries Lua itself keeps there, then subtracts the
    // slots on luaL_ref's free list.
    long entries = 0;
    lua_pushnil(script);
    while (lua_next(script, LUA_REGISTRYINDEX) != 0) {
        ++entries;
        lua_pop(script, 1);
    }
    // luaL_ref's free list: slot 0 holds the first freed reference, each freed slot the next.
    for (lua_Integer slot = 0; entries > 0;) {
        if (lua_rawgeti(script, LUA_REGISTRYINDEX, slot) == LUA_TNIL) {
            lua_pop(script, 1);
            break;
        }
        --entries;
        slot = lua_tointegerx(script, -1, nullptr);
        lua_pop(script, 1);
        if (slot <= 0)
            break;
    }
    return entries;
}

int ScriptManager::runFunction(lua_State* state, int nargs, int nresults)
{
    ScriptLimits* const limits = limitsOf(state);
    // callDepth above 0 is what switches the memory and instruction limits on; only the outermost
    // call resets the count.
    if (limits != nullptr && limits->callDepth++ == 0)
        limits->instructionsUsed = 0;
    // The handler goes to index 1, below the function and its arguments, which is where
    // lua_pcall's last argument points. It is removed afterwards, so the caller sees only the
    // results or the error value.
    lua_pushcfunction(state, logError);
    lua_insert(state, 1);
    // On failure exactly one error value is left on top; on success, nresults values.
    const int status = lua_pcall(state, nargs, nresults, 1);
    lua_remove(state, 1);
    if (limits != nullptr)
        --limits->callDepth;
    // The handler sees run-time errors only.
    if (status != LUA_OK && status != LUA_ERRRUN)
        DOZE::debugOutput("Lua error: " + topMessage(state));
    return status;
}

bool ScriptManager::runGlobalFunction(const std::string& name)
{
    // An empty name or a missing state counts as success.
    if (name.empty() || script == nullptr)
        return true;
    lua_getglobal(script, name.c_str());
    // Reports whether the name is bound to a function. The call is made either way, and calling a
    // non-function fails as a run-time error that the handler logs.
    DOZE::NameLookups::report(DOZE::NameLookups::SCRIPT, name, lua_isfunction(script, -1));
    const int status = runFunction(script, 0, 0);
    // With no results asked for, nothing is left on success; on failure the error value is popped
    // here.
    if (status != LUA_OK)
        lua_pop(script, 1);
    return status == LUA_OK;
}

void ScriptManager::registerFunction(const char* name, ScriptFunction function)
{
    if (script == nullptr)
        return;
    lua_pushcfunction(script, function);
    lua_setglobal(script, name);
}

void ScriptManager::registerClosure(const char* name, ScriptFunction dispatcher,
                                    const void* object, const void* record, std::size_t size)
{
    if (script == nullptr)
        return;
    // The record is copied into userdata owned by Lua, so the caller's record need not outlive
    // this call.
    void* const copy = lua_newuserdata(script, size);
    std::memcpy(copy, record, size);
    // A second reference anchors the userdata in the registry, so the pointer kept in boundRecords
    // stays valid even after a script overwrites the global and the closure is collected.
    lua_pushvalue(script, -1);
    const int reference = luaL_ref(script, LUA_REGISTRYINDEX);
    boundRecords.push_back({dispatcher, object, copy, reference});
    // lua_pushcclosure pops the userdata as the closure's upvalue 1.
    lua_pushcclosure(script, dispatcher, 1);
    lua_setglobal(script, name);
}

void ScriptManager::unbindRecords(ScriptFunction dispatcher, const void* object, void (*unbind)(void*))
{
    // Compacts boundRecords in place. Records of other dispatcher and object pairs slide forward,
    // while matching ones are passed to unbind and lose their registry anchor. The globals
    // themselves stay set.
    auto kept = boundRecords.begin();
    for (const BoundRecord& bound : boundRecords) {
        if (bound.dispatcher == dispatcher && bound.object == object) {
            unbind(bound.record);
            luaL_unref(script, LUA_REGISTRYINDEX, bound.reference);
        } else {
            *kept++ = bound;
        }
    }
    boundRecords.erase(kept, boundRecords.end());
}

void ScriptManager::withdrawGlobal(const char* name)
{
    if (script == nullptr)
        return;
    lua_pushnil(script);
    lua_setglobal(script, name);
}

void ScriptManager::setConsolePrompt(DOZE::ConsolePrompt* newConsole)
{
    // Replacing a console withdraws the old one's bindings and makes it forget this manager and
    // its thread. Setting the same console again skips this step and registers its bindings anew.
    if (console != nullptr && console != newConsole) {
        withdrawMembers(console, CONSOLE_MEMBERS);
        console->deleteScript();
    }
    console = newConsole;
    if (console != nullptr) {
        // Registration replaces the globals cout, reload and load with closures bound to this
        // console.
        registerMembers(console, CONSOLE_MEMBERS);
        console->setScriptManager(this);
    }
}

void ScriptManager::tellCaller(const std::string& text)
{
    // Always logged, and also shown in the console while one is attached.
    DOZE::debugOutput(text);
    if (console != nullptr)
        console->addOldLines(text);
}

void ScriptManager::setActiveScripts(ActiveScripts* newActiveScripts)
{
    // The same handover as for the console, but the old object is not told anything.
    if (activeScripts != nullptr && activeScripts != newActiveScripts)
        withdrawMembers(activeScripts, ACTIVE_SCRIPTS_MEMBERS);
    activeScripts = newActiveScripts;
    if (activeScripts != nullptr)
        registerMembers(activeScripts, ACTIVE_SCRIPTS_MEMBERS);
}

// The hook reads the limit on every call, so a change takes effect at once, even inside a running
// call.
void ScriptManager::setInstructionLimit(long limit) { limits->instructionLimit = limit; }

// Read on each allocation; a cap below current use refuses all further growth inside protected
// calls until memory is freed.
void ScriptManager::setMemoryLimit(std::size_t bytes) { limits->memoryLimit = bytes; }

int ScriptManager::BrambleLuaError(lua_State* state)
{
    // logError logs the value on top of the stack, which is the last argument. With no argument
    // the message reads "(error object is a no value value)". The string it pushes is not
    // returned, since this binding reports 0 results.
    logError(state);
    return 0;
}

int ScriptManager::luaDASSERT(lua_State* state)
{
    ScriptArguments::flag(state, 1);
    return 0;
}

int ScriptManager::luaDEBUG_OUTPUT(lua_State* state)
{
    DOZE::debugOutput(ScriptArguments::text(state, 1));
    return 0;
}

void ScriptManager::multiplyGooArea(int index, double factor)
{
    if (gameWindow == nullptr)
        return;
    // The level is marked as cheated even when no goo matches the index.
    gameWindow->setCheated(true);
    for (int i = 0; i < gameWindow->getNumGreyGoos(); ++i) {
        // E.g. areas 10 and 20 with EVERY_GOO and factor 3 become 30 and 60, and index 1 changes
        // only the second. An empty slot or an out-of-range index leaves everything as it is.
        if ((index == EVERY_GOO || index == i) && gameWindow->hasGreyGoo(i))
            gameWindow->setGreyGooArea(i, gameWindow->getGreyGooArea(i) * factor);
    }
}

int ScriptManager::luaBigger(lua_State* state)
{
    // An argument that is not a number selects every goo. A number is rounded, so bigger(1.6)
    // triples goo 2.
    const int index = ScriptArguments::hasNumber(state, 1) ? ScriptArguments::rounded(state, 1)
                                                           : EVERY_GOO;
    multiplyGooArea(index, BIGGER_FACTOR);
    return 0;
}

int ScriptManager::luaMultiplyGooSize(lua_State* state)
{
    // A missing factor reads as 0 and sets the selected areas to 0.
    const double factor = ScriptArguments::number(state, 1);
    const int index = ScriptArguments::hasNumber(state, 2) ? ScriptArguments::rounded(state, 2)
                                                           : EVERY_GOO;
    multiplyGooArea(index, factor);
    return 0;
}

int ScriptManager::luaGetGooArea(lua_State* state)
{
    // Without an index, goo 0 is read. A missing game window, an out-of-range index or an empty
    // slot answers 0.
    const int index = ScriptArguments::hasNumber(state, 1) ? ScriptArguments::rounded(state, 1) : 0;
    double area = 0.0;
    if (gameWindow != nullptr && index >= 0 && index < gameWindow->getNumGreyGoos() &&
        gameWindow->hasGreyGoo(index))
        area = gameWindow->getGreyGooArea(index);
    lua_pushnumber(state, area);
    return 1;
}

int ScriptManager::luaAddSpecialEaten(lua_State* state)
{
    // Rounded, so addSpecialEaten(2.5) counts three. A missing or non-positive count does nothing
    // and leaves the level unmarked.
    const int count = ScriptArguments::rounded(state, 1);
    if (gameWindow == nullptr || count < 1)
        return 0;
    // Counting specials by hand is a cheat like growing by hand.
    gameWindow->setCheated(true);
    for (int i = 0; i < count; ++i)
        gameWindow->addSpecialEntityEaten();
    return 0;
}

int ScriptManager::luaLevels(lua_State*)
{
    if (g_cheats != nullptr)
        g_cheats->setAlllevels();
    return 0;
}

int ScriptManager::luaFPS(lua_State*)
{
    if (DOZE::Manager::instanceExists())
        DOZE::Manager::instance()->toggleShowFramerate();
    return 0;
}

void ScriptManager::setOnlineServices(ScriptOnlineServices* services)
{
    // Installs the services in the locator that pushOnlineReply looks them up in on each call.
    DOZE::Service<ScriptOnlineServices>::install(services);
}

template <class Request>
int ScriptManager::pushOnlineReply(lua_State* state, Request request)
{
    ScriptOnlineServices* online = DOZE::Service<ScriptOnlineServices>::find();
    // Every online binding pushes exactly one string, NOT_AVAILABLE when no services are
    // installed, and returns 1.
    const std::string reply = online != nullptr ? request(*online) : NOT_AVAILABLE;
    lua_pushlstring(state, reply.data(), reply.size());
    return 1;
}

int ScriptManager::luaPrintWebsite(lua_State* state)
{
    const std::string address = ScriptArguments::text(state, 1);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.printWebsite(address);
    });
}

int ScriptManager::luaValidProfileName(lua_State* state)
{
    const std::string account = ScriptArguments::text(state, 1);
    const std::string name = ScriptArguments::text(state, 2);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.validProfileName(account, name);
    });
}

int ScriptManager::luaCreateProfile(lua_State* state)
{
    const std::string account = ScriptArguments::text(state, 1);
    const std::string name = ScriptArguments::text(state, 2);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.createProfile(account, name);
    });
}

int ScriptManager::luaChangeProfileName(lua_State* state)
{
    const std::string account = ScriptArguments::text(state, 1);
    const std::string profileId = ScriptArguments::text(state, 2);
    const std::string newName = ScriptArguments::text(state, 3);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.changeProfileName(account, profileId, newName);
    });
}

int ScriptManager::luaGetLevelRank(lua_State* state)
{
    const std::string account = ScriptArguments::text(state, 1);
    const std::string profileId = ScriptArguments::text(state, 2);
    const std::string levelName = ScriptArguments::text(state, 3);
    const std::string levelType = ScriptArguments::text(state, 4);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.getLevelRank(account, profileId, levelName, levelType);
    });
}

int ScriptManager::luaGetLevelScores(lua_State* state)
{
    const std::string account = ScriptArguments::text(state, 1);
    // The rank bounds are rounded numbers; missing ones read as 0.
    const int startRank = ScriptArguments::rounded(state, 2);
    const int endRank = ScriptArguments::rounded(state, 3);
    const std::string levelName = ScriptArguments::text(state, 4);
    const std::string levelType = ScriptArguments::text(state, 5);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.getLevelScores(account, startRank, endRank, levelName, levelType);
    });
}

int ScriptManager::luaSubmitScores(lua_State* state)
{
    const std::string account = ScriptArguments::text(state, 1);
    // Here the profile id is a rounded number, whereas the other bindings pass it as text.
    const int profileId = ScriptArguments::rounded(state, 2);
    return pushOnlineReply(state, [&](ScriptOnlineServices& online) {
        return online.submitScores(account, profileId);
    });
}

bool RunScript(lua_State* state, const std::string& path)
{
    // A null state, an empty path or a missing file returns false without logging anything.
    if (state == nullptr || path.empty() || !DOZE::fileExists(path))
        return false;
    // Only text chunks are loaded; a compile error is logged and its message popped.
    if (luaL_loadfilex(state, path.c_str(), "t") != LUA_OK) {
        DOZE::debugOutput(topMessage(state));
        lua_pop(state, 1);
        return false;
    }
    // With one result asked for, exactly one value is left whether the call succeeds or fails, and
    // the pop below removes it, so the script's own return value is discarded.
    const int status = ScriptManager::runFunction(state, 0, 1);
    lua_pop(state, 1);
    return status == LUA_OK;
}
