/*
 * Maps SDL's keyboard, mouse and game-controller state onto KInput's static interface. initialize
 * builds a table from portable key codes to SDL scancodes out of KEY_RUNS and derives the reverse
 * table from it. messageKeyPressed and messageKeyReleased use the reverse table to keep
 * sdlKeyDownArray, which isPressed reads. Pointer positions are read from SDL on each call and
 * mapped through the window's letterbox into game coordinates. Relative motion is sampled once by
 * processLatestRelMouse and then cached. Controllers sit in a fixed table that
 * updateConnectedGameControllers opens, prunes and compacts; it works only between initialize and
 * cleanup.
 */
#include "KInput.h"

#include "KLetterbox.h"
#include "KLog.h"
#include "KWindowSDL.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr int KEY_COUNT = 107; // portable codes 0 to 106
// Size of the two tables indexed by portable code, sdlSysKey and sdlKeyDownArray.
constexpr int SYS_KEY_ENTRIES = 256;
constexpr int SCANCODE_ENTRIES = 512;
// stickAxis reads stick 0 from SDL's left axes and stick 1 from the right ones.
constexpr int LAST_STICK = 1;
// joyButtonN passes button numbers 0 to this value to SDL unchanged, as SDL_GameControllerButton
// values.
constexpr int LAST_BUTTON = 20;
// The largest Uint16, so joyRumble drives both motors at full strength.
constexpr Uint16 FULL_RUMBLE = 65535;

// A run of portable codes with consecutive SDL scancodes. chars and shifted hold one
// character per code, or are null for keys that type nothing.
struct KeyRun {
    // Portable code of the first key in the run; key code + i maps to scancode + i. For example,
    // in the letter run, K_VK_A + 2 maps to SDL_SCANCODE_A + 2 and types 'c', or 'C' with shift.
    int code;
    int count;
    SDL_Scancode scancode;
    const char* chars;
    const char* shifted;
};

