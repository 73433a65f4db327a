/*
 * Drives one looping channel of a sound. load() creates the backend sound once and picks its file.
 * play() binds a holder, applies the volume and pan, and starts the sample. stop() reports to the
 * bound holder and unbinds it before stopping the mixer's sound. Every call except setVolume and
 * setPan does nothing before load(). isPlaying asks the mixer instead of keeping a flag.
 */
#include "soundsampleloop.h"

#include "loopsoundlistener.h"
#include "soundcontext.h"

#include <algorithm>

SoundSampleLoop::SoundSampleLoop(const SoundContext& context, std::string fileName, float sampleVolume,
                                 SoundEffectLoop* owner)
    : context(context), owner(owner), sampleVolume(sampleVolume), fileName(std::move(fileName))
{
}

SoundSampleLoop::~SoundSampleLoop() = default;

void SoundSampleLoop::load()
{
    if (loaded)
        return;
    // The backend sound exists only after the first load, so setVolume and isPlaying check for a
    // null sound.
    sound = context.backend.createSound();
    const std::string path = context.findSampleFile(fileName);
    // The silence stand-in plays once, so the channel soon counts as free again.
    if (path.empty())
        sound->loadSample(context.silenceFile(), false);
    else
        sound->loadSample(path, true);
    volume = 1.0f;
    pan = 0.0f;
    holder = nullptr;
    loaded = true;
}

void SoundSampleLoop::play(float newVolume, float newPan, LoopSoundListener* newHolder)
{
    if (!loaded)
        return;
    // A new play replaces any earlier holder without notifying it.
    holder = newHolder;
    setVolume(newVolume);
    setPan(newPan);
    sound->playSample();
}

void SoundSampleLoop::setVolume(float newVolume)
{
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    // The mixer gets the context's mix of this volume and the sample's own volume. Before load
    // only the stored value changes.
    if (sound)
        sound->setVolume(context.mixerVolume(volume, sampleVolume));
}

void SoundSampleLoop::setPan(float newPan)
{
    pan = std::clamp(newPan, -1.0f, 1.0f);
}

void SoundSampleLoop::stop()
{
    if (!loaded)
        return;
    // The holder is cleared before the callback, so a stop() reached again from inside
    // loopSoundStopped finds no holder and does not notify twice.
    if (LoopSoundListener* stopped = holder) {
        holder = nullptr;
        stopped->loopSoundStopped(owner);
    }
    sound->stopSample();
}

bool SoundSampleLoop::isPlaying() const
{
    return sound && sound->isPlaying();
}
