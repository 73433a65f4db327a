// The settings windows on a real display, driven by the pointer and pushed button events:
// the music slider dragged to silence and another resolution chosen with its restart
// notice; the next start of the program reads both from "options.xml".
#include "programrun.h"
#include "screentest.h"

#include "KWindowSDL.h"

#include "displaywindow.h"
#include "dozefont.h"
#include "dozegraphicbutton.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozeslider.h"
#include "dozetextbutton.h"
#include "dozexmldocument.h"
#include "introloop.h"
#include "notifyokwindow.h"
#include "options.h"
#include "soundwindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <deque>
#include <functional>
#include <string>

namespace {

constexpr int GIVE_UP = 900;
// Updates between two scripted steps: time for the pointer, a transition or a switch.
constexpr int STEP = 8;
constexpr int ARRIVE = 30;

struct Point {
    int x, y;
};

Point centre(const DOZE::Window& widget)
{
    return {(widget.getLeft() + widget.getRight()) / 2, (widget.getTop() + widget.getBottom()) / 2};
}

// Steps run one after another, each after a pause of its own count of updates; a wait
// step runs every update until it answers true. The points are worked out when a step
// runs, from the widgets as they are laid out then.
class Steps {
public:
    void add(int pause, std::function<void(KWindow*)> action)
    {
        steps.push_back({pause, [action](KWindow* window) {
                             action(window);
                             return true;
                         }});
    }
    void waitUntil(std::function<bool(KWindow*)> condition) { steps.push_back({1, std::move(condition)}); }
    // Runs the next step when its pause is over.
    void update(KWindow* window)
    {
        if (steps.empty() || --steps.front().pause > 0)
            return;
        if (steps.front().step(window))
            steps.pop_front();
    }

    // Pointer to the point, press, release there.
    void click(const std::function<Point()>& where)
    {
        auto point = std::make_shared<Point>();
        pointTo(point, where);
        add(STEP, [=](KWindow* window) { screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, point->x, point->y); });
        add(STEP, [=](KWindow* window) { screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, point->x, point->y); });
    }
    // Press at one point, move in a few steps to x, release there.
    void drag(const std::function<Point()>& from, int toX)
    {
        auto point = std::make_shared<Point>();
        pointTo(point, from);
        add(STEP, [=](KWindow* window) { screentest::pushMouseButton(window, SDL_MOUSEBUTTONDOWN, point->x, point->y); });
        for (int i = 1; i <= 4; ++i) {
            auto on = std::make_shared<Point>();
            pointTo(on, [=] { return Point{point->x + (toX - point->x) * i / 4, point->y}; });
        }
        add(STEP, [=](KWindow* window) { screentest::pushMouseButton(window, SDL_MOUSEBUTTONUP, toX, point->y); });
    }

private:
    // Warps the pointer to the point and waits until the manager has it there.
    void pointTo(const std::shared_ptr<Point>& point, const std::function<Point()>& where)
    {
        add(STEP, [=](KWindow* window) {
            *point = where();
            SDL_WarpMouseInWindow(static_cast<KWindowSDL*>(window)->getSDLWindow(), point->x, point->y);
        });
        waitUntil([=](KWindow*) {
            const DOZE::Manager* manager = DOZE::Manager::instance();
            return manager->getMouseX() == std::max(0, point->x) && manager->getMouseY() == point->y;
        });
    }

    struct Step {
        int pause;
        std::function<bool(KWindow*)> step;
    };
    std::deque<Step> steps;
};

template <class W>
W* screen(const char* name)
{
    return dynamic_cast<W*>(DOZE::Manager::instance()->getChild(name));
}

std::string displayAttribute(const std::string& optionsPath, const char* element, const char* name)
{
    DOZE::XmlDocument document;
    document.loadFile(optionsPath);
    if (!document.isLoadOkay())
        return "";
    DOZE::XmlElement root = document.getRoot();
    DOZE::XmlElement child = root.iterateChildren(element);
    std::string value;
    if (child.isValid())
        child.queryStringAttribute(name, value);
    return value;
}


