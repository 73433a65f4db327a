#include "editorgrid.h"

#include <climits>

namespace {

int absoluteSize(int size) { return size == INT_MIN ? INT_MAX : (size < 0 ? -size : size); }

} // namespace

void EditorGrid::getProperties(int& outSizeX, int& outSizeY, int& outOffsetX, int& outOffsetY) const
{
    outSizeX = sizeX;
    outSizeY = sizeY;
    outOffsetX = offsetX;
    outOffsetY = offsetY;
}

void EditorGrid::setProperties(int newSizeX, int newSizeY, int newOffsetX, int newOffsetY)
{
    sizeX = absoluteSize(newSizeX);
    sizeY = absoluteSize(newSizeY);
    offsetX = normaliseOffset(newOffsetX, sizeX);
    offsetY = normaliseOffset(newOffsetY, sizeY);
}

int EditorGrid::normaliseOffset(int offset, int size)
{
    if (size <= 0) {
        return offset;
    }
    // Whole steps at once: the same result as subtracting (or adding) the size until the
    // offset is no longer above half (or below minus half) the size.
    const long long s = size;
    const long long half = s / 2;
    long long o = offset;
    if (o > half) {
        o -= (o - half + s - 1) / s * s;
    } else if (o < -half) {
        o += (-half - o + s - 1) / s * s;
    }
    return static_cast<int>(o);
}