// Digits 1 to 9 and 0 form separate runs because SDL numbers scancode 0 after 9, both on the top
// row and on the keypad. Shifted characters are fixed here, not read from the system's keyboard
// layout, and keypad digits shift to the same symbols as top-row digits.
const KeyRun KEY_RUNS[] = {
    // code              count scancode                   chars                         shifted
    {K_VK_LEFT,          1,    SDL_SCANCODE_LEFT,         nullptr,                      nullptr},
    {K_VK_UP,            1,    SDL_SCANCODE_UP,           nullptr,                      nullptr},
    {K_VK_DOWN,          1,    SDL_SCANCODE_DOWN,         nullptr,                      nullptr},
    {K_VK_RIGHT,         1,    SDL_SCANCODE_RIGHT,        nullptr,                      nullptr},
    {K_VK_SPACE,         1,    SDL_SCANCODE_SPACE,        " ",                          " "},
    {K_VK_L_SHIFT,       1,    SDL_SCANCODE_LSHIFT,       nullptr,                      nullptr},
    {K_VK_R_SHIFT,       1,    SDL_SCANCODE_RSHIFT,       nullptr,                      nullptr},
    {K_VK_RETURN,        1,    SDL_SCANCODE_RETURN,       nullptr,                      nullptr},
    {K_VK_R_CONTROL,     1,    SDL_SCANCODE_RCTRL,        nullptr,                      nullptr},
    {K_VK_L_CONTROL,     1,    SDL_SCANCODE_LCTRL,        nullptr,                      nullptr},
    {K_VK_F1,            12,   SDL_SCANCODE_F1,           nullptr,                      nullptr},
    {K_VK_BACK,          1,    SDL_SCANCODE_BACKSPACE,    "\b",                         "\b"},
    {K_VK_TAB,           1,    SDL_SCANCODE_TAB,          nullptr,                      nullptr},
    {K_VK_ESCAPE,        1,    SDL_SCANCODE_ESCAPE,       nullptr,                      nullptr},
    {K_VK_A,             26,   SDL_SCANCODE_A,            "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {K_VK_0,             1,    SDL_SCANCODE_0,            "0",                          ")"},
    {K_VK_0 + 1,         9,    SDL_SCANCODE_1,            "123456789",                  "!@#$%^&*("},
    {K_VK_NUM0,          1,    SDL_SCANCODE_KP_0,         "0",                          ")"},
    {K_VK_NUM0 + 1,      9,    SDL_SCANCODE_KP_1,         "123456789",                  "!@#$%^&*("},
    {K_VK_MULTIPLY,      1,    SDL_SCANCODE_KP_MULTIPLY,  nullptr,                      nullptr},
    {K_VK_ADD,           1,    SDL_SCANCODE_KP_PLUS,      nullptr,                      nullptr},
    {K_VK_SUBTRACT,      1,    SDL_SCANCODE_KP_MINUS,     nullptr,                      nullptr},
    {K_VK_DECIMAL,       1,    SDL_SCANCODE_KP_DECIMAL,   nullptr,                      nullptr},
    {K_VK_DIVIDE,        1,    SDL_SCANCODE_KP_DIVIDE,    nullptr,                      nullptr},
    {K_VK_CLEAR,         1,    SDL_SCANCODE_CLEAR,        nullptr,                      nullptr},
    {K_VK_MENU,          1,    SDL_SCANCODE_MENU,         nullptr,                      nullptr},
    {K_VK_LWIN,          1,    SDL_SCANCODE_LGUI,         nullptr,                      nullptr},
    {K_VK_RWIN,          1,    SDL_SCANCODE_RGUI,         nullptr,                      nullptr},
    {K_VK_NUMLOCK,       1,    SDL_SCANCODE_NUMLOCKCLEAR, nullptr,                      nullptr},
    {K_VK_SCROLL,        1,    SDL_SCANCODE_SCROLLLOCK,   nullptr,                      nullptr},
    {K_VK_COMMA,         1,    SDL_SCANCODE_COMMA,        ",",                          "<"},
    {K_VK_MINUS,         1,    SDL_SCANCODE_MINUS,        "-",                          "_"},
    {K_VK_PERIOD,        1,    SDL_SCANCODE_PERIOD,       ".",                          ">"},
    {K_VK_GRAVE,         1,    SDL_SCANCODE_GRAVE,        nullptr,                      nullptr},
    {K_VK_END,           1,    SDL_SCANCODE_END,          nullptr,                      nullptr},
    {K_VK_HOME,          1,    SDL_SCANCODE_HOME,         nullptr,                      nullptr},
    {K_VK_DEL,           1,    SDL_SCANCODE_DELETE,       nullptr,                      nullptr},
    {K_VK_INSERT,        1,    SDL_SCANCODE_INSERT,       nullptr,                      nullptr},
    {K_VK_PRIOR,         1,    SDL_SCANCODE_PRIOR,        nullptr,                      nullptr},
    {K_VK_EQUALS,        1,    SDL_SCANCODE_EQUALS,       "=",                          "+"},
    {K_VK_QUOTE,         1,    SDL_SCANCODE_APOSTROPHE,   "'",                          "\""},
    {K_VK_SLASH,         1,    SDL_SCANCODE_SLASH,        "/",                          "?"},
    {K_VK_BACKSLASH,     1,    SDL_SCANCODE_BACKSLASH,    "\\",                         "|"},
    {K_VK_SEMICOLON,     1,    SDL_SCANCODE_SEMICOLON,    ";",                          ":"},
    {K_VK_OPEN_BRACKET,  1,    SDL_SCANCODE_LEFTBRACKET,  "[",                          "{"},
    {K_VK_CLOSE_BRACKET, 1,    SDL_SCANCODE_RIGHTBRACKET, "]",                          "}"},
};

// SDL's controller types by number, as getJoyDeviceName reports them.
const char* const CONTROLLER_TYPE_NAMES[] = {
    "unknown", "XBOX360", "XBOXONE", "PS3", "PS4", "NintendoSwitchPro", "Virtual", "PS5",
    "AmazonLuna", "GoogleStadia", "NvidiaShield", "NintendoSwitchJoyconLeft",
    "NintendoSwitchJoyconRight", "NintendoSwitchJoyconPair",
};

// While null, the pointer getters use a fixed fallback letterbox and mousePointerTo does nothing.
KWindowSDL* pointerWindow = nullptr; // handed to initialize
// Portable code to SDL scancode; 0 for codes that no run covers.
int32_t sdlSysKey[SYS_KEY_ENTRIES];
// SDL scancode to portable code; K_VK_ERROR where no run maps the scancode.
int32_t sdlPortableKey[SCANCODE_ENTRIES];
// Down flags by portable code; presses of unmapped scancodes all land on the K_VK_ERROR entry.
bool sdlKeyDownArray[SYS_KEY_ENTRIES];
// Motion cached by processLatestRelMouse, returned unchanged by getRelMouseX and getRelMouseY
// until its next call.
long relMouseX = 0;
long relMouseY = 0;
// Set by setRelativeMouseMode(true) and cleared by the next processLatestRelMouse, which reports
// zero motion for that read.
bool skipNextProcessLatestRelMouse = false;
// Pending wheel value: setMouseWheelValue sets it and getWheelValue returns it and resets it to 0.
short g_nMouseWheelValue = 0;
// While set, getWheelValue reports 0 and leaves the pending wheel value in place.
bool g_bSimEnable = false;
// Written by setMouseScaling, which compares each of the three against its new value before
// storing it.
long g_nMouseXOffs = 0;
long g_nMouseYOffs = 0;
float g_fMouseScale = 1.0f;
// Position and button state written by processSimTouchDown.
long g_nSimXMouse = -32762;
long g_nSimYMouse = -32762;
bool g_bSimMouseButtonDown = false;

