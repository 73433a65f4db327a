#ifndef LEAKCYCLES_H
#define LEAKCYCLES_H

#include <string>
#include <vector>

// The check of a browser's leak tests, on the real program: the same round of screens and
// levels played again and again, a sample of what the program holds at the settled main menu
// after each round (a cycle). The first cycle loads what is loaded on first use and kept; from
// the second on, every count comes back to what it was after the first, and the live heap
// does not grow by more than HEAP_KB_A_CYCLE at every cycle. A leak of one object a cycle fails
// at the second cycle, named by its kind.
namespace leakcycles {

// Half of the 64 kB that a leak of 64 kB a cycle keeps (the sound program's growth is a few
// kB over a run).
constexpr long HEAP_KB_A_CYCLE = 32;
// The cycle after which the counts are the reference.
constexpr int WARM_UP = 1;
// Whether the live heap is judged: under the address sanitizer only, whose figure is the blocks
// allocated and not freed. In the player's build the figure is glibc's bytes in use, which also
// counts the freed blocks that each thread's cache keeps for its next allocations (tens of kB
// that come and go with the last frees), as much as the bound itself.
constexpr bool HEAP_JUDGED = GOO_LEAKCYCLES_HEAP_JUDGED;

// The kinds of objects counted, in the order of Sample::counts.
const std::vector<std::string>& kinds();

struct Sample {
    std::vector<long> counts;
    long heapKb = 0;
};

// What the program holds now. The game window keeps the level played last in the state play
// left it; its stages' elements, entities and bodies are left out, so that where play left
// its creatures does not count.
Sample sample();

class Cycles {
public:
    // The sample after the next cycle (the first is cycle 1).
    void add(const Sample& sample);
    int cyclesSampled() const { return static_cast<int>(samples.size()); }
    // One line per kind whose count after a cycle differs from that after WARM_UP ("windows
    // after cycle 2: ...", its first such cycle only), and, with HEAP_JUDGED, one for the live
    // heap when it grew by more than HEAP_KB_A_CYCLE at every cycle after WARM_UP; empty when
    // the run is sound.
    std::vector<std::string> failures() const;
    // Every sample, one line a cycle.
    std::string table() const;

private:
    std::vector<Sample> samples;
};

} // namespace leakcycles

#endif
