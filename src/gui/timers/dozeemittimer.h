#ifndef DOZE_EMITTIMER_H
#define DOZE_EMITTIMER_H

namespace DOZE {

// Turns a rate (emissions per second) into a whole number of emissions per update, carrying
// the remainder. Randomised, each step counts 0.2 to 1.8 times the game step.
class EmitTimer {
public:
    explicit EmitTimer(double emissionsPerSecond) : rate(emissionsPerSecond) {}

    void setRate(double emissionsPerSecond) { rate = emissionsPerSecond; }
    void setRandomize(bool on) { randomize = on; }
    // Starts the carried time at a random point of one emission period.
    void randomizeNextEmitTime();
    // Emissions due this update (0 for a rate of 0 or less).
    int update();

private:
    double rate;
    double accumulated = 0.0;
    bool randomize = false;
};

} // namespace DOZE

#endif
