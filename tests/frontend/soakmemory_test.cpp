/*
 * Drives SoakMemory's verdict with two kinds of samples and checks its exit code and the line that
 * names the failing state. The first test replays a logged run through filedRun, either as logged
 * or with heap planted per sample by a Leak. The second builds a Course of alternating visits, an
 * options window and then the state under test, where a Plant decides what that state holds more
 * at each round. Planted heap goes into the live heap alone, so it shows as unexplained heap.
 * Planted pixels and sound bytes go into both what is held and the live heap, so they leave the
 * unexplained heap as it was.
 */
#include "soakmemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Held = SoakMemory::Held;
using Process = SoakMemory::Process;
using State = SoakMemory::State;

// The level as current() names it: the multi-level file, then ", stage " and the stage's file. The
// 24 MB case compares pointers, so RUN's samples must use LAB2 itself and not an equal literal.
constexpr const char* LAB2 = "lab2, stage lab2_stage1";
// Decoded bytes of the menu music; every sample with musicHeld carries them, and every Course
// sample adds a plant's sound bytes on top.
constexpr std::size_t MUSIC_BYTES = 3763200;
// Every sample has two threads unless a plant adds more, so only the thread case moves the count.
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

// What a leak adds to a sample.
struct Added {
    // Pixels and sound bytes raise what is held and the live heap. heapKb raises the live heap
    // alone, residentKb raises resident memory alone, and threads raises the thread count.
    long long pixels = 0;
    long long soundBytes = 0;
    long heapKb = 0;
    long residentKb = 0;
    int threads = 0;
};

// A picture of 1024 × 1024 pixels, which at BYTES_PER_PIXEL is 4 MB of live heap.
constexpr long long PICTURE = 1024 * 1024;

// What a leak adds to a sample of the run.
using Leak = Added (*)(const Logged& sample);

// Resident memory is moved by exactly as much as the live heap, so the resident memory beyond the
// heap stays as logged and only the unexplained heap can change.
SoakMemory filedRun(Leak leak)
{
    SoakMemory memory;
    for (const Logged& logged : RUN) {
        const Added added = leak(logged);
        // For example, 24 MB kept at 100 s gives 55518 + 24576 = 80094 kB of live heap.
        const long liveKb = logged.liveKb + added.heapKb +
                            static_cast<long>(added.pixels * SoakMemory::BYTES_PER_PIXEL / 1024);
        memory.add({{logged.screen, logged.level, logged.musicHeld},
                    {logged.pixels + added.pixels, logged.soundBytes}},
                   {logged.seconds, liveKb, logged.residentKb + liveKb - logged.liveKb, THREADS});
    }
    return memory;
}

struct RunCase {
    const char* what;
    Leak leak;
    // The start of the soak's line that names it; empty when the run passes.
    const char* named;
};

// The start of the largest-growth line, printed when a growth reaches its bound.
const char* const GREW = "the heap beside the pictures and sounds grew by 5 % of the live heap";

const RunCase RUN_CASES[] = {
    {"the run as it was", [](const Logged&) { return Added{}; }, ""},
    // Samples before it say "no level", after it "lab2".
    {"24 MB kept at the level's start",
     [](const Logged& sample) {
         // From 100 s on, the heap holds 24576 kB more than any sample before. That is three times
         // MIN_GROWTH_KB, and MIN_GROWTH_KB is the bound here because 5 % of 80094 kB is only
         // about 4005 kB.
         return Added{0, 0, sample.level == LAB2 ? 24L * 1024 : 0L};
     },
     GREW},
    {"a steady leak of 10 kB/s",
     [](const Logged& sample) {
         // This adds 50 kB at 5 s and 3600 kB at 360 s, under MIN_GROWTH_KB over the whole run, so
         // the level selection with lab2 must catch it. That state is visited at 100, 180, 240 to
         // 300 and 360 s, which is three returns. The leak lifts each visit's least unexplained
         // heap by some 600 kB or more over the visit before, far past HEAP_SLACK.
         return Added{0, 0, static_cast<long>(10 * sample.seconds)};
     },
     "the heap beside the pictures and sounds held in \"levelselect, lab2"},
};

// Each case must exit with 1 exactly when it names a line, and some line must start with that
// name. For the run as it was, the empty name matches any line, so the verdict must still print at
// least one.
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

// A course of visits of the main menu, each after a visit of another screen, samples 20 s
// apart; at each visit of the main menu it holds what a plant adds at that return (0 for the
// first visit).
using Plant = Added (*)(int round);

