#ifndef SOUNDEFFECTLOOP_H
#define SOUNDEFFECTLOOP_H

#include <memory>
#include <string>
#include <vector>

class LoopSoundListener;
class SoundSampleLoop;
struct SoundContext;

// A named looping sound with a fixed number of channels. Each holder (an entity) asks for it
// every frame with its volume and the channel number it got last; when more holders ask than
// there are channels, the loudest requests win.
class SoundEffectLoop {
public:
    // Requests quieter than this give up their channel.
    static constexpr float MIN_PLAY_VOLUME = 0.1f;

    // count channels of the file, each with sampleVolume (0..1); none when count is below 1.
    // The context must outlive the loop.
    SoundEffectLoop(const SoundContext& context, const std::string& fileName, int count, float sampleVolume);
    ~SoundEffectLoop();
    SoundEffectLoop(const SoundEffectLoop&) = delete;
    SoundEffectLoop& operator=(const SoundEffectLoop&) = delete;

    // Appends one channel.
    void addSample(const std::string& fileName, float sampleVolume);
    int getNumChannels() const { return static_cast<int>(channels.size()); }
    const SoundSampleLoop& getChannel(int index) const { return *channels[static_cast<size_t>(index)]; }

    void setNeeded(bool value) { needed = value; }
    bool isNeeded() const { return needed; }
    bool isLoaded() const { return loaded; }
    // Decodes every channel's sample (the first loud enough play does it when nothing else did).
    void loadSamples();
    // loadSamples() when needed and not loaded yet.
    void loadIfNeeded();

    // The request of one holder: channel is -1 or the number this loop returned to it last.
    // Returns the channel the holder now has, or -1 when it has none: its request was too
    // quiet (its own channel is then stopped) or lost to louder holders.
    int play(float volume, float pan, int channel, LoopSoundListener* holder);
    // Stops that channel, whoever holds it.
    void stop(int channel);
    // Stops that channel only while holder holds it, so a holder that lost its channel to
    // another never silences the new one.
    void stop(int channel, const LoopSoundListener* holder);
    void stopAllSamples();

private:
    // None for a number outside the channels.
    SoundSampleLoop* channelAt(int channel) const;
    // The first of the channels with the smallest volume; -1 without channels.
    int findQuietestChannel() const;

    const SoundContext& context;
    std::vector<std::unique_ptr<SoundSampleLoop>> channels;
    bool needed = false;
    bool loaded = false;
};

#endif
