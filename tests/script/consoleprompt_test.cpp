/*
 * Tests the console prompt on its own and together with a script manager. press turns a string of
 * strokes into events, where a few control characters stand for cursor keys and Return and every
 * other character is typed. The first tests check editing, history, the fifteen kept output lines
 * and the cutting of long lines. ConsoleScriptTest then attaches a prompt to a ScriptManager to
 * check cout formatting, error reporting, tellCaller, globals shared with the main state, deferred
 * reload and load, and what happens once the manager is gone.
 */
#include <gtest/gtest.h>

#include "dozeconsoleprompt.h"
#include "dozeinput.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"
#include "settingstestsupport.h"

namespace {

// Key strokes written as text: these control characters stand for keys, every other
// character is typed.
constexpr char LEFT = '\x01';
constexpr char RIGHT = '\x02';
constexpr char UP = '\x03';
constexpr char DOWN = '\x04';
constexpr char RETURN = '\r';

// Each stroke becomes one event sent straight to the prompt's callback, with no manager in
// between.
void press(DOZE::ConsolePrompt& console, const std::string& strokes)
{
    for (char c : strokes) {
        DOZE::DEvent e;
        switch (c) {
        case LEFT: e = scripttest::keyEvent(DOZE::Input::KEY_LEFT); break;
        case RIGHT: e = scripttest::keyEvent(DOZE::Input::KEY_RIGHT); break;
        case UP: e = scripttest::keyEvent(DOZE::Input::KEY_UP); break;
        case DOWN: e = scripttest::keyEvent(DOZE::Input::KEY_DOWN); break;
        case RETURN: e = scripttest::keyEvent(DOZE::Input::KEY_RETURN); break;
        default: e = scripttest::charEvent(c); break;
        }
        console.messageCallback(e);
    }
}

struct EditCase {
    const char* strokes;
    const char* line;
    int cursor;
};

// Each case on a fresh console.
template <std::size_t N>
void expectEdits(const EditCase (&cases)[N])
{
    for (const EditCase& c : cases) {
        // A prompt without a manager, so Return only echoes the line and records it in history.
        DOZE::ConsolePrompt console(nullptr);
        press(console, c.strokes);
        EXPECT_EQ(console.getCurrentLine(), c.line) << c.strokes;
        EXPECT_EQ(console.getCursorPos(), c.cursor) << c.strokes;
    }
}

TEST(ConsolePromptTest, Editing)
{
    // The cursor counts the leading '>', so it never goes below 1 and sits at line length plus one
    // at the end. In "ac\x01" "b" Left moves the cursor from 3 to 2 and 'b' is inserted there,
    // giving ">abc" with the cursor at 3; the literal is split because a 'b' straight after "\x01"
    // would be read as part of the hex escape.
    const EditCase cases[] = {
        {"",                      ">",       1},
        {"abc",                   ">abc",    4},
        {"\b\b",                  ">",       1},  // the prompt stays
        {"ab\b",                  ">a",      2},
        {"ac\x01" "b",            ">abc",    3},  // insert in the middle
        {"abc\x01\x01\b",         ">bc",     1},  // backspace in the middle
        {"a\x01\x01\x01",         ">a",      1},  // Left stops after the prompt
        {"a\x02\x02",             ">a",      2},  // Right stops at the end
        {"a\\b`c",                ">abc",    4},  // no backslash, no back-quote
        {" ~",                    "> ~",     3},
        {"\x7f",                  ">",       1},  // DEL above '~' is not printable
        {"ab\x01\x01\x02",        ">ab",     2},
    };
    expectEdits(cases);
}

TEST(ConsolePromptTest, History)
{
    // Up on an empty history keeps the line and moves the cursor to its end. Up stops at the
    // oldest entry. Down past the newest entry gives a bare prompt and drops whatever was being
    // typed.
    const EditCase cases[] = {
        {"\x03",                         ">",       1},  // empty history
        {"ab\x01\x03",                   ">ab",     3},  // cursor to the end
        {"one\r\x03",                    ">one",    4},
        {"one\rtwo\r\x03\x03",           ">one",    4},
        {"one\rtwo\r\x03\x03\x03\x03",   ">one",    4},  // stops at the first
        {"one\rtwo\r\x03\x03\x04",       ">two",    4},
        {"one\rtwo\r\x03\x04",           ">",       1},  // past the newest: bare prompt
        {"one\rtyping\x04",              ">",       1},  // also while typing
        {"one\r\x03\x04\x03",            ">one",    4},
    };
    expectEdits(cases);
}

TEST(ConsolePromptTest, EnteredLinesAreEchoedAndKeptInTheHistory)
{
    DOZE::ConsolePrompt console(nullptr);
    // The empty line between them is echoed as ">" and stored as "" in history; afterwards the
    // history index equals the history size, one past the newest entry.
    press(console, "x = 1\r\ry\r");
    EXPECT_EQ(console.getOldLines(), (std::deque<std::string>{">x = 1", ">", ">y"}));
    EXPECT_EQ(console.getCommandHistory(), (std::vector<std::string>{"x = 1", "", "y"}));
    EXPECT_EQ(console.getHistoryIndex(), 3);
    EXPECT_EQ(console.getCurrentLine(), ">");
}

TEST(ConsolePromptTest, OutputKeepsTheFifteenNewestLines)
{
    DOZE::ConsolePrompt console(nullptr);
    // Sixteen lines leave fifteen, with "1" dropped from the front.
    for (int i = 1; i <= 16; ++i)
        console.addOldLine(std::to_string(i));
    ASSERT_EQ(console.getOldLines().size(), 15u);
    EXPECT_EQ(console.getOldLines().front(), "2");
    EXPECT_EQ(console.getOldLines().back(), "16");

    DOZE::ConsolePrompt split(nullptr);
    // Text is split at each newline, so the trailing newline of "a\nb\n" makes an empty line
    // before "c".
    split.addOldLines("a\nb\n");
    split.addOldLines("c");
    EXPECT_EQ(split.getOldLines(), (std::deque<std::string>{"a", "b", "", "c"}));
}

// A long reply is held cut at a character's start, so that drawing it costs little.
TEST(ConsolePromptTest, LongLinesAreHeldCutWithTheCountLeftOut)
{
    const std::size_t max = DOZE::ConsolePrompt::MAX_LINE_BYTES;
    // A three-byte character, used to put a character across the bound.
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* what;
        std::string line;
        std::string held;
    };
    // Lines over MAX_LINE_BYTES keep at most that many bytes and end with a count of the bytes
    // left out. In the last case the character starts at byte max - 1 and would end past the
    // bound, so the cut falls before it, and its 3 bytes plus "d" give the 4 left out.
    const Case cases[] = {
        {"at the bound", std::string(max, 'a'), std::string(max, 'a')},
        {"a byte past it", std::string(max + 1, 'a'), std::string(max, 'a') + " ... (1 more bytes)"},
        {"a 64 KiB reply", "<p>" + std::string(65533, 'b'),
         "<p>" + std::string(max - 3, 'b') + " ... (" + std::to_string(65536 - max) +
             " more bytes)"},
        {"a character across the bound", std::string(max - 1, 'c') + euro + "d",
         std::string(max - 1, 'c') + " ... (4 more bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DOZE::ConsolePrompt console(nullptr);
        console.addOldLine(c.line);
        // addOldLines cuts each of its split lines the same way as addOldLine does.
        console.addOldLines("first\n" + c.line + "\nlast");
        EXPECT_EQ(console.getOldLines(),
                  (std::deque<std::string>{c.held, "first", c.held, "last"}));
    }
}

class ConsoleScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options are restarted before the manager is used; TearDown detaches the console
        // first, so the manager holds no pointer to it during cleanup.
        settingstest::restartOptions(screen);
        manager.setConsolePrompt(&console);
    }
    void TearDown() override
    {
        manager.setConsolePrompt(nullptr);
        settingstest::endSettingsTest();
    }

    const FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
    ScriptManager manager{scripttest::makeFolder()};
    DOZE::ConsolePrompt console{nullptr};
};

