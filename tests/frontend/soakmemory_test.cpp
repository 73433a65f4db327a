#include "soakmemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Sample = SoakMemory::Sample;

struct Taken {
    const Sample* sample;
    long liveKb;
};

constexpr std::size_t MUSIC_BYTES = 3763200;

// A run's course: the menus with no level, two levels with their pictures, the gallery with
// every picture loaded.
const Sample MENUS{{"mainmenu", "no level", true}, {571392, MUSIC_BYTES}};
const Sample LAB{{"gamewindowcontrol", "labcalliper1, stage labcalliper1", false}, {11081728, 0}};
const Sample ROME{{"gamewindowcontrol", "romepart1, stage romepart1", false}, {17000000, 0}};
const Sample GALLERY{{"entitygallery", "romepart1, stage romepart1", true},
                     {46000000, MUSIC_BYTES}};

SoakMemory filed(const std::vector<Taken>& samples)
{
    SoakMemory memory;
    for (const Taken& taken : samples)
        memory.add(*taken.sample, taken.liveKb);
    return memory;
}

struct GrowthCase {
    const char* what;
    std::vector<Taken> samples;
    const Sample* grewMost; // null: no state sampled twice
    double share;
    int statesSampledTwice;
};

const GrowthCase CASES[] = {
    // The whole heap doubles and halves as levels come and go; within each state it holds.
    {"levels come and go, each state steady",
     {{&MENUS, 14576},
      {&LAB, 58410},
      {&MENUS, 14650},
      {&ROME, 83089},
      {&LAB, 59518},
      {&GALLERY, 186900},
      {&ROME, 83092}},
     &LAB,
     (59518.0 - 58410.0) / 58410.0,
     3},
    {"the menus keep more on each return",
     {{&MENUS, 14000},
      {&LAB, 58000},
      {&MENUS, 14400},
      {&ROME, 83000},
      {&MENUS, 14800},
      {&LAB, 58100}},
     &MENUS,
     800.0 / 14000.0,
     2},
    {"less at the end than at the start",
     {{&ROME, 83000}, {&ROME, 80000}},
     &ROME,
     -3000.0 / 83000.0,
     1},
    {"no state seen twice", {{&MENUS, 14000}, {&LAB, 58000}, {&ROME, 83000}}, nullptr, 0.0, 0},
};

TEST(SoakMemory, GrowthWithinOneState)
{
    for (const GrowthCase& c : CASES) {
        SCOPED_TRACE(c.what);
        const SoakMemory memory = filed(c.samples);
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(memory.statesSampledTwice(), c.statesSampledTwice);
        if (c.grewMost == nullptr) {
            EXPECT_EQ(growth.samples, 0);
            continue;
        }
        EXPECT_EQ(growth.state, c.grewMost->name());
        EXPECT_NEAR(growth.share(), c.share, 1e-9);
    }
}

struct StepCase {
    const char* what;
    std::vector<Taken> samples;
    // What add returns for each sample.
    std::vector<long> steps;
};

const StepCase STEP_CASES[] = {
    {"a state's first sample is no step", {{&MENUS, 14576}, {&LAB, 58410}}, {0, 0}},
    // Another state between two samples of one: the step is from the state's own previous
    // sample, not from the sample before it.
    {"two states in turn, both stepping at once",
     {{&LAB, 53973},
      {&ROME, 58092},
      {&LAB, 53980},
      {&ROME, 58100},
      {&LAB, 57660},
      {&ROME, 61767},
      {&LAB, 57661}},
     {0, 0, 7, 8, 3680, 3667, 1}},
    // Each step from the previous sample, not from the first: a slow growth has no step.
    {"a slow growth",
     {{&LAB, 58000}, {&LAB, 58500}, {&LAB, 59000}, {&LAB, 59500}, {&LAB, 58900}},
     {0, 500, 500, 500, -600}},
};

TEST(SoakMemory, StepSinceTheStatesPreviousSample)
{
    for (const StepCase& c : STEP_CASES) {
        SCOPED_TRACE(c.what);
        SoakMemory memory;
        std::vector<long> steps;
        for (const Taken& taken : c.samples)
            steps.push_back(memory.add(*taken.sample, taken.liveKb));
        EXPECT_EQ(steps, c.steps);
    }
}

