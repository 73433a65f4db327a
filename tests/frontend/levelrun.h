#ifndef LEVELRUN_H
#define LEVELRUN_H

#include "frontendtest.h"

#include <string>

class GameWindow;

// Plays levels in the real game window of a program whose game window, level-loading window
// and level selection are the real ones (levelrun::Test), one update at a time at the
// timer's longest step.
namespace levelrun {

// The game time of every update.
constexpr double FRAME_SECONDS = 0.016;

// One update of the program, the clock wound back so that it lasts FRAME_SECONDS.
void update();

// Starts the level from the level selection as its dialog does, after hiding the screens
// an earlier level left (the game window, victory and failure); the game window, or null
// when one of those screens is missing.
GameWindow* start(const std::string& name, int players, bool deadly);

// A suite whose cases play one after another in one program in which the game window, the
// level-loading window and the level selection are the real ones.
class Test : public frontendtest::ProgramTest {
public:
    static void TearDownTestSuite() { finishProgram(); }

protected:
    bool sharesProgram() const override { return true; }
    void prepareScreens() override;
};

} // namespace levelrun

#endif
