/*
 * Turns a widget into the words the screen checks report it by, and tells which windows cover
 * their siblings on purpose. textOf names a text widget by its quoted text; widgetOf adds what the
 * widget is and its left,top position, trying the more specific types first.
 */
#include "widgetdescription.h"

#include "dozecheckbox.h"
#include "dozefancywindow.h"
#include "dozegraphic.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozepopupmenu.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozewindow.h"

#include <typeinfo>

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Any window that is none of the four text types is called "a button", so the result reads right
// only for a text widget or a button.
std::string textOf(const DOZE::Window& window)
{
    if (const auto* label = dynamic_cast<const DOZE::Label*>(&window))
        return quoted(label->getText());
    if (const auto* box = dynamic_cast<const DOZE::TextBox*>(&window))
        return quoted(box->getText());
    if (const auto* button = dynamic_cast<const DOZE::TextButton*>(&window))
        return "the button " + quoted(button->getText());
    if (dynamic_cast<const DOZE::TextInput*>(&window) != nullptr)
        return "a text input";
    return "a button";
}

std::string widgetOf(const DOZE::Window& window)
{
    const std::string at =
        " at " + std::to_string(window.getLeft()) + "," + std::to_string(window.getTop());
    // A TextBox is not among these, so it falls through to its name and type further down.
    if (dynamic_cast<const DOZE::Label*>(&window) != nullptr ||
        dynamic_cast<const DOZE::TextButton*>(&window) != nullptr ||
        dynamic_cast<const DOZE::TextInput*>(&window) != nullptr)
        return textOf(window) + at;
    if (const auto* box = dynamic_cast<const DOZE::CheckBox*>(&window))
        return "the check box " + quoted(box->getText()) + at;
    if (const auto* slider = dynamic_cast<const DOZE::Slider*>(&window))
        return "the slider " + quoted(slider->getLowLabel()) + "/" + quoted(slider->getHighLabel()) +
               at;
    if (const auto* list = dynamic_cast<const DOZE::ListBox*>(&window))
        return "the list" + (list->getNumItems() > 0 ? " of " + quoted(list->getString(0)) : "") +
               at;
    // A dialog with an empty title falls through to its name and type below.
    if (const auto* dialog = dynamic_cast<const DOZE::FancyWindow*>(&window);
        dialog != nullptr && !dialog->getTitle().empty())
        return "the dialog " + quoted(dialog->getTitle()) + at;
    const std::string name = window.getName().empty() ? "" : " " + quoted(window.getName());
    if (typeid(window) == typeid(DOZE::Graphic))
        return "a picture" + name + at;
    // The type's name is implementation-defined and may be mangled.
    return "a " + std::string(typeid(window).name()) + name + at;
}

bool liesOverOnPurpose(const DOZE::Window& window)
{
    return dynamic_cast<const DOZE::PopupMenu*>(&window) != nullptr ||
           window.getFullScreenContains();
}
