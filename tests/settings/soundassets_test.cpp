// The generated demo sounds on the engine's mixer, run on SDL's dummy audio driver.
#include "introloop.h"
#include "loopsoundlistener.h"
#include "musicsystem.h"
#include "settingstestsupport.h"
#include "soundeffect.h"
#include "soundeffectloop.h"
#include "soundeffectsystem.h"
#include "soundsampleloop.h"

#include "debugfile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every effect the game window plays or marks as needed for a level, and the looping sounds
// that entities carry.
const char* const GAME_EFFECTS[] = {"goohurt1", "goohurt2", "goodie1", "goodie2", "gooyumyum1", "gooyumyum2",
                                    "goovictory1", "goovictory2", "click", "clock", "buzz", "puff", "bigstepa",
                                    "ballistahit", "explosion"};
// The looping sounds are checked apart from the effects because the system keeps loops in their
// own table, reached through getSoundEffectLoop.
const char* const ENTITY_LOOPS[] = {"hovercar", "ufo", "vacuum", "tanktreads"};

// Lines that tell of a sound file that was missing or could not be read.
const char* const FAILURE_MARKS[] = {"ialed to load", "Failed to load", "needs to be preloaded", "missing",
                                     "failed to load", "cannot read", "Out of preloadedMusic"};

// A loop has to be given some holder when it plays; this one ignores the stop notice, since
// nothing here counts stops.
struct NoHolder : LoopSoundListener {
    void loopSoundStopped(SoundEffectLoop*) override {}
};

// Installed as SDL's log output with the fixture's engineLog as user data, so every SDL message of
// the run is kept whatever its category or priority.
void collectLog(void* lines, int, SDL_LogPriority, const char* message)
{
    static_cast<std::vector<std::string>*>(lines)->push_back(message);
}

class SoundAssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The earlier output function is saved so TearDown can put it back, and the new one goes
        // in before SDL_Init so messages from start-up are caught too.
        SDL_LogGetOutputFunction(&previousLogFunction, &previousLogData);
        SDL_LogSetOutputFunction(collectLog, &engineLog);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // 44.1 kHz, 16-bit native order, stereo, 2048-sample buffer; the ASSERT ends the test at
        // once, since no check below means anything without an open mixer.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
        settingstest::restartOptions(screen);
        // Only text the debug file gains after this point is searched by failures().
        logBefore = settingstest::readFile(DebugFile::instance()->getPath()).size();
    }

    void TearDown() override
    {
        // The sound singletons are deleted before Mix_CloseAudio and SDL_Quit, so whatever they
        // hold is released while the mixer is still open.
        MusicSystem::deleteInstance();
        IntroLoop::deleteInstance();
        SoundEffectSystem::deleteInstance();
        Mix_CloseAudio();
        SDL_Quit();
        SDL_LogSetOutputFunction(previousLogFunction, previousLogData);
    }

    // Returns each collected line that contains any failure mark; a line holding two marks is
    // returned twice, and an empty result means nothing failed.
    std::vector<std::string> failures() const
    {
        std::vector<std::string> lines = engineLog;
        // The whole new tail of the debug file is one entry, so a single match returns all of it.
        lines.push_back(settingstest::readFile(DebugFile::instance()->getPath()).substr(logBefore));
        std::vector<std::string> found;
        for (const std::string& line : lines)
            for (const char* mark : FAILURE_MARKS)
                if (line.find(mark) != std::string::npos)
                    found.push_back(line);
        return found;
    }

    FakeScreen screen{1920, 1080, {{800, 600, 32}}};
    std::vector<std::string> engineLog;
    SDL_LogOutputFunction previousLogFunction = nullptr;
    void* previousLogData = nullptr;
    size_t logBefore = 0;
};

TEST_F(SoundAssetsTest, EveryEffectLoopAndSongOfTheDemoDataPlays)
{
    SoundEffectSystem* sounds = SoundEffectSystem::instance();
    for (const char* name : GAME_EFFECTS)
        EXPECT_NE(sounds->getSoundEffect(name), nullptr) << name;
    for (const char* name : ENTITY_LOOPS)
        EXPECT_NE(sounds->getSoundEffectLoop(name), nullptr) << name;

    // Each effect is stopped right after its check, so the mixer is free again before the next one
    // plays.
    for (const auto& [name, effect] : sounds->getSoundEffects()) {
        EXPECT_GT(effect->getNumSamples(), 0) << name;
        effect->play(1.0f, 0.0f);
        EXPECT_TRUE(effect->isPlaying()) << name;
        sounds->stopNonLoopSounds();
    }
    NoHolder holder;
    for (const auto& [name, loop] : sounds->getSoundEffectLoops()) {
        // Channel -1 asks for any free channel; a negative result means the loop gave none.
        const int channel = loop->play(1.0f, 0.0f, -1, &holder);
        ASSERT_GE(channel, 0) << name;
        EXPECT_TRUE(loop->getChannel(channel).isPlaying()) << name << " on the mixer";
        loop->stopAllSamples();
    }

    MusicSystem* music = MusicSystem::instance();
    // Each song replaces the one before, so songIsPlaying checks only the song just started.
    for (int song = 0; song < MusicSystem::NUM_SONGS; ++song) {
        music->playSong(song, false);
        EXPECT_TRUE(music->songIsPlaying(song)) << MusicSystem::songIntToString(song);
    }
    music->stop();
    EXPECT_FALSE(music->isPlaying());

    // The intro loop only has to start and stop; anything it fails to load shows up in failures()
    // below.
    IntroLoop::instance()->play();
    IntroLoop::instance()->stop();

    EXPECT_EQ(failures(), std::vector<std::string>());
}

} // namespace
