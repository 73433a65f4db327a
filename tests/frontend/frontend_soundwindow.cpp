// The sound settings on a real display, full screen at its own size (the test command runs
// this at 800 x 600 and at 1024 x 768), with each renderer: the music slider's thumb dragged
// with the pointer to either end of its track leaves the end label above that end ("Quiet",
// "Loud") as it was drawn with the thumb in the middle of the track.
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "dozegraphicbutton.h"
#include "dozemanager.h"
#include "dozemousecursor.h"
#include "dozeslider.h"
#include "options.h"
#include "settingsdialog.h"
#include "soundwindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int GIVE_UP = 600;
// Past either end of the track, so that the thumb stops at the end.
constexpr int BEYOND_THE_END = 40;

DOZE::Slider* musicSlider() { return screen<SoundWindow>(SoundWindow::NAME)->getMusicSlider(); }

screentest::Rect rectOf(const DOZE::CellTiles::Clip& area)
{
    return {area.x1, area.y1, area.x2, area.y2};
}

struct Size {
    int width = 1280;
    int height = 1024;
};

// The X screen's size as the test command sets it.
Size screenSize()
{
    Size size;
    if (const char* screen = std::getenv("GOO_TEST_SCREEN"))
        std::sscanf(screen, "%dx%d", &size.width, &size.height);
    return size;
}

// Drags the thumb past one end of the track and compares that end's label with its picture
// with the thumb in the middle.
void dragToEnd(ProgramSteps& steps, const std::shared_ptr<screentest::Pixels>& middle,
               const Size& size, bool high)
{
    steps.addWhenDue([high](ProgramSteps& due) {
        due.drag([] { return ProgramSteps::centre(*musicSlider()->getThumb()); },
                 high ? musicSlider()->getRight() + BEYOND_THE_END
                      : musicSlider()->getLeft() - BEYOND_THE_END);
    });
    steps.add(ProgramSteps::STEP, [middle, size, high](KWindow* window) {
        SCOPED_TRACE(high ? "at the loud end" : "at the quiet end");
        EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), high ? 1.0 : 0.0);
        const screentest::Pixels frame = screentest::readFrame(window, size.width, size.height);
        const DOZE::Slider& slider = *musicSlider();
        const screentest::Rect label =
            rectOf(high ? slider.getHighLabelArea() : slider.getLowLabelArea());
        EXPECT_EQ(screentest::differingPixels(frame, *middle, size.width, label), 0)
            << "the thumb is drawn over the end label";
    });
}

void dragToBothEnds(programrun::Renderer renderer)
{
    programrun::requireDisplay(renderer);
    const Size size = screenSize();
    programrun::writeOptions(programrun::freshPreferences(), size.width, size.height, false);

    ProgramSteps steps;
    steps.add(1, [](KWindow*) {
        DOZE::Manager::instance()->getMouseCursor()->hide();
        Options::instance()->setMusicVolume(0.5);
        SettingsDialog::openFromOptions(*screen<SoundWindow>(SoundWindow::NAME));
    });
    steps.waitUntil([](KWindow*) { return settled(screen<SoundWindow>(SoundWindow::NAME)); });
    auto middle = std::make_shared<screentest::Pixels>();
    steps.add(ProgramSteps::STEP, [middle, size](KWindow* window) {
        *middle = screentest::readFrame(window, size.width, size.height);
    });
    dragToEnd(steps, middle, size, true);
    dragToEnd(steps, middle, size, false);
    steps.add(1, [](KWindow* window) { programrun::requestWindowClose(window); });
    EXPECT_EQ(steps.run(GIVE_UP).exitCode, 0);
}

TEST(FrontendSoundWindow, TheThumbAtEitherEndLeavesTheEndLabelClear)
{
    for (const programrun::Renderer renderer :
         {programrun::Renderer::SOFTWARE, programrun::Renderer::PLAYERS}) {
        SCOPED_TRACE(renderer == programrun::Renderer::SOFTWARE ? "software" : "player's");
        EXPECT_EQ(programrun::runInChild([renderer] { dragToBothEnds(renderer); }), 0);
    }
}

} // namespace
