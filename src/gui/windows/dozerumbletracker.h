#ifndef DOZE_RUMBLETRACKER_H
#define DOZE_RUMBLETRACKER_H

#include <vector>

namespace DOZE {

// Sums timed controller-rumble requests into one strength.
class RumbleTracker {
public:
    // Strength is clamped to 0..1.
    void addRumble(double strength, double seconds);
    // Counts down every rumble by the game step; a rumble whose time fell below 0 is
    // dropped. Returns the sum of the others, clamped to 0..1.
    double update();
    int getNumRumbles() const { return static_cast<int>(rumbles.size()); }

private:
    struct Rumble {
        double strength;
        double remaining;
    };
    std::vector<Rumble> rumbles;
};

} // namespace DOZE

#endif
