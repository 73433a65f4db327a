#ifndef TOOL_H
#define TOOL_H

#include <list>

#include <boost/shared_ptr.hpp>

class Element;
class SpriteCamera;
class ToolHost;

namespace DOZE {
class DEvent;
}

// The base of the level editor's tools. The editor keeps one tool current and hands it the
// mouse messages of the editing area, key events, the frame update and the drawing. The base
// turns mouse positions (screen pixels) into sprite coordinates of the selected layer and
// tracks one press-drag-release gesture, so that a tool reacts when the gesture ends. Every
// mouse button starts and ends gestures alike. A subclass that overrides a mouse message
// calls the base version first, so that the gesture fields are current. Main thread only.
//
// What the editor guarantees: a press arrives only when no widget of the editor holds the
// pointer; a release over a widget, or outside the window, arrives as
// messageMouseReleasedOut; move and drag messages always arrive; key events only while no
// dialog of the editor or the tool is open; switching tools deactivates the old one and
// activates the new one.
class Tool {
public:
    // editor: not null, outlives the tool.
    explicit Tool(ToolHost* editor);
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;
    virtual ~Tool() = default;

    // A gesture ended with a release over the editing area, or elsewhere.
    virtual void dragReleased() {}
    virtual void dragReleasedOut() {}
    // The tool becomes current, or stops being current; both abort a gesture.
    virtual void activate();
    virtual void deactivate();
    // The editor's current level changed: forget what belongs to the previous one.
    virtual void newLevelLoaded() {}
    // Whether one of the tool's own dialogs is open.
    virtual bool anySubwindowsOpen() const { return false; }

    // Positions in screen pixels.
    // Starts a gesture: start and end at the press; the pointer position is not changed.
    virtual void messageMousePressed(int x, int y, int button);
    // Ends the gesture (end at the release) and calls dragReleased; nothing without one.
    virtual void messageMouseReleased(int x, int y, int button);
    // The same, calling dragReleasedOut.
    virtual void messageMouseReleasedOut(int x, int y, int button);
    // The pointer position follows.
    virtual void messageMouseMove(int x, int y, int button, bool moved);
    // The pointer position follows, and the end of a running gesture.
    virtual void messageMouseDrag(int x, int y, int button, bool moved);
    // A key, character or wheel event.
    virtual void messageCallback(DOZE::DEvent& event) {}

    // Appends the elements the camera must not draw this frame, because the tool draws
    // them itself (moved previews) or a dialog shows an edited copy.
    virtual void addDontDrawElements(std::list<boost::shared_ptr<Element>>& elements) = 0;
    // Whether the wheel may zoom, and the keys pan, the level view now.
    virtual bool allowScrollZoom() const { return true; }
    virtual bool allowKeyPan() const { return true; }
    // Once per frame while no dialog of the editor is open.
    virtual void update() {}
    // The tool's overlays, after the level.
    virtual void draw(SpriteCamera* camera) {}

    // The gesture, in sprite coordinates of the layer selected at each message.
    double getMouseX() const { return mouseX; }
    double getMouseY() const { return mouseY; }
    bool isDragging() const { return dragging; }
    double getDragStartX() const { return dragStartX; }
    double getDragStartY() const { return dragStartY; }
    double getDragEndX() const { return dragEndX; }
    double getDragEndY() const { return dragEndY; }

protected:
    ToolHost* getEditor() const { return editor; }

private:
    void resetGesture();
    void followPointer(int x, int y);
    // Ends a running gesture at (x, y); false when none was running.
    bool endGesture(int x, int y);

    ToolHost* editor;
    double mouseX = 0.0;
    double mouseY = 0.0;
    bool dragging = false;
    double dragStartX = 0.0;
    double dragStartY = 0.0;
    double dragEndX = 0.0;
    double dragEndY = 0.0;
};

#endif
