// The player's window choice on a display that offers no window-sized mode (Xvfb offers
// only its own 1280 x 1024): with windowed="true" saved, the program opens an 800 x 600
// window, and the file still says so after a close request has ended it.
#include "programrun.h"

#include "KWindowSDL.h"

#include "dozemanager.h"
#include "dozexmldocument.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(FrontendWindowed, TheSavedWindowOpensAndStaysSaved)
{
    programrun::requireDisplay();
    const std::string optionsPath = programrun::freshPreferences() + "options.xml";
    // Saved before start: windowed at 800 x 600 with a run count of 3, on a display whose only
    // mode is larger.
    std::ofstream(optionsPath) << "<options ver13=\"true\"><display width=\"800\" height=\"600\" depth=\"32\" "
                                  "vsync=\"false\" windowed=\"true\" numruns=\"3\" /></options>";

    // The callback runs on each update: update 1 checks the opened window, and every later update
    // is handed to `closeOnCue`, which ends the run.
    const programrun::Result result = programrun::run([](int update, KWindow* window) {
        SDL_Window* sdlWindow = static_cast<KWindowSDL*>(window)->getSDLWindow();
        if (update == 1) {
            EXPECT_TRUE(DOZE::Manager::instance()->getWindowed());
            // `SDL_WINDOW_FULLSCREEN_DESKTOP` contains the plain fullscreen bit, so a zero result
            // means neither kind of full screen.
            EXPECT_EQ(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
            int width = 0, height = 0;
            SDL_GetWindowSize(sdlWindow, &width, &height);
            EXPECT_EQ(width, 800);
            EXPECT_EQ(height, 600);
        } else {
            programrun::closeOnCue(update, window);
        }
    });
    EXPECT_EQ(result.exitCode, 0);
    // The window is created once at 800 x 600 windowed, and the shutdown lines follow in order in
    // the debug file.
    std::vector<std::string> expected = {"CreateGameWindow 800 600 depth: -1 windowed: true vsync: false"};
    expected.insert(expected.end(), programrun::shutdownLines().begin(), programrun::shutdownLines().end());
    programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath), expected);

    DOZE::XmlDocument document;
    document.loadFile(optionsPath);
    ASSERT_TRUE(document.isLoadOkay());
    DOZE::XmlElement root = document.getRoot();
    DOZE::XmlElement display = root.iterateChildren("display");
    ASSERT_TRUE(display.isValid());
    std::string windowed, width, runs;
    display.queryStringAttribute("windowed", windowed);
    display.queryStringAttribute("width", width);
    display.queryStringAttribute("numruns", runs);
    EXPECT_EQ(windowed, "true");
    EXPECT_EQ(width, "800");
    // The run count saved as 3 reads 4 after one run, while the window choice and width come back
    // unchanged.
    EXPECT_EQ(runs, "4");
}

} // namespace
