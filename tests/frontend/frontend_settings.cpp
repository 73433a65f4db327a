// The settings windows on a real display, driven by the pointer and pushed button events:
// the music slider dragged to silence and another resolution chosen with its restart
// notice; the next start of the program reads both from "options.xml".
#include "programrun.h"
#include "programsteps.h"
#include "screentest.h"

#include "KWindow.h"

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

#include <gtest/gtest.h>

#include <string>

namespace {

// The bound given to steps.run for the first start's whole walk through both windows.
constexpr int GIVE_UP = 900;
// Handed to steps.add before the display window is opened, where the other steps use 1 or
// ProgramSteps::STEP.
constexpr int ARRIVE = 30;

// Returns "" when the file does not load or the element or attribute is absent, so a missing write
// shows as a failed comparison. Only the first child with that element name is read.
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
    // Starts at 800 x 600 windowed, so 1024x768 is a change the second start must read back.
    programrun::writeOptions(preferences, 800, 600, true);
    const programrun::TestScreen testScreen;
    ScreenInfo::install(&testScreen);

    ProgramSteps steps;
    steps.add(1, [](KWindow*) {
        // Hiding the cursor keeps it out of the drawn frames while the pointer is driven by the
        // steps.
        DOZE::Manager::instance()->getMouseCursor()->hide();
        SettingsDialog::openFromOptions(*screen<SoundWindow>(SoundWindow::NAME));
    });
    // The slider is dragged only after the window's transition has ended, so the thumb's centre is
    // read at its resting place.
    steps.waitUntil([](KWindow*) { return screen<SoundWindow>(SoundWindow::NAME)->getTransition() == nullptr; });
    steps.drag(
        [] {
            return ProgramSteps::centre(
                *screen<SoundWindow>(SoundWindow::NAME)->getMusicSlider()->getThumb());
        },
        0);
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        EXPECT_DOUBLE_EQ(Options::instance()->getMusicVolume(), 0.0) << "the music follows the slider";
        // IntroLoop is checked too, so the music that is playing follows the slider as well as the
        // stored option.
        EXPECT_DOUBLE_EQ(IntroLoop::instance()->getMusicVolume(), 0.0);
    });
    steps.click([] {
        return ProgramSteps::centre(*screen<SoundWindow>(SoundWindow::NAME)->getOkButton());
    });
    steps.add(ARRIVE, [](KWindow*) { SettingsDialog::openFromOptions(*screen<DisplayWindow>(DisplayWindow::NAME)); });
    steps.waitUntil([](KWindow*) { return screen<DisplayWindow>(DisplayWindow::NAME)->getTransition() == nullptr; });
    steps.click([] {
        const DOZE::ListBox& list = *screen<DisplayWindow>(DisplayWindow::NAME)->getResolutionList();
        const int row = list.getFont()->getHeightPix();
        // Clicks 20 pixels in from the list's left edge, at the middle of its second row. For
        // example, with a row height of 16 the point is top + 16 + 8 = top + 24.
        return ProgramSteps::Point{list.getLeft() + 20, list.getTop() + row + row / 2};
    });
    steps.add(ProgramSteps::STEP, [](KWindow*) {
        EXPECT_EQ(screen<DisplayWindow>(DisplayWindow::NAME)->getResolutionList()->getSelectedString(), "1024x768");
    });
    steps.click([] {
        return ProgramSteps::centre(*screen<DisplayWindow>(DisplayWindow::NAME)->getOkButton());
    });
    steps.click([] {
        // The notice belongs to the display window and is checked for visibility before its OK
        // button is clicked.
        const NotifyOkWindow* notice = screen<DisplayWindow>(DisplayWindow::NAME)->getNotifyWindow();
        EXPECT_TRUE(notice->isVisible()) << "a new resolution needs a restart";
        return ProgramSteps::centre(*notice->getOkButton());
    });
    // The window slides away on the windowing clock, which a stalled machine's catch-up
    // updates barely move: its close is waited for, not counted in updates.
    steps.waitUntil([](KWindow*) { return !screen<DisplayWindow>(DisplayWindow::NAME)->isVisible(); });
    steps.add(1, [](KWindow* window) { programrun::requestWindowClose(window); });

    // The first start runs in its own process, so its singletons are gone before the second start
    // runs here. "options.xml" is read between the two starts.
    const int firstStart = programrun::runInChild([&] {
        const programrun::Result first = steps.run(GIVE_UP);
        EXPECT_EQ(first.exitCode, 0);
    });
    ASSERT_EQ(firstStart, 0) << "the first start failed (its messages are above)";
    const std::string optionsPath = preferences + "options.xml";
    EXPECT_EQ(displayAttribute(optionsPath, "display", "width"), "1024");
    EXPECT_EQ(displayAttribute(optionsPath, "display", "height"), "768");

    // At update 1 the second start must already hold the size, windowed mode and silent music read
    // from the file. It then quits.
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
    // The manager's creation line shows that the restart built the display at 1024 x 768.
    programrun::expectLinesInOrder(programrun::readLines(second.debugFilePath),
                                   {"Create Manager. Width:1024 Height:768 Depth:-1 Windowed:1"});
}

} // namespace
