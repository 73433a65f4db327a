#ifndef SOUNDEFFECT_H
#define SOUNDEFFECT_H

#include <memory>
#include <string>
#include <vector>

class SoundSample;
struct SoundContext;

// A named sound of the game: one or more sample variants (different takes, or copies of one
// file so that the sound can overlap itself). A play picks a free variant at random, refuses
// to stack near-identical plays, and restarts the quietest variant when all are busy.
class SoundEffect {
public:
    static constexpr double DEFAULT_MIN_TIME_APART = 0.1;
    // Plays quieter than this are dropped.
    static constexpr float MIN_PLAY_VOLUME = 0.05f;
    // Two plays closer in volume than this, within the minimum time apart, count as one.
    static constexpr float CLOSE_VOLUME = 0.1f;

    // The context must outlive the effect.
    explicit SoundEffect(const SoundContext& context);
    // count samples of one file, each at full sample volume; none when count is below 1.
    SoundEffect(const SoundContext& context, const std::string& fileName, int count);
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // Appends an unloaded variant; sampleVolume (0..1) scales its plays.
    void addSample(const std::string& fileName, float sampleVolume);
    int getNumSamples() const { return static_cast<int>(samples.size()); }
    const SoundSample& getSample(int index) const { return *samples[static_cast<size_t>(index)]; }

    void setNeeded(bool value) { needed = value; }
    bool isNeeded() const { return needed; }
    bool isLoaded() const { return loaded; }
    void setMinTimeApart(double seconds) { minTimeApart = seconds; }
    double getMinTimeApart() const { return minTimeApart; }

    // Decodes every variant (the first play does it when nothing else did).
    void loadSamples();
    // loadSamples() when needed and not loaded yet.
    void loadIfNeeded();

    // volume 0..1, pan -1..1 (kept, not applied). An effect without samples plays nothing.
    void play(float volume, float pan);
    // Plays that variant with no further rule; an index out of range plays nothing.
    void playSpecificSample(int index, float volume, float pan);
    bool isPlaying() const;
    void stopAllSamples();

private:
    // True, with a debug line, when a variant played less than the minimum time apart ago at
    // nearly the same volume.
    bool tooCloseToLastPlay(float volume) const;
    SoundSample* findFreeSample() const;
    SoundSample* findQuietestSample() const;

    const SoundContext& context;
    std::vector<std::unique_ptr<SoundSample>> samples;
    double minTimeApart = DEFAULT_MIN_TIME_APART;
    bool needed = false;
    bool loaded = false;
};

#endif
