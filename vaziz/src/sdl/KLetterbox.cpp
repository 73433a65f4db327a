#include "KLetterbox.h"

#include <algorithm>
#include <cmath>

namespace {

// Aspect ratios closer than this count as equal, as SDL counts them.
constexpr float kSameAspect = 0.0001f;

int atLeastOne(long size)
{
    return static_cast<int>(std::max(size, 1L));
}

} // namespace

KLetterbox KLetterbox::fit(long areaWidth, long areaHeight, long gameWidth, long gameHeight)
{
    KLetterbox box;
    box.m_areaWidth = atLeastOne(areaWidth);
    box.m_areaHeight = atLeastOne(areaHeight);
    const int width = atLeastOne(gameWidth);
    const int height = atLeastOne(gameHeight);
    const float wantAspect = static_cast<float>(width) / height;
    const float areaAspect = static_cast<float>(box.m_areaWidth) / box.m_areaHeight;
    box.m_width = box.m_areaWidth;
    box.m_height = box.m_areaHeight;
    if (std::fabs(wantAspect - areaAspect) < kSameAspect) {
        box.m_scale = static_cast<float>(box.m_areaWidth) / width;
    } else if (wantAspect > areaAspect) {
        // Wider than the area: full width, bars above and below.
        box.m_scale = static_cast<float>(box.m_areaWidth) / width;
        box.m_height = static_cast<int>(std::floor(height * box.m_scale));
        box.m_y = (box.m_areaHeight - box.m_height) / 2;
    } else {
        // Narrower: full height, bars left and right.
        box.m_scale = static_cast<float>(box.m_areaHeight) / height;
        box.m_width = static_cast<int>(std::floor(width * box.m_scale));
        box.m_x = (box.m_areaWidth - box.m_width) / 2;
    }
    return box;
}

bool KLetterbox::fillsArea() const
{
    return m_x == 0 && m_y == 0 && m_width == m_areaWidth && m_height == m_areaHeight;
}

long KLetterbox::toGameX(int areaX) const
{
    return static_cast<long>(std::floor((areaX - m_x) / m_scale));
}

long KLetterbox::toGameY(int areaY) const
{
    return static_cast<long>(std::floor((areaY - m_y) / m_scale));
}

int KLetterbox::toAreaX(long gameX) const
{
    return m_x + static_cast<int>(std::floor((gameX + 0.5f) * m_scale));
}

int KLetterbox::toAreaY(long gameY) const
{
    return m_y + static_cast<int>(std::floor((gameY + 0.5f) * m_scale));
}
