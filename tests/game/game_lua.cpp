// The level scripts' globals of the game window, called from Lua.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "controllergreygoo.h"
#include "gamewindow.h"
#include "gametestsupport.h"
#include "level.h"
#include "multilevel.h"
#include "musicsystem.h"
#include "options.h"
#include "scriptmanager.h"

using DOZE::Vector2d;

namespace {

// Runs Lua chunks on the ScriptManager's main state and reads globals back, to test the functions
// a GameWindow registers for level scripts.
class GameLua : public gametest::GameFixture {
protected:
    // Runs the chunk on the main state; true when it ran without error.
    bool run(const std::string& code)
    {
        lua_State* state = ScriptManager::instance()->getScript();
        if (luaL_loadstring(state, code.c_str()) != LUA_OK) {
            // A load error leaves its message on the stack; popping it keeps the stack balanced
            // for the next call.
            lua_pop(state, 1);
            return false;
        }
        const bool ok = ScriptManager::runFunction(state, 0, 0) == LUA_OK;
        if (!ok) {
            // On a failed run the value on top is popped as after a load error.
            lua_pop(state, 1);
        }
        return ok;
    }
    // The global's value after running the chunk that sets it.
    std::string text(const std::string& code)
    {
        // The code becomes an assignment to the global result, and a failure names the code.
        EXPECT_TRUE(run("result = " + code)) << code;
        lua_State* state = ScriptManager::instance()->getScript();
        lua_getglobal(state, "result");
        // lua_tostring gives null for nil, booleans and tables, shown as "(nil)", and turns
        // numbers into text: a returned 1 reads "1".
        const char* value = lua_tostring(state, -1);
        const std::string answer = value != nullptr ? value : "(nil)";
        lua_pop(state, 1);
        return answer;
    }

    // The Lua type name of the global.
    std::string globalType(const std::string& name)
    {
        lua_State* state = ScriptManager::instance()->getScript();
        lua_getglobal(state, name.c_str());
        // A global that is not set reads as "nil".
        const std::string type = lua_typename(state, lua_type(state, -1));
        lua_pop(state, 1);
        return type;
    }

    // Writes two stages that differ only in name: the first triggers the next at area 5000, the
    // second has 2 metres a pixel, and tipScript names the Lua function the level calls for its
    // tip.
    void writeTwoStages(const std::string& tipScript)
    {
        gametest::StageSpec stage;
        stage.starts = {{Vector2d(0, 0), 500.0}};
        stage.creatures = {{"crumb", Vector2d(900, 900), 10.0}};
        for (const char* name : {"scripta", "scriptb"}) {
            stage.name = name;
            writeStage(stage);
        }
        gametest::MultiSpec multi;
        gametest::StageEntry first;
        first.name = "scripta";
        first.triggerArea = 5000.0;
        gametest::StageEntry second;
        second.name = "scriptb";
        second.metresPerPixel = 2.0;
        multi.stages = {first, second};
        multi.tipScript = tipScript;
        writeMultiLevel("scripted", multi);
    }
};

TEST_F(GameLua, BeforeAnyLevelTheGlobalsAreHarmless)
{
    std::unique_ptr<GameWindow> game = makeGameWindow();
    for (const char* name : {"nextInMultiLevel", "startOnSubLevel", "setTipTitle", "setTipText", "setTipImage",
                             "activateTipWindow", "getNumPlayers", "get2PlayerControl", "addAllowedSong",
                             "setRepeatSameSong", "isLevelDeadly", "setNextLevelTriggerArea"}) {
        // The globals exist as soon as a GameWindow is made, before any level.
        EXPECT_EQ(globalType(name), "function") << name;
    }
    // With no level loaded they run without error and load nothing.
    EXPECT_TRUE(run("setNextLevelTriggerArea(5) addAllowedSong('rome') nextInMultiLevel() startOnSubLevel('x')"));
    EXPECT_EQ(game->getLevel(), nullptr);
    EXPECT_EQ(text("getNumPlayers()"), "1");
}

TEST_F(GameLua, TheTipScriptFillsTheTipAndTheGlobalsReachTheLevel)
{
    // Defines the global leveltip that the level's tip script names.
    ASSERT_TRUE(run("function leveltip() setTipTitle('Title') setTipText('Eat the crumbs') "
                    "setTipImage('tipcell') activateTipWindow() end"));
    writeTwoStages("leveltip");
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("scripted", 1, 2, true));
    EXPECT_EQ(screens.tipTitle, "Title");
    EXPECT_EQ(screens.tipText, "Eat the crumbs");
    EXPECT_EQ(screens.tipImage, "tipcell");
    EXPECT_EQ(screens.tipShows, 1);
    EXPECT_TRUE(game->isTipVisible());
    // A held frame marks the tip as shown and plays nothing.
    game->updateSelf();
    EXPECT_TRUE(game->getTipShown());
    EXPECT_EQ(game->getGameTime(), 0.0);

    // After this load getNumPlayers reports 2.
    EXPECT_EQ(text("getNumPlayers()"), "2");
    EXPECT_EQ(text("isLevelDeadly() and 'deadly' or 'safe'"), "deadly");
    Options* options = Options::instance();
    options->setTwoPlayerGoo1Control(ControllerGreyGoo::DEVICE_MOUSE);
    options->setTwoPlayerGoo2Control(ControllerGreyGoo::DEVICE_ASDF);
    EXPECT_EQ(text("get2PlayerControl(0)"), "mouse");
    // The index 1.4 is read as 1, the second goo; 2 has no goo and gives an empty string, and -1
    // gives "all".
    EXPECT_EQ(text("get2PlayerControl(1.4)"), "asdf");
    EXPECT_EQ(text("get2PlayerControl(2)"), "");
    EXPECT_EQ(text("get2PlayerControl(-1)"), "all");

    EXPECT_TRUE(run("setNextLevelTriggerArea(1234)"));
    EXPECT_DOUBLE_EQ(game->getLevel()->getTriggerArea(), 1234.0);
    const std::size_t songsBefore = game->getMultiLevel()->getAllowedSongs().size();
    EXPECT_TRUE(run("addAllowedSong('rome')"));
    ASSERT_EQ(game->getMultiLevel()->getAllowedSongs().size(), songsBefore + 1);
    // The song is kept as its number from songStringToInt.
    EXPECT_EQ(game->getMultiLevel()->getAllowedSongs().back(), MusicSystem::songStringToInt("rome"));

    // Scripts move play on only forward.
    EXPECT_TRUE(run("startOnSubLevel('scripta')"));
    EXPECT_EQ(game->getLevelFilename(), "scripta");
    EXPECT_TRUE(run("nextInMultiLevel()"));
    EXPECT_EQ(game->getLevelFilename(), "scriptb");
    EXPECT_TRUE(run("nextInMultiLevel()")) << "on the last stage nothing happens";
    EXPECT_EQ(game->getLevelFilename(), "scriptb");
    EXPECT_EQ(game->getMultiLevel()->getCurrentLevelIndex(), 1);
}

TEST_F(GameLua, AGoneWindowLeavesGlobalsThatDoNothing)
{
    {
        std::unique_ptr<GameWindow> game = makeGameWindow();
        ASSERT_TRUE(run("kept = getNumPlayers"));
        EXPECT_EQ(text("kept()"), "1");
    }
    // The kept function still runs from Lua but returns nothing once its window is gone, and the
    // global itself is removed.
    EXPECT_EQ(text("kept()"), "(nil)");
    EXPECT_EQ(globalType("getNumPlayers"), "nil");
}

} // namespace
