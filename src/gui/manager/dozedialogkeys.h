#ifndef DOZE_DIALOGKEYS_H
#define DOZE_DIALOGKEYS_H

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace DOZE {

class DEvent;
class Window;

// The one rule of the keyboard under dialogs (windows that take the keys, see
// Window::setTakesKeys): while one is open over a screen, every key goes to the topmost open
// one alone, before any screen's own shortcuts; Return and Escape press its answer buttons,
// unless they are repeats or were down already when it opened. A dialog opens with the
// keyboard in its first field (the caret at its text's end), and when it closes the field that
// had the keyboard before it has it again. A press beside a dialog that leaves the mouse to the
// screen that puts the keyboard into a field there gives that field the keys until a press in
// the dialog. Windows are kept by handles that expire with them, never by their address. The
// manager owns one.
class DialogKeys {
public:
    // The topmost open dialog under the window: shown, with every window between them shown;
    // null when none is.
    static Window* topmostOpen(Window& under);
    // The field that the keys reach now under the window (active and shown, with every window
    // between them active and shown); null when none does.
    static Window* keyboardField(Window& under);
    // The first shown field of the window's subtree, in the order they were added.
    static Window* firstField(Window& window);
    // Makes every window from the root's child down to the window its parent's active child,
    // as a press on it does.
    static void giveKeyboard(Window& window);

    // When a dialog is open under the root, the event is its alone: Return or Escape presses
    // its answer button, anything else goes to it (nowhere during its transition), or to the
    // field beside it that a press gave the keys. False when no dialog is open.
    bool deliver(Window& root, DEvent& e);
    // After each update (pressed: the left button went down in it): a dialog that opened takes
    // the keyboard into its first field and keeps the field that had it last below it; one
    // that closed gives that field the keyboard again.
    void follow(Window& root, bool pressed);

private:
    using Handle = std::weak_ptr<Window>;
    // The field that had the keyboard last: one that keeps the keyboard stays so after a
    // press elsewhere (on a menu or a list, say), another only while it has it. A window that
    // built its fields again has the field of the same record and column instead.
    struct Held {
        Handle field;
        bool keeps = false;
        // The dialog the field lies in (or its screen), and what the field edits there.
        Handle holder;
        std::string record;
        std::string column;
        // The field that has the keyboard now (null: none has).
        void see(Window* now);
        // The field, or the one of its record and column in its holder; null when neither is
        // shown.
        Window* find(const Window& root) const;
    };
    struct Opened {
        Handle dialog;
        // Where the keyboard goes back when it closes, and the field in it that had it last.
        Held before;
        Held kept;
        // Keys down when it opened, until they are released: they answer nothing in it.
        std::set<int> heldKeys;
        // A press beside it gave the keys to a field outside it.
        bool left = false;
    };
    // The shown fields under the window, in the order they were added.
    static void fieldsOf(Window& window, std::vector<Window*>& fields);
    // The window lies under that one, shown or not.
    static bool inTree(const Window& under, const Window& window);
    // The window lies under that one, shown, with every window between them shown.
    static bool isShown(const Window& under, const Window& window);
    // The window and every window above it below the root are active.
    static bool isOnActivePath(const Window& window);
    // The keys down now.
    static std::set<int> keysDown();

    Opened* entryOf(const Window* dialog);

    // The open dialogs, the topmost last.
    std::vector<Opened> opened;
    // While no dialog is open.
    Held screenField;
};

} // namespace DOZE

#endif
