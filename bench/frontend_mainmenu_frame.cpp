// The main menu's frame (update and draw) as the program shows it in a window of 1024 x 768 and
// of 1280 x 1024, against a raw SDL program that draws the same picture the fastest way SDL 2
// offers: the SDL calls of one menu frame, recorded and drawn again as plain copies and joined
// geometry calls (FrameRecording). Each size runs in a process of its own, started as the
// process entry starts the program and run on to the main menu as a player's click skips the
// logo pages; once the menu has faded in, both sides must draw the same picture. Prints what
// the frame draws and the ratio (menu frame / raw frame) for each size.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchstartup.h"
#include "benchsupport.h"
#include "dozewindow.h"
#include "framerecording.h"
#include "KGameEntry.h"
#include "KWindowSDL.h"
#include "screenhandover.h"

namespace {

struct Size {
    int width, height;
};
const Size SIZES[] = {{1024, 768}, {1280, 1024}};
// Passes after the menu's fade-in, for the widgets that follow it.
constexpr int SETTLING_PASSES = 30;
constexpr int MAX_PASSES_TO_SETTLE = 600;

Size g_size{};
int g_argc = 0;
char** g_argv = nullptr;
FrameRecording g_recording;

void menuFrame()
{
    vazizUpdate();
    vazizDraw();
}

void rawFrame() { g_recording.draw(); }

void chooseWindow() { benchstartup::chooseWindow(g_size.width, g_size.height); }

// Passes until the menu has faded in, and some more.
bool settle(KWindow& window)
{
    const DOZE::Window* menu = ScreenHandOver::find("mainmenu");
    int still = 0;
    for (int pass = 0; pass < MAX_PASSES_TO_SETTLE && still < SETTLING_PASSES; ++pass) {
        benchstartup::runPass(window);
        still = menu->getTransition() == nullptr && menu->getOpacity() >= 1.0 ? still + 1 : 0;
    }
    return still == SETTLING_PASSES;
}

bool compareMenuFrames(int& compared)
{
    benchstartup::Phases phases;
    compared = 0;
    const bool started = benchstartup::startProgram(phases, chooseWindow, [&](KWindow& window) {
        double loadingMs = 0.0;
        if (!benchstartup::runToMainMenu(window, loadingMs) || !settle(window)) {
            std::printf("the main menu did not settle\n");
            return;
        }
        const benchstartup::WindowKind kind = benchstartup::windowKind(window);
        benchsupport::useRenderer(static_cast<KWindowSDL&>(window).getSDLRenderer());
        g_recording.record(menuFrame);
        std::printf("%d x %d window: the menu frame draws %s\n", kind.width, kind.height,
                    g_recording.describe().c_str());
        const std::string label = "main menu update+draw / raw SDL drawing the same (" +
                                  std::to_string(kind.width) + " x " + std::to_string(kind.height) +
                                  ", per frame)";
        const benchsupport::Comparison comparison{
            label.c_str(), [] { return true; }, "main menu", menuFrame, rawFrame, 1};
        compared = kind.width == g_size.width && kind.height == g_size.height &&
                   benchsupport::runComparison(g_argc, g_argv, comparison) == 0;
    });
    return started && compared == 1;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_argc = argc;
    g_argv = argv;
    // The smoke run takes the larger size, where the menu stands in its frame.
    for (const Size& size : SIZES) {
        if (benchsupport::smokeRun() && size.width != SIZES[1].width)
            continue;
        g_size = size;
        int compared = 0;
        if (!benchstartup::runInChild(compared, compareMenuFrames)) {
            std::printf("the %d x %d comparison failed\n", size.width, size.height);
            return 1;
        }
    }
    return 0;
}
