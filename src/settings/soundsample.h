#ifndef SOUNDSAMPLE_H
#define SOUNDSAMPLE_H

#include "dozeeggtimer.h"
#include "soundbackend.h"

#include <memory>
#include <map>
#include <string>

struct SoundContext;

// One variant of a sound effect: a one-shot sample and the countdown of its length. It counts
// as playing from play() until the countdown (advanced by the GUI's egg timers with the game
// step) completes or it is stopped; the mixer is not asked.
class SoundSample : public DOZE::EggTimer {
public:
    // fileName is relative to the context's folder, without extension; sampleVolume (0..1)
    // scales every play. The context must outlive the sample.
    SoundSample(const SoundContext& context, std::string fileName, float sampleVolume);
    ~SoundSample() override;

    // Loads name.wav, else name.ogg, else the silence file; once.
    void load();
    bool isLoaded() const { return loaded; }

    // Restarts the sample at volume (clamped to 0..1). The pan (clamped to -1..1) is kept,
    // but the mixer takes none. Does nothing before load().
    void play(float volume, float pan);
    void stop();
    bool isPlaying() const { return playing; }
    // The volume and pan of the last play.
    float getEffectiveVolume() const { return volume; }
    // The volume a play at (volume, pan) has; the pan changes nothing.
    float getEffectiveVolume(float playVolume, float) const { return playVolume; }
    float getPan() const { return pan; }
    float getSampleVolume() const { return sampleVolume; }
    const std::string& getFileName() const { return fileName; }

    void onComplete() override;

    // Fills the class-wide table of preset sample lengths; only the first call does. Start-up
    // does not call it: the length that governs a loaded sample is the engine's.
    static void initSampleLengths();
    // The preset table (empty until initSampleLengths), name to seconds.
    static const std::map<std::string, float>& getSampleLengths();
    // The default length of a sample of that name: 0.3 s for every name; the table is not
    // consulted.
    static float getPresetSampleLength(const std::string& name);

private:
    const SoundContext& context;
    std::unique_ptr<SoundBackend::Sound> sound;
    bool playing = false;
    float volume = 1.0f;
    float pan = 0.0f;
    float sampleVolume;
    bool loaded = false;
    std::string fileName;
};

#endif
