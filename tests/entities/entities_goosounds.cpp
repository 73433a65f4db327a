// The goo's eat warnings at the screen's edge, its sound set and its yum-yum memory.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dozetimer.h"
#include "entitygoosounds.h"
#include "entitypartmakers.h"
#include "entitytestsupport.h"
#include "entityyumyumsound.h"
#include "gooeatwarnings.h"
#include "soundbackend.h"
#include "soundcontext.h"
#include "soundeffect.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

using entitytest::GameScope;
using entitytest::makeEntity;

namespace {

// Sounds that play nothing and only remember whether they play.
class SilentBackend : public SoundBackend {
public:
    // Each sound keeps only a playing flag: playSample sets it, stopSample clears it, and
    // isPlaying reports it, so the tests can read which effect the goo started or cut without real
    // audio.
    class Silent : public Sound {
    public:
        bool loadSample(const std::string&, bool) override { return true; }
        void playSample() override { playing = true; }
        void stopSample() override { playing = false; }
        bool loadStream(const std::string&) override { return false; }
        void playStream(bool) override {}
        void stopStream() override {}
        void setVolume(int) override {}
        bool isPlaying() const override { return playing; }
        double getSampleLength() const override { return 10.0; }

        bool playing = false;
    };
    // A new Silent is made per call, so every sound the context creates has its own flag and
    // stopping one leaves the others as they are.
    std::unique_ptr<Sound> createSound() override { return std::unique_ptr<Sound>(new Silent()); }
    void preloadStream(const std::string&) override {}
    // Every path is reported as present, so any sample name the effects ask for is accepted.
    bool fileExists(const std::string&) const override { return true; }
};

// One loaded effect of one sample.
struct Effect {
    // The samples are loaded here, before the effect is bound to the goo, so a play call made
    // later in a test finds a loaded sample.
    explicit Effect(const SoundContext& context) : effect(context, "sample", 1) { effect.loadSamples(); }
    SoundEffect effect;
};

// A goo with its sound set bound to four silent effects.
struct GooWithSounds {
    GooWithSounds()
    {
        registerEntityPartMakers();
        goo->setPlayer(true);
        goo->createEntityGooSounds();
        goo->createEntityYumYumSound();
        sounds = goo->getEntityGooSounds();
        // The effects are bound in the order death, hurt, victory, yum-yum; the tests below rely
        // on this mapping when they check which one plays.
        sounds->setSounds(goo.get(), &death.effect, &hurt.effect, &victory.effect, &yumYum.effect);
    }

    // Members are built in declaration order, so backend and context exist before the effects that
    // take them, and goo, declared after the effects, is destroyed before them.
    GameScope game;
    SilentBackend backend;
    SoundContext context{backend, "sounds/"};
    Effect death{context}, hurt{context}, victory{context}, yumYum{context};
    boost::shared_ptr<ElementEntity> goo = makeEntity(1000);
    EntityGooSounds* sounds = nullptr;
};

} // namespace

// The expected values keep the marker 8 pixels in from the left and right edges (800 - 32 - 8 =
// 760) and 3 from the top and bottom (600 - 32 - 3 = 565), centred on the other axis (300 - 16 =
// 284). Opacity rises from 0.4 at 20 beyond to 1.0 at 50 beyond, then falls by the distance past
// 50 over 800: 450 beyond gives 1 - 400/800 = 0.5 and 850 gives 0. The corner case is 125 away (a
// 100 by 75 offset), giving 1 - 75/800.
TEST(GooEatWarnings, MarkersFadeAtTheEdgeAndStayOnScreen)
{
    // The view shows sprite (0, 0) to (800, 600) one to one on an 800 x 600 screen; the
    // marker picture is 32 x 32.
    SpriteToScreen view;
    view.set(0, 0, 800, 600, 0, 0, 800, 600);
    const struct {
        const char* name;
        DOZE::Vector2d pos;
        bool marked;
        int x, y;
        double opacity;
    } cases[] = {
        {"inside the view", DOZE::Vector2d(400, 300), false, 0, 0, 0},
        {"25 beyond the right edge", DOZE::Vector2d(825, 300), true, 760, 284, 0.5},
        {"50 below: fully visible", DOZE::Vector2d(400, 650), true, 384, 565, 1.0},
        {"450 beyond: half faded", DOZE::Vector2d(1250, 300), true, 760, 284, 0.5},
        {"850 beyond: transparent", DOZE::Vector2d(1650, 300), true, 760, 284, 0.0},
        {"past the top-left corner", DOZE::Vector2d(-100, -75), true, 8, 3, 1.0 - 75.0 / 800.0},
        {"20 beyond the left edge", DOZE::Vector2d(-20, 300), true, 8, 284, 0.4},
    };
    for (const auto& c : cases) {
        GooEatWarnings::Marker marker;
        // ASSERT stops a case whose marked flag is wrong before the marker fields, which may be
        // unset, are compared.
        ASSERT_EQ(GooEatWarnings::placeMarker(view, c.pos, 32, 32, 800, 600, marker), c.marked) << c.name;
        if (c.marked) {
            EXPECT_EQ(marker.x, c.x) << c.name;
            EXPECT_EQ(marker.y, c.y) << c.name;
            EXPECT_NEAR(marker.opacity, c.opacity, 1e-9) << c.name;
        }
    }
}

