#ifndef DOZE_DEVENT_H
#define DOZE_DEVENT_H

struct KEvent;

namespace DOZE {

// The GUI's event record, made by the manager from each engine event and handed down the
// window tree, then to the game's event hook. Events are never consumed.
class DEvent {
public:
    // GUI event types. Types the engine never produces keep their numbers for the
    // conversion table only.
    enum Type {
        TYPE_UNKNOWN = -1,
        TYPE_NONE = 0,
        TYPE_MOUSE_MOVE = 1,
        TYPE_MOUSE_UP = 2,
        TYPE_MOUSE_DOWN = 3,
        TYPE_CHAR = 4,
        TYPE_KEY_DOWN = 5,
        TYPE_KEY_UP = 6,
        TYPE_WHEEL_UP = 8,
        TYPE_WHEEL_DOWN = 9,
    };

    // Type 0, position (0, 0), character 'a', key 100, no modifiers, button 0, no repeat.
    DEvent();
    // Converts an engine event. Shift and control are read from the keyboard now, so the
    // conversion belongs inside the event pump. The key is set only for key down and up.
    explicit DEvent(const KEvent* event);

    // Builds the engine-to-GUI type table; called by the first conversion, harmless again.
    static void initTypeMapping();
    // The GUI type of an engine type (wheel events excluded: their sign decides).
    static int guiTypeOf(unsigned long engineType);

    int type;
    int x, y;         // window pixels
    char character;   // delete (127) arrives as backspace (8)
    int key;          // GUI key id (DOZE::Input), for TYPE_KEY_DOWN and TYPE_KEY_UP
    bool shift;       // GUI key 5 or 6 held
    bool control;     // GUI key 8 or 9 held
    int button;       // 1 left, 2 right, 3 middle for mouse up and down; else 0
    bool repeat;      // key down and char: the key's repeat while it is held
};

} // namespace DOZE

#endif
