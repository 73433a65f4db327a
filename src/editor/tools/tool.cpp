/*
 * Tracks the single gesture of the tool base. A press starts a drag at the converted position, and
 * drag messages move its end. A release ends the drag once and calls the matching hook, while
 * activation and deactivation clear every field.
 */
#include "tool.h"

#include "toolhost.h"

Tool::Tool(ToolHost* editor) : editor(editor) {}

void Tool::activate() { resetGesture(); }

void Tool::deactivate() { resetGesture(); }

void Tool::resetGesture()
{
    mouseX = mouseY = 0.0;
    dragging = false;
    dragStartX = dragStartY = 0.0;
    dragEndX = dragEndY = 0.0;
}

void Tool::messageMousePressed(int x, int y, int button)
{
    // Start and end are the same point until a drag message arrives, so a click without movement
    // gives a drag of zero size.
    dragging = true;
    dragStartX = dragEndX = editor->screenToSpriteCurrentLayerX(x);
    dragStartY = dragEndY = editor->screenToSpriteCurrentLayerY(y);
}

bool Tool::endGesture(int x, int y)
{
    // A release without a recorded press, for example when the press went to a widget, calls no
    // hook.
    if (!dragging) {
        return false;
    }
    // Cleared before the hook runs, so the hook sees isDragging as false and the final end point.
    dragging = false;
    dragEndX = editor->screenToSpriteCurrentLayerX(x);
    dragEndY = editor->screenToSpriteCurrentLayerY(y);
    return true;
}

void Tool::messageMouseReleased(int x, int y, int button)
{
    if (endGesture(x, y)) {
        dragReleased();
    }
}

void Tool::messageMouseReleasedOut(int x, int y, int button)
{
    if (endGesture(x, y)) {
        dragReleasedOut();
    }
}

void Tool::followPointer(int x, int y)
{
    mouseX = editor->screenToSpriteCurrentLayerX(x);
    mouseY = editor->screenToSpriteCurrentLayerY(y);
}

void Tool::messageMouseMove(int x, int y, int button, bool moved) { followPointer(x, y); }

void Tool::messageMouseDrag(int x, int y, int button, bool moved)
{
    followPointer(x, y);
    if (dragging) {
        dragEndX = mouseX;
        dragEndY = mouseY;
    }
}