TEST_F(ConsoleScriptTest, CoutWritesTextsNumbersAndFlags)
{
    struct Case {
        const char* line;
        std::deque<std::string> output;
    };
    // Numbers are written with six decimals, strings as they are, and nil, tables and functions as
    // an empty line. The last case builds 10 * 2^13 = 81920 bytes, which are cut to
    // MAX_LINE_BYTES.
    const Case cases[] = {
        {"cout('hello')", {"hello"}},
        {"cout(true)", {"true"}},
        {"cout(false)", {"false"}},
        {"cout(2)", {"2.000000"}},
        {"cout('2')", {"2"}},
        {"cout(0.5)", {"0.500000"}},
        {"cout('a\\nb\\nc')", {"a", "b", "c"}},
        {"cout('end\\n')", {"end", ""}},
        {"cout()", {""}},
        {"cout({})", {""}},
        {"cout(cout)", {""}},
        {"x = 4 cout(x * 2)", {"8.000000"}},
        {"s = 'zzzzzzzzzz' for i = 1, 13 do s = s .. s end cout(s)",
         {std::string(DOZE::ConsolePrompt::MAX_LINE_BYTES, 'z') + " ... (" +
          std::to_string(81920 - DOZE::ConsolePrompt::MAX_LINE_BYTES) + " more bytes)"}},
    };
    for (const Case& c : cases) {
        // Each case uses a prompt of its own attached to the manager, so earlier output cannot
        // shift the expected lines; the fixture's console is reattached afterwards.
        DOZE::ConsolePrompt local(nullptr);
        manager.setConsolePrompt(&local);
        local.setCurrentLine(c.line);
        local.processCurrentLine();
        std::deque<std::string> expected = c.output;
        expected.push_front(std::string(">") + c.line);
        EXPECT_EQ(local.getOldLines(), expected) << c.line;
        manager.setConsolePrompt(nullptr);
    }
    manager.setConsolePrompt(&console);
}

