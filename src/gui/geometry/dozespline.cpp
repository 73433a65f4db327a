#include "dozespline.h"

namespace DOZE {

void Spline::getPoint(Vector2d& out, double x0, double y0, double x3, double y3, double x1,
                      double y1, double x2, double y2, double t)
{
    const double a = 1.0 - t;
    const double w0 = a * a * a;
    const double w1 = 3.0 * a * a * t;
    const double w2 = 3.0 * a * t * t;
    const double w3 = t * t * t;
    out.x = w0 * x0 + w1 * x1 + w2 * x2 + w3 * x3;
    out.y = w0 * y0 + w1 * y1 + w2 * y2 + w3 * y3;
}

} // namespace DOZE
