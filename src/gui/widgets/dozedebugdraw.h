#ifndef DOZE_DEBUGDRAW_H
#define DOZE_DEBUGDRAW_H

#include <box2d/b2_draw.h>

class SpriteToScreen;

namespace DOZE {

// Draws the physics world's shapes for debugging. The owner registers it with its world
// (b2World::SetDebugDraw) and chooses what to draw with SetFlags; to draw a view it sets
// that view's transform, calls b2World::DebugDraw and clears the transform again. Shapes
// arrive in physics units and are drawn in sprite units through the transform (screen
// pixels without one). Outlines are opaque, filled polygons 0.4 and filled circles 0.5
// alpha; segments, transforms and points draw nothing.
class DebugDraw : public b2Draw {
public:
    DebugDraw();
    ~DebugDraw() override;
    DebugDraw(const DebugDraw&) = delete;
    DebugDraw& operator=(const DebugDraw&) = delete;

    // Not owned; null clears it.
    void setSpriteToScreen(const SpriteToScreen* transform) { spriteToScreen = transform; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                          const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& transform) override;
    void DrawPoint(const b2Vec2& point, float size, const b2Color& colour) override;

private:
    const SpriteToScreen* spriteToScreen = nullptr;
};

} // namespace DOZE

#endif