// The cases expect a warning only for a deadly entity closer than 2000 to the first camera: 1999
// is recorded, 2000 is not, 5000 sits on the second camera and is not, and 500 is near but not
// deadly.
TEST(GooEatWarnings, RecordsDeadlyEntitiesNearTheFirstCameraOnly)
{
    // The window the entities report to, with its warnings.
    struct WarningWindow : HeadlessGameWindow {
        GooEatWarnings* getGooEatWarnings() override { return &warnings; }
        GooEatWarnings warnings{this};
    } window;
    // A fixed frame step makes each update advance by a known time.
    DOZE::Timer::dt = 0.016;
    // The window is a local, so it is uninstalled at the end to leave no pointer to it for later
    // tests.
    GameWindowServices::install(&window);
    SpriteCamera first;
    SpriteCamera second;
    second.setPos(DOZE::Vector2d(5000, 0));
    window.cameras = {&first, &second};
    window.goos.push_back(makeEntity(100));

    const struct {
        double x;
        bool deadly;
        bool recorded;
    } cases[] = {{1999, true, true}, {2000, true, false}, {5000, true, false}, {500, false, false}};
    for (const auto& c : cases) {
        // Cleared per case so each count covers only the entity made for that case.
        window.warnings.clear();
        const auto entity = makeEntity(1000, DOZE::Vector2d(c.x, 0));
        entity->setAlwaysDeadlyToGoo(c.deadly);
        entity->update();
        ASSERT_EQ(window.warnings.getWarnings().size(), c.recorded ? 1u : 0u) << c.x;
        if (c.recorded) {
            EXPECT_EQ(window.warnings.getWarnings()[0].pos.x, c.x);
        }
    }
    GameWindowServices::install(nullptr);
}

TEST(EntityGooSounds, SoundsDoNotTalkOverEachOther)
{
    GooWithSounds g;
    // Hurt plays once and does not restart while it plays.
    g.goo->playDamageSound();
    EXPECT_TRUE(g.hurt.effect.isPlaying());
    // Stopped so the next check starts with only death playing.
    g.hurt.effect.stopAllSamples();
    g.death.effect.play(1.0f, 0.0f);
    g.goo->playDamageSound();
    // Death is playing, so the damage call must leave hurt silent.
    EXPECT_FALSE(g.hurt.effect.isPlaying()) << "hurt over death";
    // Nothing plays after this, so the next section starts from a quiet goo.
    g.death.effect.stopAllSamples();

    // Yum-yum, cut by hurt; hurt and yum-yum cut by death.
    g.sounds->playYumYumSound();
    EXPECT_TRUE(g.yumYum.effect.isPlaying());
    g.goo->playDamageSound();
    EXPECT_TRUE(g.hurt.effect.isPlaying());
    EXPECT_FALSE(g.yumYum.effect.isPlaying());
    g.sounds->playYumYumSound();
    EXPECT_TRUE(g.yumYum.effect.isPlaying());
    EXPECT_FALSE(g.hurt.effect.isPlaying());
    g.goo->playEatenSound();
    EXPECT_TRUE(g.death.effect.isPlaying());
    EXPECT_FALSE(g.yumYum.effect.isPlaying());

    // No yum-yum over death or victory; victory always plays and cuts the others.
    g.sounds->playYumYumSound();
    EXPECT_FALSE(g.yumYum.effect.isPlaying());
    // Death is stopped so the damage call can start hurt, which victory then has to cut.
    g.death.effect.stopAllSamples();
    g.goo->playDamageSound();
    g.sounds->playVictorySound();
    EXPECT_TRUE(g.victory.effect.isPlaying());
    EXPECT_FALSE(g.hurt.effect.isPlaying());
    g.sounds->playYumYumSound();
    EXPECT_FALSE(g.yumYum.effect.isPlaying());
}

