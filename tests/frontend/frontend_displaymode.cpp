// A full-screen size that the display does not offer and that is larger than its desktop
// (Xvfb offers only its own size; the test command runs this at 800 x 600, 1024 x 768 and
// 1280 x 1024 and asks for the next larger of those sizes, or 1600 x 1200): the program opens
// full screen at the size the display offers, with each renderer, and the file keeps the
// player's size after a close request has ended it. (A size that a window on the desktop could
// take opens at its own size, scaled to fit: frontend_displayrestart.)
#include "programrun.h"

#include "KWindowSDL.h"

#include "dozemanager.h"
#include "dozexmldocument.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

Size displaySize()
{
    SDL_Rect bounds{};
    EXPECT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
    return {bounds.w, bounds.h};
}

std::string savedDisplayAttribute(const std::string& optionsPath, const char* name)
{
    DOZE::XmlDocument document;
    document.loadFile(optionsPath);
    DOZE::XmlElement root = document.getRoot();
    DOZE::XmlElement display = root.iterateChildren("display");
    std::string value = "(missing)";
    if (display.isValid())
        display.queryStringAttribute(name, value);
    return value;
}

void startWithAnUnofferedSize(programrun::Renderer renderer)
{
    programrun::requireDisplay(renderer);
    const std::string preferences = programrun::freshPreferences();
    // The first of these sizes larger than the screen (1280 x 1024 unless the test command
    // names another).
    Size screen{1280, 1024};
    if (const char* named = std::getenv("GOO_TEST_SCREEN"))
        std::sscanf(named, "%dx%d", &screen.width, &screen.height);
    Size chosen;
    for (const Size size : {Size{800, 600}, Size{1024, 768}, Size{1280, 1024}, Size{1600, 1200}}) {
        chosen = size;
        if (size.width > screen.width && size.height > screen.height)
            break;
    }
    programrun::writeOptions(preferences, chosen.width, chosen.height, false);

    Size shown;
    const programrun::Result result = programrun::run([&](int update, KWindow* window) {
        SDL_Window* sdlWindow = static_cast<KWindowSDL*>(window)->getSDLWindow();
        if (update == 1) {
            shown = displaySize();
            EXPECT_NE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
            EXPECT_EQ(DOZE::Manager::instance()->getWidth(), shown.width);
            EXPECT_EQ(DOZE::Manager::instance()->getHeight(), shown.height);
        } else {
            programrun::closeOnCue(update, window);
        }
    });
    EXPECT_EQ(result.exitCode, 0);
    std::vector<std::string> expected = {"CreateGameWindow " + std::to_string(shown.width) + " " +
                                         std::to_string(shown.height) +
                                         " depth: 32 windowed: false"};
    expected.insert(expected.end(), programrun::shutdownLines().begin(),
                    programrun::shutdownLines().end());
    programrun::expectLinesInOrder(programrun::readLines(result.debugFilePath), expected);

    const std::string optionsPath = preferences + "options.xml";
    EXPECT_EQ(savedDisplayAttribute(optionsPath, "width"), std::to_string(chosen.width));
    EXPECT_EQ(savedDisplayAttribute(optionsPath, "height"), std::to_string(chosen.height));
    EXPECT_EQ(savedDisplayAttribute(optionsPath, "windowed"), "false");
}

TEST(FrontendDisplayMode, AnUnofferedSizeOpensAtTheOfferedOneAndStaysSaved)
{
    for (const programrun::Renderer renderer :
         {programrun::Renderer::SOFTWARE, programrun::Renderer::PLAYERS}) {
        SCOPED_TRACE(renderer == programrun::Renderer::SOFTWARE ? "software" : "player's");
        EXPECT_EQ(programrun::runInChild([renderer] { startWithAnUnofferedSize(renderer); }), 0);
    }
}

} // namespace
