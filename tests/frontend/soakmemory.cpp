/*
 * Judges a soak run's memory samples for leaks. add files each sample under the name of its state,
 * and consecutive samples of one state form a visit; judge then looks, for each state and each
 * measure of MEASURES, for values that keep rising across visits or across samples, and for the
 * largest rise of the heap that pictures and sounds don't explain. verdict adds to judge's lines
 * the smallest steady leak these samples would have caught, found by replaying them with a leak
 * added.
 */
#include "soakmemory.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

using Taken = SoakMemory::Taken;

struct Measure {
    const char* what;
    const char* unit;
    long long (*value)(const Taken& taken);
    // What a sample must hold more than the highest before to count.
    double (*slack)(const Taken& taken);
};

double none(const Taken&) { return 0.0; }

// The search for the smallest steady leak that fails a run: up to so much, to a 2^-LEAK_HALVINGS
// of it.
constexpr double LARGEST_LEAK_KB_PER_SECOND = 1 << 20;
constexpr int LEAK_HALVINGS = 12;

const Measure MEASURES[] = {
    {"pictures", "pixels", [](const Taken& taken) { return taken.sample.held.pixels; }, none},
    {"decoded sounds", "bytes",
     [](const Taken& taken) { return static_cast<long long>(taken.sample.held.soundBytes); }, none},
    {"heap beside the pictures and sounds", "kB",
     [](const Taken& taken) { return static_cast<long long>(taken.unexplainedKb); },
     [](const Taken& taken) {
         // The slack scales with the live heap, so a larger heap takes a larger step before the
         // step counts as a rise.
         return SoakMemory::HEAP_SLACK * static_cast<double>(taken.process.liveKb);
     }},
    {"resident memory beyond the live heap", "kB",
     [](const Taken& taken) {
         // E.g. 300000 kB resident over 250000 kB live is 50000 kB, a rise only beyond
         // RESIDENT_SLACK_KB over the highest before.
         return static_cast<long long>(taken.process.residentKb - taken.process.liveKb);
     },
     [](const Taken&) { return static_cast<double>(SoakMemory::RESIDENT_SLACK_KB); }},
    {"threads", "threads",
     [](const Taken& taken) { return static_cast<long long>(taken.process.threads); }, none},
};

struct Point {
    long long value;
    double slack;
};

struct Rises {
    int count = 0;
    // In a row, the last among them.
    int atTheEnd = 0;
};

// The points at which the value was more than at any point before by more than its slack.
Rises rises(const std::vector<Point>& series)
{
    Rises found;
    // The first point only sets the mark and never counts as a rise; series must hold a point, as
    // front() is read unguarded.
    long long highest = series.front().value;
    for (std::size_t i = 1; i < series.size(); ++i) {
        // With values 10, 15, 12, 20 and slack 2, 15 rises over 12 and 20 over 17 while 12
        // doesn't: count 2, atTheEnd 1.
        const bool rose =
            static_cast<double>(series[i].value) > static_cast<double>(highest) + series[i].slack;
        found.count += rose ? 1 : 0;
        found.atTheEnd = rose ? found.atTheEnd + 1 : 0;
        highest = std::max(highest, series[i].value);
    }
    return found;
}

std::string listed(const std::vector<Point>& series, std::size_t last)
{
    std::string values;
    // min keeps the start at 0 when the series holds fewer than last values.
    for (std::size_t i = series.size() - std::min(last, series.size()); i < series.size(); ++i)
        values += (values.empty() ? "" : ", ") + std::to_string(series[i].value);
    return values;
}

template <typename... Arguments>
std::string format(const char* text, Arguments... arguments)
{
    // snprintf cuts lines longer than the buffer.
    char line[2048];
    std::snprintf(line, sizeof line, text, arguments...);
    return line;
}

} // namespace

std::string SoakMemory::State::name() const
{
    return screen + ", " + level + (musicHeld ? ", the menu music held" : ", no menu music");
}

