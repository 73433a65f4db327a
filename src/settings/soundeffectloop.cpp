/*
 * Shares a fixed set of owned looping channels among holders that renew their request every frame.
 * A request keeps the holder's own channel by updating its volume and pan. Failing that, it takes
 * the first idle channel, or else takes over the quietest channel when the request is louder. Each
 * channel records its holder, and both play and the holder form of stop check that record before
 * touching the channel.
 */
#include "soundeffectloop.h"

#include "soundsampleloop.h"

SoundEffectLoop::SoundEffectLoop(const SoundContext& context, const std::string& fileName, int count,
                                 float sampleVolume)
    : context(context)
{
    for (int i = 0; i < count; ++i)
        addSample(fileName, sampleVolume);
}

SoundEffectLoop::~SoundEffectLoop() = default;

void SoundEffectLoop::addSample(const std::string& fileName, float sampleVolume)
{
    channels.push_back(std::make_unique<SoundSampleLoop>(context, fileName, sampleVolume, this));
}

void SoundEffectLoop::loadSamples()
{
    for (const auto& channel : channels)
        channel->load();
    loaded = true;
}

void SoundEffectLoop::loadIfNeeded()
{
    if (needed && !loaded)
        loadSamples();
}

int SoundEffectLoop::play(float volume, float pan, int channel, LoopSoundListener* holder)
{
    if (volume < MIN_PLAY_VOLUME) {
        // Only the holder's own channel: one that was taken over keeps playing for its taker.
        stop(channel, holder);
        return -1;
    }
    if (!loaded)
        loadSamples();
    // The number alone is not trusted: another holder may have taken the channel over since, so
    // the recorded holder must match too.
    if (SoundSampleLoop* held = channelAt(channel); held && held->getEntity() == holder) {
        held->setVolume(volume);
        held->setPan(pan);
        return channel;
    }
    for (int i = 0; i < getNumChannels(); ++i) {
        if (!channelAt(i)->isPlaying()) {
            channelAt(i)->play(volume, pan, holder);
            return i;
        }
    }
    // Every channel plays: take over the quietest when this request is louder.
    const int quietest = findQuietestChannel();
    // Example: with channels at 0.3 and 0.6, a 0.5 request takes channel 0, and its former holder
    // fails the holder check next frame; a 0.3 request ties and gets -1.
    if (quietest < 0 || volume <= channelAt(quietest)->getEffectiveVolume())
        return -1;
    channelAt(quietest)->play(volume, pan, holder);
    return quietest;
}

void SoundEffectLoop::stop(int channel)
{
    if (SoundSampleLoop* stopped = channelAt(channel))
        stopped->stop();
}

void SoundEffectLoop::stop(int channel, const LoopSoundListener* holder)
{
    if (SoundSampleLoop* stopped = channelAt(channel); stopped && stopped->getEntity() == holder)
        stopped->stop();
}

void SoundEffectLoop::stopAllSamples()
{
    for (const auto& channel : channels)
        channel->stop();
}

SoundSampleLoop* SoundEffectLoop::channelAt(int channel) const
{
    // Covers -1 too, so holders without a channel can pass their last result straight in.
    return channel >= 0 && channel < getNumChannels() ? channels[static_cast<size_t>(channel)].get() : nullptr;
}

int SoundEffectLoop::findQuietestChannel() const
{
    int quietest = -1;
    for (int i = 0; i < getNumChannels(); ++i)
        if (quietest < 0 || channelAt(i)->getEffectiveVolume() < channelAt(quietest)->getEffectiveVolume())
            quietest = i;
    return quietest;
}
