#ifndef ACTIVESCRIPTS_H
#define ACTIVESCRIPTS_H

#include <deque>
#include <string>

struct lua_State;

// The script-activation queue: names queued by the global "activateScriptMessage" wait
// until processActivateScriptMessage drains them. Registered with
// ScriptManager::setActiveScripts. Main thread only.
class ActiveScripts {
public:
    ActiveScripts() = default;
    ActiveScripts(const ActiveScripts&) = delete;
    ActiveScripts& operator=(const ActiveScripts&) = delete;

    // Drops the queued names, oldest first.
    void processActivateScriptMessage();
    const std::deque<std::string>& getActivateScriptMessages() const
    {
        return activateScriptMessages;
    }

    // "activateScript"(name): reads the name and does nothing with it.
    int luaActivateScript(lua_State* state);
    // "activateScriptMessage"(name): queues the name.
    int luaActivateScriptMessage(lua_State* state);

private:
    std::deque<std::string> activateScriptMessages;
};

#endif
