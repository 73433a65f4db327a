/*
 * Draws untextured lines, outlines, fills and single pixels through one engine graphic made with
 * the singleton, converting each coordinate from sprite units to screen pixels when a transform is
 * given. Composite shapes reduce to a few engine calls: outlines (triangle, polygon, rectangle
 * edge, circles) become drawLine calls, filled triangles and polygons become drawFillQuad calls,
 * and rectangles go to the engine's drawRect. The methods that reach the engine check the graphic
 * first, so with none every shape draws nothing. Delayed shapes are kept as DelayShape objects in
 * delayShapes until clearDelayDraws, and each drawDelayDraws hands them the caller's transform.
 */
#include "dozeshapes.h"

#include "debugfile.h"
#include "dozedelayshape.h"
#include "dozemath.h"
#include "dozesingleton.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "spritetoscreen.h"

#include <cmath>

namespace DOZE
{

namespace
{

float toFloat(double value)
{
    return static_cast<float>(value);
}

// With no transform the value passes through unchanged, so null means the caller already works in
// screen pixels.
double convertX(const SpriteToScreen* s, double x)
{
    return s ? s->spriteToScreenX(x) : x;
}

double convertY(const SpriteToScreen* s, double y)
{
    return s ? s->spriteToScreenY(y) : y;
}

// A radius is scaled by the transform's width factor, so circles keep one radius on both axes.
double convertRadius(const SpriteToScreen* s, double radius)
{
    return s ? s->spriteToScreenWidth(radius) : radius;
}

} // namespace

DOZE_DEFINE_SINGLETON(Shapes)

Shapes::Shapes()
{
    DebugFile::instance()->writeLine("CreateKGraphic in Shapes");
    // The graphic takes ownership of what the engine returns; if that is null, each drawing method
    // that checks the graphic returns at once.
    graphic.reset(KPTK::createKGraphic());
}

// Defined here, where the engine graphic and DelayShape are complete types, because the header
// only forward-declares them for its unique_ptr members.
Shapes::~Shapes() = default;

void Shapes::drawLine(const SpriteToScreen* s, double x1, double y1, double x2, double y2, double r,
                      double g, double b, double a)
{
    if (!graphic)
        return;
    // Each endpoint is converted separately and only then narrowed to the engine's float.
    graphic->drawLine(toFloat(convertX(s, x1)), toFloat(convertY(s, y1)), toFloat(convertX(s, x2)),
                      toFloat(convertY(s, y2)), toFloat(r), toFloat(g), toFloat(b), toFloat(a));
}

void Shapes::drawTriangle(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                          double x3, double y3, double r, double g, double b, double a)
{
    // Three separate lines in order round the triangle; each one checks the graphic and converts
    // its own ends.
    drawLine(s, x1, y1, x2, y2, r, g, b, a);
    drawLine(s, x2, y2, x3, y3, r, g, b, a);
    drawLine(s, x3, y3, x1, y1, r, g, b, a);
}

void Shapes::drawFillTriangle(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                              double x3, double y3, double r, double g, double b, double a)
{
    // A quad whose last two corners coincide is the triangle.
    drawFillQuad(s, x1, y1, x2, y2, x3, y3, x3, y3, r, g, b, a);
}

void Shapes::drawPoly(const SpriteToScreen* s, const std::vector<Vector2d>& points, double r,
                      double g, double b, double a)
{
    // Two points would only draw one segment there and back, so fewer than three draw nothing.
    if (points.size() < 3)
        return;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2d& from = points[i];
        // The modulo wraps the last point to the first and closes the outline; with four points
        // the edges are 0-1, 1-2, 2-3 and 3-0.
        const Vector2d& to = points[(i + 1) % points.size()];
        drawLine(s, from.x, from.y, to.x, to.y, r, g, b, a);
    }
}

void Shapes::drawFillPoly(const SpriteToScreen* s, const std::vector<Vector2d>& points, double r,
                          double g, double b, double a)
{
    if (points.size() < 3)
        return;
    // A fan from point 0: with five points the triangles are (0,1,2), (0,2,3) and (0,3,4), which
    // cover the polygon when it is convex.
    for (size_t k = 2; k < points.size(); ++k)
        drawFillTriangle(s, points[0].x, points[0].y, points[k - 1].x, points[k - 1].y, points[k].x,
                         points[k].y, r, g, b, a);
}

void Shapes::drawFillQuad(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                          double x3, double y3, double x4, double y4, double r, double g, double b,
                          double a)
{
    if (!graphic)
        return;
    graphic->drawArbitraryQuad(toFloat(convertX(s, x1)), toFloat(convertY(s, y1)),
                               toFloat(convertX(s, x2)), toFloat(convertY(s, y2)),
                               toFloat(convertX(s, x3)), toFloat(convertY(s, y3)),
                               toFloat(convertX(s, x4)), toFloat(convertY(s, y4)), toFloat(r),
                               toFloat(g), toFloat(b), toFloat(a));
}

