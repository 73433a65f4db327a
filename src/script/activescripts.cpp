/*
 * Lua callbacks for script activation: "activateScriptMessage" queues its name, "activateScript"
 * only reads one, and processing clears the queue.
 */
#include "activescripts.h"

#include <lua.hpp>

#include "scriptarguments.h"

void ActiveScripts::processActivateScriptMessage() { activateScriptMessages.clear(); }

int ActiveScripts::luaActivateScript(lua_State* state)
{
    ScriptArguments::text(state, 1);
    return 0;
}

int ActiveScripts::luaActivateScriptMessage(lua_State* state)
{
    activateScriptMessages.push_back(ScriptArguments::text(state, 1));
    return 0;
}
