#ifndef TIMERDISPLAY_H
#define TIMERDISPLAY_H

#include <memory>

#include "dozegraphic.h"

namespace DOZE {
class Label;
}

// The clock of play ("timerdisplay"), top right: minutes and seconds of the level so far.
class TimerDisplay : public DOZE::Graphic {
public:
    TimerDisplay();
    ~TimerDisplay() override;

    // Whole seconds counted up, truncated: 0:00, 1:05, 10:00.
    void setTimeCountUp(double seconds);
    // Seconds left, rounded up to the next whole second.
    void setTimeLeft(double seconds);
    // Top right, the in-game margin from the right edge.
    void setNormalPos();
    // Centred across, below the growth bar of that victory type (0 size, 1 specials); any
    // other type only centres it.
    void setTwoPlayerPos(int victoryType);

    const std::string& getText() const;
    double getTimeCountUp() const { return timeCountUp; }

private:
    std::unique_ptr<DOZE::Window> box;
    std::unique_ptr<DOZE::Label> timeLabel;
    double timeLeft = 0.0;
    double timeCountUp = 0.0;
};

#endif
