#ifndef STEERING_H
#define STEERING_H

#include "gooinput.h"

#include "dozevector2d.h"

class GameWindow;

// A test player: each frame it heads the first goo for the nearest creature smaller than
// it and away from the larger ones close by, and holds the arrow keys that point that way.
// Everything else of the input comes from the source that was installed before it.
class SteeringInput : public GooInput {
public:
    // Installs itself as the goo's input; the destructor puts the previous source back.
    SteeringInput();
    ~SteeringInput() override;
    SteeringInput(const SteeringInput&) = delete;
    SteeringInput& operator=(const SteeringInput&) = delete;

    // Chooses this frame's direction from the game window's current stage.
    void steer(GameWindow& game);
    // Reads on past a comic page or a tip as soon as one is on the screen (its continue
    // button, as a click would release it).
    static void readOnPast(GameWindow& game);
    const DOZE::Vector2d& getDirection() const { return direction; }

    bool isKeyDown(int keyId) const override;
    int getRelMouseX() const override { return 0; }
    int getRelMouseY() const override { return 0; }
    bool isLeftMouseButtonDown() const override { return false; }
    double joyX(int) const override { return 0.0; }
    double joyY(int) const override { return 0.0; }
    bool joyButtonDown(int, int) const override { return false; }
    bool consolePromptOpen() const override { return false; }
    double getMouseSensitivity() const override { return previous.getMouseSensitivity(); }
    int getMouseX() const override { return previous.getMouseX(); }
    int getMouseY() const override { return previous.getMouseY(); }
    bool isRightMouseButtonDown() const override { return false; }
    int getGameWidth() const override { return previous.getGameWidth(); }
    int getGameHeight() const override { return previous.getGameHeight(); }
    bool getTouchControl() const override { return false; }
    bool findText(const std::string& key, std::string& text) const override { return previous.findText(key, text); }

private:
    GooInput& previous;
    DOZE::Vector2d direction;
};

#endif
