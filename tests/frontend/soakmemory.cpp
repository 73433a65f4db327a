#include "soakmemory.h"

#include <algorithm>
#include <cstdio>

namespace {

struct Measure {
    const char* what;
    const char* unit;
    long long (*total)(const SoakMemory::Held& held);
};

const Measure MEASURES[] = {
    {"pictures", "pixels", [](const SoakMemory::Held& held) { return held.pixels; }},
    {"decoded sounds", "bytes",
     [](const SoakMemory::Held& held) { return static_cast<long long>(held.soundBytes); }},
};

// The samples in a row, the last among them, at which the total was more than at any sample
// of the state before.
int risesAtTheEnd(const std::vector<SoakMemory::Held>& held, const Measure& measure)
{
    int rises = 0;
    long long highest = measure.total(held.front());
    for (std::size_t i = 1; i < held.size(); ++i) {
        const long long total = measure.total(held[i]);
        rises = total > highest ? rises + 1 : 0;
        highest = std::max(highest, total);
    }
    return rises;
}

template <typename... Arguments>
std::string format(const char* text, Arguments... arguments)
{
    char line[1024];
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

long SoakMemory::add(const Sample& sample, long liveKb)
{
    Record& record = states[sample.state.name()];
    record.held.push_back(sample.held);
    Growth& growth = record.heap[sample.held.name()];
    if (growth.samples == 0) {
        growth.state = sample.name();
        growth.firstKb = liveKb;
        growth.lastKb = liveKb;
    }
    const long step = liveKb - growth.lastKb;
    growth.lastKb = liveKb;
    ++growth.samples;
    return step;
}

SoakMemory::Growth SoakMemory::largestGrowth() const
{
    Growth largest;
    for (const auto& state : states) {
        for (const auto& [held, growth] : state.second.heap) {
            if (growth.samples >= 2 && (largest.samples == 0 || growth.share() > largest.share()))
                largest = growth;
        }
    }
    return largest;
}

int SoakMemory::statesSampledTwice() const
{
    int count = 0;
    for (const auto& entry : states)
        count += entry.second.held.size() >= 2 ? 1 : 0;
    return count;
}

SoakMemory::Verdict SoakMemory::verdict() const
{
    Verdict verdict;
    if (statesSampledTwice() == 0) {
        verdict.lines.push_back("no state of the program was sampled twice after the warm-up");
        verdict.exitCode = 2;
        return verdict;
    }
    for (const auto& [state, record] : states) {
        for (const Measure& measure : MEASURES) {
            if (risesAtTheEnd(record.held, measure) < RISES)
                continue;
            std::string totals;
            for (auto held = record.held.end() - (RISES + 1); held != record.held.end(); ++held)
                totals += (totals.empty() ? "" : ", ") + std::to_string(measure.total(*held));
            verdict.lines.push_back(
                format("the %s held in \"%s\" were more than ever before in it at each of its "
                       "last %d samples: %s %s (%zu samples): a leak",
                       measure.what, state.c_str(), RISES, totals.c_str(), measure.unit,
                       record.held.size()));
            verdict.exitCode = 1;
        }
    }
    const Growth growth = largestGrowth();
    if (growth.samples == 0) {
        verdict.lines.push_back(
            "no state was sampled twice holding the same pictures and sounds: the live heap "
            "was not judged");
        verdict.exitCode = verdict.exitCode == 0 ? 2 : verdict.exitCode;
        return verdict;
    }
    verdict.lines.push_back(
        format("%d states sampled twice or more; the live heap grew most in \"%s\": %ld kB, "
               "%ld kB (%d samples): %+.2f %%",
               statesSampledTwice(), growth.state.c_str(), growth.firstKb, growth.lastKb,
               growth.samples, growth.share() * 100.0));
    if (growth.tooMuch()) {
        verdict.lines.push_back(format(
            "the live heap grew by %.0f %% or more within one state: a leak", MAX_GROWTH * 100.0));
        verdict.exitCode = 1;
    }
    return verdict;
}