// With no effects bound, each call must still return without touching an effect; the cases expect
// true from the eaten and damage calls.
TEST(EntityGooSounds, AnUnboundSetPlaysNothing)
{
    registerEntityPartMakers();
    const auto goo = makeEntity(1000);
    goo->createEntityGooSounds();
    ASSERT_NE(goo->getEntityGooSounds(), nullptr);
    EXPECT_TRUE(goo->getEntityGooSounds()->playEatenSound());
    EXPECT_TRUE(goo->getEntityGooSounds()->playDamageSound());
    goo->getEntityGooSounds()->playVictorySound();
    goo->getEntityGooSounds()->playYumYumSound();
    // An entity never given a goo sound set returns null rather than an empty set.
    EXPECT_EQ(makeEntity(10)->getEntityGooSounds(), nullptr);
}

TEST(EntityYumYumSound, PlaysForBigMealsAtMostEveryTenSeconds)
{
    GooWithSounds g;
    EntityYumYumSound* memory = g.goo->getEntityYumYumSound();
    ASSERT_NE(memory, nullptr);
    const double area = g.goo->getActualArea();
    const double dt = DOZE::Timer::dt;

    // 1.4 A is not enough; 2 A in one frame with the last sound long ago plays at once.
    g.goo->eatEntity(makeEntity(1.4 * area), g.goo);
    memory->update(*g.goo);
    EXPECT_FALSE(g.yumYum.effect.isPlaying());
    // Eaten area fades by 0.55 A per second, so one frame leaves 1.4 A - 0.55 A * dt, still below
    // the level that plays.
    EXPECT_NEAR(memory->getEatenArea(), 1.4 * area - 0.55 * area * dt, 1e-6 * area);
    g.goo->eatEntity(makeEntity(2.0 * area), g.goo);
    memory->update(*g.goo);
    EXPECT_TRUE(g.yumYum.effect.isPlaying());
    // Playing clears the eaten area, so the next meal counts from zero.
    EXPECT_EQ(memory->getEatenArea(), 0.0);
    g.yumYum.effect.stopAllSamples();

    // Five seconds later another big meal is held at the threshold less this frame's fading.
    for (int i = 0; i < 312; ++i) {
        memory->update(*g.goo);
    }
    memory->notifyEntityEaten(*g.goo, *makeEntity(2.0 * area));
    memory->update(*g.goo);
    EXPECT_FALSE(g.yumYum.effect.isPlaying());
    // The 2 A meal is capped at 1.5 A while the gap has not passed, and this frame's fade is then
    // taken off.
    EXPECT_NEAR(memory->getEatenArea(), 1.5 * area - 0.55 * area * dt, 1e-6 * area);

    // Eating a little faster than the fading plays it once ten seconds have passed.
    const auto snack = makeEntity(0.6 * area * dt);
    while (memory->getTimeSinceYumYum() < 9.9) {
        memory->notifyEntityEaten(*g.goo, *snack);
        memory->update(*g.goo);
        ASSERT_FALSE(g.yumYum.effect.isPlaying()) << memory->getTimeSinceYumYum();
    }
    // Up to 20 more frames, 0.32 seconds at a 0.016 step, carry the time past ten seconds.
    for (int i = 0; i < 20 && !g.yumYum.effect.isPlaying(); ++i) {
        memory->notifyEntityEaten(*g.goo, *snack);
        memory->update(*g.goo);
    }
    EXPECT_TRUE(g.yumYum.effect.isPlaying());
    // Playing resets the time since the last yum-yum.
    EXPECT_LT(memory->getTimeSinceYumYum(), 0.1);

    // A dead goo stays silent.
    g.yumYum.effect.stopAllSamples();
    g.goo->setDead(true);
    memory->notifyEntityEaten(*g.goo, *makeEntity(5.0 * area));
    // 700 frames are 11.2 seconds at a 0.016 step, past the gap, so silence here comes from the
    // goo being dead.
    for (int i = 0; i < 700; ++i) {
        memory->update(*g.goo);
    }
    EXPECT_FALSE(g.yumYum.effect.isPlaying());
}
