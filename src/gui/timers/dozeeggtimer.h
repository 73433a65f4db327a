#ifndef DOZE_EGGTIMER_H
#define DOZE_EGGTIMER_H

namespace DOZE {

// A countdown advanced by the EggTimers registry with the game step while it runs.
// onComplete runs at the update that reaches the length; the timer then leaves the
// registry but stays marked running.
class EggTimer {
public:
    EggTimer() = default;
    // Leaves the registry, so a running timer may be deleted at any time.
    virtual ~EggTimer();
    EggTimer(const EggTimer&) = delete;
    EggTimer& operator=(const EggTimer&) = delete;

    // Seconds; also zeroes the elapsed time.
    void setTimerLength(double seconds);
    void resetTimer() { elapsed = 0.0; }
    // Joins the registry (at the back) and marks the timer running.
    void startTimer();
    // When running: leaves the registry and marks the timer stopped.
    void stopTimer();
    double getTime() const { return elapsed; }
    double getTimerLength() const { return length; }
    bool isRunning() const { return running; }
    // Adds step seconds; calls onComplete once the length is reached. Returns whether it
    // was reached (as it was before the hook ran).
    bool update(double step);

    virtual void onComplete() {}

private:
    double length = 1.0;
    double elapsed = 0.0;
    bool running = false;
};

} // namespace DOZE

#endif
