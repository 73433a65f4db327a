#ifndef GUI_WIDGETS_SUPPORT_H
#define GUI_WIDGETS_SUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dozelistener.h"
#include "dozewindow.h"

namespace DOZE {
class Manager;
}

namespace widgettest {

// Every scripted frame lasts this long for the GUI: the windowing step's upper bound, so
// the frame time does not depend on how fast the test runs.
constexpr double FRAME_SECONDS = 0.04;

// The GUI manager on its offscreen 800 x 600 window, made on first use and kept for the
// whole test program.
DOZE::Manager* manager();

// One pixel of the frame drawn last.
struct Rgba {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};

// Writes every listener callback as a short word to its log.
class Recorder : public DOZE::Listener {
public:
    void buttonPressed(DOZE::Button*) override { log.push_back("pressed"); }
    void buttonReleased(DOZE::Button*) override { log.push_back("released"); }
    void buttonRepeat(DOZE::Button*) override { log.push_back("repeat"); }
    void buttonDragged(int, int, DOZE::Button*) override { log.push_back("dragged"); }
    void textChanged(DOZE::TextInput*) override { log.push_back("text"); }
    void sliderValueChanged(DOZE::Slider*) override { log.push_back("slider"); }
    void itemSelected(DOZE::Window*, int index) override
    {
        log.push_back("selected " + std::to_string(index));
    }

    // The calls since the last take, separated by blanks; the log is then empty.
    std::string take();
    int count(const std::string& call) const;

    std::vector<std::string> log;
};

// A test whose widgets live on the manager's root window. Frames run the whole manager
// update with the mouse placed at a point and the left button set through the GUI's event
// entry, so widgets see exactly what the player's mouse would make them see.
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest();
    ~WidgetTest() override;

    // Adds the widget to the root window and lays it out; the test owns it.
    template <class W>
    W* add(std::unique_ptr<W> widget)
    {
        W* raw = widget.get();
        addToRoot(std::move(widget));
        return raw;
    }

    // One manager update with the mouse at (x, y) and the left button down or up.
    void frame(int x, int y, bool down);
    void frames(int count, int x, int y, bool down);
    // Press and release at (x, y), one frame each.
    void click(int x, int y);
    // Key-down of a GUI key id, a typed character, a wheel notch (up or down).
    void key(int keyId);
    void type(char c);
    void wheel(bool up);
    // Makes the window active along its path from the root, so that key events reach it.
    void focus(DOZE::Window* window);

    DOZE::Window* root() const;
    int mouseCursorType() const;
    // Draws the whole window tree over a black screen.
    void drawFrame();
    Rgba pixel(int x, int y) const;

private:
    void addToRoot(std::unique_ptr<DOZE::Window> widget);
    void sendEvent(int type, int keyId, char c, int button);

    std::vector<std::unique_ptr<DOZE::Window>> widgets;
    bool buttonDown = false;
    int mouseX = 0, mouseY = 0;
};

} // namespace widgettest

#endif
