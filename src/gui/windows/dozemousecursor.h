#ifndef DOZE_MOUSECURSOR_H
#define DOZE_MOUSECURSOR_H

#include <memory>

namespace DOZE {

class CursorDef;

// The software mouse cursor that the manager draws on top of everything. The manager
// resets it to the arrow at full opacity every update and moves it to the polled mouse;
// widgets under the mouse pick another shape during the same update.
class MouseCursor {
public:
    enum Type { ARROW = 0, HAND = 1, CARET = 2, NUM_TYPES = 3 };

    MouseCursor();
    ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    void show() { shown = true; }
    void hide() { shown = false; }
    bool isShown() const { return shown; }
    // Window pixels.
    void setPos(int newX, int newY);
    // Out-of-range types are ignored.
    void setCursorType(int type);
    int getCursorType() const { return cursorType; }
    void setOpacity(float newOpacity) { opacity = newOpacity; }
    float getOpacity() const { return opacity; }
    int getX() const { return x; }
    int getY() const { return y; }
    void update() {}
    // The current shape at the cursor position, when shown.
    void draw() const;

private:
    std::unique_ptr<CursorDef> shapes[NUM_TYPES];
    int cursorType = ARROW;
    bool shown = true;
    float opacity = 1.0f;
    int x = 0, y = 0;
};

} // namespace DOZE

#endif
