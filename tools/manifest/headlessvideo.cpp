/*
 * Starts SDL video with drivers needing no display, sound device or hardware rendering, and
 * returns false with SDL's error on stderr if it fails.
 */
#include "headlessvideo.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

bool startHeadlessVideo()
{
    const char* const HEADLESS[][2] = {{"SDL_VIDEODRIVER", "offscreen"},
                                       {"SDL_AUDIODRIVER", "dummy"},
                                       {"SDL_RENDER_DRIVER", "software"},
                                       {"SDL_FRAMEBUFFER_ACCELERATION", "0"}};
    // These are set before SDL_Init reads them, and overwrite 0 keeps any value already in the
    // environment.
    for (const auto& variable : HEADLESS)
        setenv(variable[0], variable[1], 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return false;
    }
    return true;
}
