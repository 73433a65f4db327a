#include "soundsample.h"

#include "soundcontext.h"

#include <algorithm>

SoundSample::SoundSample(const SoundContext& context, std::string fileName, float sampleVolume)
    : context(context), sampleVolume(sampleVolume), fileName(std::move(fileName))
{
}

// The egg timer's own destructor takes the timer out of the running list.
SoundSample::~SoundSample() = default;

void SoundSample::load()
{
    if (loaded)
        return;
    sound = context.backend.createSound();
    const std::string path = context.findSampleFile(fileName);
    sound->loadSample(path.empty() ? context.silenceFile() : path, false);
    playing = false;
    setTimerLength(sound->getSampleLength());
    volume = 1.0f;
    pan = 0.0f;
    loaded = true;
}

void SoundSample::play(float newVolume, float newPan)
{
    if (!loaded)
        return;
    if (playing)
        stop();
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    pan = std::clamp(newPan, -1.0f, 1.0f);
    sound->setVolume(context.mixerVolume(volume, sampleVolume));
    sound->playSample();
    playing = true;
    resetTimer();
    startTimer();
}

void SoundSample::stop()
{
    if (sound)
        sound->stopSample();
    playing = false;
    stopTimer();
}

float SoundSample::getPresetSampleLength(const std::string&)
{
    return 0.3f;
}

void SoundSample::onComplete()
{
    playing = false;
}
