#ifndef PHYSICSDEBUGDRAW_H
#define PHYSICSDEBUGDRAW_H

#include <box2d/b2_draw.h>

namespace DOZE {
class DebugDraw;
}

// Hands the physics world's debug drawing to the GUI's DOZE::DebugDraw. Register it with
// the world (b2World::SetDebugDraw) and choose what is drawn with SetFlags; the target is
// not owned and must outlive the registration.
class PhysicsDebugDraw : public b2Draw {
public:
    explicit PhysicsDebugDraw(DOZE::DebugDraw& drawTarget) : target(drawTarget) {}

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
    DOZE::DebugDraw& target;
};

#endif
