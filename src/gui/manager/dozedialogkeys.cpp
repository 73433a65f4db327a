/*
 * Routes keys to the topmost open dialog and moves the keyboard between text fields as dialogs
 * open and close. The manager calls deliver for each event and follow after each update. follow
 * keeps the opened list (topmost last) in step with which dialogs are shown, and records per
 * dialog the field to return to and the field it kept. deliver consults that entry to drop held
 * keys, hand keys to a field outside, or turn Return and Escape into button presses. The keyboard
 * moves by setting the active child along the path from the root.
 */
#include "dozedialogkeys.h"

#include "dozebutton.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozetextinput.h"
#include "dozewindow.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace DOZE {

namespace {

bool isField(const Window* window) { return dynamic_cast<const TextInput*>(window) != nullptr; }

} // namespace

// A dialog's own descendants are searched before it, so a dialog inside a dialog wins over its
// parent. A hidden child hides its whole subtree.
Window* DialogKeys::topmostOpen(Window& under)
{
    // Front to back; a window's children lie over it.
    for (Window* child : under.getChildren()) {
        if (!child->isVisible())
            continue;
        if (Window* found = topmostOpen(*child))
            return found;
        if (child->getTakesKeys())
            return child;
    }
    return nullptr;
}

Window* DialogKeys::keyboardField(Window& under)
{
    for (Window* child : under.getChildren()) {
        // Only active, shown children are descended into, so the search follows the active chain.
        // A field is returned before its own subtree is looked at.
        if (!child->isVisible() || !child->isActive())
            continue;
        if (isField(child))
            return child;
        if (Window* found = keyboardField(*child))
            return found;
    }
    return nullptr;
}

void DialogKeys::fieldsOf(Window& window, std::vector<Window*>& fields)
{
    const std::vector<Window*>& children = window.getChildren();
    // Walked from the back of the list, the reverse of topmostOpen's front-to-back order, so the
    // earliest added comes first. A field is listed before the fields inside it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->isVisible())
            continue;
        if (isField(*it))
            fields.push_back(*it);
        fieldsOf(**it, fields);
    }
}

Window* DialogKeys::firstField(Window& window)
{
    std::vector<Window*> fields;
    fieldsOf(window, fields);
    return fields.empty() ? nullptr : fields.front();
}

void DialogKeys::giveKeyboard(Window& window)
{
    std::vector<Window*> path;
    // The path stops below the root, so the root itself is never activated and its siblings are
    // never touched.
    for (Window* w = &window; w->getParent() != nullptr; w = w->getParent())
        path.push_back(w);
    // Top-down, each window deactivates its siblings and activates itself, so the active chain
    // from the root ends at the window.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const std::vector<Window*> siblings((*it)->getParent()->getChildren());
        for (Window* sibling : siblings)
            if (sibling != *it)
                sibling->setActive(false);
        (*it)->setActive(true);
    }
}

bool DialogKeys::inTree(const Window& under, const Window& window)
{
    // Starts at the parent, so a window does not count as lying under itself.
    for (const Window* w = window.getParent(); w != nullptr; w = w->getParent())
        if (w == &under)
            return true;
    return false;
}

bool DialogKeys::isShown(const Window& under, const Window& window)
{
    // Under's own visibility is not checked. Climbing past the top without meeting under gives
    // false.
    for (const Window* w = &window; w != &under; w = w->getParent())
        if (w == nullptr || !w->isVisible())
            return false;
    return true;
}

bool DialogKeys::isOnActivePath(const Window& window)
{
    // The root is not checked; for the root itself the loop never runs, giving true.
    for (const Window* w = &window; w->getParent() != nullptr; w = w->getParent())
        if (!w->isActive())
            return false;
    return true;
}

std::set<int> DialogKeys::keysDown()
{
    std::set<int> down;
    for (int key = 0; key < Input::NUM_KEY_IDS; ++key)
        if (Input::instance()->isDown(key))
            down.insert(key);
    return down;
}

DialogKeys::Opened* DialogKeys::entryOf(const Window* dialog)
{
    // A null dialog finds nothing, rather than matching an expired handle whose get() is also
    // null.
    auto entry = std::find_if(opened.begin(), opened.end(), [dialog](const Opened& o) {
        return dialog != nullptr && o.dialog.lock().get() == dialog;
    });
    return entry == opened.end() ? nullptr : &*entry;
}

bool DialogKeys::deliver(Window& root, DEvent& e)
{
    Window* dialog = topmostOpen(root);
    if (dialog == nullptr)
        return false;
    Opened* entry = entryOf(dialog);
    // Struck before anything else, even during a transition, so a key held at opening stops being
    // ignored once it is released.
    if (entry != nullptr && e.type == DEvent::TYPE_KEY_UP)
        entry->heldKeys.erase(e.key);
    if (dialog->getTransition() != nullptr)
        return true;
    // After a press beside the dialog, the outside field takes every event, Return and Escape
    // included.
    if (entry != nullptr && entry->left) {
        Window* field = keyboardField(root);
        if (field != nullptr && !inTree(*dialog, *field)) {
            field->messageCallback(e);
            return true;
        }
    }
    if (e.type == DEvent::TYPE_KEY_DOWN &&
        (e.key == Input::KEY_RETURN || e.key == Input::KEY_ESCAPE)) {
        // A repeat, or a key held since before the dialog opened, answers nothing.
        if (e.repeat || (entry != nullptr && entry->heldKeys.count(e.key) != 0))
            return true;
        // With no button, or when pressByKey returns false, the key falls through to the dialog's
        // own callback.
        Button* answer =
            e.key == Input::KEY_RETURN ? dialog->getReturnButton() : dialog->getEscapeButton();
        if (answer != nullptr && answer->pressByKey())
            return true;
    }
    dialog->messageCallback(e);
    return true;
}