// Laboratory 2 loaded with its pictures, sampled in play (the menu music let go) and in the
// menus after it (the music decoded again), and the menus' effects decoded besides.
const Sample LAB2_IN_PLAY{{"gamewindowcontrol", "lab2, stage lab2", false}, {4211269, 0}};
const Sample LAB2_IN_THE_MENUS{{"mainmenu", "lab2, stage lab2", true}, {4211269, MUSIC_BYTES}};
const Sample LAB2_WITH_A_CLICK{{"mainmenu", "lab2, stage lab2", true},
                               {4211269, MUSIC_BYTES + 35280}};

struct StateCase {
    const char* what;
    std::vector<Taken> samples;
    const Sample* grewMost;
    int statesSampledTwice;
    bool fails;
};

const StateCase STATE_CASES[] = {
    // The run that failed at +13 %: the heap steps with the music and falls without it.
    {"the menu music let go and loaded again",
     {{&LAB2_IN_PLAY, 34213},
      {&LAB2_IN_THE_MENUS, 37927},
      {&LAB2_IN_PLAY, 34230},
      {&LAB2_IN_THE_MENUS, 37935}},
     &LAB2_IN_PLAY,
     2,
     false},
    // One state; its heap compared between the samples with the same sounds held.
    {"an effect decoded and let go",
     {{&LAB2_IN_THE_MENUS, 37927},
      {&LAB2_WITH_A_CLICK, 37970},
      {&LAB2_IN_THE_MENUS, 37930},
      {&LAB2_WITH_A_CLICK, 37972}},
     &LAB2_IN_THE_MENUS,
     1,
     false},
    {"growth planted with the music held",
     {{&LAB2_IN_PLAY, 34213},
      {&LAB2_IN_THE_MENUS, 37927},
      {&LAB2_IN_PLAY, 34230},
      {&LAB2_IN_THE_MENUS, 39830}},
     &LAB2_IN_THE_MENUS,
     2,
     true},
    {"growth planted in play",
     {{&LAB2_IN_PLAY, 34213}, {&LAB2_IN_THE_MENUS, 37927}, {&LAB2_IN_PLAY, 35924}},
     &LAB2_IN_PLAY,
     1,
     true},
    {"growth just below the bound",
     {{&LAB2_IN_PLAY, 34000}, {&LAB2_IN_THE_MENUS, 37927}, {&LAB2_IN_PLAY, 35699}},
     &LAB2_IN_PLAY,
     1,
     false},
};

TEST(SoakMemory, TheSoundsHeldAreOfTheState)
{
    EXPECT_NE(LAB2_IN_PLAY.state.name(), LAB2_IN_THE_MENUS.state.name());
    EXPECT_EQ(LAB2_IN_THE_MENUS.state.name(), LAB2_WITH_A_CLICK.state.name());
    EXPECT_NE(LAB2_IN_THE_MENUS.name(), LAB2_WITH_A_CLICK.name());
    EXPECT_NE(LAB2_IN_PLAY.state.name(),
              (SoakMemory::State{"gamewindowcontrol", "lab3, stage lab3", false}.name()));
    EXPECT_NE(LAB2_IN_THE_MENUS.state.name(),
              (SoakMemory::State{"mainmenu", "lab2, stage lab2", false}.name()));
    EXPECT_NE(LAB2_IN_THE_MENUS.state.name(),
              (SoakMemory::State{"levelselect", "lab2, stage lab2", true}.name()));
    for (const StateCase& c : STATE_CASES) {
        SCOPED_TRACE(c.what);
        const SoakMemory memory = filed(c.samples);
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(memory.statesSampledTwice(), c.statesSampledTwice);
        EXPECT_EQ(growth.state, c.grewMost->name());
        EXPECT_EQ(growth.tooMuch(), c.fails) << growth.share() * 100.0 << " %";
        EXPECT_EQ(memory.verdict().exitCode, c.fails ? 1 : 0);
    }
}

constexpr long long MENU_PIXELS = 2500000;
// A picture of 1024 x 1024, the level selection's background, a page of glyphs.
constexpr long long PICTURE = 1024 * 1024;
constexpr long long BACKGROUND = 1366 * 768;
constexpr long long GLYPHS = 512 * 512;
constexpr std::size_t EFFECT = 35280;

