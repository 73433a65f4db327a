#ifndef RENDERPAIRS_H
#define RENDERPAIRS_H

#include "screentest.h"

#include <functional>
#include <string>

// One walk through the program drawn on OpenGL and on SDL's software renderer, each screen's
// two pictures judged as a pair. Each renderer draws in a process of its own, one after the
// other, as they share the display's pointer that the walk moves: OpenGL's pictures are kept
// in the test's temporary folder, and each software picture is judged against OpenGL's as it
// is drawn. The pairs of the first failing screens are written to a folder beside the test
// for a look.
namespace renderpairs {

// A picture of the walk: what it shows and the renderer's whole output, the window's pixels
// with the letterbox around the game.
struct Shot {
    std::string shown;
    screentest::Pixels picture;
    int width, height;
};

// Walks the program; every screen told to screenwalk's shown listener is read back.
using Walk = std::function<void()>;
// What is wrong with the software picture against OpenGL's, of the same size; empty for
// nothing.
using Judge = std::function<std::string(const Shot& software, const screentest::Pixels& opengl)>;

// Runs the walk from fresh preferences on OpenGL, then on the software renderer, and fails the
// test for each software picture the judge finds wrong, for a walk that goes apart and for a
// walk not drawn on the renderer named. The first failing pairs go to failedFolder as
// "<index>_software.png" and "<index>_opengl.png".
void judgeSoftwareAgainstOpenGL(const Walk& walk, const Judge& judge,
                                const std::string& failedFolder);

} // namespace renderpairs

#endif
