// A scene of the headless world drawn through a camera on a real (virtual) display: the
// goo with its body, head, eyes and pupils, a mouse of still cells, a fish and a beetle of
// animations and a rock with a shape shadow. The frame matches the stored reference, and
// the goo's eyes move between two frames while it travels and looks from the mouse to the
// fish.
//
// Set GOO_UPDATE_REFERENCE=1 to rewrite the reference picture from this run.
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "darklines.h"
#include "dozedisplaysettings.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "dozetimer.h"
#include "dozewindow.h"
#include "elementengine.h"
#include "entitytestsupport.h"
#include "screentest.h"
#include "spritecamera.h"
#include "visualrepanimations.h"
#include "visualrepgoo.h"
#include "visualrepimages.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int CHANNEL_TOLERANCE = 8;
// The reference is OpenGL's picture. SDL's software renderer rounds the edges of turned
// pictures on its own (1921 pixels); pictures drawn a texel short differ at 3065.
constexpr int DIFFERING_PIXELS = WIDTH * HEIGHT / 123;
const char* const REFERENCE = GOO_ENTITIES_REFERENCE_DIR "/entity_scene.png";

class SceneDisplay : public DOZE::DisplaySettings::Null {
public:
    int getWidth() const override { return WIDTH; }
    int getHeight() const override { return HEIGHT; }
};

// The whole screen: a sandy background and the engine's view through the camera.
class SceneWindow : public DOZE::Window {
public:
    SceneWindow(ElementEngine& engine, SpriteCamera& camera)
        : engine(engine)
        , camera(camera)
    {
        setPixSize(WIDTH, HEIGHT);
    }
    void updateSelf() override
    {
        Window::updateSelf();
        DOZE::Manager::instance()->setFillBack(0.86, 0.82, 0.70);
    }
    void draw() override { engine.draw(&camera, 0, 0, WIDTH, HEIGHT); }

private:
    ElementEngine& engine;
    SpriteCamera& camera;
};

// A round entity of that area showing the picture, whose cells are naturalWidth wide.
boost::shared_ptr<ElementEntity> pictured(double area, const DOZE::Vector2d& pos, int naturalWidth, VisualRep* picture)
{
    boost::shared_ptr<ElementEntity> entity = entitytest::makeEntity(area, pos);
    entity->setNaturalWidth(naturalWidth);
    entity->addVisualRep(picture);
    entity->calcOtherVars();
    return entity;
}

VisualRep* images(const char* cell)
{
    auto* picture = new VisualRepImages();
    picture->addImage(cell);
    return picture;
}

VisualRep* animations(std::initializer_list<const char*> names)
{
    auto* picture = new VisualRepAnimations();
    for (const char* name : names) {
        picture->addAnimation(name);
    }
    return picture;
}

DOZE::Vector2d screenOf(const DOZE::Vector2d& world, const SpriteCamera& camera)
{
    return world - camera.getPos() + DOZE::Vector2d(WIDTH / 2.0, HEIGHT / 2.0);
}

