#ifndef SOAKMEMORY_H
#define SOAKMEMORY_H

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The soak run's memory check. Each sample is filed under the state the player is on (the
// screen on top, the level and its stage loaded, whether the menu music is held), never under
// a size. A visit is a state's samples in a row; a return, each visit after its first. A state
// must come back to what it held, judged over all its samples after the warm-up:
// - by what it holds at least in each visit, of pictures (in pixels), of decoded sounds (in
//   bytes), of the heap that its pictures and sounds leave unexplained (the live heap less
//   BYTES_PER_PIXEL a pixel and the sounds' bytes), of resident memory beyond the live heap
//   (thread stacks, mappings, the sanitizer's shadow), and of threads: a state that holds more
//   than at any visit before at RISES returns or more and at every second return or more, or
//   at each of its last RISES returns, or at each of its last RISES samples, keeps what it loads.
//   A first use (the level selection's background, a font's next page of glyphs, an effect's
//   first play) raises a state's totals once; the background let go with the bonus levels shown
//   lowers them again. A leak raises them at return after return, however often the state is
//   sampled a visit, and at every second return when it comes every second return.
// - the heap that the pictures and sounds leave unexplained, across the run whatever the state
//   (so across a level's start too): growth of MAX_GROWTH of the live heap, and of MIN_GROWTH_KB
//   at least, from any sample to a later one fails. A picture or a sound loaded moves it by
//   nothing; what the program keeps besides moves it.
class SoakMemory {
public:
    // Growth of the heap the pictures and sounds leave unexplained, from a sample to a later
    // one, in a share of the later one's live heap, that fails the run; and at least so much:
    // some three times what a level holds beside its pictures (lab2: 1.6 MB loaded, 2.6 MB in
    // play).
    static constexpr double MAX_GROWTH = 0.05;
    static constexpr long MIN_GROWTH_KB = 8192;
    // More than ever before in one state at so many returns (at half of its returns or more),
    // or at so many of its last returns or samples in a row.
    static constexpr int RISES = 3;
    // The bytes a picture's pixel takes in the live heap (a texture of SDL's software renderer).
    static constexpr int BYTES_PER_PIXEL = 4;
    // What a return must hold more than any visit before to count: of the unexplained heap, a
    // share of the live heap (a vector grown to a new largest size, a few kB of SDL's); of
    // resident memory beyond the heap, the sanitizer's own that follows the run (its shadow of
    // each new highest heap, the freed blocks its allocator keeps), up to 8 MB between returns.
    static constexpr double HEAP_SLACK = 0.0015;
    static constexpr long RESIDENT_SLACK_KB = 16384;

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
        std::string name() const;
    };

    // What the process holds when a sample is taken, and when.
    struct Process {
        double seconds = 0.0;
        long liveKb = 0;
        long residentKb = 0;
        int threads = 0;
    };

    // The largest growth of the unexplained heap from a sample to a later one.
    struct Growth {
        std::string from;
        std::string to;
        double fromSeconds = 0.0;
        double toSeconds = 0.0;
        long fromKb = 0;
        long toKb = 0;
        // The later sample's live heap.
        long liveKb = 0;
        double share() const
        {
            return liveKb > 0 ? static_cast<double>(toKb - fromKb) / liveKb : 0.0;
        }
        // The growth in a share of the bound, MAX_GROWTH of the live heap and MIN_GROWTH_KB at
        // least.
        double ofTheBound() const
        {
            return static_cast<double>(toKb - fromKb) /
                   std::max(MAX_GROWTH * liveKb, static_cast<double>(MIN_GROWTH_KB));
        }
        bool tooMuch() const { return ofTheBound() >= 1.0; }
    };

    struct Verdict {
        // 0 passed, 1 a leak or growth, 2 nothing judged.
        int exitCode = 0;
        // The soak's words, one a line.
        std::vector<std::string> lines;
    };

    // The heap the pictures and sounds held leave unexplained, in kB.
    static long unexplainedKb(const Held& held, long liveKb);

    // Files a sample; returns how much the unexplained heap grew since the state's previous
    // sample (0 for its first): a step, where the growth is all at once.
    long add(const Sample& sample, const Process& process);
    // Over every sample, the growth nearest its bound; liveKb is 0 with fewer than two samples.
    Growth largestGrowth() const;
    // The smallest steady leak of heap, in kB a second from the first sample on, that would
    // fail these samples (the verdict of this run's samples with the leak's growth added); 0
    // when they fail without it or are fewer than two.
    double smallestSteadyLeakKbPerSecond() const;
    int statesReturnedTo() const;
    Verdict verdict() const;

    // A sample as filed.
    struct Taken {
        std::string state;
        Sample sample;
        Process process;
        long unexplainedKb = 0;
    };

private:
    std::vector<Taken> samples;
    // Per state, its visits, each the indices of its samples.
    std::map<std::string, std::vector<std::vector<std::size_t>>> visits;

    void judgeState(const std::string& state,
                    const std::vector<std::vector<std::size_t>>& stateVisits,
                    Verdict& verdict) const;
    // The verdict without the smallest steady leak.
    Verdict judge() const;
};

#endif