std::string SoakMemory::Held::name() const
{
    return std::to_string(pixels) + " pixels, " + std::to_string(soundBytes) + " bytes of sound";
}

std::string SoakMemory::Sample::name() const { return state.name() + "; " + held.name(); }

long SoakMemory::unexplainedKb(const Held& held, long liveKb)
{
    // The sum is taken in long long before the division to kB, which truncates; the result goes
    // negative where the held media exceed the live heap.
    return liveKb -
           static_cast<long>(
               (held.pixels * BYTES_PER_PIXEL + static_cast<long long>(held.soundBytes)) / 1024);
}

long SoakMemory::add(const Sample& sample, const Process& process)
{
    const std::string state = sample.state.name();
    const Taken taken{state, sample, process, unexplainedKb(sample.held, process.liveKb)};
    std::vector<std::vector<std::size_t>>& stateVisits = visits[state];
    // The step is from the last sample of the state's latest visit, however long ago it came; the
    // first sample of a state steps by 0.
    const long step = stateVisits.empty()
                          ? 0
                          : taken.unexplainedKb - samples[stateVisits.back().back()].unexplainedKb;
    // A visit starts wherever the state differs from the sample just before: states A, A, B, A
    // give A two visits, [0, 1] and [3].
    if (samples.empty() || samples.back().state != state)
        stateVisits.emplace_back();
    stateVisits.back().push_back(samples.size());
    samples.push_back(taken);
    return step;
}

SoakMemory::Growth SoakMemory::largestGrowth() const
{
    Growth largest;
    std::size_t least = 0;
    // least is the sample with the lowest unexplained heap before i, so each growth runs from the
    // lowest point yet: with 100, 80, 120, growth at i=2 runs from 80 to 120. The largest against
    // the bound wins, the first taken as it stands.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1].unexplainedKb < samples[least].unexplainedKb)
            least = i - 1;
        const Growth growth{samples[least].sample.name(),   samples[i].sample.name(),
                            samples[least].process.seconds, samples[i].process.seconds,
                            samples[least].unexplainedKb,   samples[i].unexplainedKb,
                            samples[i].process.liveKb};
        if (largest.liveKb == 0 || growth.ofTheBound() > largest.ofTheBound())
            largest = growth;
    }
    return largest;
}

double SoakMemory::smallestSteadyLeakKbPerSecond() const
{
    // fails replays every sample with liveKb raised by kbPerSecond times the seconds since the
    // first sample and asks judge, not verdict, which would recurse, whether that fails.
    const auto fails = [this](double kbPerSecond) {
        SoakMemory leaking;
        for (const Taken& taken : samples) {
            Process process = taken.process;
            process.liveKb += static_cast<long>(
                kbPerSecond * (process.seconds - samples.front().process.seconds));
            leaking.add(taken.sample, process);
        }
        return leaking.judge().exitCode == 1;
    };
    // Samples that fail with no leak added leave no threshold to find.
    if (samples.size() < 2 || fails(0.0))
        return 0.0;
    double passes = 0.0;
    double failing = 1.0;
    // Doubling from 1 kB/s brackets the threshold: passes holds the last rate that passed, failing
    // the first that failed, or the cap, where the doubling stops whether it fails or not.
    while (!fails(failing) && failing < LARGEST_LEAK_KB_PER_SECOND) {
        passes = failing;
        failing *= 2.0;
    }
    // Twelve halvings narrow the bracket to 1/4096 of its width: from 64 to 128 kB/s, to 1/64
    // kB/s; failing is returned, a rate that failed unless the cap was reached.
    for (int halving = 0; halving < LEAK_HALVINGS; ++halving) {
        const double middle = (passes + failing) / 2.0;
        (fails(middle) ? failing : passes) = middle;
    }
    return failing;
}

int SoakMemory::statesReturnedTo() const
{
    // A state counts as returned to once it has two visits or more.
    return static_cast<int>(std::count_if(
        visits.begin(), visits.end(), [](const auto& state) { return state.second.size() >= 2; }));
}

