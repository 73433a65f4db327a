#ifndef DOZE_FRAMERATETIMER_H
#define DOZE_FRAMERATETIMER_H

namespace DOZE {

// Counts events (updates or draws) per second of update time.
class FramerateTimer {
public:
    void countFrame() { ++count; }
    // Adds the raw frame step; once a second has gathered, the rate is count / time.
    void update();
    double getFramerate() const { return frameRate; }

private:
    int count = 0;
    double time = 0.0;
    double frameRate = 0.0;
};

} // namespace DOZE

#endif
