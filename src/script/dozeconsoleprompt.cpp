/*
 * Runs the developer console. Typed characters and keys edit a one-line buffer whose index 0
 * always holds the prompt. Return echoes that line into a capped deque of output lines and runs
 * the rest as a Lua chunk on a thread taken from the script manager, and Up and Down walk a
 * command history. The Lua bindings cout, reload and load either append output or only set pending
 * flags, which update acts on in a later frame while the console is open. draw paints the band,
 * the output lines, the input line and a blinking underline cursor.
 */
#include "dozeconsoleprompt.h"

#include <lua.hpp>

#include "cheats.h"
#include "dozedebugoutput.h"
#include "dozedevent.h"
#include "dozedisplaysettings.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozeinput.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozeshapes.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetimer.h"
#include "profiles.h"
#include "profilestore.h"
#include "scriptarguments.h"
#include "scriptmanager.h"

#include <algorithm>

namespace DOZE {

namespace {

// The back-quote is the cheats' console toggle, so it is never inserted into the line.
constexpr char BACKQUOTE = '`';
// The backspace character as it arrives in a character event.
constexpr char BACKSPACE = 8;
constexpr char LINE_FEED = '\n';
// The cursor stays shown for 0.5 s and hidden for 0.1 s, so it blinks mostly on.
constexpr double CURSOR_SHOWN_SECONDS = 0.5;
constexpr double CURSOR_HIDDEN_SECONDS = 0.1;
// Underline width in pixels when the cursor sits past the last character, where no character width
// can be measured.
constexpr int CURSOR_END_WIDTH = 8;
// Earlier lines are drawn at this alpha, the input line fully opaque.
constexpr double OLD_LINE_ALPHA = 0.7;

// A byte inside a UTF-8 character, not at its start.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

struct ButtonLayout {
    const char* text;
    int x;
    int y;
};

constexpr int BUTTON_WIDTH = 100;
constexpr int BUTTON_HEIGHT = 30;
// Up, Down, Close; pixel positions counted from the root window's right and top edges.
const ButtonLayout BUTTONS[] = {
    {"Up",      0,  0},
    {"Down",    0, 50},
    {"Close", 150,  0},
};

// The per-profile stores, in the order they are read again.
const Profiles::FileKind RELOAD_ORDER[] = {Profiles::FILE_EATEN, Profiles::FILE_MIDLEVEL,
                                           Profiles::FILE_PROGRESS};

// Finishes each store that is already initialized before initializing it again with the given
// profile name and path; a kind with no store is skipped. runPendingReload passes either a profile
// name or a path, with the other one empty.
void reinitStores(const std::string& profileName, const std::string& path)
{
    for (Profiles::FileKind kind : RELOAD_ORDER) {
        ProfileStore* const store = Profiles::instance()->getStore(kind);
        if (store == nullptr)
            continue;
        if (store->isInitialized())
            store->finish();
        store->init(profileName, path);
    }
}

} // namespace

ConsolePrompt::ConsolePrompt(Manager* manager)
{
    // Without a manager or a root window the button pointers stay null, which setConsolePromptOpen
    // checks before each use.
    if (manager == nullptr || manager->getRoot() == nullptr)
        return;
    // The slots follow the order of BUTTONS, so the layouts fill Up, Down, then Close.
    std::unique_ptr<TextButton>* const slots[] = {&upButton, &downButton, &closeButton};
    int i = 0;
    for (const ButtonLayout& layout : BUTTONS) {
        auto button = std::make_unique<TextButton>(TextButton::SMALL);
        button->setText(layout.text);
        button->setPixSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        button->setAlign(Window::ALIGN_RIGHT, Window::ALIGN_TOP);
        button->setPixAlPos(layout.x, layout.y);
        button->setAlwaysOnTop(true);
        // Hidden until setConsolePromptOpen(true).
        button->setVisible(false);
        button->setListener(this);
        manager->getRoot()->addWindow(button.get());
        *slots[i++] = std::move(button);
    }
}

ConsolePrompt::~ConsolePrompt()
{
    // Withdraws "cout", "reload" and "load", which point at this console.
    if (scriptManager != nullptr)
        scriptManager->setConsolePrompt(nullptr);
}

void ConsolePrompt::setConsolePromptOpen(bool open)
{
    consoleOpen = open;
    for (TextButton* button : {upButton.get(), downButton.get(), closeButton.get()}) {
        if (button != nullptr)
            button->setVisible(open);
    }
}

void ConsolePrompt::messageCallback(DEvent& e)
{
    if (e.type == DEvent::TYPE_CHAR) {
        const char c = e.character;
        // A printable character is inserted at the cursor, which then moves past it; e.g. ">ac"
        // with the cursor at 2, typing 'b', gives ">abc" with the cursor at 3.
        if (Input::isPrintableChar(c) && c != BACKQUOTE) {
            currentLine.insert(currentLine.begin() + cursorPos, c);
            ++cursorPos;
        } else if (c == BACKSPACE && cursorPos >= 2) {
            currentLine.erase(currentLine.begin() + cursorPos - 1);
            --cursorPos;
        }
        return;
    }
    // Only key presses drive the rest; releases and other event types are ignored.
    if (e.type != DEvent::TYPE_KEY_DOWN)
        return;
    switch (e.key) {
    case Input::KEY_RETURN:
        processCurrentLine();
        break;
    case Input::KEY_UP:
        upOneCommand();
        break;
    case Input::KEY_DOWN:
        downOneCommand();
        break;
    case Input::KEY_LEFT:
        // Left stops at 1, right after the prompt, so nothing can be inserted before it.
        if (cursorPos > 1)
            --cursorPos;
        break;
    case Input::KEY_RIGHT:
        // Right can reach size(), the slot after the last character, where typing appends.
        if (cursorPos < static_cast<int>(currentLine.size()))
            ++cursorPos;
        break;
    default:
        break;
    }
}

void ConsolePrompt::buttonReleased(Button* button)
{
    if (button == nullptr)
        return;
    if (button == upButton.get())
        upOneCommand();
    else if (button == downButton.get())
        downOneCommand();
    else if (button == closeButton.get() && g_cheats != nullptr)
        g_cheats->closeKeyboardAndConsole();
}

void ConsolePrompt::processCurrentLine()
{
    // The command is the line without its prompt; the full line is echoed first so that any output
    // the command writes appears below it.
    const std::string command = currentLine.substr(1);
    addOldLine(currentLine);
    clearCurrentLine();
    processCommand(command);
}

void ConsolePrompt::processCommand(const std::string& text)
{
    // Every entered line joins the history, even an empty one or one that cannot run; the index
    // moves one past the newest entry, so the next Up shows that entry.
    commandHistory.push_back(text);
    historyIndex = static_cast<int>(commandHistory.size());
    if (scriptManager == nullptr)
        return;
    // The thread is created for the first line and reused after that; if none can be had, the line
    // is not run and the next line tries again.
    if (consoleThread == nullptr)
        consoleThread = scriptManager->getScriptThread();
    if (consoleThread == nullptr)
        return;
    lua_State* const thread = consoleThread;
    // The saved height lets lua_settop below drop the chunk's result or its error value, whatever
    // the outcome.
    const int top = lua_gettop(thread);
    // Text only: a precompiled chunk is never loaded from the console.
    if (luaL_loadbufferx(thread, text.data(), text.size(), text.c_str(), "t") != LUA_OK) {
        // A compile error is also logged here, because it never passes through the script
        // manager's message handler.
        if (lua_type(thread, -1) == LUA_TSTRING)
            debugOutput(std::string("Lua Error: ") + lua_tostring(thread, -1));
        addError(thread);
    } else if (ScriptManager::runFunction(thread, 0, 1) != LUA_OK) {
        // Logged already by the script manager's handler.
        addError(thread);
    }
    lua_settop(thread, top);
}

void ConsolePrompt::addError(lua_State* thread)
{
    // lua_tostring gives null when the top value is neither a string nor a number.
    const char* const message = lua_tostring(thread, -1);
    addOldLines(std::string("Lua error: ") + (message != nullptr ? message : "(no message)"));
}

void ConsolePrompt::upOneCommand()
{
    // Up stops at the oldest entry: with history {"a","b"} and the index at 2, Up shows ">b", then
    // ">a", and further presses keep ">a". With an empty history the line stays as it is and only
    // the cursor moves to its end.
    if (historyIndex > 0)
        --historyIndex;
    if (historyIndex < static_cast<int>(commandHistory.size()))
        currentLine = std::string(1, PROMPT) + commandHistory[historyIndex];
    cursorPos = static_cast<int>(currentLine.size());
}

void ConsolePrompt::downOneCommand()
{
    // Going past the newest entry clamps the index to size() and leaves a bare prompt, the same
    // state that processCommand leaves.
    ++historyIndex;
    if (historyIndex < static_cast<int>(commandHistory.size())) {
        currentLine = std::string(1, PROMPT) + commandHistory[historyIndex];
    } else {
        historyIndex = static_cast<int>(commandHistory.size());
        currentLine = std::string(1, PROMPT);
    }
    cursorPos = static_cast<int>(currentLine.size());
}

void ConsolePrompt::clearCurrentLine()
{
    currentLine = std::string(1, PROMPT);
    cursorPos = 1;
}

void ConsolePrompt::setCurrentLine(const std::string& text)
{
    currentLine = std::string(1, PROMPT) + text;
    cursorPos = static_cast<int>(currentLine.size());
}

void ConsolePrompt::deleteScript()
{
    scriptManager = nullptr;
    consoleThread = nullptr;
}

void ConsolePrompt::addOldLine(const std::string& text)
{
    if (text.size() <= MAX_LINE_BYTES) {
        oldLines.push_back(text);
    } else {
        std::size_t kept = MAX_LINE_BYTES;
        // Backs up while the byte at the cut is a continuation byte, so no character is split;
        // e.g. if bytes 299 and 300 form one two-byte character of a 400-byte line, kept becomes
        // 299 and the suffix reads " ... (101 more bytes)".
        while (kept > 0 && isContinuationByte(text[kept]))
            --kept;
        oldLines.push_back(text.substr(0, kept) + " ... (" +
                           std::to_string(text.size() - kept) + " more bytes)");
    }
    // BAND_HEIGHT / LINE_SPACING is 250 / 15 = 16, so the oldest line is dropped when the deque
    // reaches 16, leaving 15. One pop is enough because each call adds exactly one line.
    if (static_cast<int>(oldLines.size()) >= BAND_HEIGHT / LINE_SPACING)
        oldLines.pop_front();
}

void ConsolePrompt::addOldLines(const std::string& text)
{
    // Each line feed ends the segment that began at start. The tail after the last line feed is
    // always added, even when empty, so "" gives one empty line and "a\nb\n" gives "a", "b" and
    // "".
    std::string::size_type start = 0;
    for (std::string::size_type end = text.find(LINE_FEED); end != std::string::npos;
         end = text.find(LINE_FEED, start)) {
        addOldLine(text.substr(start, end - start));
        start = end + 1;
    }
    addOldLine(text.substr(start));
}

int ConsolePrompt::luaCout(lua_State* state)
{
    std::string text;
    // Any other type (nil, a table, a function, a missing argument) leaves the text empty, so cout
    // then adds one empty line.
    switch (lua_type(state, 1)) {
    case LUA_TSTRING:
        text = ScriptArguments::text(state, 1);
        break;
    case LUA_TNUMBER:
        text = doubleToString(lua_tonumber(state, 1));
        break;
    case LUA_TBOOLEAN:
        text = lua_toboolean(state, 1) ? "true" : "false";
        break;
    default:
        break;
    }
    addOldLines(text);
    return 0;
}

int ConsolePrompt::luaReload(lua_State*)
{
    // Only a flag is set here: runPendingReload rereads the string table and the stores in a later
    // update, after the running chunk has returned.
    reloadPending = true;
    return 0;
}

int ConsolePrompt::luaLoad(lua_State* state)
{
    loadPending = true;
    // An argument that is not text reads as "", which runPendingReload treats as nothing to load.
    loadPrefix = ScriptArguments::text(state, 1);
    return 0;
}

void ConsolePrompt::update()
{
    // While the console is closed neither the blink nor pending reloads advance, so a requested
    // reload waits until the console is open again.
    if (!consoleOpen)
        return;
    blinkTime += Timer::instance()->getWindowingDeltaT();
    const double limit = cursorVisible ? CURSOR_SHOWN_SECONDS : CURSOR_HIDDEN_SECONDS;
    // Any time beyond the limit is dropped, because blinkTime restarts from zero on each toggle.
    if (blinkTime > limit) {
        cursorVisible = !cursorVisible;
        blinkTime = 0.0;
    }
    runPendingReload();
}

void ConsolePrompt::runPendingReload()
{
    // A reload comes first: when both are pending, the load waits for the next update.
    if (reloadPending) {
        StringTable::instance()->reload();
        // A reload uses the active profile's name and an empty path, while a load uses an empty
        // name and the prefix as the path.
        reinitStores(Profiles::instance()->getActiveProfile(), std::string());
        reloadPending = false;
    } else if (loadPending) {
        // Without a prefix there is no file to read.
        if (!loadPrefix.empty())
            reinitStores(std::string(), loadPrefix);
        loadPending = false;
    }
}

void ConsolePrompt::draw()
{
    if (!consoleOpen)
        return;
    // A full-width band BAND_HEIGHT pixels tall, dark blue at 0.7 alpha.
    Shapes::instance()->drawFillRect(nullptr, 0, 0, service<DisplaySettings>().getWidth(),
                                     BAND_HEIGHT, 0.0, 0.0, 0.1, 0.7);
    Font* font = Fonts::instance()->getFont(CONSOLE_FONT);
    if (font == nullptr)
        return;
    // A font taller than the spacing would draw each line over the one above; the band then
    // shows the newest lines it holds whole, the input line last.
    const int step = std::max(LINE_SPACING, font->getHeightPix());
    const int rows = std::max(1, BAND_HEIGHT / step);
    // With a 20-pixel font, step is 20, rows is 250 / 20 = 12, and at most 11 earlier lines are
    // drawn. rows - 1 keeps one row for the input line, and max(1, ...) keeps that count from
    // going negative when the font is taller than the band.
    const std::size_t shown = std::min(oldLines.size(), static_cast<std::size_t>(rows - 1));
    int y = 0;
    font->setColour(1.0, 1.0, 1.0, OLD_LINE_ALPHA);
    // Starts at the first of the newest shown lines, so older lines drop off the top.
    for (std::size_t i = oldLines.size() - shown; i < oldLines.size(); ++i) {
        font->drawStringFromLeft(oldLines[i], 0, y);
        y += step;
    }
    font->setColour(1.0, 1.0, 1.0, 1.0);
    font->drawStringFromLeft(currentLine, 0, y);
    if (!cursorVisible)
        return;
    // The underline begins at the pixel width of the text before the cursor.
    const int x1 = font->getStringWidth(currentLine.substr(0, cursorPos));
    const bool atEnd = cursorPos >= static_cast<int>(currentLine.size());
    // Inside the line the underline spans the character under the cursor, measured as the width of
    // the prefix ending after it minus x1.
    const int width =
        atEnd ? CURSOR_END_WIDTH : font->getStringWidth(currentLine.substr(0, cursorPos + 1)) - x1;
    // One font height below the input line's top, so the underline sits under its text.
    const int lineY = y + font->getHeightPix();
    Shapes::instance()->drawLine(nullptr, x1, lineY, x1 + width, lineY, 1.0, 1.0, 1.0, 1.0);
}

} // namespace DOZE
