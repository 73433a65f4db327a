// The window camera's script bindings, registered on a real script state.
#include <gtest/gtest.h>

#include <memory>

#include "camera.h"
#include "dozetimer.h"
#include "dozewindow.h"
#include "scriptmanager.h"
#include "scripttestsupport.h"
#include "settingstestsupport.h"

using DOZE::Vector2d;
using scripttest::evaluate;

namespace {

// Maps each script-visible name to the Camera member that serves it; registerMembers binds these
// to the single camera the fixture creates.
const ScriptMemberEntry<Camera> CAMERA_BINDINGS[] = {
    {"setCameraTo", &Camera::luaSetCameraTo},
    {"getCameraPos", &Camera::luaGetCameraPos},
    {"panCameraTo", &Camera::luaPanCameraTo},
    {"stopCameraPan", &Camera::luaStopCameraPan},
    {"isPanning", &Camera::luaIsPanning},
    {"moveCameraToDest", &Camera::luaMoveCameraToDest},
};

class CameraLuaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Options are restarted against a fake 1920 by 1080 screen before anything reads them.
        settingstest::restartOptions(screen);
        savedDt = DOZE::Timer::dt;
        DOZE::Timer::dt = 0.01;
        // The window rectangle of 0..200 by 0..100 puts the camera's starting centre at (100, 50).
        window.setSpriteLeft(0);
        window.setSpriteRight(200);
        window.setSpriteTop(0);
        window.setSpriteBottom(100);
        camera = std::make_unique<Camera>(&window);
        manager = std::make_unique<ScriptManager>(scripttest::makeFolder());
        manager->registerMembers(camera.get(), CAMERA_BINDINGS);
    }
    void TearDown() override
    {
        // The script state goes first, before dt and the settings are restored, while the camera
        // it calls into still exists.
        manager.reset();
        DOZE::Timer::dt = savedDt;
        settingstest::endSettingsTest();
    }

    // Runs a chunk on the manager's script state and returns its result as text.
    std::string run(const std::string& chunk) { return evaluate(manager->getScript(), chunk); }

    const FakeScreen screen{1920, 1080, {{1024, 768, 32}}};
    DOZE::Window window;
    double savedDt = 0;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<ScriptManager> manager;
};

} // namespace

TEST_F(CameraLuaTest, SetAndGetThePosition)
{
    EXPECT_EQ(run("local x, y = getCameraPos() return x .. ',' .. y"), "100.0,50.0");
    EXPECT_EQ(run("return setCameraTo(12.5, -7)"), "nil"); // no result
    EXPECT_EQ(camera->getPos(), Vector2d(12.5, -7));
    EXPECT_EQ(run("local x, y = getCameraPos() return x .. ',' .. y"), "12.5,-7.0");
    // Missing numbers read as 0.
    run("setCameraTo(3)");
    EXPECT_EQ(camera->getPos(), Vector2d(3, 0));
}

TEST_F(CameraLuaTest, PansStopsAndJumpsToTheDestination)
{
    struct Case {
        const char* start;
        bool eased;
        double speedAfterOneStep; // 1000 per second squared from rest, or the pan speed
    };
    // The fixed pan at speed 300 moves 3 units per 0.01 s step; the eased pan reaches 10 after one
    // step and moves 0.1.
    const Case cases[] = {
        {"panCameraTo(500, 50, 300, false)", false, 300.0},
        {"panCameraTo(500, 50, 300, true)", true, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Each case starts at rest at (100, 50) with no pan running.
        run("stopCameraPan() setCameraTo(100, 50)");
        EXPECT_EQ(run("return isPanning()"), "false");
        run(c.start);
        EXPECT_EQ(run("return isPanning()"), "true");
        // A second pan while one runs is refused.
        run("panCameraTo(-500, 50, 5, false)");
        camera->update();
        // Speed and position match the first pan, showing that the second request was ignored.
        EXPECT_NEAR(camera->getCurrentPanSpeed(), c.speedAfterOneStep, 1e-9);
        EXPECT_NEAR(camera->getPos().x, 100 + c.speedAfterOneStep * 0.01, 1e-9);
        EXPECT_EQ(camera->getPos().y, 50);

        run("moveCameraToDest()");
        EXPECT_EQ(camera->getPos(), Vector2d(500, 50));
        EXPECT_EQ(run("return isPanning()"), "true"); // the jump leaves the pan running
        run("stopCameraPan()");
        EXPECT_EQ(run("return isPanning()"), "false");
        EXPECT_FALSE(camera->isPanning());
    }
    // Without a pan the jump leaves the position alone.
    run("setCameraTo(1, 2) moveCameraToDest()");
    EXPECT_EQ(camera->getPos(), Vector2d(1, 2));
}