// Samples are filed by state name, so one OPTIONS sample between visits ends each visit of the
// state under test. OPTIONS holds the same at every sample, so it never rises.
const State MAIN_MENU{"mainmenu", "no level", true};
const State OPTIONS{"optionswindow", "no level", true};
const State LEVEL_SELECTION{"levelselect", "no level", true};
// The main menu of the run above with its heap beside the pictures and sounds, resident memory
// beyond the live heap.
constexpr long long MENU_PIXELS = 2374145;
// With MENU_PIXELS and MUSIC_BYTES this makes a live heap of 6512 + 12949 = 19461 kB, the logged
// run's at 40 s. HEAP_SLACK of that heap is about 29 kB.
constexpr long MENU_BESIDE_KB = 6512;
constexpr long MENU_RESIDENT_BEYOND_KB = 83743;
constexpr double SAMPLE_SECONDS = 20.0;

// Pixels of the background and of a page of glyphs, and decoded bytes of an effect: the first uses
// planted below.
constexpr long long BACKGROUND = 1366 * 768;
constexpr long long GLYPHS = 512 * 512;
constexpr long long EFFECT = 35280;

// One clock runs across all visits, so the samples stay 20 s apart and in order. The unexplained
// heap comes out as MENU_BESIDE_KB plus the planted heap. Resident memory is the live heap plus
// MENU_RESIDENT_BEYOND_KB plus the planted resident memory.
class Course {
public:
    void visit(const State& state, const Added& added, int samples)
    {
        for (int i = 0; i < samples; ++i) {
            const Held held{MENU_PIXELS + added.pixels,
                            static_cast<std::size_t>(MUSIC_BYTES + added.soundBytes)};
            const long liveKb = MENU_BESIDE_KB + added.heapKb +
                                static_cast<long>((held.pixels * SoakMemory::BYTES_PER_PIXEL +
                                                   static_cast<long long>(held.soundBytes)) /
                                                  1024);
            memory.add({state, held},
                       {seconds, liveKb, liveKb + MENU_RESIDENT_BEYOND_KB + added.residentKb,
                        THREADS + added.threads});
            seconds += SAMPLE_SECONDS;
        }
    }
    SoakMemory memory;

private:
    double seconds = 0.0;
};

struct ReturnCase {
    const char* what;
    const State* state;
    int returns;
    int samplesAVisit;
    Plant plant;
    // The start of the soak's line that names it; empty when the course passes.
    const char* named;
};

const char* const PICTURES_ROSE =
    "the pictures held in \"mainmenu, no level, the menu music held\" were more than at any "
    "visit before";
const char* const SOUNDS_ROSE =
    "the decoded sounds held in \"mainmenu, no level, the menu music held\" were more than "
    "at any visit before";
const char* const HEAP_ROSE =
    "the heap beside the pictures and sounds held in \"mainmenu, no level, the menu music "
    "held\" were more than at any visit before";

