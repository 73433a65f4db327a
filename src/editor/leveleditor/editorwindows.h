#ifndef EDITORWINDOWS_H
#define EDITORWINDOWS_H

#include <memory>
#include <vector>

namespace DOZE {
class Window;
}

// The editors' top-level windows, each named as the main menu finds it, for start-up to
// register when the program is asked for them ("-editors"). Call after the GUI manager and
// the script host exist.
std::vector<std::unique_ptr<DOZE::Window>> makeEditorWindows();

#endif
