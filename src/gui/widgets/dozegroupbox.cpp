/*
 * Draws a flat back fill and a one-pixel edge under the children, and at every update keeps the
 * owned content window one pixel inside the box, so children added through the box sit within the
 * frame.
 */
#include "dozegroupbox.h"

#include "dozeshapes.h"

namespace DOZE {

namespace {
constexpr int CONTENT_INSET = 1;
} // namespace

GroupBox::GroupBox() : content(std::make_unique<Window>())
{
    content->setUseVirtCoordPos(false, false);
    content->setUseVirtCoordDim(false, false);
    Window::addWindow(content.get());
}

GroupBox::~GroupBox()
{
    // Detached before the unique_ptr deletes the content window, so the box keeps no pointer to
    // it.
    Window::removeWindow(content.get());
}

void GroupBox::addWindow(Window* child)
{
    content->addWindow(child);
}

void GroupBox::updateSelf()
{
    Window::updateSelf();
    // Example: a 100 by 40 box gives a 98 by 38 content window at (1, 1).
    content->setPixSize(getPixWidth() - 2 * CONTENT_INSET, getPixHeight() - 2 * CONTENT_INSET);
    content->setPixAlPos(CONTENT_INSET, CONTENT_INSET);
}

void GroupBox::draw()
{
    Shapes* shapes = Shapes::instance();
    const double opacity = getOpacity();
    shapes->drawFillRect(nullptr, getLeft(), getTop(), getRight(), getBottom(), backColour.r,
                         backColour.g, backColour.b, backColour.a * opacity);
    shapes->drawRectEdge(nullptr, getLeft(), getTop(), getRight(), getBottom(), edgeColour.r,
                         edgeColour.g, edgeColour.b, edgeColour.a * opacity);
    Window::draw();
}

} // namespace DOZE
