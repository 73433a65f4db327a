/*
 * Tests for Options, the settings singleton kept in options.xml in the preferences folder, and for
 * how it picks a display mode from a FakeScreen's desktop size and offered modes. Each test starts
 * from reset singletons and an empty preferences folder. settingstest::restartOptions plays one
 * program start on a given screen, and the options file written by that start is checked by
 * parsing it with DOZE::XmlDocument or comparing its text. Options also holds two kinds of mode:
 * the current one (getWidth, getWindowed) and the saved choice that goes to the file (getSaveWidth
 * and the like). Several cases show that the two differ when the saved choice cannot run on the
 * display.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "displaymodes.h"
#include "dozexmldocument.h"
#include "options.h"
#include "settingstestsupport.h"

using settingstest::preferences;

namespace {

// A 1920 x 1080 desktop offering the common sizes at 32 bits and 1366 x 768 at 16 only.
const FakeScreen WIDE_DESKTOP(1920, 1080,
                              {{800, 600, 32},
                               {1024, 768, 32},
                               {1280, 720, 32},
                               {1366, 768, 16},
                               {1920, 1080, 32}});

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingstest::resetSettingsSingletons();
        settingstest::clearPreferences();
    }
    void TearDown() override
    {
        settingstest::endSettingsTest();
    }

    // The options file sits directly in the preferences folder.
    static std::string optionsPath() { return preferences() + "options.xml"; }
};

// Starts from "(missing)", so an attribute the query does not fill stands apart from an empty
// value such as the online addresses.
std::string attributeOf(DOZE::XmlElement element, const char* name)
{
    std::string value = "(missing)";
    element.queryStringAttribute(name, value);
    return value;
}

// Restarts the child iteration so each lookup returns the first child of that name, however often
// the same parent is searched.
DOZE::XmlElement childOf(DOZE::XmlElement& parent, const char* name)
{
    parent.resetIterateChildren();
    return parent.iterateChildren(name);
}

// A start with no file writes every default. numruns is 1 because this start is counted.
TEST_F(OptionsTest, FirstStartWritesTheDefaultsAndCountsTheRun)
{
    settingstest::restartOptions(WIDE_DESKTOP);

    DOZE::XmlDocument document;
    document.loadFile(optionsPath());
    ASSERT_TRUE(document.isLoadOkay());
    DOZE::XmlElement root = document.getRoot();
    ASSERT_EQ(root.getName(), "options");

    struct Expected {
        const char* element; // null for the root
        const char* attribute;
        std::string value;
    };
    // The lih value comes from the test support's hash of a fixed string, cut to 5 digits.
    const Expected expected[] = {
        {nullptr, "ver13", "true"},
        {nullptr, "lih", settingstest::referenceHashDigits("bramblegamesinstall", 5)},
        {nullptr, "numlevelsplayed", "0"},
        {nullptr, "probablytablet", "false"},
        {nullptr, "twoplayergoo1control", "mouse"},
        {nullptr, "twoplayergoo2control", "keyboard"},
        {nullptr, "highdetail", "false"},
        {nullptr, "customcursor", "true"},
        {nullptr, "playedcredits", "false"},
        // The wide desktop's default mode.
        {"display", "width", "1920"},
        {"display", "height", "1080"},
        {"display", "depth", "32"},
        {"display", "vsync", "false"},
        {"display", "windowed", "false"},
        {"display", "splitscreen", "false"},
        {"display", "splitscreenhorizontal", "false"},
        {"display", "numruns", "1"},
        {"display", "numthreefing", "0"},
        {"control", "sensitivity", "0.500000"},
        {"control", "joystickonnew2", "true"},
        {"sound", "musicvolume", "0.550000"},
        {"sound", "effectvolume", "0.550000"},
        {"controlmethod", "type", "mousekeyboard"},
        {"defaultcontrolmethod", "type", "none"},
        {"tilt", "calangle", "35.000000"},
        {"tilt", "sens", "0.271000"},
        {"controljoystick", "floating", "false"},
        {"controljoystick", "joysticksize", "0.340000"},
        // Online services off until an address is set.
        {"online", "scoreserver", ""},
        {"online", "adserver", ""},
        {"online", "account", ""},
        {"online", "accesscode", ""},
        {"online", "connecttimeoutms", "0"},
        {"online", "timeoutms", "0"},
        {"online", "scriptwaitms", "0"},
    };
    // Rows with a null element are read from the root; the others from its first child of that
    // name.
    for (const Expected& row : expected) {
        SCOPED_TRACE(std::string(row.element ? row.element : "options") + "/" + row.attribute);
        DOZE::XmlElement element = row.element ? childOf(root, row.element) : root;
        ASSERT_TRUE(element.isValid());
        EXPECT_EQ(attributeOf(element, row.attribute), row.value);
    }

    // The second start reads the file and counts on.
    settingstest::restartOptions(WIDE_DESKTOP);
    // The second start reads numruns 1 and adds one.
    EXPECT_EQ(Options::instance()->getNumRuns(), 2);
}

// One options file text and the checks to run on Options after a start has read it.
struct OptionsFileCase {
    const char* name;
    std::string xml;
    std::function<void(const Options&)> check;
};

// Every display attribute set away from its default. numruns 4 is read and this start adds one,
// giving 5.
const std::string FULL_DISPLAY =
    "<display width=\"1280\" height=\"720\" depth=\"32\" vsync=\"true\" windowed=\"true\" "
    "splitscreen=\"true\" splitscreenhorizontal=\"true\" numruns=\"4\" numthreefing=\"2\" />";

// Each case is one file read at a start on WIDE_DESKTOP, followed by the getter values that start
// must produce.
const OptionsFileCase OPTIONS_FILE_CASES[] = {
    {"a version 1.3 file keeps its mode and counts on",
     "<options ver13=\"true\">" + FULL_DISPLAY + "</options>",
     [](const Options& o) {
         EXPECT_EQ(o.getWidth(), 1280);
         EXPECT_EQ(o.getHeight(), 720);
         // The play field matches the mode read, not the default one.
         EXPECT_EQ(o.getGameWidth(), 1280);
         EXPECT_EQ(o.getGameHeight(), 720);
         EXPECT_TRUE(o.getVSync());
         EXPECT_TRUE(o.getWindowed());
         EXPECT_EQ(o.getSaveWidth(), 1280);
         EXPECT_TRUE(o.getSaveWindowed());
         EXPECT_EQ(o.getNumRuns(), 5);
         EXPECT_EQ(o.getNumThreeFingerTapPauses(), 2);
         EXPECT_TRUE(o.getSaveSplitScreenHorizontal());
         EXPECT_TRUE(o.getSaveSplitScreen());
     }},
    {"missing attributes keep their defaults",
     "<options ver13=\"true\"><display width=\"1024\" height=\"768\" /><sound /></options>",
     [](const Options& o) {
         EXPECT_EQ(o.getWidth(), 1024);
         EXPECT_EQ(o.getHeight(), 768);
         EXPECT_EQ(o.getDepth(), 32);
         EXPECT_FALSE(o.getWindowed());
         EXPECT_DOUBLE_EQ(o.getMusicVolume(), 0.55);
         EXPECT_DOUBLE_EQ(o.getSoundEffectVolume(), 0.55);
         EXPECT_DOUBLE_EQ(o.getMouseSensitivity(), 0.5);
         // No numruns attribute: counting starts from 0, and this start makes it 1.
         EXPECT_EQ(o.getNumRuns(), 1);
         EXPECT_TRUE(o.getCustomCursor());
     }},
    {"the online element sets the addresses, values and time-outs",
     "<options ver13=\"true\"><online scoreserver=\"http://127.0.0.1:9/s/\" "
     "adserver=\"http://127.0.0.1:9/a/\" account=\"acc\" accesscode=\"x&amp;y\" "
     "connecttimeoutms=\"700\" timeoutms=\"-5\" scriptwaitms=\"2500\" /></options>",
     [](const Options& o) {
         EXPECT_EQ(o.getScoreServerAddress(), "http://127.0.0.1:9/s/");
         EXPECT_EQ(o.getAdServerAddress(), "http://127.0.0.1:9/a/");
         EXPECT_EQ(o.getOnlineAccount(), "acc");
         // The entity in "x&amp;y" is decoded on reading.
         EXPECT_EQ(o.getOnlineAccessCode(), "x&y");
         EXPECT_EQ(o.getOnlineConnectTimeoutMs(), 700);
         EXPECT_EQ(o.getOnlineTimeoutMs(), 0); // negative: the default stays
         EXPECT_EQ(o.getOnlineScriptWaitMs(), 2500);
     }},
    {"a file older than 1.3 keeps settings but not the mode",
     "<options highdetail=\"true\">" + FULL_DISPLAY +
         "<control sensitivity=\"0.8\" joystickonnew2=\"false\" />"
         "<sound musicvolume=\"0.2\" effectvolume=\"0.3\" /></options>",
     [](const Options& o) {
         // Without ver13 the display element is ignored, so the wide desktop's default 1920 x 1080
         // is used and saved. The other elements are still read.
         EXPECT_EQ(o.getWidth(), 1920);
         EXPECT_EQ(o.getHeight(), 1080);
         EXPECT_FALSE(o.getWindowed());
         EXPECT_EQ(o.getSaveWidth(), 1920);
         // The joystick stays on although the file says joystickonnew2="false".
         EXPECT_TRUE(o.isJoystickOn());
         EXPECT_DOUBLE_EQ(o.getMouseSensitivity(), 0.8);
         EXPECT_DOUBLE_EQ(o.getMusicVolume(), 0.2);
         EXPECT_DOUBLE_EQ(o.getSoundEffectVolume(), 0.3);
         EXPECT_TRUE(o.getHighDetail());
         // numruns is still read from the old file: 4, plus this start, gives 5.
         EXPECT_EQ(o.getNumRuns(), 5);
     }},
    {"a mode the display does not offer falls back to the default",
     "<options ver13=\"true\"><display width=\"640\" height=\"480\" depth=\"32\" /></options>",
     [](const Options& o) {
         // 640 x 480 is not offered, so both the current and the saved mode take the default.
         EXPECT_EQ(o.getWidth(), 1920);
         EXPECT_EQ(o.getHeight(), 1080);
         EXPECT_EQ(o.getSaveWidth(), 1920);
     }},
    {"a depth the display does not offer falls back to the default and stays chosen",
     "<options ver13=\"true\"><display width=\"1366\" height=\"768\" depth=\"32\" /></options>",
     [](const Options& o) {
         // 1366 x 768 exists only at 16 bits, so the start runs at the default. The saved width
         // keeps the player's 1366.
         EXPECT_EQ(o.getWidth(), 1920);
         EXPECT_EQ(o.getDepth(), 32);
         EXPECT_EQ(o.getSaveWidth(), 1366);
     }},
    {"a depth no display offers is replaced by the default",
     "<options ver13=\"true\"><display width=\"1366\" height=\"768\" depth=\"24\" /></options>",
     [](const Options& o) {
         // Depth 24 matches no offered mode, so even the saved mode is replaced: 1920 wide at 32
         // bits.
         EXPECT_EQ(o.getWidth(), 1920);
         EXPECT_EQ(o.getSaveWidth(), 1920);
         EXPECT_EQ(o.getSaveDepth(), 32);
     }},
    {"a window too large for the desktop falls back to the default",
     "<options ver13=\"true\"><display width=\"1920\" height=\"1080\" windowed=\"true\" />"
     "</options>",
     [](const Options& o) {
         // A 1920 x 1080 window is the whole desktop, so it cannot fit and the start runs full
         // screen at the default.
         EXPECT_EQ(o.getWidth(), 1920);
         EXPECT_FALSE(o.getWindowed());
     }},
    {"accelerometer reads as mouse and keyboard only for the control method",
     "<options ver13=\"true\"><controlmethod type=\"accelerometer\" />"
     "<defaultcontrolmethod type=\"accelerometer\" /></options>",
     [](const Options& o) {
         // Accelerometer is turned into mouse and keyboard for the method in use, but kept as the
         // default method.
         EXPECT_EQ(o.getControlMethod(), Options::CONTROL_MOUSE_KEYBOARD);
         EXPECT_EQ(o.getDefaultControlMethod(), Options::CONTROL_ACCELEROMETER);
     }},
    {"known control-method names are read",
     "<options ver13=\"true\"><controlmethod type=\"trackpad\" />"
     "<defaultcontrolmethod type=\"touch\" /></options>",
     [](const Options& o) {
         EXPECT_EQ(o.getControlMethod(), Options::CONTROL_TRACKPAD);
         EXPECT_EQ(o.getDefaultControlMethod(), Options::CONTROL_TOUCH);
         // Checked with trackpad as the method and touch as the default; no player-count query is
         // set here.
         EXPECT_TRUE(o.isThreeFingerTapPauseOnlyMode());
     }},
    {"tilt and joystick values are not clamped when read",
     "<options ver13=\"true\"><tilt calangle=\"12.5\" sens=\"1.5\" />"
     "<controljoystick floating=\"true\" joysticksize=\"1.25\" /></options>",
     [](const Options& o) {
         // Values above the setters' ranges are kept when read, e.g. tilt 1.5, which
         // setTiltSensitivity would clamp to 1.0.
         EXPECT_DOUBLE_EQ(o.getTiltCalibrationAngle(), 12.5);
         EXPECT_DOUBLE_EQ(o.getTiltSensitivity(), 1.5);
         EXPECT_DOUBLE_EQ(o.getJoystickSize(), 1.25);
         EXPECT_TRUE(o.getJoystickFloating());
     }},
    {"absurd volumes, counters and numbers keep their defaults",
     "<options ver13=\"true\" numlevelsplayed=\"-3\"><display numruns=\"-9\" />"
     "<control sensitivity=\"nan\" /><sound musicvolume=\"7\" effectvolume=\"-0.5\" />"
     "<tilt sens=\"inf\" /></options>",
     [](const Options& o) {
         // Out-of-range values are not clamped but ignored: music volume 7 keeps 0.55, not 1.0.
         // nan, inf and negative counters also keep their defaults, and numruns counts from 0 to
         // 1.
         EXPECT_DOUBLE_EQ(o.getMusicVolume(), 0.55);
         EXPECT_DOUBLE_EQ(o.getSoundEffectVolume(), 0.55);
         EXPECT_DOUBLE_EQ(o.getMouseSensitivity(), 0.5);
         EXPECT_DOUBLE_EQ(o.getTiltSensitivity(), 0.271);
         EXPECT_EQ(o.getNumLevelsPlayed(), 0);
         EXPECT_EQ(o.getNumRuns(), 1);
     }},
    {"counters at the top of the range stay there",
     "<options ver13=\"true\" numlevelsplayed=\"99999999999\">"
     "<display numruns=\"2147483647\" numthreefing=\"2147483647\" /></options>",
     [](const Options& o) {
         // 99999999999 exceeds INT_MAX and saturates to it. numruns at INT_MAX stays there though
         // this start adds one.
         EXPECT_EQ(o.getNumRuns(), INT_MAX);
         EXPECT_EQ(o.getNumLevelsPlayed(), INT_MAX);
         EXPECT_EQ(o.getNumThreeFingerTapPauses(), INT_MAX);
     }},
    {"booleans count only as exactly true or false",
     "<options ver13=\"true\" customcursor=\"TRUE\" playedcredits=\"true\" highdetail=\"1\" />",
     [](const Options& o) {
         // Matching is exact: "TRUE" is not true, so customcursor keeps its default of true, and
         // "1" leaves highdetail at false.
         EXPECT_TRUE(o.getCustomCursor());
         EXPECT_TRUE(o.getPlayedCredits());
         EXPECT_FALSE(o.getHighDetail());
     }},
};

TEST_F(OptionsTest, ReadsTheFileCases)
{
    // Each case overwrites the file before its start, so its checks see only that file's values.
    for (const OptionsFileCase& testCase : OPTIONS_FILE_CASES) {
        SCOPED_TRACE(testCase.name);
        settingstest::writeFile(optionsPath(), testCase.xml);
        settingstest::restartOptions(WIDE_DESKTOP);
        testCase.check(*Options::instance());
    }
}

TEST_F(OptionsTest, CountingOnFromTheTopKeepsTheTop)
{
    settingstest::writeFile(optionsPath(),
                            "<options ver13=\"true\" numlevelsplayed=\"2147483647\">"
                            "<display numruns=\"2147483647\" numthreefing=\"2147483646\" />"
                            "</options>");
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    // Counters saturate: levels played stays at INT_MAX, and INT_MAX - 1 plus two tap pauses stops
    // at INT_MAX.
    options.increaseNumLevelsPlayed();
    options.addNumThreeFingerTapPauses();
    options.addNumThreeFingerTapPauses();
    EXPECT_EQ(options.getNumLevelsPlayed(), INT_MAX);
    EXPECT_EQ(options.getNumThreeFingerTapPauses(), INT_MAX);
    settingstest::restartOptions(WIDE_DESKTOP);
    EXPECT_EQ(Options::instance()->getNumRuns(), INT_MAX) << "a restart counts on from the top";
}

TEST_F(OptionsTest, AFileThatDoesNotParseStartsFullScreenWithDefaults)
{
    // Not XML at all, so every value falls back and this start counts as run 1.
    settingstest::writeFile(optionsPath(), "\x01\x02 not xml at all");
    settingstest::restartOptions(WIDE_DESKTOP);
    const Options& options = *Options::instance();
    EXPECT_EQ(options.getWidth(), 1920);
    EXPECT_FALSE(options.getWindowed());
    EXPECT_EQ(options.getNumRuns(), 1);
    // The file is replaced by a whole one at once.
    DOZE::XmlDocument document;
    document.loadFile(optionsPath());
    EXPECT_TRUE(document.isLoadOkay());
}

TEST_F(OptionsTest, SavedSettingsSurviveARestart)
{
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    // These change only the saved choice; the next start turns it into the current mode.
    options.setSaveWidth(1280);
    options.setSaveHeight(720);
    options.setSaveWindowed(true);
    options.setMusicVolume(0.25);
    options.setControlMethod(Options::CONTROL_SLIDE);
    options.setSaveSplitScreenHorizontal(true);
    options.setPlayedCredits(true);
    options.writeXML();

    settingstest::restartOptions(WIDE_DESKTOP);
    const Options& again = *Options::instance();
    EXPECT_EQ(again.getWidth(), 1280);
    EXPECT_EQ(again.getHeight(), 720);
    EXPECT_TRUE(again.getWindowed());
    EXPECT_DOUBLE_EQ(again.getMusicVolume(), 0.25);
    EXPECT_EQ(again.getControlMethod(), Options::CONTROL_SLIDE);
    EXPECT_TRUE(again.getSaveSplitScreenHorizontal());
    // The saved horizontal split also sets the in-game flag on the start that reads it.
    EXPECT_TRUE(again.isSplitScreenHorizontal());
    EXPECT_TRUE(again.getPlayedCredits());
}

// The whole file, byte for byte: attribute and element order, number and name texts. The
// current mode differs from the saved one, which is what is written.
TEST_F(OptionsTest, WritesTheFileByteForByte)
{
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    // The current width alone changes; the file gets the saved 1280 x 720.
    options.setWidth(800);
    options.setSaveWidth(1280);
    options.setSaveHeight(720);
    options.setSaveVSync(true);
    options.setSaveWindowed(true);
    options.setSaveSplitScreen(true);
    options.setMouseSensitivity(0.75);
    options.setJoystickOn(false);
    options.increaseNumLevelsPlayed();
    options.setTwoPlayerGoo1Control(3);
    options.setTwoPlayerGoo2Control(9); // no such device: an empty name
    options.setHighDetail(true);
    options.setMusicVolume(0.25);
    options.setSoundEffectVolume(1.0);
    options.setControlMethod(Options::CONTROL_TRACKPAD);
    options.setTiltCalibrationAngle(-12.5);
    options.setJoystickFloating(true);
    options.setScoreServerAddress("http://127.0.0.1:8080/scores/");
    // A value holding a double quote is written in single quotes, with & and " as entities.
    // Numbers are written with six decimals.
    options.setOnlineAccessCode("a&b\"c");
    options.setOnlineTimeoutMs(1500);
    options.writeXML();

    const std::string expected =
        "<options ver13=\"true\" lih=\"" +
        settingstest::referenceHashDigits("bramblegamesinstall", 5) +
        "\" numlevelsplayed=\"1\" probablytablet=\"false\" twoplayergoo1control=\"asdf\" "
        "twoplayergoo2control=\"\" highdetail=\"true\" customcursor=\"true\" "
        "playedcredits=\"false\">\n"
        "    <display width=\"1280\" height=\"720\" depth=\"32\" vsync=\"true\" "
        "windowed=\"true\" splitscreen=\"true\" splitscreenhorizontal=\"false\" numruns=\"1\" "
        "numthreefing=\"0\" />\n"
        "    <control sensitivity=\"0.750000\" joystickonnew2=\"false\" />\n"
        "    <sound musicvolume=\"0.250000\" effectvolume=\"1.000000\" />\n"
        "    <controlmethod type=\"trackpad\" />\n"
        "    <defaultcontrolmethod type=\"none\" />\n"
        "    <tilt calangle=\"-12.500000\" sens=\"0.271000\" />\n"
        "    <controljoystick floating=\"true\" joysticksize=\"0.340000\" />\n"
        "    <online scoreserver=\"http://127.0.0.1:8080/scores/\" adserver=\"\" account=\"\" "
        "accesscode='a&amp;b&quot;c' connecttimeoutms=\"0\" timeoutms=\"1500\" "
        "scriptwaitms=\"0\" />\n"
        "</options>\n";
    EXPECT_EQ(settingstest::readFile(optionsPath()), expected);
}

TEST_F(OptionsTest, SplitScreenTakesTheSavedChoiceWhenALevelStarts)
{
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    // Saved split-screen choices do not touch the running game: split screen stays off and reads
    // as vertical until setInGameSplitScreenOptionsFromSave copies them in.
    options.setSaveSplitScreen(true);
    options.setSaveSplitScreenHorizontal(true);
    EXPECT_FALSE(options.isSplitScreen());
    EXPECT_TRUE(options.isSplitScreenVertical());
    options.setInGameSplitScreenOptionsFromSave();
    EXPECT_TRUE(options.isSplitScreen());
    EXPECT_TRUE(options.isSplitScreenHorizontal());
    EXPECT_FALSE(options.isSplitScreenVertical());
}

// The choices on a display with one mode that no window fits (as Xvfb offers): a first start
// takes the display's mode; a window that fits the desktop keeps its size, and so does a
// full-screen size the display lacks that a window could take (scaled to fit the desktop); a
// window that does not fit, and a full-screen size that no window could take, run full screen
// at the display's mode. The size the program runs in is listed for its kind (for a window also for
// full screen, so the display settings can switch it), and every start writes the player's
// choice back.
TEST_F(OptionsTest, TheChoicesSurviveEveryStartOnASingleModeDisplay)
{
    // The single mode equals the desktop, so a window of that size does not fit.
    const FakeScreen singleMode(1280, 1024, {{1280, 1024, 32}});
    struct Case {
        const char* name;
        const char* display; // attributes of "display"; null: no file
        int width;
        int height;
        bool windowed;
        int savedWidth;
        bool savedWindowed;
    };
    // savedWidth and savedWindowed are what the file holds after each start. 1600 x 1200 runs at
    // 1280 x 1024, yet the file keeps 1600 and the player's windowed flag.
    const Case cases[] = {
        {"a first start is full screen at the display's size", nullptr, 1280, 1024, false, 1280,
         false},
        {"a window that fits keeps its size",
         "width=\"1024\" height=\"768\" depth=\"32\" windowed=\"true\"", 1024, 768, true, 1024,
         true},
        {"a window too tall for the title bar runs full screen",
         "width=\"1280\" height=\"1024\" depth=\"32\" windowed=\"true\"", 1280, 1024, false, 1280,
         true},
        {"a window larger than the desktop runs full screen",
         "width=\"1600\" height=\"1200\" depth=\"32\" windowed=\"true\"", 1280, 1024, false, 1600,
         true},
        {"a full-screen size the display lacks keeps its size where a window fits",
         "width=\"1024\" height=\"768\" depth=\"32\" windowed=\"false\"", 1024, 768, false, 1024,
         false},
        {"a full-screen size larger than the desktop runs at the display's size",
         "width=\"1600\" height=\"1200\" depth=\"32\" windowed=\"false\"", 1280, 1024, false, 1600,
         false},
        {"so does one of the desktop's width that no window fits",
         "width=\"1280\" height=\"1000\" depth=\"32\" windowed=\"false\"", 1280, 1024, false, 1280,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settingstest::clearPreferences();
        if (c.display != nullptr) {
            settingstest::writeFile(optionsPath(), std::string("<options ver13=\"true\"><display ") +
                                                       c.display + " /></options>");
        }
        // The second start reads the file the first one wrote and must reach the same mode, so the
        // file keeps the player's choice rather than the fallback.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            settingstest::restartOptions(singleMode);
            const Options& options = *Options::instance();
            EXPECT_EQ(options.getWidth(), c.width);
            EXPECT_EQ(options.getHeight(), c.height);
            EXPECT_EQ(options.getWindowed(), c.windowed);
            const DisplayModes& modes = *DisplayModes::instance();
            // getUseDepth is -1 for a window (see SettersClampAndDefaultsReset), so a window is
            // checked without a depth.
            EXPECT_TRUE(modes.isValidResolution(c.width, c.height, options.getUseDepth(), c.windowed));
            if (c.windowed) {
                EXPECT_TRUE(modes.isValidResolution(c.width, c.height, 32, false))
                    << "the window's size for full screen";
            }

            DOZE::XmlDocument document;
            document.loadFile(optionsPath());
            DOZE::XmlElement root = document.getRoot();
            DOZE::XmlElement display = childOf(root, "display");
            EXPECT_EQ(attributeOf(display, "width"), std::to_string(c.savedWidth));
            EXPECT_EQ(attributeOf(display, "windowed"), c.savedWindowed ? "true" : "false");
        }
    }
}

struct DefaultModeCase {
    int desktopWidth;
    int desktopHeight;
    // Modes the fake display offers, in the order given; each case lists some out of preference
    // order to show that order does not decide.
    std::vector<FakeScreen::Mode> modes;
    int width;
    int height;
    int depth;
};

TEST_F(OptionsTest, DefaultResolutionSuitsTheDesktop)
{
    // 2560 x 1600 is not among the offered modes, so the ratio rule decides there and picks 1920 x
    // 1080.
    const DefaultModeCase cases[] = {
        // Wide desktops (ratio 1.6 included) try 1920 x 1080 first.
        {2560, 1600, {{1024, 768, 32}, {1920, 1080, 32}}, 1920, 1080, 32},
        // Narrower ones try 1024 x 768 first.
        {1600, 1200, {{1920, 1080, 32}, {1024, 768, 32}}, 1024, 768, 32},
        // Laptop desktops try their own size first, at 32 then 16 bits.
        {1280, 800, {{1024, 768, 32}, {1280, 800, 32}}, 1280, 800, 32},
        {1440, 900, {{1920, 1080, 32}, {1440, 900, 16}}, 1440, 900, 16},
        {1366, 768, {{1366, 768, 16}, {1024, 768, 32}}, 1366, 768, 16},
        // Wide without 1920 x 1080 takes 1366 x 768.
        {1920, 1080, {{1366, 768, 32}, {1024, 768, 32}}, 1366, 768, 32},
        // Narrow with only 1366 x 768 reaches it last.
        {1280, 1024, {{1366, 768, 32}}, 1366, 768, 32},
        // A display with no usable mode still lists one for its desktop.
        {1024, 768, {{640, 480, 32}}, 1024, 768, 32},
        {900, 700, {}, 800, 600, 32},
        // Nothing among the candidates: the offered size nearest the desktop's, its own first.
        {1920, 1080, {{1280, 1024, 32}}, 1280, 1024, 32},
        {1280, 1024, {{1600, 1200, 16}, {1280, 1024, 32}, {1152, 864, 32}}, 1280, 1024, 32},
        {1920, 1200, {{1280, 1024, 32}, {1600, 1200, 16}}, 1600, 1200, 16},
    };
    // Each desktop starts with no file. The default becomes both the current and the saved mode,
    // full screen, with a play field as wide.
    for (const DefaultModeCase& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.desktopWidth) + "x" +
                     std::to_string(testCase.desktopHeight));
        const FakeScreen screen(testCase.desktopWidth, testCase.desktopHeight, testCase.modes);
        settingstest::clearPreferences();
        settingstest::restartOptions(screen);
        const Options& options = *Options::instance();
        EXPECT_EQ(options.getWidth(), testCase.width);
        EXPECT_EQ(options.getHeight(), testCase.height);
        EXPECT_EQ(options.getDepth(), testCase.depth);
        EXPECT_EQ(options.getSaveWidth(), testCase.width);
        EXPECT_EQ(options.getSaveDepth(), testCase.depth);
        EXPECT_FALSE(options.getWindowed());
        EXPECT_EQ(options.getGameWidth(), testCase.width);
    }
}

// A full-screen size that a display does not offer (larger than its desktop) is kept in the
// file through the starts on it, and taken at the first start on a display that offers it.
TEST_F(OptionsTest, AnUnofferedSizeIsTakenOnceADisplayOffersIt)
{
    settingstest::writeFile(optionsPath(), "<options ver13=\"true\"><display width=\"1024\" "
                                           "height=\"768\" depth=\"32\" /></options>");
    const FakeScreen withoutIt(800, 600, {{800, 600, 32}});
    const FakeScreen offeringIt(1280, 1024, {{1024, 768, 32}, {1280, 1024, 32}});
    // Two starts on the small display both run at 800 x 600. The second shows the first kept 1024
    // x 768 in the file.
    settingstest::restartOptions(withoutIt);
    settingstest::restartOptions(withoutIt);
    EXPECT_EQ(Options::instance()->getWidth(), 800);
    // The first display that offers 1024 x 768 runs it full screen.
    settingstest::restartOptions(offeringIt);
    EXPECT_EQ(Options::instance()->getWidth(), 1024);
    EXPECT_EQ(Options::instance()->getHeight(), 768);
    EXPECT_FALSE(Options::instance()->getWindowed());
}

// A damaged display element is no player's choice: the start opens at a listed size and the
// file takes it; a damaged value that does not read at all leaves the default in its place.
TEST_F(OptionsTest, ADamagedSizeOpensAtAListedOneAndIsReplacedInTheFile)
{
    struct Case {
        const char* display;
        int width;
        int height;
    };
    // 100 x 100 is too small, 5000 x 4000 too large, and depth 7 and negative sizes are invalid.
    // Unreadable text leaves the default in place. The 1280 x 1024 desktop has a ratio of 1.25,
    // not wide, so the listed fallback is 1024 x 768. A valid offered size is kept as is.
    const Case cases[] = {
        {R"(width="100" height="100" depth="32")", 1024, 768},
        {R"(width="5000" height="4000" depth="32")", 1024, 768},
        {R"(width="1024" height="768" depth="7")", 1024, 768},
        {R"(width="-1280" height="-1024" depth="32")", 1024, 768},
        {R"(width="abc" height="" depth="32")", 1024, 768},
        {R"(width="1280" height="1024" depth="32")", 1280, 1024},
    };
    const FakeScreen screen(1280, 1024, {{800, 600, 32}, {1024, 768, 32}, {1280, 1024, 32}});
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.display);
        settingstest::resetSettingsSingletons();
        settingstest::clearPreferences();
        settingstest::writeFile(optionsPath(), std::string("<options ver13=\"true\"><display ") +
                                                   testCase.display + " /></options>");
        // The second start reads the file the first one rewrote and must land on the same mode,
        // with depth 32 saved.
        for (int start = 0; start < 2; ++start) {
            settingstest::restartOptions(screen);
            const Options* options = Options::instance();
            EXPECT_EQ(options->getWidth(), testCase.width);
            EXPECT_EQ(options->getHeight(), testCase.height);
            EXPECT_EQ(options->getSaveWidth(), testCase.width);
            EXPECT_EQ(options->getSaveHeight(), testCase.height);
            EXPECT_EQ(options->getSaveDepth(), 32);
            EXPECT_FALSE(options->getWindowed());
        }
    }
}

TEST(OptionsRules, ControlMethodNames)
{
    const char* const names[] = {"mousekeyboard", "accelerometer", "touch",
                                 "joystick",      "physicaljoystick", "thrust",
                                 "slide",         "trackpad",      "none"};
    // The name table is indexed by method number, and each name maps back to its number.
    for (int method = 0; method < Options::NUM_CONTROL_METHODS; ++method) {
        EXPECT_EQ(Options::controlMethodIntToString(method), names[method]);
        EXPECT_EQ(Options::controlMethodStringToInt(names[method]), method);
    }
    // Numbers out of range (-1, and 9 past the table) and unknown or wrongly cased names all map
    // to accelerometer.
    EXPECT_EQ(Options::controlMethodIntToString(-1), "accelerometer");
    EXPECT_EQ(Options::controlMethodIntToString(9), "accelerometer");
    EXPECT_EQ(Options::controlMethodStringToInt("Touch"), Options::CONTROL_ACCELEROMETER);
    EXPECT_EQ(Options::controlMethodStringToInt(""), Options::CONTROL_ACCELEROMETER);
}

TEST_F(OptionsTest, ScreenSizeClasses)
{
    const FakeScreen screen(4096, 2160,
                            {{800, 600, 32},
                             {1280, 720, 32},
                             {1280, 800, 32},
                             {1024, 768, 32},
                             {1365, 768, 32},
                             {1366, 768, 32},
                             {1920, 1080, 32}});
    settingstest::restartOptions(screen);
    Options& options = *Options::instance();
    struct Case {
        int width;
        int height;
        bool small;
        bool normal;
        bool wide;
        int titleWidth;
        int titleHeight;
        int comicWidth;
    };
    // Exactly one class holds for each size, with a one-pixel boundary: 1365 x 768 is normal and
    // 1366 x 768 wide. 1280 x 720 is small while 1280 x 800 is normal. Title screens use 1366 x
    // 768 when wide, 800 x 600 when small, and otherwise the width with a height of 768. The comic
    // width is 800 when small and 1024 otherwise.
    const Case cases[] = {
        {1920, 1080, false, false, true, 1366, 768, 1024},
        {1280, 800, false, true, false, 1280, 768, 1024},
        {1280, 720, true, false, false, 800, 600, 800},
        {1024, 768, false, true, false, 1024, 768, 1024},
        {1365, 768, false, true, false, 1365, 768, 1024},
        {1366, 768, false, false, true, 1366, 768, 1024},
        {800, 600, true, false, false, 800, 600, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        options.setWidth(c.width);
        options.setHeight(c.height);
        EXPECT_EQ(options.useSmallScreen(), c.small);
        EXPECT_EQ(options.useNormalScreen(), c.normal);
        EXPECT_EQ(options.useWideScreen(), c.wide);
        EXPECT_EQ(options.getTitleScreenWidth(), c.titleWidth);
        EXPECT_EQ(options.getTitleScreenHeight(), c.titleHeight);
        EXPECT_EQ(options.getComicWidth(), c.comicWidth);
    }
}

TEST_F(OptionsTest, SettersClampAndDefaultsReset)
{
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    // Setters clamp to their ranges: tilt sensitivity to at most 1.0, joystick size to at least 0.
    options.setTiltSensitivity(1.5);
    EXPECT_DOUBLE_EQ(options.getTiltSensitivity(), 1.0);
    options.setJoystickSize(-0.5);
    EXPECT_DOUBLE_EQ(options.getJoystickSize(), 0.0);
    // The depth in use is the mode's 32 full screen and -1 in a window.
    EXPECT_EQ(options.getUseDepth(), 32);
    options.setWindowed(true);
    EXPECT_EQ(options.getUseDepth(), -1);

    options.setJoystickOn(false);
    options.setJoystickFloating(true);
    options.setControlMethod(Options::CONTROL_THRUST);
    // setDefaultOptions resets joystick, control method, tilt and joystick size to the values a
    // first start writes.
    options.setDefaultOptions();
    EXPECT_TRUE(options.isJoystickOn());
    EXPECT_FALSE(options.getJoystickFloating());
    // The default method "none" resets to mouse and keyboard.
    EXPECT_EQ(options.getControlMethod(), Options::CONTROL_MOUSE_KEYBOARD);
    EXPECT_DOUBLE_EQ(options.getTiltSensitivity(), 0.271);
    EXPECT_DOUBLE_EQ(options.getJoystickSize(), 0.34);
}

TEST_F(OptionsTest, EffectiveControlMethodFollowsTheRunningGame)
{
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    options.setControlMethod(Options::CONTROL_TOUCH);
    // Static so the capture-free lambda can read it.
    static int playersInGame = 0;
    Options::setPlayerCountQuery([] { return playersInGame; });
    for (const int players : {0, 1, 2}) {
        playersInGame = players;
        // With more than one player the method in use is mouse and keyboard, and
        // three-finger-tap-only mode holds only with at most one player.
        EXPECT_EQ(options.getEffectiveControlMethod(),
                  players > 1 ? Options::CONTROL_MOUSE_KEYBOARD : Options::CONTROL_TOUCH);
        EXPECT_EQ(options.isThreeFingerTapPauseOnlyMode(), players <= 1);
    }
    // The query is static; clearing it keeps it from reaching later tests.
    Options::setPlayerCountQuery(nullptr);
}

TEST_F(OptionsTest, InstallFilesAreThoseBeginningWithTheHash)
{
    settingstest::restartOptions(WIDE_DESKTOP);
    Options& options = *Options::instance();
    const std::string hash = options.getInstallHash();
    ASSERT_EQ(hash.size(), 5u);
    // Only names that begin with the full 5-character hash are install files. A name with the hash
    // later on, or with only its first 4 characters, is not.
    const std::string named[] = {hash + "p123.xml", hash + "1234567pr.xml", "x" + hash + ".xml",
                                 hash.substr(0, 4) + ".xml"};
    for (const std::string& name : named) {
        settingstest::writeFile(preferences() + name, "<a/>");
    }
    std::vector<std::string> found;
    for (options.resetIterateInstallFiles(); options.hasMoreInstallFiles();) {
        found.push_back(options.nextInstallFile());
    }
    // The expected order puts the name starting with digits before the one starting with "p".
    EXPECT_EQ(found, (std::vector<std::string>{hash + "1234567pr.xml", hash + "p123.xml"}));
    EXPECT_FALSE(options.hasMoreInstallFiles());
}

} // namespace