// Open controller handles, indexed by pad number; after each update the occupied slots form a
// prefix.
SDL_GameController* gGameControllers[KInput::MAX_GAME_CONTROLLERS];
// Guards cleanup and updateConnectedGameControllers, which do nothing while it is false.
bool gGameControllersInitialized = false;

// The character of a key from the table, or 0 when it types none.
char keyCharacter(int code, bool shift)
{
    for (const KeyRun& run : KEY_RUNS) {
        if (code >= run.code && code < run.code + run.count) {
            const char* chars = shift ? run.shifted : run.chars;
            return chars ? chars[code - run.code] : 0;
        }
    }
    return 0;
}

int portableKeyOf(long scancode)
{
    if (scancode < 0 || scancode >= SCANCODE_ENTRIES)
        return K_VK_ERROR;
    return sdlPortableKey[scancode];
}

// pad is a char, so negative numbers and numbers at or beyond MAX_GAME_CONTROLLERS both give null
// instead of indexing outside the table.
SDL_GameController* controllerAt(char pad)
{
    if (pad < 0 || pad >= KInput::MAX_GAME_CONTROLLERS)
        return nullptr;
    return gGameControllers[static_cast<int>(pad)];
}

// SDL's signed axis value is shifted by JOY_AXIS_REST, so a centred stick reads exactly
// JOY_AXIS_REST. A missing pad or an invalid stick number returns that same value and looks like a
// centred stick.
long stickAxis(char pad, char stick, SDL_GameControllerAxis left, SDL_GameControllerAxis right)
{
    SDL_GameController* controller = controllerAt(pad);
    if (!controller || stick < 0 || stick > LAST_STICK)
        return KInput::JOY_AXIS_REST;
    return SDL_GameControllerGetAxis(controller, stick == 0 ? left : right) + KInput::JOY_AXIS_REST;
}

// Where the game's picture lies in the window; SDL's pointer is in window coordinates.
KLetterbox gameLetterbox()
{
    return pointerWindow ? pointerWindow->gameLetterbox() : KLetterbox::fit(1, 1, 1, 1);
}

} // namespace

// Builds the forward table from the runs, then derives the reverse one by walking every code up to
// K_VK_ERROR. Scancode 0 is skipped because 0 marks an unmapped code. If two codes shared a
// scancode, the higher code would win.
void KInput::initialize(KWindowSDL* window)
{
    pointerWindow = window;

    std::fill(std::begin(sdlSysKey), std::end(sdlSysKey), 0);
    for (const KeyRun& run : KEY_RUNS) {
        for (int i = 0; i < run.count; ++i)
            sdlSysKey[run.code + i] = run.scancode + i;
    }
    std::fill(std::begin(sdlPortableKey), std::end(sdlPortableKey), static_cast<int32_t>(K_VK_ERROR));
    for (int code = 0; code <= K_VK_ERROR; ++code) {
        const int32_t scancode = sdlSysKey[code];
        if (scancode > 0 && scancode < SCANCODE_ENTRIES)
            sdlPortableKey[scancode] = code;
    }
    std::fill(std::begin(sdlKeyDownArray), std::end(sdlKeyDownArray), false);

    // A second initialize without cleanup is reported, and then the controller table is reset
    // anyway.
    if (gGameControllersInitialized)
        KLog::reportAssertion("initialize");
    std::fill(std::begin(gGameControllers), std::end(gGameControllers), nullptr);
    gGameControllersInitialized = true;
    // Opens the controllers that are already attached, which is why the flag must be set first.
    updateConnectedGameControllers();
}

