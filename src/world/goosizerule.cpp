/*
 * Null rule: width is the square root of area, so area 4 gives 2; zero or negative area gives 0.
 */
#include "goosizerule.h"

#include <cmath>

double GooSizeRule::Null::areaToWidth(double area) const
{
    return area > 0.0 ? std::sqrt(area) : 0.0;
}
