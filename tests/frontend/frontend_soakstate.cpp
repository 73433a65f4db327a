// The soak run's memory check on the real program: the menu music let go as a level's start
// does and loaded again as leaving the level does is two states of the program, not growth
// within one; a block kept on the way within one state still fails the check, and so do a
// picture kept each round and a sound decoded again each round, in the soak's own words.
#include "introloop.h"
#include "programrun.h"
#include "programsteps.h"
#include "soakmemory.h"
#include "soakstate.h"

#include "KGraphic.h"
#include "KPTK.h"
#include "KSound.h"

#include "dozepathnames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int GIVE_UP = 2000;
// The decoded menu music is megabytes.
constexpr std::size_t MUSIC_BYTES_AT_LEAST = 1 << 20;

struct Sample {
    SoakMemory::Sample taken;
    long liveKb;
};

Sample sample(SoakMemory& memory)
{
    const Sample taken{soakstate::current(), soakstate::liveHeapKb()};
    memory.add(taken.taken, taken.liveKb);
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
        const SoakMemory::Sample& without = samples[0].taken;
        const SoakMemory::Sample& with = samples[1].taken;
        EXPECT_FALSE(without.state.musicHeld);
        EXPECT_TRUE(with.state.musicHeld);
        EXPECT_GE(with.held.soundBytes, without.held.soundBytes + MUSIC_BYTES_AT_LEAST);
        EXPECT_NE(with.state.name(), without.state.name());
        EXPECT_EQ(samples[2].taken.name(), without.name());
        EXPECT_EQ(samples[3].taken.name(), with.name());
        const SoakMemory::Growth steady = memory.largestGrowth();
        EXPECT_EQ(memory.statesSampledTwice(), 2);
        EXPECT_FALSE(steady.tooMuch())
            << steady.state << ": " << steady.firstKb << " kB, " << steady.lastKb << " kB";
        EXPECT_EQ(memory.verdict().exitCode, 0);

        // Twice the share that fails, kept within the state with the music.
        const long plantedKb = samples[3].liveKb * 2 / 20;
        const auto planted =
            std::make_shared<std::vector<char>>(static_cast<std::size_t>(plantedKb) * 1024, 'x');
        const Sample grown = sample(memory);
        EXPECT_EQ(grown.taken.name(), with.name());
        const SoakMemory::Growth growth = memory.largestGrowth();
        EXPECT_EQ(growth.state, with.name());
        EXPECT_TRUE(growth.tooMuch())
            << growth.firstKb << " kB, " << growth.lastKb << " kB, " << plantedKb
            << " kB planted in " << planted->size() << " bytes";
        EXPECT_EQ(memory.verdict().exitCode, 1);
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoakState, TheMenuMusicIsAStateAndGrowthWithinOneFails)
{
    EXPECT_EQ(programrun::runInChild(musicLetGoAndLoadedAgain), 0);
}

// What a leak keeps each round.
struct Kept {
    std::vector<std::unique_ptr<KGraphic>> pictures;
    std::vector<std::unique_ptr<KSound>> sounds;
};

constexpr long PICTURE_SIDE = 1024;

void keepAPicture(Kept& kept, int)
{
    const std::vector<unsigned int> pixels(PICTURE_SIDE * PICTURE_SIDE, 0xff808080);
    kept.pictures.emplace_back(KPTK::createKGraphic());
    ASSERT_TRUE(
        kept.pictures.back()->makePictureFromArray(pixels.data(), PICTURE_SIDE, PICTURE_SIDE));
}

// The menu music decoded again under another spelling of its path ("sounds/./alwaysloop.ogg").
void decodeTheMusicAgain(Kept& kept, int round)
{
    std::string path = DOZE::Pathnames::instance()->getSound();
    for (int dot = 0; dot <= round; ++dot)
        path += "./";
    kept.sounds.push_back(std::make_unique<KSound>());
    ASSERT_TRUE(kept.sounds.back()->loadSample((path + IntroLoop::FILE_NAME).c_str()));
}

struct Leak {
    const char* what;
    void (*keep)(Kept& kept, int round);
    // The start of the soak's line that names it.
    const char* named;
};

const Leak LEAKS[] = {
    {"a picture of 1024 x 1024 kept each round", keepAPicture, "the pictures held in \""},
    {"the menu music decoded again each round", decodeTheMusicAgain,
     "the decoded sounds held in \""},
};

// On the main menu, a leak each round and a sample after it, as the soak samples each state
// it comes back to.
void leakEachRound(const Leak& leak)
{
    programrun::requireDisplay();
    programrun::freshPreferences();
    ProgramSteps steps;
    steps.toMainMenu();
    steps.add(ProgramSteps::STEP, [&leak](KWindow* window) {
        SoakMemory memory;
        Kept kept;
        const Sample first = sample(memory);
        for (int round = 0; round < SoakMemory::RISES; ++round) {
            leak.keep(kept, round);
            EXPECT_EQ(sample(memory).taken.state.name(), first.taken.state.name());
        }
        const SoakMemory::Verdict verdict = memory.verdict();
        EXPECT_EQ(verdict.exitCode, 1);
        const std::string named =
            leak.named + first.taken.state.name() + "\" were more than ever before in it";
        const auto line =
            std::find_if(verdict.lines.begin(), verdict.lines.end(),
                         [&named](const std::string& text) { return text.rfind(named, 0) == 0; });
        EXPECT_NE(line, verdict.lines.end()) << ::testing::PrintToString(verdict.lines);
        programrun::requestWindowClose(window);
    });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoakState, ALeakEachRoundFailsInTheSoaksWords)
{
    for (const Leak& leak : LEAKS) {
        SCOPED_TRACE(leak.what);
        EXPECT_EQ(programrun::runInChild([&leak] { leakEachRound(leak); }), 0);
    }
}

} // namespace