// The first three cases add a PICTURE at each return. With round / 2 the pixels rise only at
// rounds 2, 4, 6, 8 and 10, five of eleven returns. Two or three samples a visit must be named
// alike. For the level selection's case the pixels read B, B, 3B, 3B, 5B for rounds 0 to 4 (B
// being BACKGROUND), a rise at each even round.
const ReturnCase RETURN_CASES[] = {
    {"a picture kept at each return, three samples a visit", &MAIN_MENU, 11, 3,
     [](int round) { return Added{round * PICTURE}; }, PICTURES_ROSE},
    {"a picture kept at each return, two samples a visit", &MAIN_MENU, 11, 2,
     [](int round) { return Added{round * PICTURE}; }, PICTURES_ROSE},
    {"a picture kept at every second return", &MAIN_MENU, 11, 3,
     [](int round) { return Added{round / 2 * PICTURE}; }, PICTURES_ROSE},
    {"an effect decoded again at each return", &MAIN_MENU, 6, 2,
     [](int round) {
         // The effect adds 35280 decoded bytes at each of 6 returns. The live heap grows with
         // them, so only the sounds rise.
         return Added{0, round * EFFECT};
     },
     SOUNDS_ROSE},
    // The totals are the same at every second return.
    {"the level selection keeps a picture the size of its background at each opening, the bonus "
     "levels letting the background go at every second",
     &LEVEL_SELECTION, 11, 2,
     [](int round) { return Added{round * BACKGROUND + (round % 2 == 0 ? BACKGROUND : 0)}; },
     "the pictures held in \"levelselect, no level, the menu music held\" were more than at any "
     "visit before"},
    // Its sounds differ at each return; the heap beside them grows.
    {"an effect decoded again at each return at a slightly different size, 2 MB kept", &MAIN_MENU,
     11, 2,
     [](int round) {
         // Sounds read 35280, 34398, 33516 and then repeat, never above round 0's. Meanwhile the
         // unexplained heap rises 2048 kB at each return, so only the heap is named.
         return Added{0, EFFECT - (round % 3) * 882, round * 2048L};
     },
     HEAP_ROSE},
    {"0.3 % of the heap kept at each of 11 returns", &MAIN_MENU, 11, 2,
     [](int round) {
         // This adds 61 kB at each return, about 0.3 % of the 19.5 MB live heap and twice
         // HEAP_SLACK's 29 kB.
         return Added{0, 0, round * 61L};
     },
     HEAP_ROSE},
    {"0.3 % of the heap kept at each of the last 3 returns", &MAIN_MENU, 11, 2,
     [](int round) {
         // Only rounds 9, 10 and 11 add 61 kB each: the last RISES returns, with nothing before
         // them.
         return Added{0, 0, std::max(0, round - 8) * 61L};
     },
     HEAP_ROSE},
    {"a thread left waiting with 4 MB of stack at each return", &MAIN_MENU, 11, 2,
     [](int round) {
         // Resident memory rises 4 MB a return, under RESIDENT_SLACK_KB, so only the thread count
         // is named; it goes up one a return.
         return Added{0, 0, 0, round * 4096L, round};
     },
     "the threads held in \"mainmenu, no level, the menu music held\" were more than at any visit "
     "before"},
    {"24 MB of mapped memory kept at each return", &MAIN_MENU, 11, 2,
     [](int round) {
         // A rise of 24 MB a return exceeds RESIDENT_SLACK_KB's 16 MB. The heap and the threads
         // stay as they were.
         return Added{0, 0, 0, round * 24576L};
     },
     "the resident memory beyond the live heap held in \"mainmenu, no level, the menu music held\" "
     "were more than at "
     "any visit before"},
    // First uses, each raising the totals once.
    {"the background, a page of glyphs and an effect loaded once each", &MAIN_MENU, 11, 3,
     [](int round) {
         // Pixels rise only at rounds 2 and 5, and sounds only at 8. No measure rises at the last
         // three returns or at half of them.
         return Added{(round >= 2 ? BACKGROUND : 0) + (round >= 5 ? GLYPHS : 0),
                      round >= 8 ? EFFECT : 0};
     },
     ""},
    {"the background let go and loaded again", &LEVEL_SELECTION, 11, 2,
     [](int round) { return Added{round % 2 == 0 ? BACKGROUND : 0}; }, ""},
    {"the heap beside growing by less at each return (vectors grown to a new largest size)",
     &MAIN_MENU, 11, 2,
     [](int round) {
         // The steps are 120, 80, 50, 30, 20, 10, 5, 5, 3, 2 and 1 kB. The late ones fall far
         // under the slack of about 29 kB, so the last returns bring no rise.
         const long grown[] = {0, 120, 200, 250, 280, 300, 310, 315, 320, 323, 325, 326};
         return Added{0, 0, grown[round]};
     },
     ""},
    {"the heap beside wandering by tens of kB", &MAIN_MENU, 11, 2,
     [](int round) {
         // For rounds 0 to 11 this reads 0, 20, -40, 40, -20, 0, 0, 20, -40, 40, -20, 0 kB. It
         // reaches a new high only at rounds 1 and 3, by 20 kB each time, under the slack.
         return Added{0, 0, round % 2 * 40L - round % 3 * 20L};
     },
     ""},
    {"resident memory drifting by 6 MB a return (the sanitizer's)", &MAIN_MENU, 11, 2,
     [](int round) {
         // A rise of 6 MB a return stays under RESIDENT_SLACK_KB, so the case passes although the
         // total climbs some 66 MB over the course.
         return Added{0, 0, 0, round * 6144L};
     },
     ""},
    {"a picture kept at two returns only", &MAIN_MENU, 11, 3,
     [](int round) { return Added{(round >= 3 ? PICTURE : 0) + (round >= 7 ? PICTURE : 0)}; }, ""},
};

// Round 0 is the first visit and rounds 1 to returns are the returns. Exactly one line may start
// with the case's name and say ": a leak". When the course passes, no line may say it, since every
// line starts with the empty name.
TEST(SoakMemory, AStateThatHoldsMoreAtReturnAfterReturn)
{
    for (const ReturnCase& c : RETURN_CASES) {
        SCOPED_TRACE(c.what);
        Course course;
        for (int round = 0; round <= c.returns; ++round) {
            course.visit(OPTIONS, {}, 1);
            course.visit(*c.state, c.plant(round), c.samplesAVisit);
        }
        const SoakMemory::Verdict verdict = course.memory.verdict();
        const bool leaks = *c.named != '\0';
        EXPECT_EQ(verdict.exitCode, leaks ? 1 : 0) << ::testing::PrintToString(verdict.lines);
        const int named = static_cast<int>(std::count_if(
            verdict.lines.begin(), verdict.lines.end(), [&c](const std::string& line) {
                return line.rfind(c.named, 0) == 0 && line.find(": a leak") != std::string::npos;
            }));
        EXPECT_EQ(named, leaks ? 1 : 0) << ::testing::PrintToString(verdict.lines);
    }
}

} // namespace
