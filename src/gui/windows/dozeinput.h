#ifndef DOZE_INPUT_H
#define DOZE_INPUT_H

#include <deque>
#include <string>

namespace DOZE {

// The GUI's input state: mouse buttons latched from GUI events, two game pads sampled once
// per update, and keys by GUI key id. Singleton, deleted by the manager's destructor.
//
// GUI key ids: 0..3 Left, Up, Down, Right; 4 Space; 5, 6 Shift; 7 Return; 8, 9 Control;
// 10..21 F1..F12; 22 Backspace; 23 Tab; 24 Escape; 25..50 A..Z; 51 digit 0; 52..60 digits
// 1..9; 61..70 keypad 0..9; 71..75 keypad * + - . /; 76 Clear; 77 Menu; 78, 79 Command;
// 80 Num Lock; 81 Scroll Lock; 84 comma; 85 minus; 86 period; 93 End; 94 Home; 95 Delete;
// 96 Insert; 98 Prior; 100 any key without an engine code; 101 back-quote.
class Input {
public:
    enum { NUM_KEY_IDS = 102, NUM_PADS = 2, NUM_PAD_BUTTONS = 16, MAX_PENDING_LEFT = 6 };
    enum Key {
        KEY_LEFT = 0, KEY_UP = 1, KEY_DOWN = 2, KEY_RIGHT = 3, KEY_SPACE = 4,
        KEY_LSHIFT = 5, KEY_RSHIFT = 6, KEY_RETURN = 7, KEY_RCONTROL = 8, KEY_LCONTROL = 9,
        KEY_F1 = 10, KEY_BACKSPACE = 22, KEY_TAB = 23, KEY_ESCAPE = 24, KEY_A = 25,
        KEY_0 = 51, KEY_1 = 52, KEY_UNKNOWN = 100, KEY_BACKQUOTE = 101,
    };
    // Game-controller buttons in SDL's numbering.
    enum PadButton {
        PAD_A = 0, PAD_B = 1, PAD_X = 2, PAD_Y = 3, PAD_START = 6,
        PAD_DPAD_UP = 11, PAD_DPAD_DOWN = 12, PAD_DPAD_LEFT = 13, PAD_DPAD_RIGHT = 14,
    };

    static Input* instance();
    static void deleteInstance();

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Once per manager update: relative mouse, pad samples, one pending left-button state.
    void update();

    // Left-button changes are queued and taken one per update, so a press and release
    // inside one frame are still seen. Right and middle change at once.
    void messageLeftMouseDown();
    void messageLeftMouseUp();
    void messageRightMouseDown();
    void messageRightMouseUp();
    void messageMiddleMouseDown();
    void messageMiddleMouseUp();
    bool isLeftMouseButtonDown() const { return leftButton; }
    bool isRightMouseButtonDown() const { return rightButton; }
    bool isMiddleMouseButtonDown() const { return middleButton; }

    // False while the application has no focus.
    bool isDown(int keyId) const;
    // Engine key code of a GUI key id (-1 for none or an id out of range).
    int keyToSDK(int keyId) const;
    // First GUI key id with that engine key code; -1 when none.
    int keyFromSDK(int engineCode) const;
    // Characters 32..126 except the backslash.
    static bool isPrintableChar(char c);

    int getMouseX() const;
    int getMouseY() const;
    int getRelMouseX() const;
    int getRelMouseY() const;
    void mousePointerTo(int x, int y);
    void hideSystemPointer();
    void showSystemPointer();
    // Relative mode hides the manager's cursor; leaving it shows the cursor and centres
    // the pointer.
    void setUseRelativeMouse(bool use);
    bool getUseRelativeMouse() const;

    void enableJoysticks();
    void disableJoysticks();
    bool enableJoystick(int pad);
    void disableJoystick(int pad);
    // Left stick, -1 to just under 1.
    double joyX(int pad) const;
    double joyY(int pad) const;
    // Out-of-range pads or buttons answer false.
    bool joyButtonDown(int pad, int button) const;
    bool joyButtonJustPressed(int pad, int button) const;
    bool joyButtonJustReleased(int pad, int button) const;
    bool joyStartDown(int pad) const;
    bool joyStartJustPressed(int pad) const;
    // Button A (activate) or B (deactivate) on either pad.
    bool joyActivateJustPressed() const;
    bool joyActivateJustReleased() const;
    bool joyDeactivateJustPressed() const;
    bool joyDeactivateJustReleased() const;
    int getJoyAKeyID(int pad) const { return PAD_A; }
    int getJoyBKeyID(int pad) const { return PAD_B; }
    int getJoyXKeyID(int pad) const { return PAD_X; }
    int getJoyYKeyID(int pad) const { return PAD_Y; }
    int getStartKeyID(int pad) const { return PAD_START; }
    int getActivateKeyID(int pad) const { return PAD_A; }
    int getDeactivateKeyID(int pad) const { return PAD_B; }
    int getDPadUpKeyID(int pad) const { return PAD_DPAD_UP; }
    int getDPadDownKeyID(int pad) const { return PAD_DPAD_DOWN; }
    int getDPadLeftKeyID(int pad) const { return PAD_DPAD_LEFT; }
    int getDPadRightKeyID(int pad) const { return PAD_DPAD_RIGHT; }
    void joyRumble(int pad, double strength, double seconds);
    const std::string& getJoyName(int pad) const;
    const std::string& getJoyManufacturer(int pad) const;

    void updateCheckForTabletComputer() {}
    void endCheckingForTabletComputer() {}

private:
    Input();
    ~Input();
    bool padInRange(int pad, int button) const;

    static Input* pinstance;

    bool leftButton = false;
    bool rightButton = false;
    bool middleButton = false;
    bool padButtons[NUM_PADS][NUM_PAD_BUTTONS] = {};
    bool padButtonsBefore[NUM_PADS][NUM_PAD_BUTTONS] = {};
    std::string padNames[NUM_PADS];
    std::string padManufacturers[NUM_PADS];
    std::deque<bool> pendingLeft;
    int keyMap[NUM_KEY_IDS];
};

} // namespace DOZE

#endif
