#ifndef SOUNDBACKEND_H
#define SOUNDBACKEND_H

#include <memory>
#include <string>

// The engine's sound services as the game's sound systems use them, so that the systems run
// on the engine's KSound in the game and on a recorder in tests.
class SoundBackend {
public:
    // One engine sound: a sample on a mixer channel, or a selection of a preloaded music
    // stream. Volumes are percentages 0..100; there is no panning.
    class Sound {
    public:
        virtual ~Sound() = default;

        // False when the file cannot be loaded (the engine logs it); the sound then plays
        // nothing and reports the default length.
        virtual bool loadSample(const std::string& path, bool loop) = 0;
        // A looping sample that already plays only takes the volume again; a one-shot
        // sample restarts from its beginning.
        virtual void playSample() = 0;
        virtual void stopSample() = 0;
        // False when no music was preloaded under that path.
        virtual bool loadStream(const std::string& path) = 0;
        virtual void playStream(bool loop) = 0;
        // Stops whatever music plays.
        virtual void stopStream() = 0;
        virtual void setVolume(int percent) = 0;
        // A sample: the mixer still plays its channel for it. A stream: it is the music
        // played last and music plays.
        virtual bool isPlaying() const = 0;
        // Seconds of sample data; 0.3 without a sample.
        virtual double getSampleLength() const = 0;
    };

    virtual ~SoundBackend() = default;

    virtual std::unique_ptr<Sound> createSound() = 0;
    // Decodes a music file ahead of its first play, keyed by its path.
    virtual void preloadStream(const std::string& path) = 0;
    // True when the file can be opened for reading.
    virtual bool fileExists(const std::string& path) const = 0;
};

#endif
