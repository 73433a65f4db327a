/*
 * Holds the shared machinery for benchmarks that compare the engine's drawing with a raw SDL
 * version of the same scene, all of it drawing to one renderer set by openWindow or useRenderer.
 * runComparison first checks that both sides draw the same picture, then times each side as a
 * registered benchmark, and finally times alternating pairs of frames and prints the median ratio
 * with its quartiles. runAndPrintRatios instead reads median times of named benchmarks from
 * TimeReporter and prints their ratios. GOO_BENCH_SMOKE switches to a short smoke run, and
 * GOO_BENCH_PICTURES names a folder for pictures that differ.
 */
#include "benchsupport.h"

#include "KGeometryClip.h"
#include "KPTK.h"
#include "KWindowSDL.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

namespace {

// Computed once at start-up through runs(), so GOO_BENCH_SMOKE must be set before the process
// starts.
const int REPETITIONS = runs(5);
// Rounds of the paired measurement: each times one frame of each side, in alternating order.
const int ROUNDS = runs(40, 2);
// The sides' pictures may differ by rounding: a channel by this much, or this share of the
// pixels by more.
constexpr int CHANNEL_TOLERANCE = 2;
// Example: on 800x600 = 480,000 pixels, at most 480 may differ by more than CHANNEL_TOLERANCE.
constexpr double PIXEL_SHARE_TOLERANCE = 0.001;

// Every timing and picture helper draws to this, so openWindow or useRenderer must run first.
SDL_Renderer* g_renderer = nullptr;

// The value at fraction (0 to 1) of the sorted values.
double quantile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Nearest rank, rounded: 40 values at 0.5 give index 19.5 + 0.5 = 20, and five values at 0.25
    // give index 1.
    return values[static_cast<size_t>(fraction * (values.size() - 1) + 0.5)];
}

// Processor time of this thread, which renders: on a shared machine the wall-clock time
// mostly measures the neighbours.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double timeFrame(void (*frame)())
{
    const double start = threadSeconds();
    // Clear and flush are inside the timing so both sides pay the same fixed costs; the flush
    // makes the renderer do its queued work before the clock is read.
    SDL_RenderClear(g_renderer);
    frame();
    SDL_RenderFlush(g_renderer);
    return threadSeconds() - start;
}

// The engine's time over the raw side's, one ratio per round of one frame each, the order
// alternating between rounds, so that both sides meet the same load.
std::vector<double> pairedRatios(const Comparison& comparison)
{
    std::vector<double> ratios;
    for (int round = 0; round < ROUNDS; ++round) {
        double engine = 0;
        double raw = 0;
        // Even rounds draw the engine first and odd ones the raw side, so any cost of going first
        // falls on both.
        if (round % 2 == 0) {
            engine = timeFrame(comparison.engineFrame);
            raw = timeFrame(comparison.rawFrame);
        } else {
            raw = timeFrame(comparison.rawFrame);
            engine = timeFrame(comparison.engineFrame);
        }
        // A ratio above 1 means the engine's frame took longer than the raw one.
        ratios.push_back(engine / raw);
    }
    return ratios;
}

void drawFrames(benchmark::State& state, void (*frame)(), long items)
{
    for (auto _ : state) {
        SDL_RenderClear(g_renderer);
        frame();
        SDL_RenderFlush(g_renderer);
    }
    // The report's items per second come from this count, items per frame times iterations.
    state.SetItemsProcessed(state.iterations() * items);
}

std::vector<Uint32> picture(void (*frame)(), int width, int height)
{
    // The clear is opaque black, so pixels neither side draws compare equal and do not count as
    // drawn.
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    frame();
    std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
    // Pitch is width times 4 bytes for ARGB8888; the pixels are read from the current target
    // before any present.
    SDL_RenderReadPixels(g_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

void savePicture(std::vector<Uint32>& pixels, int width, int height, const std::string& file)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    // The surface may be null; SDL_FreeSurface accepts null.
    if (surface && SDL_SaveBMP(surface, file.c_str()) == 0)
        std::printf("wrote %s\n", file.c_str());
    SDL_FreeSurface(surface);
}

} // namespace

void useRenderer(SDL_Renderer* renderer) { g_renderer = renderer; }

