#ifndef WIDGETDESCRIPTION_H
#define WIDGETDESCRIPTION_H

#include <string>

namespace DOZE {
class Window;
}

// How the screen checks name what they find.
std::string quoted(const std::string& text);
// A text widget by its text, a button by its label.
std::string textOf(const DOZE::Window& window);
// What a widget is, for the report of an overlap: its text, title or name where it has one,
// and where it lies.
std::string widgetOf(const DOZE::Window& window);
// A window that lies over its siblings on purpose: an open menu, or a dialog that takes the
// whole screen's mouse, so that nothing under it can be reached while it is shown.
bool liesOverOnPurpose(const DOZE::Window& window);

#endif
