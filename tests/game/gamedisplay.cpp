/*
 * Starts SDL video with the software renderer, copies the fixed test size into the global options,
 * then creates the manager's engine window and initialises its run.
 */
#include "gamedisplay.h"

#include <cstdlib>

#include <SDL.h>

#include "dozemanager.h"
#include "options.h"

namespace gametest {

GameDisplay::GameDisplay(int width, int height) : settings(width, height), slot(settings) {}

bool GameDisplay::open(std::string& error)
{
    // The last argument 0 keeps any value that the environment already sets for these variables.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Options* options = Options::instance();
    options->setWidth(settings.getWidth());
    options->setHeight(settings.getHeight());
    DOZE::Manager::createKWindow();
    DOZE::Manager::instance()->initRun();
    return true;
}

} // namespace gametest
