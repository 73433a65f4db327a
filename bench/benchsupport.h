// What the engine benchmarks share: a window without vertical sync, and a main that runs the
// benchmarks repeated and interleaved and prints the ratio of two of them.
#pragma once

#include "KWindow.h"

#include <SDL.h>

#include <memory>

namespace benchsupport {

// Starts SDL's video and opens a window of the given size with vertical sync off. The window
// is kept in window even when it cannot be created; false then, or when SDL does not start.
bool openWindow(std::unique_ptr<KWindow>& window, SDL_Renderer*& renderer, int width, int height,
                const char* title);

// The body of a benchmark's main: initialises Google Benchmark (with random interleaving),
// sets up the scene (on failure prints "<failure>: <SDL error>" and returns 1), runs the
// benchmarks and prints "<label>: <ratio>" of the median times of the engine and the raw
// benchmark. Returns 0 after a run; the caller then releases its scene.
int runAndPrintRatio(int argc, char** argv, bool (*setUpScene)(), const char* failure,
                     const char* engineBenchmark, const char* rawBenchmark, const char* label);

} // namespace benchsupport
