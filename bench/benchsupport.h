// What the benchmarks share: the smoke run, a scratch home, a window without vertical sync,
// raw SDL's quad drawing, a check that both sides draw the same picture, and a main that runs
// both sides repeated and interleaved and prints the ratio of their times with its spread.
#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

#include "KWindow.h"

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport {

// True in the suite's smoke run (GOO_BENCH_SMOKE set): each benchmark runs a few iterations
// with its checks on, and its figures mean nothing.
bool smokeRun();
// timed in a timed run, smoke in the smoke run: repetitions, iterations, rounds.
int runs(int timed, int smoke = 1);

double median(std::vector<double> values);

// Google Benchmark, with random interleaving of the repeated benchmarks; in the smoke run each
// benchmark stops after its first iteration unless it sets its own.
void initialiseBenchmarks(int argc, char** argv);

// Google Benchmark's console output that keeps each benchmark's processor time per iteration
// in seconds (on a shared machine the wall clock mostly measures the neighbours): the median
// of a repeated benchmark under its function's name, a single run under its full name
// ("name/argument") and, for the first of a function's single runs, under the function's.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, double> seconds;
};

// A fresh folder below TMPDIR (or /tmp) as HOME and XDG_DATA_HOME for the run, removed with
// the object: preferences and debug files never meet those of another run.
class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;
    // Empty when no folder can be made.
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

// Quads of four vertices each (top-left, top-right, bottom-left, bottom-right) drawn with one
// geometry call, as a hand-written renderer draws them. The software renderer must not get
// geometry reaching beyond the target (it reads past the texture), and its triangles show
// other texels than OpenGL's: there, as the engine does, quads crossing the edge are cut to
// the target first and upright rectangles of one colour are copied (KTexelMatch).
void drawQuads(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& quads);

// Starts SDL's video and opens a window of the given size with vertical sync off. The window
// is kept in window even when it cannot be created; false then, or when SDL does not start.
bool openWindow(std::unique_ptr<KWindow>& window, SDL_Renderer*& renderer, int width, int height,
                const char* title);

// The renderer that the picture check and the timed frames use; openWindow sets it.
void useRenderer(SDL_Renderer* renderer);

// Draws a frame of each side on black and compares them outside the boxes left out: they
// must differ only by rounding, and the engine's must cover a fiftieth of the target there.
// Prints the difference; with GOO_BENCH_PICTURES set to a folder, a
// failed check writes both pictures there ("engine.bmp", "raw.bmp").
bool samePictures(void (*engineFrame)(), void (*rawFrame)(),
                  const std::vector<SDL_Rect>& leftOut = {});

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

// The body of a main whose two sides are registered benchmarks (no picture to compare):
// initialises Google Benchmark with random interleaving, sets up the scene (on failure prints
// "<failure>: <SDL error>" and returns 1), runs the benchmarks and prints "<label>: <ratio>"
// of the median processor times of the engine and the raw benchmark. Returns 0 after a run.
int runAndPrintRatio(int argc, char** argv, bool (*setUpScene)(), const char* failure,
                     const char* engineBenchmark, const char* rawBenchmark, const char* label);

// One ratio printed by runAndPrintRatios: "<label>: <ratio>" of the two benchmarks' median
// processor times.
struct Ratio {
    const char* engineBenchmark;
    const char* rawBenchmark;
    const char* label;
};
// The same with several ratios of the registered benchmarks, printed in the order given.
int runAndPrintRatios(int argc, char** argv, bool (*setUpScene)(), const char* failure,
                      const std::vector<Ratio>& ratios);

} // namespace benchsupport

#endif // BENCHSUPPORT_H
