/*
 * Evaluates a cubic Bézier and a quadratic blend at t. Each call writes its weights into
 * class-wide statics, which the next call overwrites.
 */
#include "dozespline.h"

namespace DOZE {

double Spline::a = 0.0;
double Spline::b = 0.0;
double Spline::b1 = 0.0;
double Spline::b2 = 0.0;
double Spline::b3 = 0.0;

void Spline::getPoint(Vector2d& out, double x0, double y0, double x3, double y3, double x1,
                      double y1, double x2, double y2, double t)
{
    // The end point comes before the controls in the parameters. At t = 0 the weights are 1, 0, 0,
    // 0, giving (x0, y0); at t = 1 the result is (x3, y3).
    a = 1.0 - t;
    b = t;
    const double w0 = a * a * a;
    const double w1 = 3.0 * a * a * b;
    const double w2 = 3.0 * a * b * b;
    const double w3 = b * b * b;
    out.x = w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3;
    out.y = w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3;
}

void Spline::getPointFromCtrlPoint(SplineSegPoint* out, const SplineSegPoint* p1,
                                   const SplineSegPoint* p2, const SplineSegPoint* p3, double t)
{
    if (!out) {
        return;
    }
    // The weights sum to 1 for any t. So t = 1 gives p1 exactly and t = 0 gives p3.
    b1 = t * t;
    b2 = 2.0 * t * (1.0 - t);
    b3 = (1.0 - t) * (1.0 - t);
    out->x = b1 * p1->x + b2 * p2->x + b3 * p3->x;
    out->y = b1 * p1->y + b2 * p2->y + b3 * p3->y;
}

} // namespace DOZE
