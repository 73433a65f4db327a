#ifndef KSOUND_H
#define KSOUND_H

#include "KSoundBase.h"

#include <cstddef>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// One sound on SDL2_mixer: either a sample played on one of the 16 mixer channels, or a
// selection of a preloaded music stream. The mixer is opened by the game window. Volumes are
// percentages 0 to 100; there is no panning. The mixer's channel-finished callback runs on the
// audio thread and frees the channel of the finished sample; every access to the shared
// channel-owner table holds the audio device's lock. Sounds of the same file share one decoded
// sample, which the mixer plays on several channels at once.
class KSound : public KSoundBase {
public:
    static constexpr int CHANNEL_COUNT = 16;
    static constexpr int MUSIC_SLOT_COUNT = 20;

    // The first sound of the process sets up the channels, the owner table and the callback.
    KSound();
    // Stops its channel, if any, and lets go of the sample (freed with its last sound).
    ~KSound() override;
    KSound(const KSound&) = delete;
    KSound& operator=(const KSound&) = delete;

    // The same set-up as the first construction, without marking the sound system started.
    static void initializeSound();
    // Releases the preloaded musics.
    static void cleanup();
    static void cleanupSound();

    // Loads a sample file (WAV, OGG...); false, logged, when it cannot be loaded.
    bool loadSample(const char* path, int = 0, bool loop = false, short = 0);
    // Loads a music file into the first free of the 20 slots, named by its path.
    static void sdlPreloadStream(const char* path);
    // Selects the preloaded music of that name; false when none was preloaded or it failed
    // to load.
    bool loadStream(const char* name);

    // percent is clamped to 0..100.
    void setVolume(long percent);
    // A one-shot sample restarts from its beginning on every call; a looping sample that
    // already plays only takes the new volume.
    void playSample();
    void stopSample();
    bool isPlaying();

    void playStream(bool loop) override;
    // Stops whatever music plays, not only this sound's.
    void stopStream() override;

    // Seconds of sample data at the mixer's format; the default length (0.3 s unless set)
    // without a sample.
    double getSampleLength();
    void setSampleLength(float seconds);
    // Frees the sample and forgets the music; the channel is left to the mixer.
    void freeSound();

    static float volumeToGain(int volume);
    static void disableSounds(bool disable);
    // Always 0 (unknown): formats are the mixer's business.
    long detectFormat(const char* path);

    // Loading from memory, caller-fed streams, pausing and the global volumes are not
    // offered by this engine. Each logs its stub line, reports an assertion (a caller must
    // not rely on it) and answers false or 0.
    bool loadStreamFromPtr(const void* data, unsigned long size);
    bool loadSampleFromPtr(const void* data, unsigned long size, bool loop);
    bool initStream(long frequency, long channels, long bits, StreamCallback onEnd,
                    StreamReader reader, void* user, long bufferSize) override;
    void pause(bool paused) override;
    bool hasStreamLooped();
    static void setGlobalVolumes(long sampleVolume, long streamVolume);
    static void suspend();
    static void resume();

    // The streaming internals of other engines, left out here: each logs its stub line and
    // answers false or 0.
    static void cocosPreloadStream(const char* path);
    double getStreamTime();
    bool loadStreamFromPtrInternal(const void* data, unsigned long size);
    bool openWav(const char* path);
    long readWav(char* buffer, long size);
    void closeWav();
    bool openOgg(const char* path);
    long readOgg(char* buffer, long size);
    bool streamPacket();
    void closeOgg();
    bool setupStream();
    void updateStream();
    static int streamThreadMain(void* sound);
    static std::size_t vorbisUserRead(void* buffer, std::size_t size, std::size_t count, void* source);
    static int vorbisUserClose(void* source);
    static long vorbisUserTell(void* source);

    // Bytes of decoded samples held by the sounds of the process.
    static std::size_t decodedSampleBytes();

    // The mixer's channel-finished callback (audio thread, audio lock held).
    static void channelDone(int channel);

    // The mixer channel this sample last started on, -1 when none.
    int getChannel() const;
    float getVolume() const { return volume; }

private:
    void releaseChannel();
    // Halts the channel while it still plays for this sound, then lets go of the sample.
    void dropSample();

    std::string soundName = "no name";
    bool looping = false;
    float volume = 1.0f;
    Mix_Music* music = nullptr; // owned by the preloaded table
    std::shared_ptr<Mix_Chunk> chunk; // shared by the sounds of its file
    int playingChannel = -1;          // shared with the audio thread
    double defaultLength = 0.3;
};

#endif
