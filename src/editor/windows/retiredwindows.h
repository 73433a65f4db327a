#ifndef RETIREDWINDOWS_H
#define RETIREDWINDOWS_H

#include <memory>
#include <vector>

namespace DOZE {
class Window;
}

// Widgets a window drops while the window tree may still be walking over them (a rebuild
// run from a button's own release): each leaves its parent at once and is deleted at the
// next clear, which the owner calls at the start of its next update.
class RetiredWindows {
public:
    void retire(std::unique_ptr<DOZE::Window> window);
    void clear() { windows.clear(); }

private:
    std::vector<std::unique_ptr<DOZE::Window>> windows;
};

#endif
