#ifndef DOZE_TIMER_H
#define DOZE_TIMER_H

#include <deque>

struct lua_State;

namespace DOZE {

// The frame clock, advanced once per manager update. Two steps come out of it:
// - the game step dt = speed × 0.016 s, the same on every machine, for game logic;
// - the windowing step, the real time since the last update clamped to 0.001..0.04 s,
//   for GUI animation (transitions, tooltips, press-hold times).
// Singleton, deleted by the manager's destructor.
class Timer {
public:
    static constexpr double BASE_STEP = 0.016;
    static constexpr double MIN_WINDOWING_STEP = 0.001;
    static constexpr double MAX_WINDOWING_STEP = 0.04;
    enum { SWITCH_HISTORY = 120 };

    // Game step in seconds: 0.01 until the first update, then speed × 0.016.
    static double dt;
    static float fdt;
    static double inversedt;

    static Timer* instance();
    static void deleteInstance();

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // One step measured with the engine's millisecond clock.
    void update();
    // One step as if the clock read nowMs.
    void updateTo(unsigned long nowMs);

    double getDeltaT() const { return speed * BASE_STEP; }
    double getWindowingDeltaT() const { return windowingDeltaT; }
    // The windowing step as well (kept for its callers).
    double getOriginalDeltaT() const { return clampedDeltaT; }
    // Seconds since the previous update, unclamped.
    double getRawDeltaT() const { return rawDeltaT; }
    double getSpeed() const { return speed; }
    void setSpeed(double newSpeed) { speed = newSpeed; }
    // Updates per second, measured over about two seconds.
    double getFrameRate() const { return frameRate; }
    unsigned long getLastValue() const { return lastValue; }
    // Sum of all raw steps, seconds.
    double getTotalTime() const { return totalTime; }

    void trackDeltaT(long) {}
    static bool isAprox16ms(double seconds);
    static bool isAprox32ms(double seconds);
    // Number of 16 ms <-> 32 ms step changes among the last 120 updates.
    int countNumberOfFrameRateSwitches() const { return switchCount; }
    bool shouldSwitchToLowFrameRate() const { return false; }

    // Script bindings: getDeltaT(), getSpeed(), setSpeed(s) (ignored below 1e-8).
    static int luaGetDeltaT(lua_State* state);
    static int luaGetSpeed(lua_State* state);
    static int luaSetSpeed(lua_State* state);

private:
    Timer();
    ~Timer() = default;
    void recordSwitch(bool switched);

    static Timer* pinstance;

    double rawDeltaT = 0.0;
    double clampedDeltaT = BASE_STEP;
    double windowingDeltaT = BASE_STEP;
    double previousWindowingDeltaT = BASE_STEP;
    double speed = 1.0;
    unsigned long lastValue = 0;
    double frameRate = 0.0;
    unsigned int frameCount = 0;
    double frameRateTime = 0.0;
    double totalTime = 0.0;
    std::deque<bool> switchHistory;
    int switchCount = 0;
};

} // namespace DOZE

#endif
