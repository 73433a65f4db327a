#ifndef DOZE_SLOWDEVICETRACKER_H
#define DOZE_SLOWDEVICETRACKER_H

#include <vector>

namespace DOZE {

// Would judge the device's speed from frame times; nothing records into it in this
// program, so it stays inert. Singleton.
class SlowDeviceTracker {
public:
    static constexpr int SAMPLE_FRAMES = 480;
    static constexpr int THRESHOLD = 100;

    static SlowDeviceTracker* instance();
    static void deleteInstance();

    SlowDeviceTracker(const SlowDeviceTracker&) = delete;
    SlowDeviceTracker& operator=(const SlowDeviceTracker&) = delete;

    void update() {}
    void recordFrameTime() {}
    void setExpectedFrameTime(int milliseconds) { expectedFrameTime = milliseconds; }
    int getExpectedFrameTime() const { return expectedFrameTime; }

private:
    SlowDeviceTracker() = default;
    ~SlowDeviceTracker() = default;

    static SlowDeviceTracker* pinstance;

    std::vector<long> frameTimes;
    int expectedFrameTime = 17;
};

} // namespace DOZE

#endif
