#ifndef DOZE_CONSOLEPROMPT_H
#define DOZE_CONSOLEPROMPT_H

#include "dozelistener.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class ScriptManager;
struct lua_State;

namespace DOZE {

class Button;
class DEvent;
class Manager;
class TextButton;

// The developer console: a translucent band across the top of the screen with earlier
// lines and an input line that begins with the prompt ">", and the buttons Up, Down and
// Close at the top right while it is open. The GUI manager owns it and gives it every event
// while it is open. Each entered line is compiled as text and run as a Lua chunk in a
// thread of the script manager's state (see ScriptManager::setConsolePrompt); its
// globals "cout", "reload" and "load" write to the console and ask for the player's files
// to be read again on the next update.
class ConsolePrompt : public Listener {
public:
    static constexpr int BAND_HEIGHT = 250;
    static constexpr int LINE_SPACING = 15;
    static constexpr int CONSOLE_FONT = 2;
    static constexpr char PROMPT = '>';

    // Closed, with an empty input line. With a manager, the three buttons go into its root
    // window, hidden; without one (tests) there are none.
    explicit ConsolePrompt(Manager* manager);
    // Withdraws its globals from the script manager that still has it.
    ~ConsolePrompt() override;
    ConsolePrompt(const ConsolePrompt&) = delete;
    ConsolePrompt& operator=(const ConsolePrompt&) = delete;

    bool getConsolePromptOpen() const { return consoleOpen; }
    // Shows the buttons while open.
    void setConsolePromptOpen(bool open);
    // Printable characters (not the back-quote) and backspace edit the input line at the
    // cursor; Return enters it; Up and Down walk the history; Left and Right move the cursor.
    void messageCallback(DEvent& e);
    // Cursor blink, then a pending reload or load; nothing while closed.
    void update();
    // The band, the earlier lines and the input line; nothing while closed. Lines are
    // LINE_SPACING apart, or the console font's line height where that is taller; then the
    // band shows only the newest earlier lines it holds with the input line below them.
    void draw();
    void buttonReleased(Button* button) override;

    // An output line keeps this many bytes (more than the widest screen shows), then
    // " ... (<n> more bytes)", so that drawing a line costs a bounded amount.
    static constexpr std::size_t MAX_LINE_BYTES = 300;

    // Appends one output line, cut to MAX_LINE_BYTES at a character's start; keeps the 15
    // newest.
    void addOldLine(const std::string& text);
    // One output line per line of the text (an ending line feed adds an empty line).
    void addOldLines(const std::string& text);
    // Enters the input line: it becomes an output line and runs.
    void processCurrentLine();
    // Adds the text to the history and runs it; a line that fails to compile or run says
    // why in the console ("Lua error: " and the message) and on standard error. Without a
    // script manager it only enters the history.
    void processCommand(const std::string& text);
    void upOneCommand();
    void downOneCommand();
    void clearCurrentLine();
    // The prompt followed by the text, cursor at the end.
    void setCurrentLine(const std::string& text);

    // The script manager whose state runs the lines (not owned); set by
    // ScriptManager::setConsolePrompt.
    void setScriptManager(ScriptManager* manager) { scriptManager = manager; }
    // The script manager is going: forget it and the thread, which dies with its state.
    void deleteScript();

    const std::string& getCurrentLine() const { return currentLine; }
    int getCursorPos() const { return cursorPos; }
    const std::deque<std::string>& getOldLines() const { return oldLines; }
    const std::vector<std::string>& getCommandHistory() const { return commandHistory; }
    int getHistoryIndex() const { return historyIndex; }
    bool getReloadPending() const { return reloadPending; }
    bool getLoadPending() const { return loadPending; }
    const std::string& getLoadPrefix() const { return loadPrefix; }
    // The thread that runs the lines; null before the first line.
    lua_State* getConsoleThread() const { return consoleThread; }

    // "cout"(value): a text, number (six decimals) or flag as console lines.
    int luaCout(lua_State* state);
    // "reload"(): the string table and the active player's files, on the next update.
    int luaReload(lua_State* state);
    // "load"(prefix): the player's files named by the prefix, on the next update.
    int luaLoad(lua_State* state);

private:
    // The error message on top of the thread's stack as console lines.
    void addError(lua_State* thread);
    void runPendingReload();
    void showCurrentHistoryEntry();

    ScriptManager* scriptManager = nullptr;
    lua_State* consoleThread = nullptr;
    std::unique_ptr<TextButton> upButton;
    std::unique_ptr<TextButton> downButton;
    std::unique_ptr<TextButton> closeButton;
    std::string currentLine = std::string(1, PROMPT);
    int cursorPos = 1;
    bool cursorVisible = true;
    double blinkTime = 0.0;
    std::deque<std::string> oldLines;
    bool reloadPending = false;
    bool loadPending = false;
    std::string loadPrefix;
    std::vector<std::string> commandHistory;
    int historyIndex = 0;
    bool consoleOpen = false;
};

} // namespace DOZE

#endif