void DialogKeys::Held::see(Window* now)
{
    if (now == nullptr) {
        // A recorded field that keeps the keyboard survives having no field now; any other record
        // is reset.
        if (!keeps)
            *this = Held();
        return;
    }
    // Taken to be a TextInput, as keyboardField returns only those.
    const auto* input = static_cast<const TextInput*>(now);
    field = now->getHandle();
    keeps = input->getKeepsKeyboard();
    record = input->getRecord();
    column = input->getColumn();
    Window* in = now->getParent();
    // Climbs to the nearest window that takes keys, stopping at the root's child if none does.
    while (!in->getTakesKeys() && in->getParent() != nullptr &&
           in->getParent()->getParent() != nullptr)
        in = in->getParent();
    holder = in->getHandle();
}

Window* DialogKeys::Held::find(const Window& root) const
{
    if (Window* same = field.lock().get(); same != nullptr && isShown(root, *same))
        return same;
    // A field without a record is found again only as itself.
    Window* in = holder.lock().get();
    // Otherwise the holder is searched for the first field, in added order, editing the same
    // record and column.
    if ((record.empty() && column.empty()) || in == nullptr || !isShown(root, *in))
        return nullptr;
    std::vector<Window*> fields;
    fieldsOf(*in, fields);
    auto again = std::find_if(fields.begin(), fields.end(), [this](const Window* candidate) {
        const auto* input = static_cast<const TextInput*>(candidate);
        return input->getRecord() == record && input->getColumn() == column;
    });
    return again == fields.end() ? nullptr : *again;
}

void DialogKeys::follow(Window& root, bool pressed)
{
    // A closed dialog gives back the field it kept; one closed under another open one passes
    // it on to that one, unless that one goes back to a field still shown outside it.
    Held giveBack;
    // i advances only past shown dialogs. After an erase, the same index points at the entry that
    // was above the closed one.
    for (std::size_t i = 0; i < opened.size();) {
        const Window* dialog = opened[i].dialog.lock().get();
        if (dialog != nullptr && isShown(root, *dialog)) {
            ++i;
            continue;
        }
        const Opened closed = opened[i];
        opened.erase(opened.begin() + static_cast<std::ptrdiff_t>(i));
        // Only the topmost closed entry reaches here. Lower ones that closed in the same pass have
        // already handed their before up to it when its own could not be found. Example: with A,
        // B, C all closed, giveBack ends as C's before, possibly inherited from A.
        if (i == opened.size()) {
            giveBack = closed.before;
            continue;
        }
        Held& above = opened[i].before;
        // The dialog above keeps its own return field while that can still be found.
        if (above.find(root) == nullptr)
            above = closed.before;
    }
    if (Window* field = giveBack.find(root)) {
        giveKeyboard(*field);
        // A field built again types on at the end of its text, as a dialog's first one does.
        if (field != giveBack.field.lock().get())
            static_cast<TextInput*>(field)->moveCursorToEnd();
    }

    Window* top = topmostOpen(root);
    Opened* entry = entryOf(top);
    // True when the topmost open dialog has no entry yet, that is, it appeared since the last
    // follow.
    const bool opening = top != nullptr && entry == nullptr;
    if (opening) {
        Held below = screenField;
        // The new dialog returns to the field the dialog below it had: the outside field if a
        // press left it, else the one it kept. With no dialog below, it returns to the screen's
        // field.
        if (!opened.empty())
            below = opened.back().left ? opened.back().before : opened.back().kept;
        // Keys already down are recorded, so deliver ignores them as answers until they are
        // released.
        opened.push_back({top->getHandle(), below, Held(), keysDown(), false});
        entry = &opened.back();
        if (Window* field = firstField(*top)) {
            giveKeyboard(*field);
            static_cast<TextInput*>(field)->moveCursorToEnd();
        }
    }
    Window* field = keyboardField(root);
    // With no dialog open, only the screen's field is tracked, for the next dialog to return to.
    if (top == nullptr) {
        screenField.see(field);
        return;
    }
    const bool inside = field != nullptr && inTree(*top, *field);
    // A press beside the dialog left it (it is active no more) with the keyboard in a field
    // outside it: that field has the keys, and the keyboard stays there when it closes.
    if (pressed && !opening) {
        // Decided only at a fresh press; a press that leaves the dialog on the active path or the
        // field inside it clears left.
        entry->left = field != nullptr && !inside && !isOnActivePath(*top);
        if (entry->left)
            entry->before.see(field);
    }
    // Cleared unless the kept field keeps the keyboard, as Held::see does with null.
    entry->kept.see(inside ? field : nullptr);
    // Released where this rule did not see it (while the console had the keys, say).
    const std::set<int> down = keysDown();
    for (Opened& o : opened)
        for (auto key = o.heldKeys.begin(); key != o.heldKeys.end();)
            key = down.count(*key) != 0 ? std::next(key) : o.heldKeys.erase(key);
}

} // namespace DOZE
