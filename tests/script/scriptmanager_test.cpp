/*
 * Tests ScriptManager itself: which globals a new Lua state offers, how start-up scripts in the
 * scripts folder are loaded, and how compile errors, run-time errors and runaway scripts are
 * reported and contained. It also covers binding member functions of C++ objects as globals and
 * withdrawing them again. Each test builds its own manager on a fresh temporary folder after
 * restarting options for a fake screen. Many tests capture stderr, where the manager reports Lua
 * errors. A recurring check is that the Lua stack depth is the same before and after each call, so
 * values a caller has pushed survive. The last test loads the real scripts folder found through
 * DOZE::Pathnames.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "activescripts.h"
#include "dozeconsoleprompt.h"
#include "dozepathnames.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"
#include "settingstestsupport.h"

using scripttest::evaluate;

namespace {

// Every global of the constructor and console sets.
const char* const LIVE_GLOBALS[] = {
    "randomInt", "randomDouble", "distanceBetweenPoints", "intToFrancs", "intToCommaString",
    "DASSERT", "DEBUG_OUTPUT", "getDeltaT", "getSpeed", "setSpeed", "getString", "getWidth",
    "getHeight", "setMusicVolume", "getMusicVolume", "getEffectiveControlMethod",
    "getControlMethod", "setControlMethod", "isDownloadable", "isIOS", "isSteamDeck", "isIPad",
    "isIPhone", "is0_5DeviceByWindowSize", "isThreeFingerTapPauseOnlyMode", "isJapanese",
    "isInternational", "isFrench", "bigger", "mult", "getGooArea", "addSpecialEaten", "levels",
    "fps", "printWebsite", "validProfileName", "createProfile", "changeProfileName",
    "getLevelRank", "getLevelScores", "submitScores", "BrambleAlert", "cout", "reload", "load",
};

// What a state without any standard library lacks.
const char* const ABSENT_GLOBALS[] = {
    "print", "pairs", "ipairs", "tostring", "tonumber", "type", "pcall", "error", "require",
    "_G", "string", "table", "math", "io", "os", "coroutine", "debug", "utf8", "loadfile",
    "dofile", "loadstring", "setmetatable", "collectgarbage",
};

class ScriptManagerTest : public ::testing::Test {
protected:
    void SetUp() override { settingstest::restartOptions(screen); }
    void TearDown() override { settingstest::endSettingsTest(); }

    const FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
    const std::string scripts = scripttest::makeFolder();
};

TEST_F(ScriptManagerTest, EmptyScriptsFolderGivesTheLiveGlobalsAndNoLibrary)
{
    testing::internal::CaptureStderr();
    ScriptManager manager(scripts);
    DOZE::ConsolePrompt console(nullptr);
    manager.setConsolePrompt(&console);
    // An empty folder must load without any complaint on stderr, not even about missing start-up
    // files.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    for (const char* name : LIVE_GLOBALS)
        EXPECT_EQ(evaluate(manager.getScript(), std::string("return ") + name), "function") << name;
    for (const char* name : ABSENT_GLOBALS)
        EXPECT_EQ(evaluate(manager.getScript(), std::string("return ") + name), "nil") << name;
    // No string methods either.
    EXPECT_NE(evaluate(manager.getScript(), "return ('x'):len()").rfind("error: ", 0),
              std::string::npos);
}

TEST_F(ScriptManagerTest, StartUpScriptsRunInOrderAndAFaultyOneDoesNotStopTheNext)
{
    scripttest::writeFile(scripts + "tips.lua", "order = 'tips'\nreturn 5\n");
    // The doubled = is a syntax error, so the whole chunk fails to compile and even its first
    // statement never runs.
    scripttest::writeFile(scripts + "comics.lua", "order = order .. ' comics' x = = 1\n");
    scripttest::writeFile(scripts + "levelmusic.lua",
                          "order = order .. ' music'\n"
                          "function levelmusic_default() played = true end\n");
    testing::internal::CaptureStderr();
    ScriptManager manager(scripts);
    const std::string log = testing::internal::GetCapturedStderr();

    // One line: the loader's message naming the file; the faulty script ran nothing.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("comics.lua"), std::string::npos) << log;
    // "tips music" shows that tips.lua ran before levelmusic.lua and that comics.lua added
    // nothing.
    EXPECT_EQ(evaluate(manager.getScript(), "return order"), "tips music");
    // true means the named global existed and ran without error.
    EXPECT_TRUE(manager.runGlobalFunction("levelmusic_default"));
    EXPECT_EQ(evaluate(manager.getScript(), "return played"), "true");
}

TEST_F(ScriptManagerTest, RunTimeErrorsGoThroughTheHandlerAndEarlierGlobalsStay)
{
    // The game-window set comes after the start-up scripts.
    scripttest::writeFile(scripts + "tips.lua", "before = 1\nnextInMultiLevel()\nafter = 1\n");
    testing::internal::CaptureStderr();
    ScriptManager manager(scripts);
    const std::string log = testing::internal::GetCapturedStderr();

    // rfind with position 0 only matches a prefix, so this checks that the log starts with the
    // handler's text.
    EXPECT_EQ(log.rfind("Lua error: ", 0), 0u) << log;
    EXPECT_NE(log.find("nextInMultiLevel"), std::string::npos) << log;
    EXPECT_EQ(evaluate(manager.getScript(), "return before"), "1");
    EXPECT_EQ(evaluate(manager.getScript(), "return after"), "nil");
}

TEST_F(ScriptManagerTest, ScriptsLoadAsTextOnly)
{
    ScriptManager manager(scripts);
    lua_State* const state = manager.getScript();
    // Both an empty path and a missing file make RunScript return false.
    EXPECT_FALSE(RunScript(state, ""));
    EXPECT_FALSE(RunScript(state, scripts + "missing.lua"));

    // A precompiled chunk, as the compiler would write it.
    luaL_loadstring(state, "compiled = true");
    std::string bytes;
    // The writer appends each block that lua_dump produces to the string and returns 0 to report
    // success. The final 0 keeps debug information in the dump.
    lua_dump(state,
             [](lua_State*, const void* data, size_t size, void* out) {
                 static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
                 return 0;
             },
             &bytes, 0);
    // Removes the function left by luaL_loadstring, so the stack is empty again for the check at
    // the end.
    lua_pop(state, 1);
    scripttest::writeFile(scripts + "compiled.lua", bytes);

    testing::internal::CaptureStderr();
    // RunScript loads text only: the binary chunk is refused with a message naming it, and its
    // assignment never runs.
    EXPECT_FALSE(RunScript(state, scripts + "compiled.lua"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("binary"), std::string::npos) << log;
    EXPECT_EQ(evaluate(state, "return compiled"), "nil");
    EXPECT_EQ(lua_gettop(state), 0);
}

TEST_F(ScriptManagerTest, StackDepthIsUnchangedAfterEveryCall)
{
    ScriptManager manager(scripts);
    // The two limits are what stop the runaway and growing chunks below instead of hanging the
    // test or exhausting memory.
    manager.setInstructionLimit(200000);
    manager.setMemoryLimit(16u * 1024u * 1024u);
    DOZE::ConsolePrompt console(nullptr);
    manager.setConsolePrompt(&console);
    lua_State* const state = manager.getScript();
    // A value of the caller's that every call must leave in place as the only stack entry.
    lua_pushstring(state, "caller's value");

    // The string chunk doubles the text 40 times, which would reach 2^40 bytes, far past the 16 *
    // 1024 * 1024 = 16,777,216 byte limit.
    const char* const chunks[] = {
        "x = 1",
        "return 1, 2, 3",
        "cout('hello')",
        "mult(2)",
        "x = = 1",                                              // does not compile
        "undefinedFunction()",                                  // calls nil
        "local t = nil; return t.field",                       // indexes nil
        "while true do end",                                    // runs away
        "local s = 'x' for i = 1, 40 do s = s .. s end",       // grows without end
        "local function f() return 1 + f() end f()",            // overflows the Lua stack
        "BrambleAlert = 5 undefinedFunction()",                 // handler is not a function
        "BrambleAlert = function() while true do end end nope()", // handler runs away
    };
    // The first chunk sets x to 1. Checking x after every later chunk shows that a failed chunk
    // leaves the shared state usable and its globals in place.
    for (const char* chunk : chunks) {
        SCOPED_TRACE(chunk);
        testing::internal::CaptureStderr();
        console.processCommand(chunk);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(lua_gettop(state), 1);
        // The console runs its commands on its own thread, whose stack must also be empty
        // afterwards.
        EXPECT_EQ(lua_gettop(console.getConsoleThread()), 0);
        EXPECT_EQ(evaluate(state, "return x"), "1");
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager.runGlobalFunction("noSuchFunction"));
    // An empty name counts as success, while a name that is not defined returns false.
    EXPECT_TRUE(manager.runGlobalFunction(""));
    EXPECT_FALSE(RunScript(state, scripts + "none.lua"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lua_gettop(state), 1);
    EXPECT_STREQ(lua_tostring(state, 1), "caller's value");
}

TEST_F(ScriptManagerTest, RunFunctionLeavesResultsOrTheErrorsMessage)
{
    ScriptManager manager(scripts);
    lua_State* const state = manager.getScript();
    luaL_loadstring(state, "return 7, 8");
    // Of the two returns only one is kept, because one result was asked for.
    EXPECT_EQ(ScriptManager::runFunction(state, 0, 1), LUA_OK);
    ASSERT_EQ(lua_gettop(state), 1);
    EXPECT_EQ(lua_tonumber(state, 1), 7);
    lua_settop(state, 0);

    testing::internal::CaptureStderr();
    luaL_loadstring(state, "return nil + 1");
    EXPECT_EQ(ScriptManager::runFunction(state, 0, 1), LUA_ERRRUN);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(lua_gettop(state), 1);
    ASSERT_EQ(lua_type(state, 1), LUA_TSTRING);
    // On failure the message both stays on the stack as the only result and goes to stderr with a
    // "Lua error: " prefix and a newline.
    EXPECT_EQ(log, std::string("Lua error: ") + lua_tostring(state, 1) + "\n");
    EXPECT_NE(log.find("attempt to perform arithmetic on a nil value"), std::string::npos) << log;
}

TEST_F(ScriptManagerTest, InstructionLimitStopsOneCallAndTheNextStartsAfresh)
{
    ScriptManager manager(scripts);
    manager.setInstructionLimit(100000);
    lua_State* const state = manager.getScript();
    luaL_loadstring(state, "function spin(n) for i = 1, n do end return true end");
    ASSERT_EQ(ScriptManager::runFunction(state, 0, 0), LUA_OK);

    testing::internal::CaptureStderr();
    lua_getglobal(state, "spin");
    lua_pushinteger(state, 100000000);
    // One hundred million loop turns run past the 100000-instruction limit, so the call fails with
    // a message containing "stopped".
    EXPECT_EQ(ScriptManager::runFunction(state, 1, 1), LUA_ERRRUN);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("stopped"), std::string::npos);
    lua_settop(state, 0);

    // Each short call is under the limit, also when several run one after the other.
    for (int i = 0; i < 5; ++i) {
        lua_getglobal(state, "spin");
        lua_pushinteger(state, 20000);
        EXPECT_EQ(ScriptManager::runFunction(state, 1, 1), LUA_OK);
        lua_settop(state, 0);
    }
}

TEST_F(ScriptManagerTest, ThreadsAreDistinctAndLeaveTheMainStack)
{
    ScriptManager manager(scripts);
    lua_State* const first = manager.getScriptThread();
    lua_State* const second = manager.getScriptThread();
    EXPECT_NE(first, second);
    // Making a thread must not leave it on the main stack.
    EXPECT_EQ(lua_gettop(manager.getScript()), 0);
    // Anchored: a full collection keeps them usable.
    lua_gc(manager.getScript(), LUA_GCCOLLECT, 0);
    // Both threads share the main state's globals, so a value set on one is read on the other.
    EXPECT_EQ(evaluate(first, "shared = 3 return shared"), "3");
    EXPECT_EQ(evaluate(second, "return shared"), "3");
}

// luaCount has the shape of a Lua C function bound to an object, and returns no results.
struct Counter {
    int calls = 0;
    int luaCount(lua_State*)
    {
        ++calls;
        return 0;
    }
};

TEST_F(ScriptManagerTest, RegistryReplacesAndWithdrawsSets)
{
    ScriptManager manager(scripts);
    Counter first;
    Counter second;
    const ScriptMemberEntry<Counter> set[] = {{"count", &Counter::luaCount}};
    // Registering a second object under the same names replaces the first binding instead of
    // adding to it.
    manager.registerMembers(&first, set);
    manager.registerMembers(&second, set);
    evaluate(manager.getScript(), "count() count()");
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 2);

    // A copy kept by a script outlives the global but no longer reaches the object.
    evaluate(manager.getScript(), "kept = count");
    manager.withdrawMembers(&second, set);
    EXPECT_EQ(evaluate(manager.getScript(), "return count"), "nil");
    // Once withdrawn, the kept function still runs but no longer reaches the object: it returns
    // nothing and the count stays at 2.
    EXPECT_EQ(evaluate(manager.getScript(), "return kept()"), "nil");
    EXPECT_EQ(second.calls, 2);
}

TEST_F(ScriptManagerTest, AWithdrawnSetLeavesNoMemoryBehind)
{
    ScriptManager manager(scripts);
    lua_State* state = manager.getScript();
    Counter counter;
    const ScriptMemberEntry<Counter> set[] = {{"count", &Counter::luaCount}};
    // The bytes the state holds after registering and withdrawing the set once more.
    const auto afterCycle = [&] {
        manager.registerMembers(&counter, set);
        manager.withdrawMembers(&counter, set);
        lua_gc(state, LUA_GCCOLLECT, 0);
        // LUA_GCCOUNT gives whole kilobytes and LUA_GCCOUNTB the remaining bytes, so 23 and 512
        // give 23 * 1024 + 512 = 24064 bytes.
        return lua_gc(state, LUA_GCCOUNT, 0) * 1024 + lua_gc(state, LUA_GCCOUNTB, 0);
    };
    // Comparing against the first cycle, rather than a count taken before it, allows for
    // allocations made only once. Any later growth would show a leak per cycle.
    const int first = afterCycle();
    EXPECT_EQ(afterCycle(), first);
    EXPECT_EQ(afterCycle(), first);
}

TEST_F(ScriptManagerTest, ConsoleGlobalsKeptByAScriptDieWithTheConsole)
{
    ScriptManager manager(scripts);
    {
        DOZE::ConsolePrompt console(nullptr);
        manager.setConsolePrompt(&console);
        evaluate(manager.getScript(), "savedCout = cout savedLoad = load");
    }
    EXPECT_EQ(evaluate(manager.getScript(), "return cout"), "nil");
    // The saved copies can still be called after the console is gone, and they return without
    // error.
    EXPECT_EQ(evaluate(manager.getScript(), "savedCout('x') savedLoad('y') return 1"), "1");
}

TEST_F(ScriptManagerTest, ActivationQueueHoldsMessagesUntilProcessed)
{
    ScriptManager manager(scripts);
    // The activation set exists only while an ActiveScripts object is attached.
    EXPECT_EQ(evaluate(manager.getScript(), "return activateScriptMessage"), "nil");
    ActiveScripts active;
    manager.setActiveScripts(&active);
    evaluate(manager.getScript(),
             "activateScriptMessage('a') activateScriptMessage(2) activateScriptMessage()"
             " activateScript('ignored')");
    // Only the three activateScriptMessage calls queue anything: 2 is stored as the text "2" and a
    // missing argument as empty text.
    ASSERT_EQ(active.getActivateScriptMessages().size(), 3u);
    EXPECT_EQ(active.getActivateScriptMessages()[1], "2");
    EXPECT_EQ(active.getActivateScriptMessages()[2], "");
    active.processActivateScriptMessage();
    EXPECT_TRUE(active.getActivateScriptMessages().empty());
    manager.setActiveScripts(nullptr);
    // Detaching withdraws the set, so its globals read nil again.
    EXPECT_EQ(evaluate(manager.getScript(), "return activateScript"), "nil");
}

TEST_F(ScriptManagerTest, SingletonComesAndGoes)
{
    // Deleting first makes the test independent of any instance left by earlier code.
    ScriptManager::deleteInstance();
    EXPECT_FALSE(ScriptManager::instanceExists());
    ScriptManager* const manager = ScriptManager::instance();
    // instance() creates the singleton on first use and returns the same object afterwards.
    EXPECT_EQ(ScriptManager::instance(), manager);
    ScriptManager::deleteInstance();
    EXPECT_FALSE(ScriptManager::instanceExists());
}

} // namespace

namespace {

// Stands in for the game window's music and tip globals.
struct RecordingGame {
    std::vector<std::string> calls;
    int record(lua_State* state, const char* name)
    {
        // The first argument, whatever its type, is written as text with luaL_tolstring, or the
        // parentheses stay empty when it is absent. The string that luaL_tolstring pushes is left
        // on the stack, and returning 0 reports no results.
        calls.push_back(std::string(name) + "(" + (lua_isnone(state, 1) ? "" : luaL_tolstring(state, 1, nullptr)) + ")");
        return 0;
    }
    int luaAddAllowedSong(lua_State* s) { return record(s, "addAllowedSong"); }
    int luaRepeatSameSong(lua_State* s) { return record(s, "setRepeatSameSong"); }
    int luaSetTipTitle(lua_State* s) { return record(s, "setTipTitle"); }
    // Only the call is recorded; its text is not compared.
    int luaSetTipText(lua_State*) { calls.push_back("setTipText"); return 0; }
    int luaActivateTipWindow(lua_State* s) { return record(s, "activateTipWindow"); }
};

TEST_F(ScriptManagerTest, DemoStartUpScriptsLoadCleanlyAndServeTheLevels)
{
    testing::internal::CaptureStderr();
    ScriptManager manager(DOZE::Pathnames::instance()->getScripts());
    // The real scripts must all load without writing anything to stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    RecordingGame game;
    const ScriptMemberEntry<RecordingGame> set[] = {
        {"addAllowedSong", &RecordingGame::luaAddAllowedSong},
        {"setRepeatSameSong", &RecordingGame::luaRepeatSameSong},
        {"setTipTitle", &RecordingGame::luaSetTipTitle},
        {"setTipText", &RecordingGame::luaSetTipText},
        {"activateTipWindow", &RecordingGame::luaActivateTipWindow},
    };
    // The recording set takes the names the scripts call, so the calls they make can be checked in
    // order.
    manager.registerMembers(&game, set);
    EXPECT_TRUE(manager.runGlobalFunction("levelmusic_default"));
    EXPECT_EQ(game.calls,
              (std::vector<std::string>{"addAllowedSong(redcat)", "addAllowedSong(sparky)",
                                        "addAllowedSong(boulangerie)", "addAllowedSong(muito)",
                                        "addAllowedSong(meditation)", "addAllowedSong(2oclock)",
                                        "setRepeatSameSong(false)"}));
    game.calls.clear();
    EXPECT_TRUE(manager.runGlobalFunction("tips_lab1"));
    EXPECT_EQ(game.calls, (std::vector<std::string>{"setTipTitle(Eat to grow)", "setTipText",
                                                    "activateTipWindow()"}));
    // The comic scripts load as well and define their level entry points.
    EXPECT_EQ(scripttest::evaluate(manager.getScript(), "return comic_lab_start"), "function");
    // Running the script functions must leave the main stack empty.
    EXPECT_EQ(lua_gettop(manager.getScript()), 0);
}

} // namespace
