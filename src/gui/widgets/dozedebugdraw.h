#ifndef DOZE_DEBUGDRAW_H
#define DOZE_DEBUGDRAW_H

#include <vector>

class SpriteToScreen;

namespace DOZE {

class Colour;
class Vector2df;

// Draws the physics world's shapes for debugging. The world's physics adapter hands it the
// shapes of a view; the owner sets that view's transform first and clears it after. Shapes
// arrive in physics units and are drawn in sprite units through the transform (screen
// pixels without one), in the colour's red, green and blue. Outlines are opaque, filled
// polygons 0.4 and filled circles 0.5 alpha; segments, transforms and points draw nothing.
class DebugDraw {
public:
    DebugDraw();
    ~DebugDraw();
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    // Not owned; null clears it.
    void setSpriteToScreen(const SpriteToScreen* transform) { spriteToScreen = transform; }

    void drawPolygon(const std::vector<Vector2df>& vertices, const Colour& colour);
    void drawSolidPolygon(const std::vector<Vector2df>& vertices, const Colour& colour);
    void drawCircle(const Vector2df& centre, float radius, const Colour& colour);
    // The axis marks the circle's turn; it is not drawn.
    void drawSolidCircle(const Vector2df& centre, float radius, const Vector2df& axis,
                         const Colour& colour);
    void drawSegment(const Vector2df& p1, const Vector2df& p2, const Colour& colour);
    // A body's frame: its origin and its angle in degrees.
    void drawTransform(const Vector2df& position, float angle);
    void drawPoint(const Vector2df& point, float size, const Colour& colour);

private:
    const SpriteToScreen* spriteToScreen = nullptr;
};

} // namespace DOZE

#endif
