#include "soakmemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Sample {
    const char* state;
    long liveKb;
};

struct GrowthCase {
    const char* what;
    std::vector<Sample> samples;
    const char* grewMost; // null: no state sampled twice
    double share;
    int statesSampledTwice;
};

// A run's course: the menus with no level, two levels with their pictures, the gallery with
// every picture loaded.
const char* const MENUS = "no level, 571392 pixels";
const char* const LAB = "labcalliper1, 11081728 pixels";
const char* const ROME = "romepart1, 17000000 pixels";
const char* const GALLERY = "romepart1, 46000000 pixels";

const GrowthCase CASES[] = {
    // The whole heap doubles and halves as levels come and go; within each state it holds.
    {"levels come and go, each state steady",
     {{MENUS, 14576}, {LAB, 58410}, {MENUS, 14650}, {ROME, 83089}, {LAB, 59518}, {GALLERY, 186900}, {ROME, 83092}},
     LAB, (59518.0 - 58410.0) / 58410.0, 3},
    {"the menus keep more on each return",
     {{MENUS, 14000}, {LAB, 58000}, {MENUS, 14400}, {ROME, 83000}, {MENUS, 14800}, {LAB, 58100}},
     MENUS, 800.0 / 14000.0, 2},
    {"less at the end than at the start", {{ROME, 83000}, {ROME, 80000}}, ROME, -3000.0 / 83000.0, 1},
    {"no state seen twice", {{MENUS, 14000}, {LAB, 58000}, {ROME, 83000}}, nullptr, 0.0, 0},
};

TEST(SoakMemory, GrowthWithinOneState)
{
    for (const GrowthCase& c : CASES) {
        SCOPED_TRACE(c.what);
        SoakMemory memory;
        for (const Sample& sample : c.samples)
            memory.add(sample.state, sample.liveKb);
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(memory.statesSampledTwice(), c.statesSampledTwice);
        if (c.grewMost == nullptr) {
            EXPECT_EQ(growth.samples, 0);
            continue;
        }
        EXPECT_EQ(growth.state, c.grewMost);
        EXPECT_NEAR(growth.share(), c.share, 1e-9);
    }
}

struct StepCase {
    const char* what;
    std::vector<Sample> samples;
    // What add returns for each sample.
    std::vector<long> steps;
};

const StepCase STEP_CASES[] = {
    {"a state's first sample is no step", {{MENUS, 14576}, {LAB, 58410}}, {0, 0}},
    // Another state between two samples of one: the step is from the state's own previous
    // sample, not from the sample before it.
    {"two states in turn, both stepping at once",
     {{LAB, 53973},
      {ROME, 58092},
      {LAB, 53980},
      {ROME, 58100},
      {LAB, 57660},
      {ROME, 61767},
      {LAB, 57661}},
     {0, 0, 7, 8, 3680, 3667, 1}},
    // Each step from the previous sample, not from the first: a slow growth has no step.
    {"a slow growth",
     {{LAB, 58000}, {LAB, 58500}, {LAB, 59000}, {LAB, 59500}, {LAB, 58900}},
     {0, 500, 500, 500, -600}},
};

TEST(SoakMemory, StepSinceTheStatesPreviousSample)
{
    for (const StepCase& c : STEP_CASES) {
        SCOPED_TRACE(c.what);
        SoakMemory memory;
        std::vector<long> steps;
        for (const Sample& sample : c.samples)
            steps.push_back(memory.add(sample.state, sample.liveKb));
        EXPECT_EQ(steps, c.steps);
    }
}

// Laboratory 2 loaded with its pictures, sampled in play (the menu music let go) and in the
// menus after it (the music decoded again), and the menus' effects decoded besides.
const SoakMemory::State LAB2_IN_PLAY{"lab2", 4211269, 0};
const SoakMemory::State LAB2_IN_THE_MENUS{"lab2", 4211269, 3763200};
const SoakMemory::State LAB2_WITH_A_CLICK{"lab2", 4211269, 3763200 + 35280};

struct StateSample {
    const SoakMemory::State* state;
    long liveKb;
};

struct StateCase {
    const char* what;
    std::vector<StateSample> samples;
    const SoakMemory::State* grewMost;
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
    {"an effect decoded is a state of its own",
     {{&LAB2_IN_THE_MENUS, 37927},
      {&LAB2_WITH_A_CLICK, 37970},
      {&LAB2_IN_THE_MENUS, 37930},
      {&LAB2_WITH_A_CLICK, 37972}},
     &LAB2_IN_THE_MENUS,
     2,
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
    EXPECT_NE(LAB2_IN_PLAY.name(), LAB2_IN_THE_MENUS.name());
    EXPECT_NE(LAB2_IN_THE_MENUS.name(), LAB2_WITH_A_CLICK.name());
    EXPECT_EQ(LAB2_IN_THE_MENUS.name(), (SoakMemory::State{"lab2", 4211269, 3763200}.name()));
    EXPECT_NE(LAB2_IN_PLAY.name(), (SoakMemory::State{"lab2", 4211270, 0}.name()));
    EXPECT_NE(LAB2_IN_PLAY.name(), (SoakMemory::State{"lab3", 4211269, 0}.name()));
    for (const StateCase& c : STATE_CASES) {
        SCOPED_TRACE(c.what);
        SoakMemory memory;
        for (const StateSample& sample : c.samples)
            memory.add(sample.state->name(), sample.liveKb);
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(memory.statesSampledTwice(), c.statesSampledTwice);
        EXPECT_EQ(growth.state, c.grewMost->name());
        EXPECT_EQ(growth.tooMuch(), c.fails) << growth.share() * 100.0 << " %";
    }
}

} // namespace
