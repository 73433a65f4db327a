// What the engine benchmarks share: a window without vertical sync, a check that both sides
// draw the same picture, and a main that runs both sides repeated and interleaved and prints
// the ratio of their times with its spread.
#pragma once

#include "KWindow.h"

#include <SDL.h>

#include <memory>

namespace benchsupport {

// Starts SDL's video and opens a window of the given size with vertical sync off. The window
// is kept in window even when it cannot be created; false then, or when SDL does not start.
bool openWindow(std::unique_ptr<KWindow>& window, SDL_Renderer*& renderer, int width, int height,
                const char* title);

// One comparison: the engine and the raw side each draw one frame (without clearing or
// flushing) of itemsPerFrame items.
struct Comparison {
    const char* label;   // printed before the ratio, "<engine> / <raw>"
    bool (*setUpScene)(); // opens the window with openWindow; false on failure
    const char* failure; // printed with SDL's error when the set-up fails
    void (*engineFrame)();
    void (*rawFrame)();
    long itemsPerFrame;
};

// The body of a benchmark's main: sets up the scene, checks that both sides draw the same
// picture (returns 1 when they do not), runs both sides as benchmarks repeated and randomly
// interleaved, then times pairs of frames (one of each side, the order alternating) in
// processor time and prints "<label>: <median ratio> (... quartiles <q1> to <q3>)".
// Returns 0 after a run; the caller then releases its scene.
int runComparison(int argc, char** argv, const Comparison& comparison);

} // namespace benchsupport
