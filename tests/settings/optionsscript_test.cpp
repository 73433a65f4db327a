/*
 * Checks that the Lua globals registered by Options read from and write to the Options singleton.
 * Each test starts from cleared preferences and a restarted Options on a fake screen, opens a
 * fresh Lua state and registers the globals into it, then closes the state before the settings
 * test ends. run executes one chunk and turns its top result into text, so every case compares
 * plain strings.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "options.h"
#include "settingstestsupport.h"

namespace {

class OptionsScriptTest : public ::testing::Test {
protected:
    // Preferences are cleared before Options restarts so the restart reads only defaults; the
    // globals need the state created first.
    void SetUp() override
    {
        settingstest::clearPreferences();
        settingstest::restartOptions(screen);
        state = luaL_newstate();
        Options::registerLuaGlobals(state);
    }
    void TearDown() override
    {
        lua_close(state);
        settingstest::endSettingsTest();
    }

    // Runs the chunk and returns its single result as text ("nil", "true", numbers as %g).
    std::string run(const std::string& chunk)
    {
        // On a failed chunk the error message is the stack top, so it is streamed into the failure
        // and also becomes the returned text.
        EXPECT_EQ(luaL_dostring(state, chunk.c_str()), LUA_OK) << lua_tostring(state, -1);
        std::string result;
        if (lua_isboolean(state, -1)) {
            result = lua_toboolean(state, -1) ? "true" : "false";
        } else if (lua_isnil(state, -1)) {
            result = "nil";
        } else {
            result = lua_tostring(state, -1);
        }
        // Emptying the stack keeps each run independent of what earlier chunks left behind.
        lua_settop(state, 0);
        return result;
    }

    // getWidth and getHeight answer 1024 and 768 from the single mode listed here, not from the
    // 1920x1080 screen size.
    const FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
    lua_State* state = nullptr;
};

TEST_F(OptionsScriptTest, GlobalsAnswerFromTheOptions)
{
    struct Case {
        const char* chunk;
        std::string result;
    };
    // Expected texts are the defaults after cleared preferences, such as a music volume of 0.55;
    // the last two chunks return the global without calling it, so nil means no such global
    // exists.
    const Case cases[] = {
        {"return getWidth()", "1024"},
        {"return getHeight()", "768"},
        {"return getMusicVolume()", "0.55"},
        {"return getControlMethod()", "mousekeyboard"},
        {"return getEffectiveControlMethod()", "mousekeyboard"},
        {"return isDownloadable()", "true"},
        {"return isIOS()", "false"},
        {"return isSteamDeck()", "false"},
        {"return isIPad()", "false"},
        {"return isIPhone()", "false"},
        {"return is0_5DeviceByWindowSize()", "false"},
        {"return isThreeFingerTapPauseOnlyMode()", "false"},
        {"return isJapanese()", "false"},
        {"return isInternational()", "false"},
        {"return isFrench()", "false"},
        // Not registered.
        {"return isSplitScreen", "nil"},
        {"return getNumLevelsPlayed", "nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        EXPECT_EQ(run(c.chunk), c.result);
    }
}

TEST_F(OptionsScriptTest, SettersChangeTheOptions)
{
    Options& options = *Options::instance();
    run("setMusicVolume(0.25)");
    EXPECT_DOUBLE_EQ(options.getMusicVolume(), 0.25);
    run("setControlMethod('trackpad')");
    EXPECT_EQ(options.getControlMethod(), Options::CONTROL_TRACKPAD);
    // Choosing the trackpad is what turns the three-finger-tap pause-only mode on.
    EXPECT_EQ(run("return isThreeFingerTapPauseOnlyMode()"), "true");
    run("setControlMethod('no such method')");
    // An unrecognised name falls back to the accelerometer rather than keeping the trackpad.
    EXPECT_EQ(options.getControlMethod(), Options::CONTROL_ACCELEROMETER);
    // Arguments of the wrong kind change nothing or read as an unknown name.
    run("setMusicVolume({})");
    // The table argument is ignored, so the 0.25 set above remains.
    EXPECT_DOUBLE_EQ(options.getMusicVolume(), 0.25);
    run("setControlMethod()");
    EXPECT_EQ(options.getControlMethod(), Options::CONTROL_ACCELEROMETER);
}

} // namespace
