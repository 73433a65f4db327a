/*
 * Checks the static KInput layer against a real SDL instance, using SDL's virtual joysticks in
 * place of physical controllers. The fixture starts SDL's video and game controller subsystems and
 * initializes KInput before each test, then tears down in reverse: KInput releases its controllers
 * first, the test's own joystick handles are closed, every remaining virtual device is detached
 * and SDL quits. Key tests go from SDL scancodes to portable key codes to typed characters, and
 * through the held-key state that press and release messages keep. Controller tests plug devices
 * with known stick positions, rescan, and read the values back by slot.
 */
#include "KInput.h"
#include "vaziz/generic/logcapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before its body runs if SDL cannot start, so no test
        // touches KInput without SDL.
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
        KInput::initialize(nullptr);
    }
    void TearDown() override
    {
        // KInput is cleaned up first so its controller handles are gone before the test closes its
        // own joystick handles and detaches the devices under them.
        KInput::cleanup();
        for (SDL_Joystick* joystick : joysticks)
            SDL_JoystickClose(joystick);
        // Detaching index 0 shifts the remaining devices down, so the loop repeats until none are
        // left, whatever count a test plugged.
        while (SDL_NumJoysticks() > 0)
            SDL_JoystickDetachVirtual(0);
        SDL_Quit();
    }

    // A virtual controller whose left stick rests at x = stickX; returns its device index.
    int plugController(Sint16 stickX)
    {
        // The device gets as many axes and buttons as SDL's game controller enums define and no
        // hats, so it can be opened as a game controller; a negative index means the attach
        // failed.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        EXPECT_NE(nullptr, joystick) << SDL_GetError();
        // The axis value is only seen by readers after SDL_JoystickUpdate, which the controller
        // tests call before rescanning.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, stickX);
        joysticks.push_back(joystick);
        return index;
    }

    // Handles opened by plugController, closed in TearDown after KInput::cleanup.
    std::vector<SDL_Joystick*> joysticks;
};

