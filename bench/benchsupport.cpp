#include "benchsupport.h"

#include "KPTK.h"
#include "KWindowSDL.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

namespace {

// Keeps the median time of each benchmark to print their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

bool openWindow(std::unique_ptr<KWindow>& window, SDL_Renderer*& renderer, int width, int height,
                const char* title)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    KWindowSDL::sdlVSyncSet = true;
    KWindowSDL::sdlVSyncOn = false;
    window.reset(KPTK::createKWindow(K_SDL));
    if (!window->createGameWindow(width, height, 32, true, title))
        return false;
    renderer = static_cast<KWindowSDL*>(window.get())->getSDLRenderer();
    return true;
}

int runAndPrintRatio(int argc, char** argv, bool (*setUpScene)(), const char* failure,
                     const char* engineBenchmark, const char* rawBenchmark, const char* label)
{
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(interleave);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (!setUpScene()) {
        std::fprintf(stderr, "%s: %s\n", failure, SDL_GetError());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.seconds[engineBenchmark];
    const double raw = reporter.seconds[rawBenchmark];
    if (engine > 0 && raw > 0)
        std::printf("%s: %.3f\n", label, engine / raw);
    return 0;
}

} // namespace benchsupport
