#ifndef DOZE_DELAYSHAPE_H
#define DOZE_DELAYSHAPE_H

#include <vector>

#include "dozevector2d.h"

class SpriteToScreen;

namespace DOZE
{

// A shape queued during the update and drawn later by Shapes::drawDelayDraws. A world shape
// is drawn through the transform handed to draw; any other shape's coordinates are screen
// pixels. Colours are r, g, b, a in 0..1.
class DelayShape
{
public:
    DelayShape() = default;
    virtual ~DelayShape() = default;
    DelayShape(const DelayShape&) = delete;
    DelayShape& operator=(const DelayShape&) = delete;

    virtual void draw(const SpriteToScreen* transform) {}
};

class DelayShapeLine : public DelayShape
{
public:
    DelayShapeLine(bool world, double x1, double y1, double x2, double y2, double r, double g,
                   double b, double a);
    void draw(const SpriteToScreen* transform) override;

private:
    bool world;
    double x1, y1, x2, y2;
    double r, g, b, a;
};

// Filled, or drawn as an outline.
class DelayShapeCircle : public DelayShape
{
public:
    DelayShapeCircle(bool world, Vector2d centre, double radius, double r, double g, double b,
                     double a, bool fill);
    void draw(const SpriteToScreen* transform) override;

private:
    bool world;
    Vector2d centre;
    double radius;
    double r, g, b, a;
    bool fill;
};

// A closed polygon (a copy of the points), filled or outlined.
class DelayShapePoly : public DelayShape
{
public:
    DelayShapePoly(bool world, const std::vector<Vector2d>& points, double r, double g, double b,
                   double a, bool fill);
    void draw(const SpriteToScreen* transform) override;

private:
    bool world;
    std::vector<Vector2d> points;
    double r, g, b, a;
    bool fill;
};

} // namespace DOZE

#endif
