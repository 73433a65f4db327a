#include "soakmemory.h"

std::string SoakMemory::State::name() const
{
    return level + ", " + std::to_string(pixels) + " pixels, " + std::to_string(soundBytes) +
           " bytes of sound";
}

long SoakMemory::add(const std::string& state, long liveKb)
{
    Growth& growth = states[state];
    if (growth.samples == 0) {
        growth.state = state;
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
    for (const auto& [state, growth] : states) {
        if (growth.samples >= 2 && (largest.samples == 0 || growth.share() > largest.share()))
            largest = growth;
    }
    return largest;
}

int SoakMemory::statesSampledTwice() const
{
    int count = 0;
    for (const auto& entry : states)
        count += entry.second.samples >= 2 ? 1 : 0;
    return count;
}
