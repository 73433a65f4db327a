/*
 * Keeps an actual and a displayed ratio, both clamped to 0..1. Each update either copies the
 * actual ratio to the displayed one, or moves the displayed one toward it at a speed scaled by the
 * frame time. Drawing fills the displayed share of the window's width.
 */
#include "dozeprogressbar.h"

#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetimer.h"

namespace DOZE {

namespace {
constexpr double BAR_GREY = 0.5;
} // namespace

ProgressBar::ProgressBar() = default;

ProgressBar::~ProgressBar() = default;

int ProgressBar::getMaxBarWidth() const
{
    return getPixWidth();
}

void ProgressBar::setActualRatioFull(double ratio)
{
    actualRatio = ratio;
    clampDouble(actualRatio, 0.0, 1.0);
}

void ProgressBar::setDisplayRatioFull(double ratio)
{
    displayRatio = ratio;
    clampDouble(displayRatio, 0.0, 1.0);
}

void ProgressBar::setActualDisplayRatioFull(double ratio)
{
    setActualRatioFull(ratio);
    setDisplayRatioFull(ratio);
}

int ProgressBar::getBarWidth() const
{
    return roundToInt(getMaxBarWidth() * displayRatio);
}

void ProgressBar::updateSelf()
{
    if (smooth) {
        const double difference = actualRatio - displayRatio;
        // Example: actual 0.8 and displayed 0.3 give a speed of 0.5 * 4 + 0.1 = 2.1 per second, so
        // a frame of 0.016 seconds moves the display by about 0.034.
        const double speed = difference >= 0.0 ? difference * SMOOTH_GAIN + SMOOTH_MIN_SPEED
                                               : difference * SMOOTH_GAIN - SMOOTH_MIN_SPEED;
        displayRatio += speed * Timer::instance()->getWindowingDeltaT();
        // Never past the actual ratio.
        if (speed > 0.0)
            clampDouble(displayRatio, 0.0, actualRatio);
        else
            clampDouble(displayRatio, actualRatio, 1.0);
    } else {
        // Without smoothing the display jumps straight to the actual ratio.
        displayRatio = actualRatio;
    }
    Window::updateSelf();
}

void ProgressBar::draw()
{
    Shapes* shapes = Shapes::instance();
    const int left = getLeft(), top = getTop();
    shapes->drawFillRect(nullptr, left, top, getRight(), getBottom(), 0.0, 0.0, 0.0, 1.0);
    // The grey bar starts one pixel inside the black fill, so the black shows as a frame at the
    // top, bottom and left.
    shapes->drawFillRect(nullptr, left + 1, top + 1, left + getBarWidth() + 1, getBottom() - 1,
                         BAR_GREY, BAR_GREY, BAR_GREY, 1.0);
    Window::draw();
}

} // namespace DOZE
