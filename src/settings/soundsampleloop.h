#ifndef SOUNDSAMPLELOOP_H
#define SOUNDSAMPLELOOP_H

#include "soundbackend.h"

#include <memory>
#include <string>

class LoopSoundListener;
class SoundEffectLoop;
struct SoundContext;

// One channel of a looping sound: the file looping on the mixer, bound to at most one holder.
class SoundSampleLoop {
public:
    // fileName is relative to the context's folder, without extension; sampleVolume (0..1)
    // scales every volume. The context and the owner must outlive the channel.
    SoundSampleLoop(const SoundContext& context, std::string fileName, float sampleVolume, SoundEffectLoop* owner);
    ~SoundSampleLoop();
    SoundSampleLoop(const SoundSampleLoop&) = delete;
    SoundSampleLoop& operator=(const SoundSampleLoop&) = delete;

    // Loads name.wav, else name.ogg, both looping; else the silence file, once. Only once.
    void load();
    bool isLoaded() const { return loaded; }

    // Binds the holder and starts the loop at volume, or, when the sample already plays,
    // only applies the volume. Does nothing before load().
    void play(float volume, float pan, LoopSoundListener* holder);
    // volume is clamped to 0..1 and applied at once to a playing channel.
    void setVolume(float volume);
    // Clamped to -1..1 and kept; the mixer takes no pan.
    void setPan(float pan);
    // Tells the bound holder, unbinds it and stops the sample.
    void stop();

    LoopSoundListener* getEntity() const { return holder; }
    // Asks the mixer.
    bool isPlaying() const;
    float getEffectiveVolume() const { return volume; }
    // The volume a play at (volume, pan) has; the pan changes nothing.
    float getEffectiveVolume(float playVolume, float) const { return playVolume; }
    float getPan() const { return pan; }

private:
    const SoundContext& context;
    std::unique_ptr<SoundBackend::Sound> sound;
    SoundEffectLoop* owner;
    float volume = 1.0f;
    float pan = 0.0f;
    float sampleVolume;
    LoopSoundListener* holder = nullptr;
    bool loaded = false;
    std::string fileName;
};

#endif
