/*
 * Makes editor widgets on one parent: each maker builds a widget, applies the current colour,
 * alignment and field settings, places it in pixels through place, and passes it to adopt, which
 * adds it to the parent and keeps ownership in widgets. Number fields are also listed with their
 * fieldvalues::Rule, so refusal can check them later in the order they were made. The text colour,
 * alignment and long-field setting apply only to widgets made after they are set.
 */
#include "widgetkit.h"

#include "dozecheckbox.h"
#include "dozelabel.h"
#include "dozelistbox.h"
#include "dozeslider.h"
#include "dozetextbox.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "dozewindow.h"
#include "editorbutton.h"
#include "editorlook.h"

WidgetKit::WidgetKit(DOZE::Window& parent_, DOZE::Listener* listener_)
    : parent(parent_), listener(listener_)
{
}

WidgetKit::~WidgetKit()
{
    // Destroys the widgets one at a time from the back, so the newest goes first, not in the
    // vector's own front-to-back order.
    while (!widgets.empty())
        widgets.pop_back();
}

void WidgetKit::setTextColour(float r, float g, float b)
{
    // Until this is called labels, boxes and text boxes keep their own colour; the stored defaults
    // are never applied.
    customColour = true;
    textR = r;
    textG = g;
    textB = b;
}

void WidgetKit::setAlign(int horizontal, int vertical)
{
    halign = horizontal;
    valign = vertical;
}

void WidgetKit::place(DOZE::Window& widget, int x, int y) const
{
    widget.setFont(editorlook::FONT);
    // Position and size are in plain pixels, not virtual coordinates, on both axes.
    widget.setUseVirtCoordPos(false, false);
    widget.setUseVirtCoordDim(false, false);
    widget.setAlign(halign, valign);
    widget.setPixAlPos(x, y);
}

void WidgetKit::keep(std::unique_ptr<DOZE::Window> widget)
{
    // Added to the parent before being stored; the kit keeps ownership, the parent only holds the
    // pointer.
    parent.addWindow(widget.get());
    widgets.push_back(std::move(widget));
}

DOZE::Label* WidgetKit::label(const std::string& text, int x, int y)
{
    auto widget = std::make_unique<DOZE::Label>();
    widget->setText(text);
    if (customColour)
        widget->setColour(textR, textG, textB, 1.0);
    place(*widget, x, y);
    return adopt(std::move(widget));
}

DOZE::TextBox* WidgetKit::wrappedText(int x, int y, int width)
{
    auto widget =
        std::make_unique<DOZE::TextBox>(DOZE::Window::ALIGN_LEFT, DOZE::Window::ALIGN_TOP);
    // The text on the parent's own background.
    widget->setBackColour(0.0f, 0.0f, 0.0f, 0.0f);
    if (customColour)
        widget->setTextColour(textR, textG, textB, 1.0f);
    place(*widget, x, y);
    // Starts 0 high; setWrappedText gives it its height once it has text.
    widget->setPixSize(width, 0);
    return adopt(std::move(widget));
}

void WidgetKit::setWrappedText(DOZE::TextBox& box, const std::string& text)
{
    box.setText(text);
    // Measured at the box's whole width: a box as high as that shows it without a scroll bar.
    box.setPixHeight(text.empty() ? 0 : box.getWrappedHeight(text));
    box.calcContentHeight();
}

DOZE::TextInput* WidgetKit::field(FieldKind kind, int x, int y, int width)
{
    auto widget = std::make_unique<DOZE::TextInput>();
    widget->setIntsOnly(kind == INTEGER);
    widget->setFloatsOnly(kind == DECIMAL);
    // Otherwise the field keeps its own limit, the one its box shows.
    if (longFields)
        widget->setCharacterLimit(FIELD_LIMIT);
    widget->setListener(listener);
    // Typing goes on into the field after the answer or action it was given is refused.
    widget->setKeepsKeyboard(true);
    place(*widget, x, y);
    // Width 0 or less keeps the field's own width.
    if (width > 0)
        widget->setPixWidth(width);
    return adopt(std::move(widget));
}

DOZE::TextInput* WidgetKit::number(const fieldvalues::Rule& rule, int x, int y, int width)
{
    DOZE::TextInput* widget = field(rule.whole ? INTEGER : DECIMAL, x, y, width);
    // The pointer stays valid as long as the kit, which owns the field.
    numbers.emplace_back(widget, rule);
    return widget;
}

std::string WidgetKit::refusal() const
{
    // Stops at the first field that is refused, so only one reason is shown at a time.
    for (const auto& [widget, rule] : numbers) {
        std::string why = fieldvalues::check(*widget, rule);
        if (!why.empty())
            return why;
    }
    return std::string();
}

std::string WidgetKit::refusal(const DOZE::TextInput& field) const
{
    // A field the kit made with field instead of number is not listed here and reads as holding.
    for (const auto& [widget, rule] : numbers)
        if (widget == &field)
            return fieldvalues::check(*widget, rule);
    return std::string();
}

DOZE::CheckBox* WidgetKit::checkBox(const std::string& text, int x, int y, bool ticked)
{
    auto widget = std::make_unique<DOZE::CheckBox>(DOZE::CheckBox::STYLE_SMALL);
    widget->setText(text);
    if (customColour)
        widget->setColour(textR, textG, textB, 1.0f);
    widget->setSelected(ticked);
    widget->setListener(listener);
    place(*widget, x, y);
    // Its size from its text now, so that a box placed from the right edge ends there.
    widget->updateSelf();
    return adopt(std::move(widget));
}

EditorButton* WidgetKit::button(const std::string& text, int x, int y, int width, int height)
{
    auto widget = std::make_unique<EditorButton>(width, height);
    widget->setText(text);
    widget->setListener(listener);
    place(*widget, x, y);
    return adopt(std::move(widget));
}

DOZE::ListBox* WidgetKit::list(int x, int y, int width, int height, int columnRight)
{
    auto widget = std::make_unique<DOZE::ListBox>();
    place(*widget, x, y);
    widget->setPixSize(width, height);
    // Only one column, from x 0 to columnRight, left-aligned.
    widget->addColumn(0, columnRight, DOZE::ColumnDescription::ALIGN_LEFT);
    widget->setListener(listener);
    return adopt(std::move(widget));
}

DOZE::Slider* WidgetKit::slider(int x, int y, int width)
{
    auto widget = std::make_unique<DOZE::Slider>(DOZE::Slider::SMALL);
    place(*widget, x, y);
    widget->setPixWidth(width);
    widget->setListener(listener);
    return adopt(std::move(widget));
}
