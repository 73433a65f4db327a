// Engine events become GUI events; the input state latches the left button one change per
// update and keeps to the GUI key ids.
#include "dozedevent.h"
#include "dozeinput.h"

#include "KInput.h"
#include "KWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the conversion table: the engine event's fields, then the type, key id, button and
// character that the DEvent built from it must hold.
struct ConversionCase {
    const char* name;
    EKEventType engineType;
    int32_t key;
    int16_t wheel;
    EKMouseButton button;
    unsigned char character;
    int expectedType;
    int expectedKey;
    int expectedButton;
    char expectedCharacter;
};

// An event type outside the named ones, used by the row where DEvent's type must come out as -1.
constexpr EKEventType FOREIGN = static_cast<EKEventType>(42);
constexpr EKMouseButton OTHER = K_MOUSEBUTTON_OTHER;

// Rows that are not key presses expect key 100, the default id that DefaultEventMatchesTheContract
// checks. A typed 127 comes out as character 8. A wheel of +3 or -3 gives type 8 or 9, and a still
// wheel gives type 0. A mouse move reports button 0 even when the left button is set.
const ConversionCase CONVERSIONS[] = {
    // name              engine type        key  wheel button               char  type  key  button char
    {"unknown key",      K_EVENT_KEYDOWN,   107, 0,    OTHER,               '?',  5,    100, 0,     '?'},
    {"back-quote",       K_EVENT_KEYDOWN,   88,  0,    OTHER,               '`',  5,    101, 0,     '`'},
    {"equals has no id", K_EVENT_KEYDOWN,   100, 0,    OTHER,               '=',  5,    -1,  0,     '='},
    {"letter released",  K_EVENT_KEYUP,     25,  0,    OTHER,               'a',  6,    25,  0,     'a'},
    {"delete typed",     K_EVENT_CHAR,      0,   0,    OTHER,               127,  4,    100, 0,     8},
    {"letter typed",     K_EVENT_CHAR,      0,   0,    OTHER,               'x',  4,    100, 0,     'x'},
    {"wheel up",         K_EVENT_WHEEL,     0,   3,    OTHER,               0,    8,    100, 0,     0},
    {"wheel down",       K_EVENT_WHEEL,     0,   -3,   OTHER,               0,    9,    100, 0,     0},
    {"wheel still",      K_EVENT_WHEEL,     0,   0,    OTHER,               0,    0,    100, 0,     0},
    {"right pressed",    K_EVENT_MOUSEDOWN, 0,   0,    K_MOUSEBUTTON_RIGHT, 0,    3,    100, 2,     0},
    {"other released",   K_EVENT_MOUSEUP,   0,   0,    OTHER,               0,    2,    100, 0,     0},
    {"move, no button",  K_EVENT_MOUSEMOVE, 0,   0,    K_MOUSEBUTTON_LEFT,  0,    1,    100, 0,     0},
    {"foreign type",     FOREIGN,           0,   0,    OTHER,               0,    -1,   100, 0,     0},
};

TEST(GuiEventsInput, EngineEventsConvertByTable)
{
    for (const ConversionCase& c : CONVERSIONS) {
        SCOPED_TRACE(c.name);
        // Every row gets the same position, 12,34, and it must pass through unchanged whatever the
        // event type.
        KEvent event;
        event.type = c.engineType;
        event.x = 12;
        event.y = 34;
        event.key = c.key;
        event.wheel = c.wheel;
        event.button = c.button;
        event.character = c.character;
        const DOZE::DEvent e(&event);
        EXPECT_EQ(e.type, c.expectedType);
        EXPECT_EQ(e.key, c.expectedKey);
        EXPECT_EQ(e.button, c.expectedButton);
        EXPECT_EQ(e.character, c.expectedCharacter);
        EXPECT_EQ(e.x, 12);
        EXPECT_EQ(e.y, 34);
        // No modifier is held here, so both flags must come out false.
        EXPECT_FALSE(e.shift);
        EXPECT_FALSE(e.control);
    }
}

TEST(GuiEventsInput, HeldShiftIsCarriedByTheEvent)
{
    // Shift state lives in KInput, so KInput is initialised around the press and cleaned up again
    // before the checks.
    KInput::initialize(nullptr);
    KInput::messageKeyPressed(225); // left shift scancode
    KEvent event;
    event.type = K_EVENT_KEYDOWN;
    event.key = 25;
    const DOZE::DEvent e(&event);
    // Shift is released before e is checked, so a passing check shows that DEvent read the
    // modifier when it was built.
    KInput::messageKeyReleased(225);
    KInput::cleanup();
    EXPECT_TRUE(e.shift);
    EXPECT_FALSE(e.control);
}

TEST(GuiEventsInput, DefaultEventMatchesTheContract)
{
    const DOZE::DEvent e;
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.character, 'a');
    EXPECT_EQ(e.key, 100);
    EXPECT_EQ(e.button, 0);
}

