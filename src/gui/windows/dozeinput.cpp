/*
 * Keeps the GUI's input state on top of the engine's KInput layer. The constructor builds a table
 * from GUI key ids to engine key codes; isDown, keyToSDK and keyFromSDK all read that table.
 * update must run once per frame before any pad or left-button queries. It copies each pad's
 * previous button sample before taking a new one, so the just-pressed and just-released queries
 * see one edge per update. It also takes one queued left-button state. The relative-mouse and
 * joystick helpers mostly pass straight through to KInput and write to the debug log.
 */
#include "dozeinput.h"

#include "debugfile.h"
#include "dozedisplaysettings.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozeservice.h"
#include "dozesingleton.h"

#include "KInput.h"
#include "KPTK.h"

#include <cstdint>

namespace DOZE {

namespace {

// A negative code means the id has no engine key; isDown answers false for any negative code.
constexpr int NO_ENGINE_KEY = -1;
// KEY_UNKNOWN is given this code, so keyFromSDK maps the code back to KEY_UNKNOWN unless a lower
// id holds the same value.
constexpr int ENGINE_KEY_NONE = K_VK_ERROR; // the code of keys without a code of their own
constexpr int KEY_ID_NO_KEY = 88;
// Raw stick values are centred on this value and scaled by it: a raw value of 49152 gives (49152 -
// 32768) / 32768 = 0.5, and 0 gives -1.
constexpr double STICK_CENTRE = 32768.0;

} // namespace

DOZE_DEFINE_SINGLETON(Input)

Input::Input()
{
    // Each GUI id first maps to the engine code equal to itself; the overrides below must come
    // after this loop.
    for (int id = 0; id < NUM_KEY_IDS; ++id)
        keyMap[id] = id;
    keyMap[KEY_ID_NO_KEY] = NO_ENGINE_KEY;
    keyMap[KEY_UNKNOWN] = ENGINE_KEY_NONE;
    keyMap[KEY_BACKQUOTE] = K_VK_GRAVE;
    // Pads are enabled here only when the display settings ask for it, but the destructor disables
    // both pads in every case.
    if (service<DisplaySettings>().isJoystickOn())
        enableJoysticks();
}

Input::~Input()
{
    DebugFile::instance()->writeLine("Delete DOZE::Input");
    disableJoysticks();
}

void Input::update()
{
    if (getUseRelativeMouse())
        KInput::processLatestRelMouse();

    // The old sample must be saved before the new one is read; calling update twice in one frame
    // would wipe out an edge before any query sees it.
    for (int pad = 0; pad < NUM_PADS; ++pad) {
        for (int button = 0; button < NUM_PAD_BUTTONS; ++button) {
            padButtonsBefore[pad][button] = padButtons[pad][button];
            padButtons[pad][button] =
                KInput::joyButtonN(static_cast<char>(pad), static_cast<char>(button));
        }
    }

    // With at most 6 queued states, one is applied per update. A press and release in one frame
    // read as down for one update and up the next. With 7 or more queued, only the newest state is
    // kept.
    if (pendingLeft.size() > MAX_PENDING_LEFT) {
        // Too many changes to replay: drop them, but end in the newest state so that a
        // dropped release never leaves the button held.
        leftButton = pendingLeft.back();
        pendingLeft.clear();
    } else if (!pendingLeft.empty()) {
        leftButton = pendingLeft.front();
        pendingLeft.pop_front();
    }
}

// These only queue the change; leftButton stays the same until the next update.
void Input::messageLeftMouseDown() { pendingLeft.push_back(true); }
void Input::messageLeftMouseUp() { pendingLeft.push_back(false); }
void Input::messageRightMouseDown() { rightButton = true; }
void Input::messageRightMouseUp() { rightButton = false; }
void Input::messageMiddleMouseDown() { middleButton = true; }
void Input::messageMiddleMouseUp() { middleButton = false; }

bool Input::isDown(int keyId) const
{
    // Without focus every key reads as up.
    if (!Manager::appHasFocus())
        return false;
    const int code = keyToSDK(keyId);
    if (code < 0)
        return false;
    return KInput::isPressed(static_cast<EKeyboardLayout>(code));
}

int Input::keyToSDK(int keyId) const
{
    // Ids outside 0..101 give -1, which is the same answer as an id without a key.
    if (keyId < 0 || keyId >= NUM_KEY_IDS)
        return NO_ENGINE_KEY;
    return keyMap[keyId];
}

int Input::keyFromSDK(int engineCode) const
{
    // Linear scan, so when two ids share an engine code the lower id wins.
    for (int id = 0; id < NUM_KEY_IDS; ++id) {
        if (keyMap[id] == engineCode)
            return id;
    }
    return -1;
}

bool Input::isPrintableChar(char c)
{
    return c >= 32 && c <= 126 && c != '\\';
}

// The cast to int16_t makes values from 32768 to 65535 come back negative, for example 65535 as
// -1.
int Input::getMouseX() const { return static_cast<int16_t>(KInput::getMouseX()); }
int Input::getMouseY() const { return static_cast<int16_t>(KInput::getMouseY()); }
int Input::getRelMouseX() const { return static_cast<int>(KInput::getRelMouseX()); }
int Input::getRelMouseY() const { return static_cast<int>(KInput::getRelMouseY()); }
void Input::mousePointerTo(int x, int y) { KInput::mousePointerTo(x, y); }
void Input::hideSystemPointer() { KInput::hidePointer(); }
void Input::showSystemPointer() { KInput::showPointer(); }

void Input::setUseRelativeMouse(bool use)
{
    // The manager may not exist yet, so the cursor is optional and simply skipped when absent.
    MouseCursor* cursor =
        Manager::instanceExists() ? Manager::instance()->getMouseCursor() : nullptr;
    // Action is taken only when the mode changes. The pointer is centred only when relative mode
    // is left.
    const bool relativeNow = KInput::getRelativeMouseMode();
    if (!relativeNow && use) {
        KInput::setRelativeMouseMode(true);
        if (cursor != nullptr)
            cursor->hide();
    } else if (relativeNow && !use) {
        KInput::setRelativeMouseMode(false);
        if (cursor != nullptr)
            cursor->show();
        KInput::centerMouseCursorInWindow();
    }
}

bool Input::getUseRelativeMouse() const { return KInput::getRelativeMouseMode(); }

void Input::enableJoysticks()
{
    for (int pad = 0; pad < NUM_PADS; ++pad)
        enableJoystick(pad);
}

void Input::disableJoysticks()
{
    for (int pad = 0; pad < NUM_PADS; ++pad)
        disableJoystick(pad);
}

bool Input::enableJoystick(int pad)
{
    DebugFile* debugFile = DebugFile::instance();
    debugFile->writeLine("Enabling Joystick " + std::to_string(pad));
    const char padId = static_cast<char>(pad);
    // Whether joyEnable succeeded goes only to the log; the method returns true either way.
    debugFile->writeLine(KInput::joyEnable(padId) ? "KInput Enable Success"
                                                  : "KInput Enable Fail");
    // joyEnable has already been called for any pad number; names are stored only for pads 0 and
    // 1.
    if (pad >= 0 && pad < NUM_PADS) {
        padNames[pad] = KInput::getJoyDeviceName(padId);
        padManufacturers[pad] = KInput::getJoyDeviceManufacturer(padId);
        KPTK::logMessage("joyName: %s", padNames[pad].c_str());
        KPTK::logMessage("companyName: %s", padManufacturers[pad].c_str());
    }
    return true;
}

void Input::disableJoystick(int pad) { KInput::joyDisable(static_cast<char>(pad)); }

double Input::joyX(int pad) const
{
    return (KInput::joyX(static_cast<char>(pad), 0) - STICK_CENTRE) / STICK_CENTRE;
}

double Input::joyY(int pad) const
{
    return (KInput::joyY(static_cast<char>(pad), 0) - STICK_CENTRE) / STICK_CENTRE;
}

bool Input::padInRange(int pad, int button) const
{
    return pad >= 0 && pad < NUM_PADS && button >= 0 && button < NUM_PAD_BUTTONS;
}

bool Input::joyButtonDown(int pad, int button) const
{
    // padInRange guards the array index, so out-of-range pads or buttons read as up.
    return padInRange(pad, button) && padButtons[pad][button];
}

bool Input::joyButtonJustPressed(int pad, int button) const
{
    return padInRange(pad, button) && padButtons[pad][button] && !padButtonsBefore[pad][button];
}

bool Input::joyButtonJustReleased(int pad, int button) const
{
    return padInRange(pad, button) && !padButtons[pad][button] && padButtonsBefore[pad][button];
}

bool Input::joyStartDown(int pad) const { return joyButtonDown(pad, PAD_START); }
bool Input::joyStartJustPressed(int pad) const { return joyButtonJustPressed(pad, PAD_START); }

bool Input::joyActivateJustPressed() const
{
    // Either pad counts; pads beyond 1 are never checked.
    return joyButtonJustPressed(0, PAD_A) || joyButtonJustPressed(1, PAD_A);
}

bool Input::joyActivateJustReleased() const
{
    return joyButtonJustReleased(0, PAD_A) || joyButtonJustReleased(1, PAD_A);
}

bool Input::joyDeactivateJustPressed() const
{
    return joyButtonJustPressed(0, PAD_B) || joyButtonJustPressed(1, PAD_B);
}

bool Input::joyDeactivateJustReleased() const
{
    return joyButtonJustReleased(0, PAD_B) || joyButtonJustReleased(1, PAD_B);
}

void Input::joyRumble(int pad, double strength, double seconds)
{
    KInput::joyRumble(static_cast<char>(pad), strength, seconds);
}

const std::string& Input::getJoyName(int pad) const
{
    // A static empty string lets out-of-range pads still be answered with a reference that remains
    // valid.
    static const std::string none;
    return pad >= 0 && pad < NUM_PADS ? padNames[pad] : none;
}

const std::string& Input::getJoyManufacturer(int pad) const
{
    static const std::string none;
    return pad >= 0 && pad < NUM_PADS ? padManufacturers[pad] : none;
}

} // namespace DOZE
