#include "dozedialogkeys.h"

#include "dozebutton.h"
#include "dozedevent.h"
#include "dozeinput.h"
#include "dozetextinput.h"
#include "dozewindow.h"

#include <algorithm>

namespace DOZE {

namespace {

bool isField(const Window* window) { return dynamic_cast<const TextInput*>(window) != nullptr; }

} // namespace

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
    for (Window* w = &window; w->getParent() != nullptr; w = w->getParent())
        path.push_back(w);
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const std::vector<Window*> siblings((*it)->getParent()->getChildren());
        for (Window* sibling : siblings)
            if (sibling != *it)
                sibling->setActive(false);
        (*it)->setActive(true);
    }
}

bool DialogKeys::inTree(const Window& under, const Window* window)
{
    return std::any_of(
        under.getChildren().begin(), under.getChildren().end(),
        [window](const Window* child) { return child == window || inTree(*child, window); });
}

bool DialogKeys::isShown(const Window& under, const Window* window)
{
    // Only the pointer is compared: the window may have been deleted.
    for (const Window* child : under.getChildren()) {
        if (child == window)
            return child->isVisible();
        if (child->isVisible() && isShown(*child, window))
            return true;
    }
    return false;
}

bool DialogKeys::deliver(Window& root, DEvent& e)
{
    Window* dialog = topmostOpen(root);
    if (dialog == nullptr)
        return false;
    if (dialog->getTransition() != nullptr)
        return true;
    if (e.type == DEvent::TYPE_KEY_DOWN &&
        (e.key == Input::KEY_RETURN || e.key == Input::KEY_ESCAPE)) {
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
        if (!keeps)
            *this = Held();
        return;
    }
    field = now;
    keeps = static_cast<const TextInput*>(now)->getKeepsKeyboard();
    holder = now->getParent();
    while (!holder->getTakesKeys() && holder->getParent() != nullptr &&
           holder->getParent()->getParent() != nullptr)
        holder = holder->getParent();
    std::vector<Window*> fields;
    fieldsOf(*holder, fields);
    ordinal =
        static_cast<std::size_t>(std::find(fields.begin(), fields.end(), now) - fields.begin());
}

Window* DialogKeys::Held::find(const Window& root) const
{
    if (field != nullptr && isShown(root, field))
        return field;
    if (holder == nullptr || !isShown(root, holder))
        return nullptr;
    std::vector<Window*> fields;
    fieldsOf(*holder, fields);
    return ordinal < fields.size() ? fields[ordinal] : nullptr;
}

void DialogKeys::follow(Window& root)
{
    // A closed dialog gives back the field it kept; one closed under another open one passes
    // it on to that one, unless that one had a field of its own outside it.
    Held giveBack;
    for (std::size_t i = 0; i < opened.size();) {
        const Opened closed = opened[i];
        if (isShown(root, closed.dialog)) {
            ++i;
            continue;
        }
        opened.erase(opened.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == opened.size()) {
            giveBack = closed.before;
            continue;
        }
        Held& above = opened[i].before;
        if (above.field == nullptr ||
            (inTree(root, closed.dialog) && inTree(*closed.dialog, above.field)))
            above = closed.before;
    }
    if (Window* field = giveBack.find(root)) {
        giveKeyboard(*field);
        // A field built again types on at the end of its text, as a dialog's first one does.
        if (field != giveBack.field)
            static_cast<TextInput*>(field)->moveCursorToEnd();
    }

    Window* top = topmostOpen(root);
    auto entry = std::find_if(opened.begin(), opened.end(),
                              [top](const Opened& o) { return o.dialog == top; });
    if (top != nullptr && entry == opened.end()) {
        opened.push_back({top, opened.empty() ? screenField : opened.back().kept, Held()});
        entry = opened.end() - 1;
        if (Window* field = firstField(*top)) {
            giveKeyboard(*field);
            static_cast<TextInput*>(field)->moveCursorToEnd();
        }
    }
    Window* field = keyboardField(root);
    if (top == nullptr)
        screenField.see(field);
    else
        entry->kept.see(field != nullptr && inTree(*top, field) ? field : nullptr);
}

} // namespace DOZE