TEST(GuiEventsInput, KeyMapBothWays)
{
    const DOZE::Input* input = DOZE::Input::instance();
    struct Row {
        int id;
        int engineCode;
    };
    // Most ids map to the same engine code. Id 100 maps to 107 and id 101 to 88, while ids 88, 102
    // and -1 have no code. The reverse table undoes those pairs, and engine code 100 has no id,
    // which matches the equals row of CONVERSIONS.
    const Row toEngine[] = {{0, 0}, {25, 25}, {87, 87}, {88, -1}, {99, 99}, {100, 107},
                            {101, 88}, {102, -1}, {-1, -1}};
    for (const Row& row : toEngine)
        EXPECT_EQ(input->keyToSDK(row.id), row.engineCode) << "id " << row.id;
    const Row fromEngine[] = {{101, 88}, {100, 107}, {52, 52}, {-1, 100}, {-1, 106}, {-1, 108}};
    for (const Row& row : fromEngine)
        EXPECT_EQ(input->keyFromSDK(row.engineCode), row.id) << "code " << row.engineCode;
}

TEST(GuiEventsInput, PrintableCharacters)
{
    const struct {
        char c;
        bool printable;
    } rows[] = {{' ', true}, {'~', true}, {'a', true}, {'\\', false}, {31, false}, {127, false},
                {'\n', false}};
    for (const auto& row : rows)
        EXPECT_EQ(DOZE::Input::isPrintableChar(row.c), row.printable) << int(row.c);
}

// Feeds the pending left-button changes, then reports the button after each update.
std::vector<bool> leftButtonAfterUpdates(const std::vector<bool>& changes, int updates)
{
    // Input is a singleton, so the button state and the pending changes carry over from one call
    // to the next, and from test to test.
    DOZE::Input* input = DOZE::Input::instance();
    for (bool down : changes)
        down ? input->messageLeftMouseDown() : input->messageLeftMouseUp();
    std::vector<bool> seen;
    for (int i = 0; i < updates; ++i) {
        // Each update applies at most one pending change, and the returned list records the button
        // after each update.
        input->update();
        seen.push_back(input->isLeftMouseButtonDown());
    }
    return seen;
}

// A press and a release in the same frame are both kept: the first update shows the press and the
// second shows the release.
TEST(GuiEventsInput, LeftButtonTakesOneChangePerUpdate)
{
    // Press and release within one frame: down for exactly one update.
    EXPECT_EQ(leftButtonAfterUpdates({true, false}, 3), (std::vector<bool>{true, false, false}));
    // Six changes are replayed one by one.
    EXPECT_EQ(leftButtonAfterUpdates({true, false, true, false, true, false}, 6),
              (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(GuiEventsInput, DroppedBacklogNeverLeavesTheButtonHeld)
{
    // More than six pending changes are dropped at once; the newest state stays, so a
    // release among the dropped ones cannot leave the button down.
    leftButtonAfterUpdates({true}, 1);
    // The button is held first. Then seven changes ending in a release are dropped at once, so the
    // newest state, up, holds for both updates.
    EXPECT_EQ(leftButtonAfterUpdates({false, true, false, true, false, true, false}, 2),
              (std::vector<bool>{false, false}));
    // The mirror case: seven changes ending in a press leave the button down for both updates.
    EXPECT_EQ(leftButtonAfterUpdates({true, false, true, false, true, false, true}, 2),
              (std::vector<bool>{true, true}));
    // Leaves the button up, so later tests of the shared singleton start from a released state.
    leftButtonAfterUpdates({false}, 1);
}

TEST(GuiEventsInput, RightAndMiddleChangeAtOnce)
{
    DOZE::Input* input = DOZE::Input::instance();
    // Right and middle change as soon as the message arrives, with no update in between, and each
    // one independently of the other.
    input->messageRightMouseDown();
    input->messageMiddleMouseDown();
    EXPECT_TRUE(input->isRightMouseButtonDown());
    EXPECT_TRUE(input->isMiddleMouseButtonDown());
    input->messageRightMouseUp();
    EXPECT_FALSE(input->isRightMouseButtonDown());
    EXPECT_TRUE(input->isMiddleMouseButtonDown());
    // Leaves the middle button up for later tests.
    input->messageMiddleMouseUp();
}

TEST(GuiEventsInput, PadQueriesOutOfRangeAnswerFalse)
{
    const DOZE::Input* input = DOZE::Input::instance();
    // Pad 2, button 16, pad -1 and pad 5 each lie outside what the queries accept, and each must
    // answer false.
    EXPECT_FALSE(input->joyButtonDown(2, 0));
    EXPECT_FALSE(input->joyButtonDown(0, 16));
    EXPECT_FALSE(input->joyButtonJustPressed(-1, 0));
    EXPECT_FALSE(input->joyStartJustPressed(5));
}

} // namespace