bool samePictures(void (*engineFrame)(), void (*rawFrame)(), const std::vector<SDL_Rect>& leftOut)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(g_renderer, &width, &height);
    std::vector<Uint32> engine = picture(engineFrame, width, height);
    std::vector<Uint32> raw = picture(rawFrame, width, height);
    // Boxes are clipped to the output, then zeroed on both sides, so that area neither differs nor
    // counts as drawn.
    for (const SDL_Rect& box : leftOut) {
        for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, height); ++y) {
            for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, width); ++x)
                engine[static_cast<size_t>(y) * width + x] =
                    raw[static_cast<size_t>(y) * width + x] = 0;
        }
    }
    size_t differing = 0;
    size_t drawn = 0;
    int largest = 0;
    for (size_t i = 0; i < engine.size(); ++i) {
        // A pixel counts as drawn when its RGB is not black in the engine's picture; alpha is
        // ignored here.
        drawn += (engine[i] & 0xFFFFFF) != 0 ? 1 : 0;
        int difference = 0;
        // All four channels, alpha included, are checked, and the largest channel gap is the
        // pixel's difference: gaps of 1, 3, 0 and 0 give 3, which exceeds the tolerance.
        for (int shift = 0; shift < 32; shift += 8)
            difference = std::max(difference, std::abs(int(engine[i] >> shift & 0xFF) - int(raw[i] >> shift & 0xFF)));
        largest = std::max(largest, difference);
        differing += difference > CHANNEL_TOLERANCE ? 1 : 0;
    }
    std::printf(
        "pictures: %zu of %zu pixels drawn, %zu differ by more than %d (largest difference %d)\n",
        drawn, engine.size(), differing, CHANNEL_TOLERANCE, largest);
    const bool same =
        drawn > engine.size() / 50 && differing <= engine.size() * PIXEL_SHARE_TOLERANCE;
    // Pictures are saved only on a mismatch, and only when GOO_BENCH_PICTURES names a folder.
    if (const char* folder = std::getenv("GOO_BENCH_PICTURES"); folder && !same) {
        savePicture(engine, width, height, std::string(folder) + "/engine.bmp");
        savePicture(raw, width, height, std::string(folder) + "/raw.bmp");
    }
    return same;
}

namespace {

bool isSoftwareRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

void TimeReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // With repetitions, only the median aggregate is kept, under the function name; a single
        // run is kept under its full name, and under the function name too when that is not yet
        // set, since emplace does not overwrite.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            seconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
        else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1) {
            seconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
            seconds.emplace(run.run_name.function_name, run.GetAdjustedCPUTime());
        }
    }
    // The base reporter still prints every run to the console.
    ConsoleReporter::ReportRuns(runs);
}

bool smokeRun()
{
    // Read once; later changes to the environment do not switch the mode.
    static const bool smoke = std::getenv("GOO_BENCH_SMOKE") != nullptr;
    return smoke;
}

int runs(int timed, int smoke) { return smokeRun() ? smoke : timed; }

double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }

void initialiseBenchmarks(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    // Writable char arrays because Initialize takes char**, and they stay alive for the call.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // A tiny minimum time, so a smoke run stops each benchmark after very few iterations.
    char oneIteration[] = "--benchmark_min_time=0.000000001";
    arguments.push_back(interleave);
    if (smokeRun())
        arguments.push_back(oneIteration);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

ScratchHome::ScratchHome()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp ? tmp : "/tmp") + "/goo-bench-home-XXXXXX";
    // mkdtemp replaces the six X's in place, which is why the pattern is a mutable string; on
    // failure folder stays empty.
    if (!mkdtemp(pattern.data()))
        return;
    folder = pattern;
    // HOME and XDG_DATA_HOME are overwritten for the whole process, and the destructor does not
    // restore them.
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
}

ScratchHome::~ScratchHome()
{
    std::error_code ignored;
    // Nothing is removed when mkdtemp failed, and errors while removing are ignored.
    if (!folder.empty())
        std::filesystem::remove_all(folder, ignored);
}