TEST(FrontendSettings, ChoicesMadeWithThePointerHoldAtTheNextStart)
{
    programrun::requireDisplay();
    const std::string preferences = programrun::freshPreferences();
    programrun::writeOptions(preferences, 800, 600, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    Steps steps;
    steps.add(1, [](KWindow*) {
        DOZE::Manager::instance()->getMouseCursor()->hide();
        SettingsDialog::openFromOptions(*screen<SoundWindow>(SoundWindow::NAME));
    });
    steps.waitUntil([](KWindow*) { return screen<SoundWindow>(SoundWindow::NAME)->getTransition() == nullptr; });
    steps.drag([] { return centre(*screen<SoundWindow>(SoundWindow::NAME)->getMusicSlider()->getThumb()); }, 0);
    steps.add(STEP, [](KWindow*) {
        EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), 0.0) << "the music follows the slider";
        EXPECT_DOUBLE_EQ(IntroLoop::instance()->getMusicVolume(), 0.0);
    });
    steps.click([] { return centre(*screen<SoundWindow>(SoundWindow::NAME)->getOkButton()); });
    steps.add(ARRIVE, [](KWindow*) { SettingsDialog::openFromOptions(*screen<DisplayWindow>(DisplayWindow::NAME)); });
    steps.waitUntil([](KWindow*) { return screen<DisplayWindow>(DisplayWindow::NAME)->getTransition() == nullptr; });
    steps.click([] {
        const DOZE::ListBox& list = *screen<DisplayWindow>(DisplayWindow::NAME)->getResolutionList();
        const int row = list.getFont()->getHeightPix();
        return Point{list.getLeft() + 20, list.getTop() + row + row / 2};
    });
    steps.add(STEP, [](KWindow*) {
        EXPECT_EQ(screen<DisplayWindow>(DisplayWindow::NAME)->getResolutionList()->getSelectedString(), "1024x768");
    });
    steps.click([] { return centre(*screen<DisplayWindow>(DisplayWindow::NAME)->getOkButton()); });
    steps.click([] {
        const NotifyOkWindow* notice = screen<DisplayWindow>(DisplayWindow::NAME)->getNotifyWindow();
        EXPECT_TRUE(notice->isVisible()) << "a new resolution needs a restart";
        return centre(*notice->getOkButton());
    });
    steps.add(ARRIVE, [](KWindow* window) {
        EXPECT_FALSE(screen<DisplayWindow>(DisplayWindow::NAME)->isVisible());
        programrun::requestWindowClose(window);
    });

    const int firstStart = programrun::runInChild([&] {
        const programrun::Result first = programrun::run([&](int update, KWindow* window) {
            if (update == GIVE_UP) {
                ADD_FAILURE() << "the steps did not end the program";
                window->setQuit(true);
            }
            steps.update(window);
        });
        EXPECT_EQ(first.exitCode, 0);
    });
    ASSERT_EQ(firstStart, 0) << "the first start failed (its messages are above)";
    const std::string optionsPath = preferences + "options.xml";
    EXPECT_EQ(displayAttribute(optionsPath, "display", "width"), "1024");
    EXPECT_EQ(displayAttribute(optionsPath, "display", "height"), "768");

    const programrun::Result second = programrun::run([&](int update, KWindow* window) {
        if (update != 1)
            return;
        DOZE::Manager* manager = DOZE::Manager::instance();
        EXPECT_EQ(manager->getWidth(), 1024);
        EXPECT_EQ(manager->getHeight(), 768);
        EXPECT_TRUE(manager->getWindowed());
        EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), 0.0);
        window->setQuit(true);
    });
    EXPECT_EQ(second.exitCode, 0);
    ScreenInfo::install(nullptr);
    programrun::expectLinesInOrder(programrun::readLines(second.debugFilePath),
                                   {"Create Manager. Width:1024 Height:768 Depth:-1 Windowed:1"});
}

} // namespace
