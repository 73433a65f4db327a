// What the game window does for its goos beyond the world: the eat warnings of the frame,
// each player's goo sounds and the victory sound.
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "elemententity.h"
#include "gamewindow.h"
#include "gametestsupport.h"
#include "gooeatwarnings.h"
#include "soundeffect.h"
#include "soundeffectsystem.h"

using DOZE::Vector2d;
using gametest::Creature;
using gametest::MultiSpec;
using gametest::StageEntry;
using gametest::StageSpec;

namespace {

class GooLinks : public gametest::GameFixture {
protected:
    // One stage of half size 4000: the first goo's start at the origin, the second's at
    // (300, 0) (area 500 each), the creatures.
    void writeArena(const std::string& name, const std::vector<Creature>& creatures, double triggerArea)
    {
        StageSpec arena;
        arena.name = name + "_arena";
        arena.halfSize = 4000.0;
        arena.starts = {{Vector2d(0, 0), 500.0}, {Vector2d(300, 0), 500.0}};
        arena.creatures = creatures;
        writeStage(arena);
        MultiSpec multi;
        StageEntry entry;
        entry.name = arena.name;
        entry.triggerArea = triggerArea;
        multi.stages = {entry};
        writeMultiLevel(name, multi);
    }
};

TEST_F(GooLinks, EatWarningsHoldTheDeadlyCreaturesOfThisFrameNearTheView)
{
    // A big cat near the view can eat the goo; a small cat cannot; a big cat 3500 away is
    // too far from the camera to be marked.
    writeArena("danger",
               {{"cat", Vector2d(1500, 0), 20000.0}, {"cat", Vector2d(-1500, 0), 50.0},
                {"cat", Vector2d(0, 3500), 20000.0}},
               1.0e9);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("danger", 1, 1, false));
    GooEatWarnings* warnings = game->getGooEatWarnings();
    ASSERT_NE(warnings, nullptr);
    EXPECT_EQ(GameWindowServices::get()->playEffects()->getGooEatWarnings(), warnings);
    EXPECT_TRUE(warnings->getWarnings().empty());

    for (int frame = 1; frame <= 5; ++frame) {
        runFrames(*game, 1);
        ASSERT_EQ(warnings->getWarnings().size(), 1u) << "frame " << frame << ": only this frame's warnings";
        EXPECT_NEAR(warnings->getWarnings()[0].pos.x, 1500.0, 5.0);
        EXPECT_NEAR(warnings->getWarnings()[0].pos.y, 0.0, 5.0);
    }

    // A new level starts without the last frame's warnings.
    writeArena("calm", {{"crumb", Vector2d(1500, 0), 100.0}}, 1.0e9);
    ASSERT_TRUE(game->loadLevel("calm", 1, 1, false));
    EXPECT_TRUE(warnings->getWarnings().empty());
    runFrames(*game, 2);
    EXPECT_TRUE(warnings->getWarnings().empty());
}

// The demo sound effects on SDL's dummy audio device.
class GooSounds : public GooLinks {
protected:
    void SetUp() override
    {
        GooLinks::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
    }

    void TearDown() override
    {
        SoundEffectSystem::deleteInstance();
        Mix_CloseAudio();
        SDL_Quit();
        GooLinks::TearDown();
    }

    static bool playing(const char* name)
    {
        const SoundEffect* effect = SoundEffectSystem::instance()->getSoundEffect(name);
        return effect != nullptr && effect->isPlaying();
    }
};

TEST_F(GooSounds, EachPlayersGooCheersInItsOwnVoiceAtVictory)
{
    // The goo starts bigger than the trigger area: victory by size in the first frame.
    writeArena("cheer", {}, 400.0);
    const struct {
        int players;
        bool player1Cheers;
        bool player2Cheers;
    } cases[] = {{1, true, false}, {2, true, true}};
    for (const auto& c : cases) {
        std::unique_ptr<GameWindow> game = makeGameWindow();
        ASSERT_TRUE(game->loadLevel("cheer", 1, c.players, false)) << c.players;
        ASSERT_TRUE(SoundEffectSystem::instance()->getSoundEffect("goovictory1")->isLoaded());
        EXPECT_FALSE(playing("goovictory1"));
        EXPECT_FALSE(playing("goovictory2"));
        runFrames(*game, 1);
        ASSERT_TRUE(game->getVictory()) << c.players;
        EXPECT_EQ(playing("goovictory1"), c.player1Cheers) << c.players << " players";
        EXPECT_EQ(playing("goovictory2"), c.player2Cheers) << c.players << " players";
        SoundEffectSystem::instance()->stopAllSounds();
    }
}

TEST_F(GooSounds, AnEatenGooDiesInItsPlayersVoice)
{
    // Player 2's goo is eaten by a big cat beside it: its death sound is the second set's.
    StageSpec arena;
    arena.name = "bite_arena";
    arena.starts = {{Vector2d(400, 0), 500.0, false, true, false}, {Vector2d(600, 0), 500.0, false, false, true}};
    arena.creatures = {{"cat", Vector2d(650, 0), 20000.0}};
    writeStage(arena);
    MultiSpec multi;
    StageEntry entry;
    entry.name = arena.name;
    entry.triggerArea = 1.0e9;
    multi.stages = {entry};
    writeMultiLevel("bite", multi);

    std::unique_ptr<GameWindow> game = makeGameWindow();
    ASSERT_TRUE(game->loadLevel("bite", 1, 2, false));
    const boost::shared_ptr<ElementEntity> second = game->getGreyGooEntity(1);
    ASSERT_TRUE(second);
    int frames = 0;
    while (!second->isDead() && frames < 120) {
        runFrames(*game, 1);
        ++frames;
    }
    ASSERT_TRUE(second->isDead()) << "the cat never ate player 2's goo";
    EXPECT_TRUE(playing("goodie2"));
    EXPECT_FALSE(playing("goodie1"));
}

} // namespace