// Closes every open controller and clears the flag; before initialize, or when called twice, it
// returns at once. The keyboard tables stay as they are.
void KInput::cleanup()
{
    if (!gGameControllersInitialized)
        return;
    for (SDL_GameController*& controller : gGameControllers) {
        if (controller)
            SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    gGameControllersInitialized = false;
}

// Codes outside 0..KEY_COUNT-1 report false instead of reading past the flags.
bool KInput::isPressed(EKeyboardLayout key)
{
    return key >= 0 && key < KEY_COUNT && sdlKeyDownArray[key];
}

// An unmapped scancode, or one outside the table, goes through portableKeyOf to K_VK_ERROR, so
// that entry is written instead of a real key.
void KInput::messageKeyPressed(long scancode)
{
    sdlKeyDownArray[portableKeyOf(scancode)] = true;
}

void KInput::messageKeyReleased(long scancode)
{
    sdlKeyDownArray[portableKeyOf(scancode)] = false;
}

EKeyboardLayout KInput::getPTKKey(long scancode)
{
    return static_cast<EKeyboardLayout>(portableKeyOf(scancode));
}

// Returns '?' with valid false for keys that type nothing. For example, K_VK_1 gives '1', or '!'
// with shift.
char KInput::getCharacterFromPTKKey(EKeyboardLayout key, bool shift, bool& valid)
{
    const char character = keyCharacter(key, shift);
    valid = character != 0;
    return valid ? character : '?';
}

void KInput::waitForKeyRelease(EKeyboardLayout)
{
    KLog::logStub("KInput::waitForKeyRelease");
}

// Reads SDL's current window position, maps it into game coordinates with the letterbox and
// narrows the result to short.
long KInput::getMouseX()
{
    int x = 0;
    SDL_GetMouseState(&x, nullptr);
    return static_cast<short>(gameLetterbox().toGameX(x));
}

long KInput::getMouseY()
{
    int y = 0;
    SDL_GetMouseState(nullptr, &y);
    return static_cast<short>(gameLetterbox().toGameY(y));
}

// Each button getter asks SDL for the current state on every call instead of tracking events.
bool KInput::getLeftButtonState()
{
    return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}

bool KInput::getMiddleButtonState()
{
    return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_MMASK) != 0;
}

bool KInput::getRightButtonState()
{
    return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_RMASK) != 0;
}

// SDL's relative state holds the motion since its previous read, so this is meant to run once per
// frame before getRelMouseX and getRelMouseY.
void KInput::processLatestRelMouse()
{
    int x = 0;
    int y = 0;
    SDL_GetRelativeMouseState(&x, &y);
    // The first read after switching relative mode on holds the jump into it.
    if (skipNextProcessLatestRelMouse) {
        x = 0;
        y = 0;
        skipNextProcessLatestRelMouse = false;
    }
    relMouseX = x;
    relMouseY = y;
}

long KInput::getRelMouseX()
{
    return relMouseX;
}

long KInput::getRelMouseY()
{
    return relMouseY;
}

// Turning relative mode off leaves a pending skip in place, so the next read still reports zero.
void KInput::setRelativeMouseMode(bool on)
{
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (on)
        skipNextProcessLatestRelMouse = true;
}