TEST(EntityScene, MatchesTheReferenceAndTheGooLooksAround)
{
    // The software renderer keeps Mesa out: the leak checker cannot attribute what an
    // unloaded GL driver leaves behind. It also draws the same on every machine.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SceneDisplay display;
    DOZE::ScopedService<DOZE::DisplaySettings> displaySlot(display);
    DOZE::Manager::createKWindow();
    DOZE::Manager* manager = DOZE::Manager::instance();
    manager->initRun();
    // The creatures' sheet carries the goo's pictures too.
    ASSERT_NE(DOZE::ImageMaps::get("creatures"), nullptr);
    DOZE::ImageMaps::get("creatures")->setNeeded(true);
    DOZE::ImageMaps::instance()->loadUnloadNeeded();

    std::srand(20);
    entitytest::GameScope game;
    ElementEngine engine(nullptr, &game.window);
    engine.addLayer();
    auto* gooPicture = new VisualRepGoo();
    boost::shared_ptr<ElementEntity> goo = pictured(9000, DOZE::Vector2d(0, 0), 128, gooPicture);
    goo->setShadowType(EntityLook::SHADOW_SELF);
    goo->setShadowOffsetEnt(DOZE::Vector2d(0.06, 0.08));
    boost::shared_ptr<ElementEntity> mouse = pictured(1200, DOZE::Vector2d(-200, -120), 64, images("mouse"));
    boost::shared_ptr<ElementEntity> fish = pictured(2000, DOZE::Vector2d(190, -130), 80, animations({"fish_swim"}));
    boost::shared_ptr<ElementEntity> beetle =
        pictured(1500, DOZE::Vector2d(200, 140), 64, animations({"beetle_walk_body", "beetle_walk_legs"}));
    boost::shared_ptr<ElementEntity> rock = pictured(1800, DOZE::Vector2d(-190, 150), 56, images("rock"));
    rock->setShadowType(EntityLook::SHADOW_SHAPE);
    rock->setShadowPair(DOZE::ImageMaps::instance()->getPair("shadow_round"));
    rock->setShadowOffsetEnt(DOZE::Vector2d(0.1, 0.15));
    rock->setShadowOpacity(0.5);
    for (const auto& entity : {rock, mouse, fish, beetle, goo}) {
        engine.addElement(entity, 0);
    }
    ASSERT_NE(goo->getB2Body(), nullptr);
    EXPECT_EQ(goo->getVisualRepGoo(), gooPicture);
    EXPECT_EQ(mouse->getVisualRepGoo(), nullptr);
    game.window.hasEyeBallTarget = true;
    game.window.eyeBallTarget = mouse->getPos();

    SpriteCamera camera;
    camera.setPos(DOZE::Vector2d(0, 0));
    camera.setZoom(1.0);
    SpriteCamera* cameras[] = {&camera};
    SceneWindow scene(engine, camera);
    manager->addWindow(&scene);

    // The goo drifts down and to the right; everything else stands.
    auto run = [&](int updates) {
        for (int i = 0; i < updates; ++i) {
            goo->getB2Body()->SetLinearVelocity(b2Vec2(1.2f, 0.9f));
            manager->update();
            DOZE::Timer::dt = 0.016;
            engine.update(cameras, 1);
        }
        manager->draw();
        return screentest::readFrame(manager->getWindow(), WIDTH, HEIGHT);
    };
    const screentest::Pixels first = run(30);
    const std::string renderer = screentest::rendererName(manager->getWindow());
    const DOZE::Vector2d pupilFirst = gooPicture->getPupilSprite(0).getPos() - goo->getPos();
    // The helper arrow turns to the fish: the eyes follow it.
    game.window.eyeBallTarget = fish->getPos();
    const screentest::Pixels second = run(25);
    const DOZE::Vector2d pupilSecond = gooPicture->getPupilSprite(0).getPos() - goo->getPos();

    const DOZE::Vector2d gooScreen = screenOf(goo->getPos(), camera);
    const double reach = goo->getWidth() * 0.5;
    const screentest::Rect gooArea{static_cast<int>(gooScreen.x - reach), static_cast<int>(gooScreen.y - reach),
                                   static_cast<int>(gooScreen.x + reach), static_cast<int>(gooScreen.y + reach)};
    const screentest::Rect mouseArea{100, 80, 150, 140};
    const int gooChanged = screentest::differingPixels(first, second, WIDTH, gooArea, CHANNEL_TOLERANCE);
    const int mouseChanged = screentest::differingPixels(first, second, WIDTH, mouseArea, CHANNEL_TOLERANCE);

    manager->removeWindow(&scene);
    DOZE::Manager::deleteInstance();

    const int differing = screentest::compareWithReference(first, WIDTH, HEIGHT, REFERENCE, CHANNEL_TOLERANCE);
    ASSERT_GE(differing, 0) << "missing or mis-sized " << REFERENCE;
    EXPECT_LE(differing, DIFFERING_PIXELS);
    const std::string darkLines =
        screentest::darkLinesAgainstReference(first, WIDTH, HEIGHT, REFERENCE, renderer);
    EXPECT_TRUE(darkLines.empty()) << "dark where the stored picture is lit:\n" << darkLines;
    if (differing > DIFFERING_PIXELS) {
        stbi_write_png("entity_scene_actual.png", WIDTH, HEIGHT, 3, first.data(), WIDTH * 3);
    }
    // The eyes moved against the goo's centre, and the goo's picture changed on screen.
    EXPECT_FALSE(pupilFirst.roughlyEqual(pupilSecond, 0.5));
    EXPECT_GT(gooChanged, 50);
    EXPECT_EQ(mouseChanged, 0) << "the still mouse is drawn the same";
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
