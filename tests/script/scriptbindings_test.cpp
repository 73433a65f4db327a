/*
 * Tests the Lua globals that a ScriptManager binds for the timer, options, cheats, game window and
 * online services. Each test runs short chunks through scripttest::evaluate and compares the text
 * that comes back, or the state left on a fake object. The fixture resets process-wide singletons
 * around every test. Fake and recording objects are attached through the manager's setters and
 * detached again, so both the bound replies and the no-object fallbacks get checked. Most tests
 * are tables of cases run in a loop, with the chunk streamed into the failure message so a failing
 * row names itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include <lua.hpp>

#include "cheats.h"
#include "dozetimer.h"
#include "options.h"
#include "scriptgamewindow.h"
#include "scriptmanager.h"
#include "scriptonlineservices.h"
#include "scripttestsupport.h"
#include "settingstestsupport.h"

using scripttest::evaluate;

namespace {

// Goos with areas; an area of 0 stands for an empty slot.
class FakeGameWindow : public ScriptGameWindow {
public:
    explicit FakeGameWindow(std::vector<double> areas) : areas(std::move(areas)) {}

    int getNumGreyGoos() const override { return static_cast<int>(areas.size()); }
    // at() checks the index and throws std::out_of_range outside the vector, unlike operator[].
    bool hasGreyGoo(int i) const override { return areas.at(i) != 0.0; }
    double getGreyGooArea(int i) const override { return areas.at(i); }
    void setGreyGooArea(int i, double area) override { areas.at(i) = area; }
    void setCheated(bool on) override { cheated = on; }
    void addSpecialEntityEaten() override { ++specials; }

    // Public so the tests can compare the areas, the cheated flag and the count of specials
    // directly after a chunk runs.
    std::vector<double> areas;
    bool cheated = false;
    int specials = 0;
};

class ScriptBindingsTest : public ::testing::Test {
protected:
    // Options and the timer are singletons shared by every test, so the options are restarted for
    // the fake screen and the speed is put back to 1 both before and after, keeping one test's
    // setSpeed out of the next.
    void SetUp() override
    {
        settingstest::restartOptions(screen);
        DOZE::Timer::instance()->setSpeed(1.0);
    }
    void TearDown() override
    {
        DOZE::Timer::instance()->setSpeed(1.0);
        settingstest::endSettingsTest();
    }

    // Evaluates on the manager's main state, so globals set by one call stay visible to later
    // calls in the same test.
    std::string run(const std::string& chunk) { return evaluate(manager.getScript(), chunk); }

    const FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
    // Each test gets a new manager on a new, empty temporary scripts folder, so no start-up script
    // runs.
    ScriptManager manager{scripttest::makeFolder()};
};

TEST_F(ScriptBindingsTest, ArgumentConventions)
{
    struct Case {
        const char* chunk;
        const char* result;
    };
    // The rounding rows follow from an upper bound that is rounded and then excluded:
    // randomInt(2.5, 3.5) rounds to 3 and 4 and can only give 3, and randomInt(-2.5, -1.5) rounds
    // to -2 and -1 and gives -2. When both bounds round to the same value, as -3.5 and -2.6 both
    // give -3, that value comes back. A bound far beyond the int range, such as 1e300, comes back
    // as 2147483647.
    const Case cases[] = {
        // Missing numbers read as 0; texts that convert are numbers.
        {"return distanceBetweenPoints(3, 4)", "5.0"},
        {"return distanceBetweenPoints('3', '4', nil, {})", "5.0"},
        {"return distanceBetweenPoints()", "0.0"},
        // Whole numbers round half up, also below zero.
        {"return randomInt(2, 2)", "2"},
        {"return randomInt()", "0"},
        {"return randomInt(2.5, 3.5)", "3"},
        {"return randomInt(-2.5, -1.5)", "-2"},
        {"return randomInt(-3.5, -2.6)", "-3"},
        {"return randomInt('7', 7.4)", "7"},
        {"return randomInt(1e300, 1e300)", "2147483647"},
        {"return randomDouble(4, 4)", "4.0"},
        // DASSERT reads a flag and gives nothing back.
        {"return DASSERT(0)", "nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.chunk), c.result) << c.chunk;
}

TEST_F(ScriptBindingsTest, RandomIntStaysInItsRoundedRange)
{
    // randomInt(1, 3.6): 3.6 rounds to 4, so 1, 2 or 3.
    for (int i = 0; i < 200; ++i) {
        // std::stoi throws on an "error: " reply, which fails the test instead of passing it
        // silently.
        const int value = std::stoi(run("return randomInt(1, 3.6)"));
        EXPECT_GE(value, 1);
        EXPECT_LE(value, 3);
    }
}

TEST_F(ScriptBindingsTest, SpeedIgnoresTooSmallAndMissingValues)
{
    struct Case {
        const char* chunk;
        double speed;
    };
    // The rows run in order on one timer. Zero, negative, missing and non-numeric values leave the
    // 2 set by the first row in place, and numeric text such as '0.5' is converted.
    const Case cases[] = {
        {"setSpeed(2)", 2.0},
        {"setSpeed(0)", 2.0},
        {"setSpeed(-1)", 2.0},
        {"setSpeed()", 2.0},
        {"setSpeed('fast')", 2.0},
        {"setSpeed('0.5')", 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.chunk), "nil") << c.chunk;
        EXPECT_DOUBLE_EQ(DOZE::Timer::instance()->getSpeed(), c.speed) << c.chunk;
    }
    run("setSpeed(2)");
    // At speed 2 the step is 0.032, which is 0.016 per unit of speed.
    EXPECT_DOUBLE_EQ(std::stod(run("return getDeltaT()")), 0.032);
}

TEST_F(ScriptBindingsTest, MusicVolumeFromScriptsIsClamped)
{
    struct Case {
        const char* chunk;
        double volume;
    };
    // Values are clamped to 0..1 and NaN from 0/0 reads as 0. The rows share one options object,
    // so the last row expects the 0.5 left by the row before it.
    const Case cases[] = {
        {"setMusicVolume(0.25)", 0.25},
        {"setMusicVolume(5)", 1.0},
        {"setMusicVolume(-1)", 0.0},
        {"setMusicVolume(0/0)", 0.0},
        {"setMusicVolume('0.5')", 0.5},
        {"setMusicVolume()", 0.5},
    };
    for (const Case& c : cases) {
        run(c.chunk);
        EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), c.volume) << c.chunk;
    }
}

TEST_F(ScriptBindingsTest, GooCheatsMultiplyAreasAndMarkTheLevel)
{
    struct Case {
        const char* chunk;
        std::vector<double> areas;
        bool cheated;
        int specials;
    };
    // Every row starts from areas {10, 20}. mult scales all goos, or only the one its second
    // argument picks: mult(2, 1) doubles index 1, giving {10, 40}. bigger triples, and with no
    // argument or -1 it triples every goo. An index out of range, such as 5 or -2, changes nothing
    // but still marks the level as cheated. addSpecialEaten rounds 2.5 up to 3, and a count of
    // zero or below neither counts nor cheats.
    const Case cases[] = {
        {"mult(0.5)",            {5, 10}, true,  0},
        {"mult(2, 1)",           {10, 40}, true, 0},
        {"mult()",               {0, 0}, true,   0},   // the missing factor is 0
        {"bigger()",             {30, 60}, true, 0},
        {"bigger(-1)",           {30, 60}, true, 0},
        {"bigger('1')",          {10, 60}, true, 0},
        {"bigger(0.5)",          {10, 60}, true, 0},   // 0.5 rounds to goo 1
        {"bigger(5)",            {10, 20}, true, 0},
        {"bigger(-2)",           {10, 20}, true, 0},
        {"addSpecialEaten(2.5)", {10, 20}, true, 3},
        {"addSpecialEaten(0)",   {10, 20}, false, 0},
        {"addSpecialEaten(-4)",  {10, 20}, false, 0},
        {"getGooArea()",         {10, 20}, false, 0},
    };
    for (const Case& c : cases) {
        // A new window for each row keeps one row's scaling from leaking into the next.
        FakeGameWindow window({10, 20});
        manager.setGameWindow(&window);
        run(c.chunk);
        EXPECT_EQ(window.areas, c.areas) << c.chunk;
        EXPECT_EQ(window.cheated, c.cheated) << c.chunk;
        EXPECT_EQ(window.specials, c.specials) << c.chunk;
        // The window is destroyed at the end of the iteration, so the manager must not keep its
        // address.
        manager.setGameWindow(nullptr);
    }
}

TEST_F(ScriptBindingsTest, GooAreaReadsOneExistingGoo)
{
    // Slot 1 has area 0 and so counts as empty.
    FakeGameWindow window({10, 0, 30});
    manager.setGameWindow(&window);
    // With no argument the first goo, index 0, is read.
    EXPECT_EQ(run("return getGooArea()"), "10.0");
    EXPECT_EQ(run("return getGooArea(2)"), "30.0");
    EXPECT_EQ(run("return getGooArea(1)"), "0.0");  // empty slot
    EXPECT_EQ(run("return getGooArea(3)"), "0.0");
    EXPECT_EQ(run("return getGooArea(-1)"), "0.0");
    // An empty slot is skipped by the cheats as well.
    run("bigger()");
    // Tripling gives 10 to 30 and 30 to 90, while the empty slot stays 0.
    EXPECT_EQ(window.areas, (std::vector<double>{30, 0, 90}));

    manager.setGameWindow(nullptr);
    // With no window attached, getGooArea reads 0 and the cheats do nothing without raising an
    // error, so the chunk reaches its return.
    EXPECT_EQ(run("return getGooArea()"), "0.0");
    EXPECT_EQ(run("mult(3) bigger() addSpecialEaten(1) return 1"), "1");
}

class RecordingUnlockListener : public CheatsUnlockListener {
public:
    void allLevelsUnlocked() override { ++calls; }
    int calls = 0;
};

TEST_F(ScriptBindingsTest, LevelsUnlocksThroughTheCheats)
{
    // Cheats::instance has not yet been called here, so levels must cope with no cheats object.
    EXPECT_EQ(run("levels() return 1"), "1");  // no cheats yet: nothing happens
    RecordingUnlockListener listener;
    Cheats::instance()->addUnlockListener(&listener);
    run("levels() levels()");
    EXPECT_TRUE(g_cheats->getAllLevels());
    // Each call to levels notifies the listener again, even once all levels are already unlocked.
    EXPECT_EQ(listener.calls, 2);
    // Deleting the singleton resets g_cheats, so later tests start without cheats.
    Cheats::deleteInstance();
    EXPECT_EQ(g_cheats, nullptr);
}

// Echoes every argument in its reply, which shows how each binding converted the Lua values it was
// given.
class RecordingOnline : public ScriptOnlineServices {
public:
    std::string printWebsite(const std::string& address) override { return "web " + address; }
    std::string validProfileName(const std::string& a, const std::string& n) override
    {
        return "valid " + a + " " + n;
    }
    std::string createProfile(const std::string& a, const std::string& n) override
    {
        return "create " + a + " " + n;
    }
    std::string changeProfileName(const std::string& a, const std::string& id,
                                  const std::string& n) override
    {
        return "rename " + a + " " + id + " " + n;
    }
    std::string getLevelRank(const std::string& a, const std::string& id, const std::string& l,
                             const std::string& t) override
    {
        return "rank " + a + " " + id + " " + l + " " + t;
    }
    std::string getLevelScores(const std::string& a, int from, int to, const std::string& l,
                               const std::string& t) override
    {
        return "scores " + a + " " + std::to_string(from) + " " + std::to_string(to) + " " + l +
               " " + t;
    }
    std::string submitScores(const std::string& a, int id) override
    {
        return "submit " + a + " " + std::to_string(id);
    }
};

TEST_F(ScriptBindingsTest, NetworkBindingsAnswerNotAvailableUntilTheOnlineLayerIsInstalled)
{
    struct Case {
        const char* chunk;
        const char* reply;
    };
    // The replies show the conversions: the number 7 becomes the text "7", a table becomes empty
    // text, 0.5 and 9.5 round half up to 1 and 10, and 3.4 rounds to 3.
    const Case cases[] = {
        {"return printWebsite('http://x')", "web http://x"},
        {"return validProfileName('acc', 'bob')", "valid acc bob"},
        {"return createProfile('acc', 7)", "create acc 7"},
        {"return changeProfileName('acc', 12, 'ann')", "rename acc 12 ann"},
        {"return getLevelRank('acc', 12, 'lab1', {})", "rank acc 12 lab1 "},
        {"return getLevelScores('acc', 0.5, 9.5, 'lab1', 'timed')", "scores acc 1 10 lab1 timed"},
        {"return submitScores('acc', 3.4)", "submit acc 3"},
    };
    // With no online services set, every network binding answers with the same text instead of
    // failing.
    for (const Case& c : cases)
        EXPECT_EQ(run(c.chunk), "not available") << c.chunk;
    RecordingOnline online;
    manager.setOnlineServices(&online);
    for (const Case& c : cases)
        EXPECT_EQ(run(c.chunk), c.reply) << c.chunk;
}

} // namespace