void drawQuads(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& quads)
{
    const int count = static_cast<int>(quads.size());
    // On the software renderer the quads go through KGeometryClip against the viewport instead of
    // SDL_RenderGeometry.
    if (isSoftwareRenderer(renderer)) {
        SDL_Rect viewport{};
        SDL_RenderGetViewport(renderer, &viewport);
        const SDL_FRect area{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
        // Static, so one object serves every frame; clear empties it first.
        static KGeometryClip clipped;
        clipped.clear();
        clipped.matchSoftwareTexels(renderer, texture);
        // Four vertices make one quad, and a trailing group of fewer than four is skipped.
        for (int quad = 0; quad + 4 <= count; quad += 4)
            clipped.addQuad(&quads[quad], area);
        clipped.draw(renderer, texture);
        return;
    }
    // The index list only grows: a call resumes where the last one stopped, so after 8 quads (48
    // indices) a call with 10 quads adds indices from vertex 32 on.
    static std::vector<int> indices;
    for (int quad = static_cast<int>(indices.size() / 6 * 4); quad + 4 <= count; quad += 4) {
        // Two triangles per quad, corners 0-1-2 and 1-3-2, so vertex 3 lies opposite vertex 0.
        for (int corner : {0, 1, 2, 1, 3, 2})
            indices.push_back(quad + corner);
    }
    // Only the first count / 4 * 6 indices are read, so a longer list left by an earlier, larger
    // call does no harm.
    SDL_RenderGeometry(renderer, texture, quads.data(), count, indices.data(), count / 4 * 6);
}

bool openWindow(std::unique_ptr<KWindow>& window, SDL_Renderer*& renderer, int width, int height,
                const char* title)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // Vertical sync is turned off before the window exists, so frame times are not held to the
    // display rate.
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    window.reset(KPTK::createKWindow(K_SDL));
    if (!window->createGameWindow(width, height, 32, true, title))
        return false;
    renderer = static_cast<KWindowSDL*>(window.get())->getSDLRenderer();
    // This renderer also becomes the one all the helpers draw to.
    g_renderer = renderer;
    return true;
}

int runComparison(int argc, char** argv, const Comparison& comparison)
{
    initialiseBenchmarks(argc, argv);
    if (!comparison.setUpScene()) {
        std::fprintf(stderr, "%s: %s\n", comparison.failure, SDL_GetError());
        return 1;
    }
    if (!samePictures(comparison.engineFrame, comparison.rawFrame)) {
        std::fprintf(stderr, "the engine and the raw side draw different pictures\n");
        return 1;
    }
    // Repeated and interleaved, so that a busy machine slows both sides alike; the smoke run
    // only draws the paired frames.
    for (const auto& [name, frame] : {std::pair{"engine", comparison.engineFrame}, {"raw", comparison.rawFrame}}) {
        benchmark::RegisterBenchmark(name, drawFrames, frame, comparison.itemsPerFrame)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(REPETITIONS);
    }
    if (!smokeRun())
        benchmark::RunSpecifiedBenchmarks();
    // The paired ratios run in the smoke run too, with its smaller number of rounds.
    const std::vector<double> ratios = pairedRatios(comparison);
    std::printf("%s: %.3f (median of %d paired frames; quartiles %.3f to %.3f)\n", comparison.label,
                quantile(ratios, 0.5), ROUNDS, quantile(ratios, 0.25), quantile(ratios, 0.75));
    return 0;
}

int runAndPrintRatio(int argc, char** argv, bool (*setUpScene)(), const char* failure,
                     const char* engineBenchmark, const char* rawBenchmark, const char* label)
{
    return runAndPrintRatios(argc, argv, setUpScene, failure,
                             {{engineBenchmark, rawBenchmark, label}});
}

int runAndPrintRatios(int argc, char** argv, bool (*setUpScene)(), const char* failure,
                      const std::vector<Ratio>& ratios)
{
    initialiseBenchmarks(argc, argv);
    if (!setUpScene()) {
        std::fprintf(stderr, "%s: %s\n", failure, SDL_GetError());
        return 1;
    }
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Ratio& ratio : ratios) {
        // operator[] gives 0 for a name never reported, and a 0 time skips that ratio's line.
        const double engine = reporter.seconds[ratio.engineBenchmark];
        const double raw = reporter.seconds[ratio.rawBenchmark];
        if (engine > 0 && raw > 0)
            std::printf("%s: %.3f\n", ratio.label, engine / raw);
    }
    return 0;
}

} // namespace benchsupport
