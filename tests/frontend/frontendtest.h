#ifndef FRONTENDTEST_H
#define FRONTENDTEST_H

#include "settingstestsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace DOZE {
class Window;
}

namespace frontendtest {

// A 1280 x 1024 desktop that offers 800 x 600 and 1024 x 768 at 32 bits, so both fit as
// windows and as full-screen modes.
const FakeScreen& testScreen();

// The whole game started through the engine's entry on the offscreen display, in an
// 800 x 600 window, from an empty preferences folder; shut down after the test. Frames run
// the manager's update and draw with the mouse placed at a point and the left button set
// through the GUI's event entry. The game window, the level-loading window and the options
// window are the fakes of frontendfakes.h. A suite whose cases share one program
// (sharesProgram) starts it in its first case and shuts it down with finishProgram in its
// TearDownTestSuite.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shuts the program down and clears the preferences folder.
    static void finishProgram();

    // True when the suite's cases run one after another in one program; false by default.
    virtual bool sharesProgram() const { return false; }

    // Options to set before start-up, after the files are read; nothing by default.
    virtual void prepareOptions() {}
    // Screen makers to change after the fakes are installed; nothing by default.
    virtual void prepareScreens() {}
    // The program's command line; empty by default.
    virtual const char* commandLine() const { return ""; }

    // One update and draw with the mouse at (x, y) and the left button down or up.
    void frame(int x, int y, bool down);
    // count frames with the mouse where it is.
    void frames(int count);
    // The window manager's close (a quit event, as alt+F4 sends), then one frame.
    void closeThroughWindowManager();
    // Press and release at (x, y), one frame each, then one more frame.
    void click(int x, int y);
    // Press at one point, move to the other over a few frames, release there.
    void drag(int fromX, int fromY, int toX, int toY);
    void clickCentre(const DOZE::Window& widget);

    // Brings the top-level window in as the options window and the main menu do (slide and
    // fade in, always active, moved to the top) and runs frames until it has arrived.
    DOZE::Window* open(const std::string& name);
    // Runs frames until the window's transition is over (at most a few seconds' worth).
    void settle(const DOZE::Window& window);

    int mouseX = 0;
    int mouseY = 0;
    bool buttonDown = false;
    std::string preferences;
};

} // namespace frontendtest

#endif
