#ifndef SOUNDRECORDER_H
#define SOUNDRECORDER_H

#include "soundbackend.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// A sound backend that plays nothing: it keeps, per sound the systems made, what they asked
// of it, and answers as the engine would (one music at a time, looping samples that are
// already playing only take the volume). Tests end a sound by clearing its playing flag.
class SoundRecorder : public SoundBackend {
public:
    struct Record {
        std::string path;  // the sample or stream it holds; empty when loading failed
        bool loop = false; // a looping sample
        bool stream = false;
        bool playing = false;
        bool destroyed = false;
        int starts = 0;           // plays from the beginning
        std::vector<int> volumes; // every volume set, in order
        int volume() const { return volumes.empty() ? -1 : volumes.back(); }
    };

    // The files that exist and the streams that preloaded.
    std::set<std::string> files;
    std::vector<std::string> preloaded;
    double sampleLength = 0.5;
    // Every sound made, in order.
    std::vector<std::shared_ptr<Record>> sounds;

    std::unique_ptr<Sound> createSound() override;
    void preloadStream(const std::string& path) override { preloaded.push_back(path); }
    bool fileExists(const std::string& path) const override { return files.count(path) != 0; }

    // The live sounds holding that path.
    std::vector<Record*> holding(const std::string& path) const;
    int totalStarts(const std::string& path) const;

private:
    class RecordedSound;
    void stopStreams();
};

class SoundRecorder::RecordedSound : public SoundBackend::Sound {
public:
    RecordedSound(SoundRecorder& owner, std::shared_ptr<Record> record) : owner(owner), record(std::move(record)) {}
    ~RecordedSound() override
    {
        record->destroyed = true;
        // Freeing a sample ends it; a music keeps playing until another replaces it.
        if (!record->stream)
            record->playing = false;
    }

    bool loadSample(const std::string& path, bool loop) override
    {
        if (!owner.fileExists(path))
            return false;
        record->path = path;
        record->loop = loop;
        return true;
    }
    void playSample() override
    {
        if (record->path.empty() || (record->loop && record->playing))
            return;
        record->playing = true;
        ++record->starts;
    }
    void stopSample() override { record->playing = false; }
    bool loadStream(const std::string& path) override
    {
        for (const std::string& preloaded : owner.preloaded)
            if (preloaded == path && owner.fileExists(path)) {
                record->path = path;
                record->stream = true;
                return true;
            }
        return false;
    }
    void playStream(bool loop) override
    {
        if (!record->stream)
            return;
        owner.stopStreams();
        record->loop = loop;
        record->playing = true;
        ++record->starts;
    }
    void stopStream() override { owner.stopStreams(); }
    void setVolume(int percent) override { record->volumes.push_back(percent); }
    bool isPlaying() const override { return record->playing; }
    double getSampleLength() const override
    {
        return record->path.empty() || record->stream ? 0.3 : owner.sampleLength;
    }

private:
    SoundRecorder& owner;
    std::shared_ptr<Record> record;
};

inline std::unique_ptr<SoundBackend::Sound> SoundRecorder::createSound()
{
    sounds.push_back(std::make_shared<Record>());
    return std::make_unique<RecordedSound>(*this, sounds.back());
}

inline std::vector<SoundRecorder::Record*> SoundRecorder::holding(const std::string& path) const
{
    std::vector<Record*> found;
    for (const auto& record : sounds)
        if (record->path == path && !record->destroyed)
            found.push_back(record.get());
    return found;
}

inline int SoundRecorder::totalStarts(const std::string& path) const
{
    int starts = 0;
    for (const auto& record : sounds)
        if (record->path == path)
            starts += record->starts;
    return starts;
}

inline void SoundRecorder::stopStreams()
{
    for (const auto& record : sounds)
        if (record->stream)
            record->playing = false;
}

#endif
