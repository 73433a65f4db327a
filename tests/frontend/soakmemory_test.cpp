#include "soakmemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Held = SoakMemory::Held;
using Process = SoakMemory::Process;
using State = SoakMemory::State;

constexpr const char* LAB2 = "lab2, stage lab2_stage1";
constexpr std::size_t MUSIC_BYTES = 3763200;
constexpr int THREADS = 2;

// A sample of a run as the soak printed it.
struct Logged {
    double seconds;
    const char* screen;
    const char* level;
    bool musicHeld;
    long long pixels;
    std::size_t soundBytes;
    long liveKb;
    long residentKb;
};

// A run of the default seed from its start (no warm-up): the menus, lab2 started from the
// level selection at 90 s, the gallery letting the level's pictures go, the level selection
// letting its background go with the bonus levels shown and loading it again.
const std::vector<Logged> RUN = {
    {5, "logoscreens", "no level", true, 2002177, MUSIC_BYTES, 17856, 90480},
    {20, "levelselect", "no level", true, 2374145, MUSIC_BYTES, 19414, 101620},
    {40, "soundwindow", "no level", true, 2374145, MUSIC_BYTES, 19461, 103204},
    {60, "displaywindow", "no level", true, 2636289, MUSIC_BYTES, 20498, 108712},
    {80, "levelselect", "no level", true, 3685377, MUSIC_BYTES, 24604, 115840},
    {100, "levelselect", LAB2, false, 11402241, 3064032, 55518, 152808},
    {120, "modeselectwindow", LAB2, false, 11402241, 3064032, 55641, 165232},
    {140, "entitygallery", LAB2, false, 5260357, 3064032, 31729, 138620},
    {160, "optionswindow", LAB2, false, 5260357, 3064032, 31730, 143504},
    {180, "levelselect", LAB2, false, 5260357, 3064032, 31731, 143660},
    {200, "soundwindow", LAB2, false, 4211269, 3064032, 27625, 139184},
    {220, "soundwindow", LAB2, false, 4211269, 3064032, 27626, 140132},
    {240, "levelselect", LAB2, false, 5260357, 3064032, 31732, 145880},
    {260, "levelselect", LAB2, false, 5260357, 3064032, 31732, 144024},
    {280, "levelselect", LAB2, false, 4211269, 3064032, 27625, 145232},
    {300, "levelselect", LAB2, false, 5260357, 3064032, 31732, 151944},
    {320, "changeplayerwindow", LAB2, false, 5260357, 3064032, 31735, 150300},
    {340, "mainmenu", LAB2, false, 4211269, 3064032, 27581, 147200},
    {360, "levelselect", LAB2, false, 5260357, 3064032, 31737, 152040},
};

// What a leak adds to a sample of a run: kB of heap, at seconds into the run.
using Leak = long (*)(const Logged& sample);

SoakMemory filedRun(Leak leak)
{
    SoakMemory memory;
    for (const Logged& logged : RUN) {
        const long leakedKb = leak(logged);
        memory.add(
            {{logged.screen, logged.level, logged.musicHeld}, {logged.pixels, logged.soundBytes}},
            {logged.seconds, logged.liveKb + leakedKb, logged.residentKb + leakedKb, THREADS});
    }
    return memory;
}

struct RunCase {
    const char* what;
    Leak leak;
    // The start of the soak's line that names it; empty when the run passes.
    const char* named;
};

const char* const GREW = "the heap beside the pictures and sounds grew by 5 % of the live heap";

const RunCase RUN_CASES[] = {
    {"the run as it was", [](const Logged&) { return 0L; }, ""},
    {"24 MB kept at the level's start",
     [](const Logged& sample) { return sample.level == LAB2 ? 24L * 1024 : 0L; }, GREW},
    {"a steady leak of 10 kB/s",
     [](const Logged& sample) { return static_cast<long>(10 * sample.seconds); },
     "the heap beside the pictures and sounds held in \"levelselect, lab2"},
};

TEST(SoakMemory, ARunAndLeaksPlantedInIt)
{
    for (const RunCase& c : RUN_CASES) {
        SCOPED_TRACE(c.what);
        const SoakMemory::Verdict verdict = filedRun(c.leak).verdict();
        const bool leaks = *c.named != '\0';
        EXPECT_EQ(verdict.exitCode, leaks ? 1 : 0) << ::testing::PrintToString(verdict.lines);
        const auto named =
            std::find_if(verdict.lines.begin(), verdict.lines.end(),
                         [&c](const std::string& line) { return line.rfind(c.named, 0) == 0; });
        EXPECT_NE(named, verdict.lines.end()) << ::testing::PrintToString(verdict.lines);
    }
}

} // namespace
