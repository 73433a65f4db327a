#ifndef WALKEDRENDERER_H
#define WALKEDRENDERER_H

#include "textfitcheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

// The walk's frames were drawn by the renderer that the environment names, if any: a run that
// the test command puts on OpenGL cannot pass on another renderer unnoticed.
inline void expectDrawnByTheNamedRenderer(const TextFitCheck& check)
{
    const char* const named = std::getenv("SDL_RENDER_DRIVER");
    if (named != nullptr) {
        EXPECT_EQ(check.rendererNames(), std::set<std::string>{named});
    }
}

#endif
