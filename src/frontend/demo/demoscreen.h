#ifndef DEMOSCREEN_H
#define DEMOSCREEN_H

#include "dozelistener.h"
#include "dozewindow.h"

#include <memory>
#include <vector>

namespace DOZE {
class Graphic;
class Label;
class TextButton;
}

// The one screen that start-up shows until the front end's screens exist: the built
// widgets on the demo data. Full-screen child of the root window, named "demoscreen".
class DemoScreen : public DOZE::Window, public DOZE::Listener {
public:
    static constexpr const char* NAME = "demoscreen";
    // Seconds of the opacity fade that shows the screen.
    static constexpr double SHOW_TIME = 0.3;

    DemoScreen();
    ~DemoScreen() override;

    // Takes ownership; the widget becomes a child of the screen.
    void addWidget(std::unique_ptr<DOZE::Window> widget);
    // Fades the screen in.
    void show();

    void updateSelf() override;
    void buttonReleased(DOZE::Button* button) override;

    // Releases of the demo button so far.
    int getNumClicks() const { return numClicks; }
    DOZE::TextButton* getClickButton() const { return clickButton; }

private:
    // The place where the widgets shown on this screen are made and added.
    void addWidgets();
    template <class W>
    W* add(std::unique_ptr<W> widget);

    std::vector<std::unique_ptr<DOZE::Window>> widgets;
    DOZE::Label* clickLabel = nullptr;
    DOZE::TextButton* clickButton = nullptr;
    int numClicks = 0;
};

#endif