bool KInput::getRelativeMouseMode()
{
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

void KInput::showPointer()
{
    SDL_ShowCursor(SDL_ENABLE);
}

void KInput::hidePointer()
{
    SDL_ShowCursor(SDL_DISABLE);
}

bool KInput::isMousePointerHidden()
{
    return SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
}

// The reverse of getMouseX and getMouseY: game coordinates are mapped through the letterbox into
// window coordinates before SDL warps the pointer.
void KInput::mousePointerTo(long x, long y)
{
    if (!pointerWindow || !pointerWindow->getSDLWindow())
        return;
    const KLetterbox box = pointerWindow->gameLetterbox();
    SDL_WarpMouseInWindow(pointerWindow->getSDLWindow(), box.toAreaX(x), box.toAreaY(y));
}

void KInput::centerMouseCursorInWindow()
{
    if (pointerWindow)
        mousePointerTo(pointerWindow->getWindowWidth() / 2, pointerWindow->getWindowHeight() / 2);
}

// Read-and-clear: after setMouseWheelValue(3), the first call returns 3 and the next returns 0.
short KInput::getWheelValue()
{
    if (g_bSimEnable)
        return 0;
    const short value = g_nMouseWheelValue;
    g_nMouseWheelValue = 0;
    return value;
}

void KInput::setMouseWheelValue(short value)
{
    g_nMouseWheelValue = value;
}

// Returns true only when at least one value differs, using exact float comparison for the scale.
bool KInput::setMouseScaling(long xOffset, long yOffset, float scale)
{
    const bool changed = xOffset != g_nMouseXOffs || yOffset != g_nMouseYOffs || scale != g_fMouseScale;
    g_nMouseXOffs = xOffset;
    g_nMouseYOffs = yOffset;
    g_fMouseScale = scale;
    return changed;
}

void KInput::drawSoftMousePointer()
{
    // The SDL engine draws the system pointer; it never sets a software pointer picture.
}

void KInput::simulateTouchscreen(bool enable)
{
    g_bSimEnable = enable;
}

// State 0 presses the simulated button and state 2 releases it; any other state, such as 1, only
// moves the position.
void KInput::processSimTouchDown(long x, long y, long state)
{
    g_nSimXMouse = x;
    g_nSimYMouse = y;
    if (state == 0)
        g_bSimMouseButtonDown = true;
    else if (state == 2)
        g_bSimMouseButtonDown = false;
}

bool KInput::joyButtonN(char pad, char button)
{
    SDL_GameController* controller = controllerAt(pad);
    if (!controller || button < 0 || button > LAST_BUTTON)
        return false;
    return SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
}

long KInput::joyX(char pad, char stick)
{
    return stickAxis(pad, stick, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_RIGHTX);
}

long KInput::joyY(char pad, char stick)
{
    return stickAxis(pad, stick, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTY);
}

// The first double is ignored; the duration becomes milliseconds by truncation, so 0.25 seconds
// gives 250.
void KInput::joyRumble(char pad, double, double seconds)
{
    if (SDL_GameController* controller = controllerAt(pad))
        SDL_GameControllerRumble(controller, FULL_RUMBLE, FULL_RUMBLE, static_cast<Uint32>(seconds * 1000));
}

// SDL's controller type number indexes CONTROLLER_TYPE_NAMES; a missing pad or a type beyond the
// table gives "unknown2".
const char* KInput::getJoyDeviceName(char pad)
{
    SDL_GameController* controller = controllerAt(pad);
    if (!controller)
        return "unknown2";
    const int type = SDL_GameControllerGetType(controller);
    const int typeCount = static_cast<int>(sizeof(CONTROLLER_TYPE_NAMES) / sizeof(CONTROLLER_TYPE_NAMES[0]));
    return type >= 0 && type < typeCount ? CONTROLLER_TYPE_NAMES[type] : "unknown2";
}

// These joystick calls return fixed results and open or rescan nothing.
const char* KInput::getJoyDeviceManufacturer(char)
{
    return "unknown";
}

bool KInput::joyEnable(char)
{
    return false;
}

void KInput::joyDisable(char)
{
}

void KInput::RescanJoysticks()
{
}

// Placeholders that log through KLog::logStub and return a neutral value.
long KInput::getRealMouseX()
{
    KLog::logStub("KInput::getRealMouseX");
    return 0;
}

long KInput::getRealMouseY()
{
    KLog::logStub("KInput::getRealMouseY");
    return 0;
}

bool KInput::joyUp(char)
{
    KLog::logStub("KInput::joyUp");
    return false;
}

bool KInput::joyDown(char)
{
    KLog::logStub("KInput::joyDown");
    return false;
}

bool KInput::joyLeft(char)
{
    KLog::logStub("KInput::joyLeft");
    return false;
}

bool KInput::joyRight(char)
{
    KLog::logStub("KInput::joyRight");
    return false;
}

long KInput::joyPOV(char)
{
    KLog::logStub("KInput::joyPOV");
    return 0;
}

void KInput::joyWaitForJoyButtonUp(char, char)
{
    KLog::logStub("KInput::joyWaitForJoyButtonUp");
}

void KInput::updateConnectedGameControllers()
{
    if (!gGameControllersInitialized)
        return;
    // First pass: closes and clears the handles of controllers that SDL reports as detached.
    for (SDL_GameController*& controller : gGameControllers) {
        if (controller && !SDL_GameControllerGetAttached(controller)) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
        }
    }
    // Second pass: opens every joystick that SDL recognises as a game controller and puts it into
    // the first free slot.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (!controller)
            continue;
        // SDL hands out the same handle again for an open controller; each open counts,
        // so the extra reference is dropped at once.
        const bool known = std::find(std::begin(gGameControllers), std::end(gGameControllers), controller)
            != std::end(gGameControllers);
        SDL_GameController** freeSlot = std::find(std::begin(gGameControllers), std::end(gGameControllers), nullptr);
        // A handle that is already in the table, or one that finds no free slot, is closed at
        // once; controllers beyond MAX_GAME_CONTROLLERS are therefore left out. Pad numbers can
        // shift: with [A, B, empty] and A unplugged, B moves to pad 0 unless a new controller
        // fills the hole first.
        if (known || freeSlot == std::end(gGameControllers))
            SDL_GameControllerClose(controller);
        else
            *freeSlot = controller;
    }
    // Occupied slots become a prefix of the table, in their previous order.
    std::stable_partition(std::begin(gGameControllers), std::end(gGameControllers),
                          [](SDL_GameController* controller) { return controller != nullptr; });
}
