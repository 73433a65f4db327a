#ifndef PHYSICSDEBUGDRAW_H
#define PHYSICSDEBUGDRAW_H

#include <box2d/box2d.h>

#include "dozedebugdraw.h"

// Hands the physics world's debug shapes to the GUI's debug drawing, converting Box2D's
// vectors and colours. Draws nothing while its flags are 0.
class PhysicsDebugDraw : public b2Draw {
public:
    DOZE::DebugDraw& getDrawing() { return drawing; }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

private:
    DOZE::DebugDraw drawing;
};

#endif
