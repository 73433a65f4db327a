#ifndef DOZE_SHAPES_H
#define DOZE_SHAPES_H

#include <memory>
#include <vector>

#include "dozevector2d.h"

class KGraphic;
class SpriteToScreen;

namespace DOZE
{

class DelayShape;

// Untextured primitives, drawn through one engine picture, and the queue of delayed shapes.
//
// Every drawing operation takes a world-to-screen transform first: with one, coordinates
// are sprite units and radii are converted by its width scale; with null, they are screen
// pixels. Colours are r, g, b, a in 0..1.
//
// The queue: code that runs during the update queues (debug) shapes; the view that draws
// calls drawDelayDraws once per view, and the owner of the update empties the queue with
// clearDelayDraws at the start of the next one.
//
// Singleton, deleted by the GUI manager. Nothing is drawn while no engine window exists.
class Shapes
{
public:
    static Shapes* instance();
    static void deleteInstance();
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;

    void drawLine(const SpriteToScreen* s, double x1, double y1, double x2, double y2, double r,
                  double g, double b, double a);
    void drawTriangle(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                      double x3, double y3, double r, double g, double b, double a);
    void drawFillTriangle(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                          double x3, double y3, double r, double g, double b, double a);
    // Closed outline; nothing for fewer than three points.
    void drawPoly(const SpriteToScreen* s, const std::vector<Vector2d>& points, double r, double g,
                  double b, double a);
    // Filled as a fan from the first point; nothing for fewer than three points.
    void drawFillPoly(const SpriteToScreen* s, const std::vector<Vector2d>& points, double r,
                      double g, double b, double a);
    // Corners in order around the quad.
    void drawFillQuad(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                      double x3, double y3, double x4, double y4, double r, double g, double b,
                      double a);
    void drawFillRect(const SpriteToScreen* s, double x1, double y1, double x2, double y2, double r,
                      double g, double b, double a);
    void drawFillRectAdd(const SpriteToScreen* s, double x1, double y1, double x2, double y2,
                         double r, double g, double b, double a);
    void drawRectEdge(const SpriteToScreen* s, double x1, double y1, double x2, double y2, double r,
                      double g, double b, double a);
    // The outer rectangle without the inner one, as four bands.
    void drawRectCutOut(const SpriteToScreen* s, double outerX1, double outerY1, double outerX2,
                        double outerY2, double innerX1, double innerY1, double innerX2,
                        double innerY2, double r, double g, double b, double a);
    // One line per pixel row; a radius that rounds to 0 draws nothing.
    void drawFillCircle(const SpriteToScreen* s, double x, double y, double radius, double r,
                        double g, double b, double a);
    void drawCircleEdge(const SpriteToScreen* s, double x, double y, double radius, double r,
                        double g, double b, double a);
    // 10 to 100 segments by the on-screen radius; with a transform, circles off its display
    // rectangle are skipped.
    void drawCircleEdgeApprox(const SpriteToScreen* s, double x, double y, double radius, double r,
                              double g, double b, double a);
    void drawCircleEdgePixPerfect(const SpriteToScreen* s, double x, double y, double radius,
                                  double r, double g, double b, double a);
    void plotPixel(const SpriteToScreen* s, float x, float y, float r, float g, float b, float a);

    // Number of segments of an outlined circle of that on-screen radius.
    static int circleSegments(double screenRadius);

    void addDrawLine(bool world, double x1, double y1, double x2, double y2, double r, double g,
                     double b, double a);
    void addDelayDrawPoly(bool world, const std::vector<Vector2d>& points, double r, double g,
                          double b, double a);
    void addDelayDrawFillPoly(bool world, const std::vector<Vector2d>& points, double r, double g,
                              double b, double a);
    void addDelayDrawFillCircle(bool world, double x, double y, double radius, double r, double g,
                                double b, double a);
    void addDelayDrawCircleEdge(bool world, int x, int y, int radius, double r, double g, double b,
                                double a);
    // Draws the queue in the order queued; the queue stays.
    void drawDelayDraws(const SpriteToScreen* s);
    void clearDelayDraws();

private:
    Shapes();
    ~Shapes();
    // Converted centre and radius of a circle outline; false when it is culled.
    bool circleOnScreen(const SpriteToScreen* s, double& x, double& y, double& radius) const;

    static Shapes* pinstance;

    std::unique_ptr<KGraphic> graphic;
    std::vector<std::unique_ptr<DelayShape>> delayShapes;
};

} // namespace DOZE

#endif
