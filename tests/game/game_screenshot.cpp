// A level in play drawn by the game window on a real (virtual) display: the goo, creatures,
// a decoration and the walls (in the debug view) through the camera. The frame matches the
// stored reference; a second frame after the goo moved differs around the goo only.
//
// Set GOO_UPDATE_REFERENCE=1 to rewrite the reference picture from this run.
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "darklines.h"
#include "dozedisplaysettings.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "elemententity.h"
#include "gamedisplay.h"
#include "gametestsupport.h"
#include "gamewindow.h"
#include "options.h"
#include "screentest.h"
#include "spritecamera.h"
#include "worlddebugflags.h"

using DOZE::Vector2d;

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int CHANNEL_TOLERANCE = 8;
// The reference is OpenGL's picture. SDL's software renderer rounds the edges of turned and
// outlined shapes on its own (2337 pixels); a picture drawn a texel short differs at 4497.
constexpr int DIFFERING_PIXELS = WIDTH * HEIGHT / 90;
const char* const REFERENCE = GOO_GAME_REFERENCE_DIR "/game_scene.png";

class GameScreen : public gametest::GameFixture {
protected:
    ElementEntityDefs::Table definitionTable() const override { return &gametest::picturedDefinitionTable; }
};

TEST_F(GameScreen, ALevelInPlayMatchesTheReference)
{
    gametest::GameDisplay display(WIDTH, HEIGHT);
    std::string error;
    ASSERT_TRUE(display.open(error)) << error;
    DOZE::Manager* manager = DOZE::Manager::instance();
    WorldDebugFlags::setDebugDraw(true);

    gametest::StageSpec stage;
    stage.name = "scenestage";
    stage.halfSize = 800.0;
    stage.starts = {{Vector2d(0, 0), 4000.0}};
    stage.creatures = {{"crumb", Vector2d(-200, -110), 1200.0},
                       {"crumb", Vector2d(170, 60), 900.0},
                       {"cat", Vector2d(-170, 120), 9000.0}};
    stage.decorations = {{"rock", Vector2d(150, -120), 70.0}};
    stage.walls = {{Vector2d(0, 165), 500.0, 24.0}, {Vector2d(235, -20), 24.0, 260.0}};
    writeStage(stage);
    gametest::MultiSpec multi;
    gametest::StageEntry entry;
    entry.name = "scenestage";
    multi.stages = {entry};
    writeMultiLevel("scene", multi);

    std::srand(27);
    std::unique_ptr<GameWindow> game = makeGameWindow();
    manager->addWindow(game.get());
    ASSERT_TRUE(game->loadLevel("scene", 1, 1, false));
    // The creatures' sheet carries the goo's pictures too.
    ASSERT_NE(DOZE::ImageMaps::get("creatures"), nullptr);
    DOZE::ImageMaps::get("creatures")->setNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();
    game->setPaused(false);

    auto run = [&](int updates) {
        for (int i = 0; i < updates; ++i) {
            manager->update();
            DOZE::Timer::dt = 0.016;
        }
        manager->draw();
        return screentest::readFrame(manager->getWindow(), WIDTH, HEIGHT);
    };
    const screentest::Pixels first = run(20);
    const std::string renderer = screentest::rendererName(manager->getWindow());
    const boost::shared_ptr<ElementEntity> goo = game->getGreyGooEntity(0);
    ASSERT_TRUE(goo);
    const Vector2d gooBefore = goo->getPos();
    const Vector2d cameraBefore = game->getSpriteCamera(0)->getPos();
    // The goo is pushed right for half a second: the camera follows it.
    steer(0, Vector2d(400, 0), 300.0);
    for (int i = 0; i < 30; ++i) {
        applySteering(*game);
        manager->update();
    }
    const screentest::Pixels moved = run(1);
    const Vector2d gooAfter = goo->getPos();
    const Vector2d cameraAfter = game->getSpriteCamera(0)->getPos();
    const screentest::Rect whole{0, 0, WIDTH, HEIGHT};
    const int changed = screentest::differingPixels(first, moved, WIDTH, whole, CHANNEL_TOLERANCE);

    manager->removeWindow(game.get());
    game.reset();
    WorldDebugFlags::setDebugDraw(false);
    DOZE::Manager::deleteInstance();

    const int differing = screentest::compareWithReference(first, WIDTH, HEIGHT, REFERENCE, CHANNEL_TOLERANCE);
    ASSERT_GE(differing, 0) << "missing or mis-sized " << REFERENCE;
    EXPECT_LE(differing, DIFFERING_PIXELS);
    const std::string darkLines =
        screentest::darkLinesAgainstReference(first, WIDTH, HEIGHT, REFERENCE, renderer);
    EXPECT_TRUE(darkLines.empty()) << "dark where the stored picture is lit:\n" << darkLines;
    if (differing > DIFFERING_PIXELS) {
        stbi_write_png("game_scene_actual.png", WIDTH, HEIGHT, 3, first.data(), WIDTH * 3);
    }
    EXPECT_GT(gooAfter.x, gooBefore.x + 50.0) << "the goo moved on";
    EXPECT_GT(cameraAfter.x, cameraBefore.x + 20.0) << "the camera followed";
    EXPECT_GT(changed, 1000) << "the view moved with the camera";
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