struct HeldCase {
    const char* what;
    // The pixels and bytes of sound the main menu holds at its samples, the live heap steady.
    std::vector<SoakMemory::Held> held;
    // In the soak's words; empty when it passes.
    const char* leak;
};

const HeldCase HELD_CASES[] = {
    {"a picture leaked each round",
     {{MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + PICTURE, MUSIC_BYTES},
      {MENU_PIXELS + 2 * PICTURE, MUSIC_BYTES},
      {MENU_PIXELS + 3 * PICTURE, MUSIC_BYTES}},
     "the pictures held in \"mainmenu, no level, the menu music held\" were more than ever before "
     "in it at each "
     "of its last 3 samples: 2500000, 3548576, 4597152, 5645728 pixels (4 samples): a leak"},
    {"a sound decoded again each round, after samples that held the same",
     {{MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS, MUSIC_BYTES + EFFECT},
      {MENU_PIXELS, MUSIC_BYTES + 2 * EFFECT},
      {MENU_PIXELS, MUSIC_BYTES + 3 * EFFECT}},
     "the decoded sounds held in \"mainmenu, no level, the menu music held\" were more than ever "
     "before in it at "
     "each of its last 3 samples: 3763200, 3798480, 3833760, 3869040 bytes (5 samples): a leak"},
    // Loaded on first use and kept, in three samples apart: each time the state comes back
    // to what it held before.
    {"the background, a page of glyphs and an effect loaded once each",
     {{MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND + GLYPHS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND + GLYPHS, MUSIC_BYTES + EFFECT},
      {MENU_PIXELS + BACKGROUND + GLYPHS, MUSIC_BYTES + EFFECT}},
     ""},
    // The bonus levels shown let the background go; the main ones load it again.
    {"the background let go and loaded again",
     {{MENU_PIXELS + BACKGROUND, MUSIC_BYTES},
      {MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND, MUSIC_BYTES},
      {MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND, MUSIC_BYTES}},
     ""},
    {"more than ever before at the last two samples only",
     {{MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND, MUSIC_BYTES},
      {MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND + GLYPHS, MUSIC_BYTES},
      {MENU_PIXELS + BACKGROUND + 2 * GLYPHS, MUSIC_BYTES}},
     ""},
    {"three rises that came back to the same totals",
     {{MENU_PIXELS, MUSIC_BYTES},
      {MENU_PIXELS + GLYPHS, MUSIC_BYTES},
      {MENU_PIXELS + 2 * GLYPHS, MUSIC_BYTES},
      {MENU_PIXELS + 3 * GLYPHS, MUSIC_BYTES},
      {MENU_PIXELS + 3 * GLYPHS, MUSIC_BYTES}},
     ""},
};

TEST(SoakMemory, ThePicturesAndSoundsHeldComeBack)
{
    for (const HeldCase& c : HELD_CASES) {
        SCOPED_TRACE(c.what);
        SoakMemory memory;
        for (const SoakMemory::Held& held : c.held)
            memory.add({MENUS.state, held}, 14000);
        // The heap held steady beside it, in two samples with the same pictures and sounds.
        memory.add(LAB, 58000);
        memory.add(LAB, 58000);
        const SoakMemory::Verdict verdict = memory.verdict();
        const bool leaks = *c.leak != '\0';
        EXPECT_EQ(verdict.exitCode, leaks ? 1 : 0);
        const int named =
            static_cast<int>(std::count(verdict.lines.begin(), verdict.lines.end(), c.leak));
        EXPECT_EQ(named, leaks ? 1 : 0);
        for (const std::string& line : verdict.lines)
            EXPECT_EQ(line.find("a leak") != std::string::npos, line == c.leak) << line;
    }
}

TEST(SoakMemory, WhatWasNotJudged)
{
    // No state sampled twice.
    EXPECT_EQ(filed({{&MENUS, 14000}, {&LAB, 58000}}).verdict().exitCode, 2);
    // A state sampled twice, but never holding the same pictures and sounds: the heap is not
    // judged.
    const SoakMemory::Verdict toggling =
        filed({{&LAB2_IN_THE_MENUS, 37927}, {&LAB2_WITH_A_CLICK, 37970}}).verdict();
    EXPECT_EQ(toggling.exitCode, 2);
    EXPECT_EQ(toggling.lines.back(), "no state was sampled twice holding the same pictures and "
                                     "sounds: the live heap was not judged");
}

} // namespace
