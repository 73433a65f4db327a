// Runs untrusted text as developer-console lines: through the console's editing keys and
// straight into its run path. Lua errors are expected; a crash, a runaway line or a stack
// left bigger than before is a finding.
#include "cheats.h"
#include "dozeconsoleprompt.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "scriptmanager.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Small enough that a runaway line ends quickly.
constexpr long INSTRUCTION_LIMIT = 200000;
constexpr std::size_t MEMORY_LIMIT = 32u * 1024u * 1024u;

// Bytes 1 to 5 stand for keys when the input is typed; the rest are characters.
DOZE::DEvent eventFor(char c)
{
    static const int KEYS[] = {DOZE::Input::KEY_LEFT, DOZE::Input::KEY_RIGHT, DOZE::Input::KEY_UP,
                               DOZE::Input::KEY_DOWN, DOZE::Input::KEY_RETURN};
    DOZE::DEvent e;
    if (c >= 1 && c <= 5) {
        e.type = DOZE::DEvent::TYPE_KEY_DOWN;
        e.key = KEYS[c - 1];
    } else {
        e.type = DOZE::DEvent::TYPE_CHAR;
        e.character = c == '\n' ? '\b' : c;
    }
    return e;
}

void checkStacks(ScriptManager& manager, const DOZE::ConsolePrompt& console)
{
    if (lua_gettop(manager.getScript()) != 0)
        std::abort();
    if (console.getConsoleThread() != nullptr && lua_gettop(console.getConsoleThread()) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Cheats::instance();
    // No start-up scripts: the folder does not exist.
    ScriptManager manager("/nonexistent/");
    manager.setInstructionLimit(INSTRUCTION_LIMIT);
    manager.setMemoryLimit(MEMORY_LIMIT);
    DOZE::ConsolePrompt console(nullptr);
    manager.setConsolePrompt(&console);

    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        // Typed: editing keys, backspaces and Return.
        for (char c : text) {
            DOZE::DEvent e = eventFor(c);
            console.messageCallback(e);
            checkStacks(manager, console);
        }
        console.processCurrentLine();
    } else {
        // Each line of the input as a command, in one thread, sharing globals.
        std::string::size_type start = 0;
        for (std::string::size_type end = text.find('\n'); end != std::string::npos;
             end = text.find('\n', start)) {
            console.processCommand(text.substr(start, end - start));
            checkStacks(manager, console);
            start = end + 1;
        }
        console.processCommand(text.substr(start));
    }
    checkStacks(manager, console);
    manager.runGlobalFunction("f");
    checkStacks(manager, console);
    return 0;
}
