#ifndef KINPUT_H
#define KINPUT_H

class KWindowSDL;
class KGraphic;

// The engine's portable key codes, 0 to 106. Codes without a name (82, 83, 87, 89 to 92,
// 97, 99) have no key on this platform and are never held. The fixed type makes a code from
// outside the list a value too, which the lookups turn down.
enum EKeyboardLayout : int {
    K_VK_LEFT = 0,
    K_VK_UP = 1,
    K_VK_DOWN = 2,
    K_VK_RIGHT = 3,
    K_VK_SPACE = 4,
    K_VK_L_SHIFT = 5,
    K_VK_R_SHIFT = 6,
    K_VK_RETURN = 7,
    K_VK_R_CONTROL = 8,
    K_VK_L_CONTROL = 9,
    K_VK_F1 = 10, // to K_VK_F12 = 21
    K_VK_F12 = 21,
    K_VK_BACK = 22,
    K_VK_TAB = 23,
    K_VK_ESCAPE = 24,
    K_VK_A = 25, // to K_VK_Z = 50
    K_VK_Z = 50,
    K_VK_0 = 51, // then K_VK_1 = 52 to K_VK_9 = 60
    K_VK_9 = 60,
    K_VK_NUM0 = 61, // then the keypad digits 1 to 9 = 62 to 70
    K_VK_NUM9 = 70,
    K_VK_MULTIPLY = 71,
    K_VK_ADD = 72,
    K_VK_SUBTRACT = 73,
    K_VK_DECIMAL = 74,
    K_VK_DIVIDE = 75,
    K_VK_CLEAR = 76,
    K_VK_MENU = 77,
    K_VK_LWIN = 78,
    K_VK_RWIN = 79,
    K_VK_NUMLOCK = 80,
    K_VK_SCROLL = 81,
    K_VK_COMMA = 84,
    K_VK_MINUS = 85,
    K_VK_PERIOD = 86,
    K_VK_GRAVE = 88,
    K_VK_END = 93,
    K_VK_HOME = 94,
    K_VK_DEL = 95,
    K_VK_INSERT = 96,
    K_VK_PRIOR = 98,
    K_VK_EQUALS = 100,
    K_VK_QUOTE = 101,
    K_VK_SLASH = 102,
    K_VK_BACKSLASH = 103,
    K_VK_SEMICOLON = 104,
    K_VK_OPEN_BRACKET = 105,
    K_VK_CLOSE_BRACKET = 106,
    K_VK_ERROR = 107, // any key without a portable code; never reported as held
};

// Keyboard, mouse and game-controller state; static only, main thread only. The window
// initialises it when it opens, feeds it key events, and cleans it up when it closes.
// Controllers (pad 0 to 15) are the occupied prefix of a 16-slot table: removing one moves
// the later ones down a slot.
class KInput {
public:
    KInput() = delete;

    static constexpr int MAX_GAME_CONTROLLERS = 16;
    // Values of joyX/joyY: 0 to 65535, this one at rest and for an absent pad or stick.
    static constexpr long JOY_AXIS_REST = 32768;

    // window may be null (no pointer warping); the pointer maps through its letterbox. Fills
    // the key tables and scans controllers.
    static void initialize(KWindowSDL* window);
    // Closes every controller.
    static void cleanup();

    // Keyboard.
    static bool isPressed(EKeyboardLayout key);
    static void messageKeyPressed(long scancode);
    static void messageKeyReleased(long scancode);
    // The portable code of an SDL scancode (0 to 511), K_VK_ERROR when it has none.
    static EKeyboardLayout getPTKKey(long scancode);
    // The character the key types ('?' with valid false when it types none).
    static char getCharacterFromPTKKey(EKeyboardLayout key, bool shift, bool& valid);
    // Not offered here: logs its stub line and returns at once.
    static void waitForKeyRelease(EKeyboardLayout key);

    // Mouse, in the game's pixels (the size the window was created with): the window's
    // own coordinates go through its letterbox when it scales the picture.
    static long getMouseX();
    static long getMouseY();
    static bool getLeftButtonState();
    static bool getMiddleButtonState();
    static bool getRightButtonState();
    // The unscaled pointer position is not offered here: stubs that log and answer 0.
    static long getRealMouseX();
    static long getRealMouseY();
    // Takes the relative motion since the previous call; the first call after switching
    // relative mode on reports (0, 0).
    static void processLatestRelMouse();
    static long getRelMouseX();
    static long getRelMouseY();
    static void setRelativeMouseMode(bool on);
    static bool getRelativeMouseMode();
    static void showPointer();
    static void hidePointer();
    static bool isMousePointerHidden();
    // Moves the pointer inside the game window to a point in game pixels; nothing without one.
    static void mousePointerTo(long x, long y);
    static void centerMouseCursorInWindow();
    // The stored wheel amount, handed out once (0 while touch simulation is on).
    static short getWheelValue();
    static void setMouseWheelValue(short value);
    // Stored only; true when any value changed.
    static bool setMouseScaling(long xOffset, long yOffset, float scale);
    // Draws the software pointer picture when one is set; the SDL engine sets none.
    static void drawSoftMousePointer();
    static void simulateTouchscreen(bool enable);
    // state 0 presses the simulated button, 2 releases it, others only move it.
    static void processSimTouchDown(long x, long y, long state);

    // Game controllers. Out-of-range pads, buttons and sticks give the neutral values.
    static bool joyButtonN(char pad, char button);
    // stick 0 is the left stick, 1 the right.
    static long joyX(char pad, char stick);
    static long joyY(char pad, char stick);
    // Both motors at full strength for the given time; the strength is not used.
    static void joyRumble(char pad, double strength, double seconds);
    static const char* getJoyDeviceName(char pad);
    static const char* getJoyDeviceManufacturer(char pad);
    static bool joyEnable(char pad);
    static void joyDisable(char pad);
    static void RescanJoysticks();
    // The joystick-direction queries are not offered here (controllers are read through
    // joyX, joyY and joyButtonN): each logs its stub line and answers 0.
    static bool joyUp(char pad);
    static bool joyDown(char pad);
    static bool joyLeft(char pad);
    static bool joyRight(char pad);
    static long joyPOV(char pad);
    static void joyWaitForJoyButtonUp(char pad, char button);
    // Closes detached controllers, opens new ones and compacts the table. Nothing before
    // initialize or after cleanup.
    static void updateConnectedGameControllers();
};

#endif
