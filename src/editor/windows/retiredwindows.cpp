/*
 * Detaches each retired widget from its parent at once and keeps it alive until the owner's next
 * clear.
 */
#include "retiredwindows.h"

#include "dozewindow.h"

void RetiredWindows::retire(std::unique_ptr<DOZE::Window> window)
{
    if (!window)
        return;
    if (DOZE::Window* parent = window->getParent())
        parent->removeWindow(window.get());
    windows.push_back(std::move(window));
}
