#include "KLineCut.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// How far off the rectangle a cut point may lie and still count as on its edge: a line
// through a corner is found on one side of it or the other by the rounding of its crossing,
// some 1e-11 units, far below this.
constexpr double EDGE_SLACK = 1.0 / 64;

// a + b rounded, and what the rounding lost: together exactly a + b.
void twoSum(double a, double b, double& sum, double& lost)
{
    sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    lost = (a - aPart) + (b - bPart);
}

// The sum of the terms, rounded once at the end: the running sum is kept whole as parts whose
// bits do not overlap, smallest first, so that terms that nearly cancel lose nothing.
double sumOf(const std::array<double, 4>& terms)
{
    std::array<double, 4> parts{};
    size_t count = 0;
    for (const double term : terms) {
        double carry = term;
        for (size_t i = 0; i < count; ++i)
            twoSum(carry, parts[i], carry, parts[i]);
        parts[count++] = carry;
    }
    double sum = 0;
    for (const double part : parts)
        sum += part;
    return sum;
}

// The line through (a1, b1) and (a2, b2) (floats, a1 != a2) at a (a float): its b there.
// Multiplied out, b (a2 - a1) = a b2 - a b1 + a2 b1 - a1 b2, where each product of two floats
// is exact in a double and the sum is rounded once: far ends, whose products nearly cancel,
// put no rounding of their size into the point.
double crossing(double a, double a1, double b1, double a2, double b2)
{
    return sumOf({a * b2, -a * b1, a2 * b1, -a1 * b2}) / (a2 - a1);
}

} // namespace

bool KLineCut::cut(float& x1, float& y1, float& x2, float& y2, const SDL_FRect& area)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    const float left = area.x;
    const float top = area.y;
    const float right = area.x + area.w;
    const float bottom = area.y + area.h;
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
        (y1 > bottom && y2 > bottom))
        return false;
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::array<float, 4> line{x1, y1, x2, y2};
    // An end beyond a side has the other end not beyond it (above): the line crosses that side.
    const auto cutEnd = [&](float& x, float& y) {
        const bool acrossSide = x < left || x > right;
        const bool downSide = y < top || y > bottom;
        double cutX = x;
        double cutY = y;
        if (acrossSide) {
            cutX = x < left ? left : right;
            cutY = crossing(cutX, line[0], line[1], line[2], line[3]);
        }
        // Beyond a corner the line comes in through the side it crosses last: the one across
        // where it crosses that one within the other two.
        if (downSide && !(acrossSide && cutY >= top && cutY <= bottom)) {
            cutY = y < top ? top : bottom;
            cutX = crossing(cutY, line[1], line[0], line[3], line[2]);
        }
        if (!(cutX >= left - EDGE_SLACK && cutX <= right + EDGE_SLACK && cutY >= top - EDGE_SLACK &&
              cutY <= bottom + EDGE_SLACK))
            return false;
        x = static_cast<float>(cutX);
        y = static_cast<float>(cutY);
        return true;
    };
    return cutEnd(x1, y1) && cutEnd(x2, y2);
}