void Shapes::drawFillRect(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                          double r, double g, double b, double a)
{
    if (!graphic)
        return;
    graphic->drawRect(toFloat(convertX(s, x1)), toFloat(convertY(s, y1)), toFloat(convertX(s, x2)),
                      toFloat(convertY(s, y2)), toFloat(r), toFloat(g), toFloat(b), toFloat(a));
}

void Shapes::drawFillRectAdd(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                             double r, double g, double b, double a)
{
    drawFillRect(s, x1, y1, x2, y2, r, g, b, a);
}

void Shapes::drawRectEdge(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                          double r, double g, double b, double a)
{
    // Top, bottom, left and right edges; each corner pixel is the end of two lines.
    drawLine(s, x1, y1, x2, y1, r, g, b, a);
    drawLine(s, x1, y2, x2, y2, r, g, b, a);
    drawLine(s, x1, y1, x1, y2, r, g, b, a);
    drawLine(s, x2, y1, x2, y2, r, g, b, a);
}

void Shapes::drawRectCutOut(const SpriteToScreen* s, double outerX1, double outerY1, double outerX2,
                            double outerY2, double innerX1, double innerY1, double innerX2,
                            double innerY2, double r, double g, double b, double a)
{
    if (!graphic)
        return;
    // All eight corners are converted before any band is drawn.
    const float ox1 = toFloat(convertX(s, outerX1)), oy1 = toFloat(convertY(s, outerY1));
    const float ox2 = toFloat(convertX(s, outerX2)), oy2 = toFloat(convertY(s, outerY2));
    const float ix1 = toFloat(convertX(s, innerX1)), iy1 = toFloat(convertY(s, innerY1));
    const float ix2 = toFloat(convertX(s, innerX2)), iy2 = toFloat(convertY(s, innerY2));
    const float fr = toFloat(r), fg = toFloat(g), fb = toFloat(b), fa = toFloat(a);
    // The left and right bands span the full outer height, while the top and bottom bands span
    // only the inner width, so no area is drawn twice and a translucent colour stays even; with
    // outer 0..100 and inner 20..80 the bands are x 0..20, x 80..100, then y 0..20 and y 80..100
    // between x 20 and 80.
    graphic->drawRect(ox1, oy1, ix1, oy2, fr, fg, fb, fa); // left band
    graphic->drawRect(ix2, oy1, ox2, oy2, fr, fg, fb, fa); // right band
    graphic->drawRect(ix1, oy1, ix2, iy1, fr, fg, fb, fa); // top band
    graphic->drawRect(ix1, iy2, ix2, oy2, fr, fg, fb, fa); // bottom band
}

void Shapes::drawFillCircle(const SpriteToScreen* s, double x, double y, double radius, double r,
                            double g, double b, double a)
{
    // The centre's y stays unrounded so each row's distance is measured from the true centre,
    // while the centre pixel and radius are rounded.
    const double centreY = convertY(s, y);
    const int cx = roundToInt(convertX(s, x)), cy = roundToInt(centreY);
    const int rounded = roundToInt(convertRadius(s, radius));
    const double radiusSquared = static_cast<double>(rounded) * rounded;
    // Rows run from cy - r to cy + r - 1, so a radius that rounds to 0 runs no rows.
    for (int row = cy - rounded; row < cy + rounded; ++row) {
        const double dy = centreY - row;
        // A row can lie up to half a pixel farther than the radius because the centre was rounded;
        // such rows are skipped.
        if (dy * dy > radiusSquared)
            continue;
        // Half-widths are rounded; for r = 3 centred on row 10, rows 7 to 12 get half-widths 0, 2,
        // 3, 3, 3, 2.
        const int halfWidth = static_cast<int>(std::sqrt(radiusSquared - dy * dy) + 0.5);
        // Null transform, because cx, row and halfWidth are already screen pixels and converting
        // again would scale them twice.
        drawLine(nullptr, cx - halfWidth, row, cx + halfWidth, row, r, g, b, a);
    }
}

void Shapes::drawCircleEdge(const SpriteToScreen* s, double x, double y, double radius, double r,
                            double g, double b, double a)
{
    drawCircleEdgeApprox(s, x, y, radius, r, g, b, a);
}

int Shapes::circleSegments(double screenRadius)
{
    // About a quarter of π × radius, roughly one segment per 8 pixels of circumference: radius 40
    // gives 31, radius 10 gives 7 and is raised to 10, and radius 200 gives 157 and is lowered to
    // 100.
    int segments = static_cast<int>(3.14159265359 * screenRadius * 0.25);
    clampInt(segments, 10, 100);
    return segments;
}

