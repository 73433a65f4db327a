// The particles drawn through the shared batch on a real (virtual) display: the same
// picture as drawn one by one, with one engine call per run of particles that share the
// picture and the blending.
#include <string>

#include <gtest/gtest.h>
#include <SDL.h>

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozemanager.h"
#include "dozespritebatch.h"
#include "gamedisplay.h"
#include "KWindow.h"
#include "particleengine.h"
#include "screentest.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

// Particles of every pictured type in three runs: normal, additive, normal blending, all
// inside the screen (the software renderer cuts quads across its edge into triangles,
// whose edges fall on other pixels).
void emitScene(ParticleEngine& engine)
{
    const int types[] = {0, 2, 3, 5};
    for (int i = 0; i < 60; ++i) {
        Particle* particle = engine.popInactive();
        ASSERT_NE(particle, nullptr);
        particle->setParticleType(types[i % 4]);
        particle->x = 40 + (i * 37) % (WIDTH - 80);
        particle->y = 40 + (i * 53) % (HEIGHT - 80);
        particle->size = 12.0f + static_cast<float>(i % 5) * 9.0f;
        particle->rotation = static_cast<float>(i * 29 % 360 - 180);
        particle->colour = DOZE::Colour(1.0f - i % 3 * 0.3f, 0.4f + i % 4 * 0.2f,
                                        0.2f + i % 2 * 0.7f, 0.5f + i % 3 * 0.25f);
        particle->alpha = 0.4f + static_cast<float>(i % 4) * 0.2f;
        particle->additive = i >= 20 && i < 35;
        engine.pushActive(particle);
    }
}

screentest::Pixels drawFrame(KWindow* window, ParticleEngine& engine, bool batched)
{
    window->setClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    window->setWorldView(0, 0, 0, 1, true);
    if (batched) {
        engine.drawBatched(nullptr);
    } else {
        engine.draw(nullptr);
    }
    return screentest::readFrame(window, WIDTH, HEIGHT);
}

TEST(ParticleBatch, DrawsTheSamePictureInOneCallPerRun)
{
    gametest::GameDisplay display(WIDTH, HEIGHT);
    std::string error;
    ASSERT_TRUE(display.open(error)) << error;
    DOZE::Manager* manager = DOZE::Manager::instance();
    KWindow* window = manager->getWindow();
    {
        ParticleEngine engine(nullptr, 300);
        const DOZE::ImageMapCellPair* picture = engine.getTypePicture(0);
        ASSERT_NE(picture, nullptr) << "the data's particle pictures";
        picture->imageMap->loadAllGraphics();
        ASSERT_TRUE(picture->imageMap->getLoaded());
        emitScene(engine);

        const screentest::Pixels background = drawFrame(window, engine, false);
        const screentest::Pixels plain = [&] {
            ParticleEngine none(nullptr, 0);
            return drawFrame(window, none, false);
        }();
        const long drawsBefore = Particle::lpBatch.getNumDraws();
        const screentest::Pixels batched = drawFrame(window, engine, true);
        const screentest::Rect whole{0, 0, WIDTH, HEIGHT};
        EXPECT_GT(screentest::differingPixels(plain, background, WIDTH, whole), WIDTH * HEIGHT / 10)
            << "the particles cover part of the screen";
        EXPECT_EQ(screentest::differingPixels(background, batched, WIDTH, whole, 0), 0);
        EXPECT_EQ(Particle::lpBatch.getNumDraws() - drawsBefore, 3) << "one call per run";
        EXPECT_EQ(Particle::lpBatch.getNumQuads(), 0) << "nothing left behind";
    }
    DOZE::Manager::deleteInstance();
}

} // namespace
