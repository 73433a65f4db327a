// The soak run's memory check on the real program: the menu music let go as a level's start
// does and loaded again as leaving the level does is two states of the program, not growth
// within one; a block kept on the way within one state still fails the check.
#include "introloop.h"
#include "programrun.h"
#include "programsteps.h"
#include "soakmemory.h"
#include "soakstate.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int GIVE_UP = 2000;
// The decoded menu music is megabytes.
constexpr std::size_t MUSIC_BYTES_AT_LEAST = 1 << 20;

struct Sample {
    SoakMemory::State state;
    long liveKb;
};

Sample sample(SoakMemory& memory)
{
    const Sample taken{soakstate::current(), soakstate::liveHeapKb()};
    memory.add(taken.state.name(), taken.liveKb);
    return taken;
}

void musicLetGoAndLoadedAgain()
{
    programrun::requireDisplay();
    programrun::freshPreferences();
    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ProgramSteps::STEP, [](KWindow* window) {
        SoakMemory memory;
        std::vector<Sample> samples;
        for (int round = 0; round < 2; ++round) {
            IntroLoop::instance()->stopFade(0.0);
            samples.push_back(sample(memory));
            IntroLoop::instance()->playFade(0.5);
            samples.push_back(sample(memory));
        }
        const SoakMemory::State& without = samples[0].state;
        const SoakMemory::State& with = samples[1].state;
        EXPECT_GE(with.soundBytes, without.soundBytes + MUSIC_BYTES_AT_LEAST);
        EXPECT_NE(with.name(), without.name());
        EXPECT_EQ(samples[2].state.name(), without.name());
        EXPECT_EQ(samples[3].state.name(), with.name());
        const SoakMemory::Growth steady = memory.largestGrowth();
        EXPECT_EQ(memory.statesSampledTwice(), 2);
        EXPECT_FALSE(steady.tooMuch())
            << steady.state << ": " << steady.firstKb << " kB, " << steady.lastKb << " kB";

        // Twice the share that fails, kept within the state with the music.
        const long plantedKb = samples[3].liveKb * 2 / 20;
        const auto planted =
            std::make_shared<std::vector<char>>(static_cast<std::size_t>(plantedKb) * 1024, 'x');
        const Sample grown = sample(memory);
        EXPECT_EQ(grown.state.name(), with.name());
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(growth.state, with.name());
        EXPECT_TRUE(growth.tooMuch())
            << growth.firstKb << " kB, " << growth.lastKb << " kB, " << plantedKb
            << " kB planted in " << planted->size() << " bytes";
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoakState, TheMenuMusicIsAStateAndGrowthWithinOneFails)
{
    EXPECT_EQ(programrun::runInChild(musicLetGoAndLoadedAgain), 0);
}

} // namespace
