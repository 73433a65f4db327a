#ifndef SCRIPTMANAGER_H
#define SCRIPTMANAGER_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "scriptbinding.h"

class ActiveScripts;
class ScriptGameWindow;
class ParticleEngine;
class ScriptOnlineServices;
class SpriteCamera;
struct ScriptLimits;

namespace DOZE {
class ConsolePrompt;
}

// The program's main Lua 5.3 state and the registry of its bindings. The state opens no
// standard library: its globals are the registered bindings and whatever scripts assign.
// Construction registers the constructor set (helpers, timer, string table, options and
// the manager's own bindings, "BrambleAlert" last), the console set when the GUI manager
// has a console, then runs "tips.lua", "comics.lua" and "levelmusic.lua" from the scripts
// folder, in that order; a missing or failing script does not stop the next.
//
// Owners above this layer (game window, comic manager, level select, editors) register
// their sets at start-up with registerMembers and a table of name + member; an object that
// goes away while the state lives withdraws its set with withdrawMembers first.
//
// Runaway scripts are stopped: a protected call that runs more than the instruction limit
// fails with a Lua error, and while one runs the state may not grow past the memory limit.
// Main thread only.
class ScriptManager {
public:
    static constexpr long DEFAULT_INSTRUCTION_LIMIT = 100000000;
    static constexpr std::size_t DEFAULT_MEMORY_LIMIT = 256u * 1024u * 1024u;

    // The singleton, built on first use with the scripts folder of DOZE::Pathnames.
    static ScriptManager* instance();
    static void deleteInstance();
    static bool instanceExists() { return pinstance != nullptr; }

    // A manager of its own (tests, tools): scriptsFolder ends with a separator.
    explicit ScriptManager(const std::string& scriptsFolder);
    ~ScriptManager();
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    lua_State* getScript() const { return script; }
    // The entries of the state's registry: what luaL_ref keeps for the program and what Lua
    // keeps there itself, the slots freed by luaL_unref left out; 0 without a state.
    long getRegistryReferenceCount() const;
    // A new thread of the main state, sharing its globals; anchored in the state's registry
    // so it lives as long as the state, and the main stack is left as it was.
    lua_State* getScriptThread();

    // Protected call of the function below the nargs arguments on state (the main state
    // or a thread of it), with the program's error handler (the one behind the global
    // "BrambleAlert"; assigning that global does not change it). The function
    // and arguments are replaced by nresults values on success, by the error's message on
    // failure.
    // Returns 0 or Lua's error status; errors that bypass the handler (memory, error in the
    // handler) are logged here.
    static int runFunction(lua_State* state, int nargs, int nresults);
    // Runs the global function of that name with no arguments and no results; the stack is
    // left as it was. An empty name does nothing and counts as success.
    bool runGlobalFunction(const std::string& name);

    // Registration on the main state. A global of the same name is replaced.
    void registerFunction(const char* name, ScriptFunction function);
    template <std::size_t N>
    void registerFunctions(const ScriptFunctionEntry (&entries)[N])
    {
        for (const ScriptFunctionEntry& entry : entries)
            registerFunction(entry.name, entry.function);
    }
    template <class T>
    void registerMember(const char* name, T* object, int (T::*function)(lua_State*))
    {
        const lua_StateMemberBinding<T> binding{object, function};
        registerClosure(name, &lua_StateMemberDispatcher<T>, object, &binding, sizeof binding);
    }
    template <class T, std::size_t N>
    void registerMembers(T* object, const ScriptMemberEntry<T> (&entries)[N])
    {
        for (const ScriptMemberEntry<T>& entry : entries)
            registerMember(entry.name, object, entry.function);
    }
    // Sets each name of the table to nil.
    template <class Entry, std::size_t N>
    void withdraw(const Entry (&entries)[N])
    {
        for (const Entry& entry : entries)
            withdrawGlobal(entry.name);
    }
    void withdrawGlobal(const char* name);
    // Withdraws the set and unbinds every member closure of the object, also one that a
    // script kept under another name: such a closure then does nothing and returns nothing.
    template <class T, std::size_t N>
    void withdrawMembers(T* object, const ScriptMemberEntry<T> (&entries)[N])
    {
        withdraw(entries);
        unbindRecords(&lua_StateMemberDispatcher<T>, object,
                      [](void* record) { static_cast<lua_StateMemberBinding<T>*>(record)->object = nullptr; });
    }