TEST_F(ConsoleScriptTest, ErrorsGoToTheConsoleAndTheDebugOutput)
{
    struct Case {
        const char* line;
        const char* logged;
        const char* said;
        // What the line wrote before it failed.
        std::deque<std::string> written;
    };
    // A parse error is logged with "Lua Error: " and a runtime error with "Lua error: ", while the
    // console line reads "Lua error: " in every case. Output written before the failure stays in
    // place.
    const Case cases[] = {
        {"x = = 1", "Lua Error: ", "unexpected symbol near '='", {}},
        {"nothing()", "Lua error: ", "attempt to call a nil value (global 'nothing')", {}},
        {"x = {} + 1", "Lua error: ", "attempt to perform arithmetic on a table value", {}},
        {"cout('before') nothing()", "Lua error: ", "attempt to call a nil value", {"before"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DOZE::ConsolePrompt local(nullptr);
        manager.setConsolePrompt(&local);
        testing::internal::CaptureStderr();
        local.setCurrentLine(c.line);
        local.processCurrentLine();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.rfind(c.logged, 0), 0u) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        // Exactly one line goes to stderr for each failed line.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        // The line, what it wrote, then why it failed.
        std::deque<std::string> lines = local.getOldLines();
        ASSERT_EQ(lines.size(), c.written.size() + 2);
        const std::string why = lines.back();
        EXPECT_EQ(why.rfind("Lua error: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.said), std::string::npos) << why;
        lines.pop_back();
        std::deque<std::string> expected = c.written;
        expected.push_front(std::string(">") + c.line);
        EXPECT_EQ(lines, expected);
        // A failed line is still kept in history.
        EXPECT_EQ(local.getCommandHistory().size(), 1u);
        manager.setConsolePrompt(nullptr);
    }
    manager.setConsolePrompt(&console);
}

TEST_F(ConsoleScriptTest, WhatABindingTellsItsCallerShowsInTheConsole)
{
    testing::internal::CaptureStderr();
    // tellCaller writes to stderr with a newline and, while a console is attached, also to that
    // console; without one it writes only to stderr.
    manager.tellCaller("did nothing");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "did nothing\n");
    EXPECT_EQ(console.getOldLines(), (std::deque<std::string>{"did nothing"}));
    manager.setConsolePrompt(nullptr);
    testing::internal::CaptureStderr();
    manager.tellCaller("no console");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no console\n");
    EXPECT_EQ(console.getOldLines().size(), 1u);
    manager.setConsolePrompt(&console);
}

TEST_F(ConsoleScriptTest, LinesShareGlobalsWithTheMainState)
{
    console.processCommand("shared = 21");
    EXPECT_EQ(scripttest::evaluate(manager.getScript(), "return shared * 2"), "42");
    // Commands run on a console thread that shares globals with the main state and is reused from
    // one command to the next.
    lua_State* const thread = console.getConsoleThread();
    console.processCommand("cout(shared)");
    EXPECT_EQ(console.getConsoleThread(), thread);
    EXPECT_EQ(console.getOldLines().back(), "21.000000");
}

TEST_F(ConsoleScriptTest, ReloadAndLoadWaitForAnOpenConsolesUpdate)
{
    // Both calls only set pending flags; the load keeps its prefix until an update carries it out.
    console.processCommand("reload() load('prefix')");
    EXPECT_TRUE(console.getReloadPending());
    EXPECT_TRUE(console.getLoadPending());
    EXPECT_EQ(console.getLoadPrefix(), "prefix");

    console.update();  // closed: nothing happens
    EXPECT_TRUE(console.getReloadPending());

    // With the console open, each update runs one pending action, the reload before the load.
    console.setConsolePromptOpen(true);
    console.update();  // the reload first
    EXPECT_FALSE(console.getReloadPending());
    EXPECT_TRUE(console.getLoadPending());
    console.update();  // then the load
    EXPECT_FALSE(console.getLoadPending());

    console.processCommand("load()");
    // Without an argument the prefix is empty, and the next update still clears the pending load.
    EXPECT_EQ(console.getLoadPrefix(), "");
    console.update();
    EXPECT_FALSE(console.getLoadPending());
}

TEST_F(ConsoleScriptTest, ConsoleForgetsAScriptManagerThatGoes)
{
    {
        ScriptManager other(scripttest::makeFolder());
        other.setConsolePrompt(&console);
        console.processCommand("x = 1");
        EXPECT_NE(console.getConsoleThread(), nullptr);
    }
    // Destroying the manager clears the console's thread; later commands are only recorded in
    // history.
    EXPECT_EQ(console.getConsoleThread(), nullptr);
    console.processCommand("x = 2");  // no state: only the history
    EXPECT_EQ(console.getCommandHistory().back(), "x = 2");
}

} // namespace
