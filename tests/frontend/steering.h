#ifndef STEERING_H
#define STEERING_H

#include "gooinput.h"

#include "dozevector2d.h"

#include <array>
#include <vector>

#include <boost/shared_ptr.hpp>

class Element;
class ElementEntity;
class GameWindow;

// A test player: each frame it heads every goo for the nearest creature it can eat (the
// smaller ones, unless they are of a kind it never eats) that no threat guards, away from
// the creatures close by that eat or hurt it, and holds the keys that point that way: the
// arrow keys for the first goo, the letter keys for the second (the two-player controls
// "arrows" and "asdf"; one goo alone listens to both). Everything else of the input comes
// from the source that was installed before it.
class SteeringInput : public GooInput {
public:
    static constexpr int MAX_GOOS = 2;

    // Installs itself as the goo's input; the destructor puts the previous source back.
    SteeringInput();
    ~SteeringInput() override;
    SteeringInput(const SteeringInput&) = delete;
    SteeringInput& operator=(const SteeringInput&) = delete;

    // Chooses this frame's directions from the game window's current stage.
    void steer(GameWindow& game);
    // Holds the keys that point the direction for the first goo, none for the second, until
    // steer chooses again.
    void hold(const DOZE::Vector2d& direction);
    // Reads on past a comic page or a tip as soon as one is on the screen (its continue
    // button, as a click would release it).
    static void readOnPast(GameWindow& game);
    const DOZE::Vector2d& getDirection(int goo = 0) const { return directions[static_cast<size_t>(goo)]; }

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
    // The unit direction for the goo among the stage's elements; zero with nothing to do.
    static DOZE::Vector2d chooseDirection(const ElementEntity& goo,
                                          const std::vector<boost::shared_ptr<Element>>& elements);

    GooInput& previous;
    // Left, right, up and down, as the goo controller reads them.
    const std::array<int, 4> letterKeys;
    std::array<DOZE::Vector2d, MAX_GOOS> directions;
};

#endif