    // The console set: "cout", "reload", "load"; the console runs its lines here. A console
    // replaced or withdrawn (null) loses its set and its thread.
    void setConsolePrompt(DOZE::ConsolePrompt* newConsole);
    // What a binding tells whoever called it (that it did nothing, and why): a line on
    // standard error, and the console's lines where it has a console.
    void tellCaller(const std::string& text);
    // The game window asked by "bigger", "mult", "getGooArea", "addSpecialEaten"; null
    // when none (not owned).
    void setGameWindow(ScriptGameWindow* window) { gameWindow = window; }
    // The requests behind the network bindings; null: they answer "not available".
    static void setOnlineServices(ScriptOnlineServices* services);
    // The activation set: "activateScript", "activateScriptMessage"; null withdraws it.
    void setActiveScripts(ActiveScripts* newActiveScripts);
    // Particles and cameras have no script functions: these register nothing.
    void setParticleEngine(ParticleEngine*) {}
    void setCamera(SpriteCamera*) {}

    // For a protected call started from outside any other (0 disables the limit).
    void setInstructionLimit(long limit);
    void setMemoryLimit(std::size_t bytes);

    // The error handler, global "BrambleAlert": logs "Lua error: " and the message.
    int BrambleLuaError(lua_State* state);

    // The manager's own bindings.
    static int luaDASSERT(lua_State* state);
    static int luaDEBUG_OUTPUT(lua_State* state);
    int luaBigger(lua_State* state);
    int luaMultiplyGooSize(lua_State* state);
    int luaGetGooArea(lua_State* state);
    int luaAddSpecialEaten(lua_State* state);
    int luaLevels(lua_State* state);
    int luaFPS(lua_State* state);
    int luaPrintWebsite(lua_State* state);
    int luaValidProfileName(lua_State* state);
    int luaCreateProfile(lua_State* state);
    int luaChangeProfileName(lua_State* state);
    int luaGetLevelRank(lua_State* state);
    int luaGetLevelScores(lua_State* state);
    int luaSubmitScores(lua_State* state);

private:
    // The record is kept as the closure's upvalue and anchored in the state's registry, so
    // that it can be unbound later.
    void registerClosure(const char* name, ScriptFunction dispatcher, const void* object,
                         const void* record, std::size_t size);
    // Calls unbind on each record of that dispatcher bound to the object and forgets it: the
    // state keeps a record only while a closure that a script kept still holds it.
    void unbindRecords(ScriptFunction dispatcher, const void* object, void (*unbind)(void* record));
    void registerConstructorSet();
    // Goo i, or every goo for -1, times factor; marks the game as cheated.
    void multiplyGooArea(int index, double factor);
    // Pushes the reply of a network request, or "not available" without the online layer.
    template <class Request>
    int pushOnlineReply(lua_State* state, Request request);

    static ScriptManager* pinstance;

    struct BoundRecord {
        ScriptFunction dispatcher;
        const void* object;
        void* record;
        int reference; // in the registry, which keeps the record while it is bound
    };

    std::unique_ptr<ScriptLimits> limits;
    std::vector<BoundRecord> boundRecords;
    lua_State* script = nullptr;
    DOZE::ConsolePrompt* console = nullptr;
    ActiveScripts* activeScripts = nullptr;
    ScriptGameWindow* gameWindow = nullptr;
};

// Loads the file as text (no precompiled chunks) and runs it on state with
// ScriptManager::runFunction. False, without a message, for an empty path or a file that
// cannot be read; false after one debug-output line with the loader's message for a file
// that does not compile; false when running fails (the handler logged it). The stack is
// left as it was.
bool RunScript(lua_State* state, const std::string& path);
// Runs nothing: scripts run through ScriptManager::runFunction. Always 1.
inline int RunFunction(lua_State*, int, int) { return 1; }

#endif
