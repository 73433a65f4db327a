#ifndef WIDGETKIT_H
#define WIDGETKIT_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editorbutton.h"
#include "fieldvalues.h"

namespace DOZE {
class CheckBox;
class Label;
class ListBox;
class Listener;
class Slider;
class TextBox;
class TextInput;
class Window;
} // namespace DOZE

// Builds the editors' widgets in pixels on one parent and owns them: labels, one-line
// fields, small check boxes and text buttons, lists and sliders, in the editors' font
// (editorlook::FONT), each placed at once with an
// alignment of DOZE::Window (x from the left or right edge, y from the top or bottom edge).
// Buttons, fields, lists and sliders report to the kit's listener. Widgets die with the kit,
// last made first; the parent must outlive them or be told by their destructors (it is).
class WidgetKit {
public:
    // Characters a field takes.
    enum FieldKind { ANY_TEXT, INTEGER, DECIMAL };
    // A long field holds this many bytes whatever its width, so that nothing set or typed
    // is cut to what the box shows.
    static constexpr int FIELD_LIMIT = 200;
    WidgetKit(DOZE::Window& parent, DOZE::Listener* listener);
    ~WidgetKit();
    WidgetKit(const WidgetKit&) = delete;
    WidgetKit& operator=(const WidgetKit&) = delete;

    // Colour of the labels and check boxes made from now on; the manager's text colour
    // until set.
    void setTextColour(float r, float g, float b);
    // Alignment of what is made from now on; left and top until set.
    void setAlign(int horizontal, int vertical);
    // Fields made from now on hold FIELD_LIMIT bytes (long), or what their box shows.
    void setLongFields(bool on) { longFields = on; }

    DOZE::Label* label(const std::string& text, int x, int y);
    // Text wrapped at the width, without a scroll bar: wrappedText makes it empty and
    // setWrappedText makes it as high as its lines.
    DOZE::TextBox* wrappedText(int x, int y, int width);
    static void setWrappedText(DOZE::TextBox& box, const std::string& text);
    // width 0 keeps the field's own. The field keeps the keyboard
    // (DOZE::TextInput::setKeepsKeyboard).
    DOZE::TextInput* field(FieldKind kind, int x, int y, int width);
    // A field of the rule's kind whose value refusal checks.
    DOZE::TextInput* number(const fieldvalues::Rule& rule, int x, int y, int width);
    // The refusal of the first number field, in the order made, whose text breaks its rule;
    // empty when all hold.
    std::string refusal() const;
    // The refusal of that field; empty when it holds or is no number field of the kit.
    std::string refusal(const DOZE::TextInput& field) const;
    DOZE::CheckBox* checkBox(const std::string& text, int x, int y, bool ticked);
    static constexpr int BUTTON_HEIGHT = 20;
    EditorButton* button(const std::string& text, int x, int y, int width,
                         int height = BUTTON_HEIGHT);
    // One column from 0 to columnRight, left-aligned.
    DOZE::ListBox* list(int x, int y, int width, int height, int columnRight);
    // A small slider at 0.5.
    DOZE::Slider* slider(int x, int y, int width);
    // Takes a widget made elsewhere (menus, dialogs) and adds it to the parent.
    template <class W>
    W* adopt(std::unique_ptr<W> widget)
    {
        W* raw = widget.get();
        keep(std::move(widget));
        return raw;
    }

private:
    void place(DOZE::Window& widget, int x, int y) const;
    void keep(std::unique_ptr<DOZE::Window> widget);

    DOZE::Window& parent;
    DOZE::Listener* listener;
    bool customColour = false;
    float textR = 1, textG = 1, textB = 1;
    int halign = 0;
    int valign = 2;
    bool longFields = false;
    std::vector<std::unique_ptr<DOZE::Window>> widgets;
    std::vector<std::pair<const DOZE::TextInput*, fieldvalues::Rule>> numbers;
};

#endif
