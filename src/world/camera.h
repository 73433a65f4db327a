#ifndef CAMERA_H
#define CAMERA_H

#include "camerapan.h"
#include "dozevector2d.h"

struct lua_State;

namespace DOZE {
class Window;
}

// Moves the world ("sprite") rectangle of a window: it keeps the centre of the view and on
// update writes the rectangle around it back into the window, panning toward a
// destination at a fixed speed or with easing on the way. The window is not owned and
// must outlive the camera.
class Camera {
public:
    // Eased pans accelerate and brake at this rate (sprite units per second squared).
    static constexpr double PAN_ACCELERATION = 1000.0;
    static constexpr double MIN_PAN_SPEED = 1.0;

    // Takes the centre and size of the window's sprite rectangle.
    explicit Camera(DOZE::Window* window);

    void moveCameraBy(double dx, double dy);
    void setCameraTo(double x, double y);
    const DOZE::Vector2d& getPos() const { return pos; }
    void getCameraPos(double& x, double& y) const;

    // False and no change while a pan is under way.
    bool panCameraTo(const DOZE::Vector2d& destination, double speed, bool easing);
    void stopCameraPan() { pan.panning = false; }
    bool isPanning() const { return pan.panning; }
    // While panning, jumps to the destination (the pan stays under way).
    void moveCameraToDest();
    double getCurrentPanSpeed() const { return pan.currentSpeed; }

    // No fade: all zero.
    void getFadeColour(float& r, float& g, float& b, float& a) const;
    double getFadeOpacity() const { return 0.0; }
    void drawFadeColour() {}

    // One step of the pan, then the window's rectangle around the shown centre.
    void update();

    // Script bindings: arguments by position, return the number of results pushed.
    int luaSetCameraTo(lua_State* state);     // x, y
    int luaGetCameraPos(lua_State* state);    // -> x, y
    int luaPanCameraTo(lua_State* state);     // x, y, speed, easing
    int luaStopCameraPan(lua_State* state);
    int luaIsPanning(lua_State* state);       // -> panning
    int luaMoveCameraToDest(lua_State* state);

private:
    DOZE::Vector2d pos;
    DOZE::Vector2d shownPos;
    double width = 0.0;
    double height = 0.0;
    DOZE::Window* window;
    CameraPan pan{false, DOZE::Vector2d(), 0.0, 1.0, false, 1.0};
};

#endif
