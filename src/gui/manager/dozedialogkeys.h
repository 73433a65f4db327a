#ifndef DOZE_DIALOGKEYS_H
#define DOZE_DIALOGKEYS_H

#include <cstddef>
#include <vector>

namespace DOZE {

class DEvent;
class Window;

// The one rule of the keyboard under dialogs (windows that take the keys, see
// Window::setTakesKeys): while one is open over a screen, every key goes to the topmost open
// one alone, before any screen's own shortcuts; Return and Escape press its answer buttons. A
// dialog opens with the keyboard in its first field (the caret at its text's end), and when it
// closes the field that had the keyboard before it has it again. The manager owns one.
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
    // its answer button, anything else goes to it (nowhere during its transition). False when
    // no dialog is open.
    bool deliver(Window& root, DEvent& e);
    // After each update: a dialog that opened takes the keyboard into its first field and
    // keeps the field that had it last below it; one that closed gives that field the keyboard
    // again.
    void follow(Window& root);

private:
    // The field that had the keyboard last: one that keeps the keyboard stays so after a
    // press elsewhere (on a menu or a list, say), another only while it has it. The field may
    // have gone since (only its pointer is compared until it is found in the tree): a window
    // that built its fields again (a list of rows, say) has the one of the same rank.
    struct Held {
        Window* field = nullptr;
        bool keeps = false;
        // The dialog the field lies in (or its screen), and the field's rank among its
        // shown fields.
        Window* holder = nullptr;
        std::size_t ordinal = 0;
        // The field that has the keyboard now (null: none has).
        void see(Window* now);
        // The field, or the one of its rank in its holder; null when neither is shown.
        Window* find(const Window& root) const;
    };
    struct Opened {
        Window* dialog;
        // Below the dialog when it opened, and in it since.
        Held before;
        Held kept;
    };
    // The shown fields under the window, in the order they were added.
    static void fieldsOf(Window& window, std::vector<Window*>& fields);
    // The window lies under that one, shown or not.
    static bool inTree(const Window& under, const Window* window);
    // The window lies under that one, shown, with every window between them shown.
    static bool isShown(const Window& under, const Window* window);

    // The open dialogs, the topmost last.
    std::vector<Opened> opened;
    // While no dialog is open.
    Held screenField;
};

} // namespace DOZE

#endif