bool Shapes::circleOnScreen(const SpriteToScreen* s, double& x, double& y, double& radius) const
{
    // Without a transform the values are already screen pixels and nothing is culled.
    if (!s)
        return true;
    x = s->spriteToScreenX(x);
    y = s->spriteToScreenY(y);
    radius = s->spriteToScreenWidth(radius);
    // The circle's bounding square is culled only when it lies wholly past one side of the
    // display; a square touching an edge is still drawn.
    return !(s->getDisplayLeft() > x + radius || s->getDisplayTop() > y + radius ||
             x - radius > s->getDisplayRight() || y - radius > s->getDisplayBottom());
}

void Shapes::drawCircleEdgeApprox(const SpriteToScreen* s, double x, double y, double radius,
                                  double r, double g, double b, double a)
{
    // From here x, y and radius are screen values, as circleOnScreen converted them in place.
    if (!circleOnScreen(s, x, y, radius))
        return;
    const int segments = circleSegments(radius);
    const double step = 360.0 / segments;
    // Each new point rotates a fresh (radius, 0) by i × step, so rounding errors do not build up,
    // and the last step completes the full turn and closes on the start.
    double fromX = radius, fromY = 0;
    for (int i = 1; i <= segments; ++i) {
        double toX = radius, toY = 0;
        rotatePoint(toX, toY, i * step);
        // Null transform, as the centre and offsets are already converted.
        drawLine(nullptr, x + fromX, y + fromY, x + toX, y + toY, r, g, b, a);
        fromX = toX;
        fromY = toY;
    }
}

void Shapes::drawCircleEdgePixPerfect(const SpriteToScreen* s, double x, double y, double radius,
                                      double r, double g, double b, double a)
{
    if (!circleOnScreen(s, x, y, radius) || !graphic)
        return;
    const int cx = roundToInt(x), cy = roundToInt(y);
    const float fr = toFloat(r), fg = toFloat(g), fb = toFloat(b), fa = toFloat(a);
    // Starts at the top of the circle (0, radius) and moves one pixel sideways per pass, plotting
    // the eight mirrored points.
    int i = 0, j = roundToInt(radius);
    int previous;
    do {
        const int octants[8][2] = {{i, j}, {-i, j}, {i, -j}, {-i, -j},
                                   {j, i}, {-j, i}, {j, -i}, {-j, -i}};
        for (const auto& offset : octants)
            graphic->plotPixel(static_cast<float>(cx + offset[0]),
                               static_cast<float>(cy + offset[1]), fr, fg, fb, fa);
        previous = i;
        ++i;
        // Past the radius the next height is 0, which ends the loop.
        const double heightSquared = radius * radius - static_cast<double>(i) * i;
        j = heightSquared > 0 ? static_cast<int>(std::sqrt(heightSquared) + 0.5) : 0;
    } while (previous < j);
}

void Shapes::plotPixel(const SpriteToScreen* s, float x, float y, float r, float g, float b,
                       float a)
{
    if (graphic)
        graphic->plotPixel(toFloat(convertX(s, x)), toFloat(convertY(s, y)), r, g, b, a);
}

void Shapes::addDrawLine(bool world, double x1, double y1, double x2, double y2, double r, double g,
                         double b, double a)
{
    // The world flag and the raw coordinates are stored unconverted; the transform is applied only
    // when the queue is drawn.
    delayShapes.push_back(std::make_unique<DelayShapeLine>(world, x1, y1, x2, y2, r, g, b, a));
}

void Shapes::addDelayDrawPoly(bool world, const std::vector<Vector2d>& points, double r, double g,
                              double b, double a)
{
    // The final flag chooses outline (false) or fill (true) on the same polygon shape.
    delayShapes.push_back(std::make_unique<DelayShapePoly>(world, points, r, g, b, a, false));
}

void Shapes::addDelayDrawFillPoly(bool world, const std::vector<Vector2d>& points, double r,
                                  double g, double b, double a)
{
    delayShapes.push_back(std::make_unique<DelayShapePoly>(world, points, r, g, b, a, true));
}

void Shapes::addDelayDrawFillCircle(bool world, double x, double y, double radius, double r,
                                    double g, double b, double a)
{
    delayShapes.push_back(
        std::make_unique<DelayShapeCircle>(world, Vector2d(x, y), radius, r, g, b, a, true));
}

void Shapes::addDelayDrawCircleEdge(bool world, int x, int y, int radius, double r, double g,
                                    double b, double a)
{
    // The integer centre and radius are widened to the same circle shape that fills use, with
    // false for an outline.
    delayShapes.push_back(
        std::make_unique<DelayShapeCircle>(world, Vector2d(x, y), radius, r, g, b, a, false));
}

void Shapes::drawDelayDraws(const SpriteToScreen* s)
{
    // The queue is not emptied here, so several views can each draw the same shapes during one
    // update.
    for (const auto& shape : delayShapes)
        shape->draw(s);
}

void Shapes::clearDelayDraws()
{
    // Destroys every queued shape; nothing is drawn again until new shapes are queued.
    delayShapes.clear();
}

} // namespace DOZE