TEST_F(InputTest, KeysTypeTheCharactersOfTheTable)
{
    struct Case {
        long key;
        char plain;
        // A case whose entries are both 0 expects no character in either shift state.
        char shifted; // 0: the key types nothing
    };
    const Case cases[] = {
        {K_VK_SPACE, ' ', ' '},      {K_VK_BACK, 8, 8},           {K_VK_A, 'a', 'A'},
        {K_VK_Z, 'z', 'Z'},          {K_VK_0, '0', ')'},          {K_VK_0 + 2, '2', '@'},
        {K_VK_9, '9', '('},          {K_VK_NUM0, '0', ')'},       {K_VK_NUM0 + 5, '5', '%'},
        {K_VK_NUM9, '9', '('},       {K_VK_COMMA, ',', '<'},      {K_VK_MINUS, '-', '_'},
        {K_VK_PERIOD, '.', '>'},     {K_VK_EQUALS, '=', '+'},     {K_VK_QUOTE, '\'', '"'},
        {K_VK_SLASH, '/', '?'},      {K_VK_BACKSLASH, '\\', '|'}, {K_VK_SEMICOLON, ';', ':'},
        {K_VK_OPEN_BRACKET, '[', '{'}, {K_VK_CLOSE_BRACKET, ']', '}'},
        {K_VK_RETURN, 0, 0},         {K_VK_TAB, 0, 0},            {K_VK_GRAVE, 0, 0},
        {K_VK_F1, 0, 0},             {K_VK_RIGHT, 0, 0},          {K_VK_MULTIPLY, 0, 0},
        {82, 0, 0},                  {K_VK_ERROR, 0, 0},          {200, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        for (bool shift : {false, true}) {
            const char expected = shift ? c.shifted : c.plain;
            // valid starts as the opposite of the expected answer, so the check below only passes
            // if the call writes valid itself in both directions.
            bool valid = !expected;
            const char character = KInput::getCharacterFromPTKKey(static_cast<EKeyboardLayout>(c.key), shift, valid);
            EXPECT_EQ(expected != 0, valid) << "key " << c.key << " shift " << shift;
            // A key with no character comes back as '?' with valid false; the keypad digits share
            // the shifted symbols of the top-row digits, e.g. K_VK_NUM0 + 5 gives '5' and '%'.
            EXPECT_EQ(expected ? expected : '?', character) << "key " << c.key << " shift " << shift;
        }
    }
}

TEST_F(InputTest, ScancodesMapToPortableKeys)
{
    struct Case {
        SDL_Scancode scancode;
        long key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, K_VK_LEFT},     {SDL_SCANCODE_RCTRL, K_VK_R_CONTROL}, {SDL_SCANCODE_F12, K_VK_F12},
        {SDL_SCANCODE_Q, K_VK_A + 16},      {SDL_SCANCODE_0, K_VK_0},             {SDL_SCANCODE_1, K_VK_0 + 1},
        {SDL_SCANCODE_KP_0, K_VK_NUM0},     {SDL_SCANCODE_KP_9, K_VK_NUM9},       {SDL_SCANCODE_PRIOR, K_VK_PRIOR},
        {SDL_SCANCODE_RIGHTBRACKET, K_VK_CLOSE_BRACKET}, {SDL_SCANCODE_F13, K_VK_ERROR},
        {SDL_SCANCODE_PAGEDOWN, K_VK_ERROR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, KInput::getPTKKey(c.scancode)) << SDL_GetScancodeName(c.scancode);
    // Indexes below zero or past the table give K_VK_ERROR instead of reading outside it.
    EXPECT_EQ(K_VK_ERROR, KInput::getPTKKey(-3));
    EXPECT_EQ(K_VK_ERROR, KInput::getPTKKey(600));
}

TEST_F(InputTest, HeldKeysFollowPressAndRelease)
{
    KInput::messageKeyPressed(SDL_SCANCODE_LSHIFT);
    KInput::messageKeyPressed(SDL_SCANCODE_2);
    EXPECT_TRUE(KInput::isPressed(K_VK_L_SHIFT));
    EXPECT_TRUE(KInput::isPressed(static_cast<EKeyboardLayout>(53)));
    bool valid = false;
    // The character query is independent of held state: it takes shift as an argument, and here
    // turns the '2' key into '@'.
    EXPECT_EQ('@', KInput::getCharacterFromPTKKey(KInput::getPTKKey(SDL_SCANCODE_2), true, valid));
    KInput::messageKeyReleased(SDL_SCANCODE_LSHIFT);
    EXPECT_FALSE(KInput::isPressed(K_VK_L_SHIFT));

    // A key without a portable code is held in the reserved flag, never reported.
    KInput::messageKeyPressed(SDL_SCANCODE_F13);
    KInput::messageKeyPressed(9999);
    // Neither F13 (mapped to K_VK_ERROR) nor the out-of-range scancode 9999 makes any code read as
    // held.
    EXPECT_FALSE(KInput::isPressed(K_VK_ERROR));
    EXPECT_FALSE(KInput::isPressed(static_cast<EKeyboardLayout>(200)));
}

TEST_F(InputTest, WheelAndScalingValues)
{
    KInput::setMouseWheelValue(3);
    KInput::simulateTouchscreen(true);
    // While touch is simulated the stored wheel value is reported as 0 but kept, so switching
    // simulation off returns the 3 once.
    EXPECT_EQ(0, KInput::getWheelValue()) << "held back while touch is simulated";
    KInput::simulateTouchscreen(false);
    EXPECT_EQ(3, KInput::getWheelValue());
    EXPECT_EQ(0, KInput::getWheelValue()) << "handed out once";

    // The call answers true only when a value changes: the starting values give false, a new
    // offset true, the same offset again false, and a new zoom true.
    EXPECT_FALSE(KInput::setMouseScaling(0, 0, 1.0f));
    EXPECT_TRUE(KInput::setMouseScaling(4, 0, 1.0f));
    EXPECT_FALSE(KInput::setMouseScaling(4, 0, 1.0f));
    EXPECT_TRUE(KInput::setMouseScaling(4, 0, 2.0f));
    // Puts the starting values back so the scaling state does not carry into later tests.
    KInput::setMouseScaling(0, 0, 1.0f);
}

TEST_F(InputTest, ControllerSlotsCloseTheirGaps)
{
    // Stick x values of 1000, 2000 and 3000 make each slot's reading identifiable: slot n reads
    // JOY_AXIS_REST + 1000 * (n + 1).
    const int first = plugController(1000);
    plugController(2000);
    plugController(3000);
    SDL_JoystickUpdate();
    KInput::updateConnectedGameControllers();
    for (char pad = 0; pad < 3; ++pad)
        EXPECT_EQ(KInput::JOY_AXIS_REST + 1000 * (pad + 1), KInput::joyX(pad, 0)) << int(pad);
    // Slot 3 has no controller, so its name is the empty-slot text.
    EXPECT_STREQ("unknown2", KInput::getJoyDeviceName(3)) << "empty slot";

    // Unplugging the controller of slot 1 moves the one of slot 2 down into it.
    ASSERT_EQ(0, SDL_JoystickDetachVirtual(first + 1)) << SDL_GetError();
    KInput::updateConnectedGameControllers();
    EXPECT_EQ(KInput::JOY_AXIS_REST + 1000, KInput::joyX(0, 0));
    EXPECT_EQ(KInput::JOY_AXIS_REST + 3000, KInput::joyX(1, 0));
    EXPECT_EQ(KInput::JOY_AXIS_REST, KInput::joyX(2, 0));
}

TEST_F(InputTest, OutOfRangeControllerQueriesAreNeutral)
{
    plugController(-5000);
    SDL_JoystickUpdate();
    KInput::updateConnectedGameControllers();
    EXPECT_EQ(KInput::JOY_AXIS_REST - 5000, KInput::joyX(0, 0));
    // Each query past the device (stick 2, pad 16, button 21) answers the neutral value instead of
    // failing.
    EXPECT_EQ(KInput::JOY_AXIS_REST, KInput::joyX(0, 2)) << "no third stick";
    EXPECT_EQ(KInput::JOY_AXIS_REST, KInput::joyY(16, 0));
    EXPECT_FALSE(KInput::joyButtonN(0, 21));
    EXPECT_FALSE(KInput::joyButtonN(16, 0));
    EXPECT_STREQ("Virtual", KInput::getJoyDeviceName(0));
    EXPECT_STREQ("unknown2", KInput::getJoyDeviceName(16));
    EXPECT_STREQ("unknown", KInput::getJoyDeviceManufacturer(0));
}

TEST_F(InputTest, RescanningDoesNotKeepExtraHandlesOpen)
{
    // Two rescans in a row must not leave two open handles: after one cleanup SDL no longer knows
    // the controller by its instance id.
    plugController(0);
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(0);
    KInput::updateConnectedGameControllers();
    KInput::updateConnectedGameControllers();
    ASSERT_NE(nullptr, SDL_GameControllerFromInstanceID(id));
    KInput::cleanup();
    EXPECT_EQ(nullptr, SDL_GameControllerFromInstanceID(id)) << "one close releases the controller";
}

// Queries this engine does not offer answer 0 even with a controller whose stick is pushed,
// and each says so in its stub line.
TEST_F(InputTest, LeftOutQueriesLogTheirStubLinesAndAnswerZero)
{
    // The stick is pushed fully to one side so a working direction query would answer nonzero; the
    // stubs must still give 0.
    plugController(-32768);
    SDL_JoystickUpdate();
    KInput::updateConnectedGameControllers();
    const struct {
        const char* name;
        std::function<long()> query;
    } stubs[] = {
        {"KInput::joyUp", [] { return static_cast<long>(KInput::joyUp(0)); }},
        {"KInput::joyDown", [] { return static_cast<long>(KInput::joyDown(0)); }},
        {"KInput::joyLeft", [] { return static_cast<long>(KInput::joyLeft(0)); }},
        {"KInput::joyRight", [] { return static_cast<long>(KInput::joyRight(0)); }},
        {"KInput::joyPOV", [] { return KInput::joyPOV(0); }},
        {"KInput::getRealMouseX", [] { return KInput::getRealMouseX(); }},
        {"KInput::getRealMouseY", [] { return KInput::getRealMouseY(); }},
        {"KInput::joyWaitForJoyButtonUp", [] { KInput::joyWaitForJoyButtonUp(0, 0); return 0L; }},
        {"KInput::waitForKeyRelease", [] { KInput::waitForKeyRelease(K_VK_SPACE); return 0L; }},
    };
    for (const auto& stub : stubs) {
        // A fresh capture per stub means each stub must log exactly its own single line, in the
        // form "!!!" + name + " stub.".
        LogCapture log;
        EXPECT_EQ(0, stub.query()) << stub.name;
        ASSERT_EQ(1u, log.lines().size()) << stub.name;
        EXPECT_EQ(std::string("!!!") + stub.name + " stub.", log.lines()[0]);
    }
}

} // namespace
