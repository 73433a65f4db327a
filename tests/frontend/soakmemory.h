#ifndef SOAKMEMORY_H
#define SOAKMEMORY_H

#include <cstddef>
#include <map>
#include <string>

// The soak run's memory check. The program's live heap (what it has allocated and not freed)
// depends on what it shows and plays: a level keeps its pictures after it is left until the
// next one loads, the gallery loads every picture while it is open, and the menu music is
// decoded for the menus and let go through play. So each sample is filed under the state it
// was taken in (the level loaded, the pixels of all pictures in memory and the bytes of the
// decoded sounds), and growth is measured between the first and the last sample of one
// state: the same screens, pictures and sounds, so what is more in the end is what the
// program kept on the way.
class SoakMemory {
public:
    // Growth of a state's live heap from its first sample to its last that fails the run.
    static constexpr double MAX_GROWTH = 0.05;

    // What the program holds on purpose when a sample is taken.
    struct State {
        std::string level; // "no level" when none is loaded
        long long pixels = 0;
        std::size_t soundBytes = 0;
        // The name samples are filed under.
        std::string name() const;
    };

    struct Growth {
        std::string state;
        long firstKb = 0;
        long lastKb = 0;
        int samples = 0;
        double share() const { return firstKb > 0 ? static_cast<double>(lastKb - firstKb) / firstKb : 0.0; }
        bool tooMuch() const { return share() >= MAX_GROWTH; }
    };

    // Files a sample; returns how much the state's live heap grew since its previous sample
    // (0 for its first): a step, where the growth is all at once.
    long add(const std::string& state, long liveKb);
    // The state whose live heap grew most between its first and last sample; samples is 0
    // when no state was sampled twice.
    Growth largestGrowth() const;
    int statesSampledTwice() const;

private:
    std::map<std::string, Growth> states;
};

#endif
