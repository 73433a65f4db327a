/*
 * Keeps the owned sample variants of one sound and decides which variant a play reaches. A play
 * drops quiet requests and empty lists, loads all variants on first use and refuses near-repeats.
 * It then takes a free variant from a random start, or else restarts the quietest variant when the
 * request is louder.
 */
#include "soundeffect.h"

#include "dozedebugoutput.h"
#include "dozemath.h"
#include "soundsample.h"

#include <cmath>

SoundEffect::SoundEffect(const SoundContext& context) : context(context) {}

SoundEffect::SoundEffect(const SoundContext& context, const std::string& fileName, int count) : context(context)
{
    for (int i = 0; i < count; ++i)
        addSample(fileName, 1.0f);
}

SoundEffect::~SoundEffect() = default;

void SoundEffect::addSample(const std::string& fileName, float sampleVolume)
{
    samples.push_back(std::make_unique<SoundSample>(context, fileName, sampleVolume));
}

void SoundEffect::loadSamples()
{
    for (const auto& sample : samples)
        sample->load();
    loaded = true;
}

void SoundEffect::loadIfNeeded()
{
    if (needed && !loaded)
        loadSamples();
}

void SoundEffect::play(float volume, float pan)
{
    // An effect without samples was reported when the effect list was read.
    if (volume < MIN_PLAY_VOLUME || samples.empty())
        return;
    // The first play decodes every variant, not only the one chosen.
    if (!loaded)
        loadSamples();
    // Checked before choosing, so a refused near-repeat never cuts off a busy variant.
    if (tooCloseToLastPlay(volume))
        return;
    if (SoundSample* free = findFreeSample()) {
        free->play(volume, pan);
        return;
    }
    SoundSample* quietest = findQuietestSample();
    // Example: all variants busy and the quietest at 0.3: a 0.4 play restarts it, while a 0.3 play
    // is dropped with a debug line.
    if (volume > quietest->getEffectiveVolume())
        quietest->play(volume, pan);
    else
        DOZE::debugOutput("no quieter sample");
}

void SoundEffect::playSpecificSample(int index, float volume, float pan)
{
    if (index < 0 || index >= getNumSamples())
        return;
    if (!loaded)
        loadSamples();
    samples[static_cast<size_t>(index)]->play(volume, pan);
}

bool SoundEffect::isPlaying() const
{
    for (const auto& sample : samples)
        if (sample->isPlaying())
            return true;
    return false;
}

void SoundEffect::stopAllSamples()
{
    for (const auto& sample : samples)
        sample->stop();
}

bool SoundEffect::tooCloseToLastPlay(float volume) const
{
    for (const auto& sample : samples) {
        // Example: with a minimum of 0.1, a playing variant whose time is under 0.1 at volume 0.6
        // refuses a play at 0.65 (difference 0.05) but not one at 0.75.
        if (sample->isPlaying() && sample->getTime() < minTimeApart &&
            std::fabs(sample->getEffectiveVolume() - volume) < CLOSE_VOLUME) {
            DOZE::debugOutput("sounds close together");
            return true;
        }
    }
    return false;
}

SoundSample* SoundEffect::findFreeSample() const
{
    // Start at a random variant so that repeated plays do not always sound the same.
    const int count = getNumSamples();
    const int first = DOZE::randomInt(0, count);
    for (int i = 0; i < count; ++i) {
        // The modulo wraps the walk, so each variant is checked once from any start.
        SoundSample* sample = samples[static_cast<size_t>((first + i) % count)].get();
        if (!sample->isPlaying())
            return sample;
    }
    return nullptr;
}

SoundSample* SoundEffect::findQuietestSample() const
{
    // Never empty here, as play returned on an empty list; ties keep the first variant.
    SoundSample* quietest = samples.front().get();
    for (const auto& sample : samples)
        if (sample->getEffectiveVolume() < quietest->getEffectiveVolume())
            quietest = sample.get();
    return quietest;
}
