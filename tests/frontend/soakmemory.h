#ifndef SOAKMEMORY_H
#define SOAKMEMORY_H

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The soak run's memory check. Each sample is filed under the state the player is on (the
// screen on top, the level and its stage loaded, whether the menu music is held), never under
// a size, and a state must come back to what it held:
// - the pictures (in pixels) and the decoded sounds (in bytes) held: a state whose total of
//   either at each of its last RISES samples is more than at any sample of it before keeps
//   what it loads. What is loaded on first use and kept (the level selection's background, a
//   font's next page of glyphs, an effect at its first play) raises a state's totals once
//   and they come back to the new ones; the background let go with the bonus levels shown
//   lowers them again. A leak raises them at every return.
// - the live heap (what the program has allocated and not freed): growth of MAX_GROWTH from
//   the first to the last sample of one state holding the same pictures and sounds, so that
//   what is more in the end is what the program kept on the way, not a picture or a sound
//   loaded on first use.
class SoakMemory {
public:
    // Growth of a state's live heap, holding the same pictures and sounds, from its first
    // sample to its last that fails the run.
    static constexpr double MAX_GROWTH = 0.05;
    // More than ever before in one state at so many of its samples in a row, its last.
    static constexpr int RISES = 3;

    // What the player is on when a sample is taken.
    struct State {
        std::string screen;
        std::string level; // "no level" when none is loaded
        bool musicHeld = false;
        // The name samples are filed under.
        std::string name() const;
    };

    // What the program holds of pictures and sounds when a sample is taken.
    struct Held {
        long long pixels = 0;
        std::size_t soundBytes = 0;
        std::string name() const;
    };

    struct Sample {
        State state;
        Held held;
        // The state with what it holds: the samples whose live heaps are compared.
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

    struct Verdict {
        // 0 passed, 1 a leak or growth, 2 nothing judged.
        int exitCode = 0;
        // The soak's words, one a line.
        std::vector<std::string> lines;
    };

    // Files a sample; returns how much the live heap grew since the previous sample of the
    // state holding the same pictures and sounds (0 for its first): a step, where the growth
    // is all at once.
    long add(const Sample& sample, long liveKb);
    // The state and its pictures and sounds whose live heap grew most between its first and
    // last sample; samples is 0 when none was sampled twice.
    Growth largestGrowth() const;
    // States sampled twice or more, whatever they held.
    int statesSampledTwice() const;
    Verdict verdict() const;

private:
    // The samples of one state in turn, and the live heap by what it held.
    struct Record {
        std::vector<Held> held;
        std::map<std::string, Growth> heap;
    };
    std::map<std::string, Record> states;
};

#endif
