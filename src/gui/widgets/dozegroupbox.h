#ifndef DOZE_GROUPBOX_H
#define DOZE_GROUPBOX_H

#include <memory>

#include "dozecolour.h"
#include "dozewindow.h"

namespace DOZE {

// A framed box: a flat back colour (transparent by default) and a one-pixel edge. Its
// children live in an inner content window inset by one pixel, which the box owns.
class GroupBox : public Window {
public:
    GroupBox();
    ~GroupBox() override;

    void updateSelf() override;
    // Adds the window to the content window, not to the box itself.
    void addWindow(Window* child) override;
    void draw() override;

    void setEdgeColour(float r, float g, float b, float a) { edgeColour.setColour(r, g, b, a); }
    void setBackColour(float r, float g, float b, float a) { backColour.setColour(r, g, b, a); }
    Window* getContent() const { return content.get(); }

private:
    std::unique_ptr<Window> content;
    Colour edgeColour{0.3f, 0.4f, 0.5f, 1.0f};
    Colour backColour{1.0f, 1.0f, 1.0f, 0.0f};
};

} // namespace DOZE

#endif
