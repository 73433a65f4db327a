#ifndef DOZE_PROGRESSBAR_H
#define DOZE_PROGRESSBAR_H

#include "dozewindow.h"

namespace DOZE {

// A bar showing a ratio from 0 to 1. The owner sets the actual ratio; the displayed ratio
// follows it: at once, or in smooth mode gliding at four times the remaining difference
// plus 0.1 per second of frame time, never passing the actual ratio. Drawn as a black
// frame with a grey bar.
class ProgressBar : public Window {
public:
    // Smooth mode: ratio per second per unit of difference, and the least speed.
    static constexpr double SMOOTH_GAIN = 4.0;
    static constexpr double SMOOTH_MIN_SPEED = 0.1;

    ProgressBar();
    ~ProgressBar() override;

    void updateSelf() override;
    void draw() override;
    // Width of a full bar, pixels.
    virtual int getMaxBarWidth() const;

    // Each ratio is clamped to 0..1.
    void setActualRatioFull(double ratio);
    void setDisplayRatioFull(double ratio);
    // Both at once: a jump without gliding.
    void setActualDisplayRatioFull(double ratio);
    double getActualRatioFull() const { return actualRatio; }
    double getDisplayRatioFull() const { return displayRatio; }
    void setSmooth(bool on) { smooth = on; }
    // The displayed part of a full bar, rounded to whole pixels.
    int getBarWidth() const;

private:
    double actualRatio = 0.0;
    double displayRatio = 0.0;
    bool smooth = true;
};

} // namespace DOZE

#endif