void SoakMemory::judgeState(const std::string& state,
                            const std::vector<std::vector<std::size_t>>& stateVisits,
                            Verdict& verdict) const
{
    for (const Measure& measure : MEASURES) {
        std::vector<Point> bySample;
        // What each visit held at least.
        std::vector<Point> byVisit;
        // Each visit gives one point, its least value, so a spike within a visit doesn't count;
        // the check on bySample catches growth within visits.
        for (const std::vector<std::size_t>& visit : stateVisits) {
            const Taken* least = nullptr;
            for (std::size_t index : visit) {
                const Taken& taken = samples[index];
                bySample.push_back({measure.value(taken), measure.slack(taken)});
                if (least == nullptr || measure.value(taken) < measure.value(*least))
                    least = &taken;
            }
            byVisit.push_back({measure.value(*least), measure.slack(*least)});
        }
        const Rises returns = rises(byVisit);
        // The first visit is no return: 5 visits are 4 returns.
        const int returnCount = static_cast<int>(byVisit.size()) - 1;
        // A leak is rises in at least the last RISES returns, or rises at half the returns and at
        // least RISES anywhere: of 10 returns, with RISES at most 5, 5 rises anywhere fail.
        if (returns.atTheEnd >= RISES || returns.count >= std::max(RISES, returnCount / 2)) {
            verdict.lines.push_back(format(
                "the %s held in \"%s\" were more than at any visit before at %d of its %d returns: "
                "%s %s (the least of each visit): a leak",
                measure.what, state.c_str(), returns.count, returnCount,
                listed(byVisit, byVisit.size()).c_str(), measure.unit));
            verdict.exitCode = 1;
        } else if (rises(bySample).atTheEnd >= RISES) {
            verdict.lines.push_back(
                format("the %s held in \"%s\" were more than ever before in it at each of its "
                       "last %d samples: %s %s (%zu samples): a leak",
                       measure.what, state.c_str(), RISES, listed(bySample, RISES + 1).c_str(),
                       measure.unit, bySample.size()));
            verdict.exitCode = 1;
        }
    }
}

SoakMemory::Verdict SoakMemory::verdict() const
{
    // judge runs first, so its exit code stands and the steady-leak line comes after its lines.
    Verdict verdict = judge();
    if (samples.size() >= 2)
        verdict.lines.push_back(
            format("a steady leak of %.1f kB/s or more would have failed these samples",
                   smallestSteadyLeakKbPerSecond()));
    return verdict;
}

SoakMemory::Verdict SoakMemory::judge() const
{
    Verdict verdict;
    // Exit code 2 tells too few samples apart from 1, a leak.
    if (samples.size() < 2) {
        verdict.lines.push_back("fewer than two samples after the warm-up: nothing was judged");
        verdict.exitCode = 2;
        return verdict;
    }
    for (const auto& [state, stateVisits] : visits)
        judgeState(state, stateVisits, verdict);
    const Growth growth = largestGrowth();
    verdict.lines.push_back(format("%zu samples, %d states returned to; the heap beside the "
                                   "pictures and sounds grew most from %ld kB at "
                                   "%.0f s (\"%s\") to %ld kB at %.0f s (\"%s\"): %+.2f %% of the "
                                   "live heap of %ld kB, %.0f %% of the bound",
                                   samples.size(), statesReturnedTo(), growth.fromKb,
                                   growth.fromSeconds, growth.from.c_str(), growth.toKb,
                                   growth.toSeconds, growth.to.c_str(), growth.share() * 100.0,
                                   growth.liveKb, growth.ofTheBound() * 100.0));
    if (growth.tooMuch()) {
        verdict.lines.push_back(
            format("the heap beside the pictures and sounds grew by %.0f %% of the live heap and "
                   "%ld kB or more: a leak",
                   MAX_GROWTH * 100.0, MIN_GROWTH_KB));
        verdict.exitCode = 1;
    }
    return verdict;
}
