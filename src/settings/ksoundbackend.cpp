#include "ksoundbackend.h"

#include <fstream>

namespace {

class EngineSound : public SoundBackend::Sound {
public:
    bool loadSample(const std::string& path, bool loop) override
    {
        // The engine ignores the volume argument; the systems set volumes before each play.
        return sound.loadSample(path.c_str(), 100, loop);
    }
    void playSample() override { sound.playSample(); }
    void stopSample() override { sound.stopSample(); }
    bool loadStream(const std::string& path) override { return sound.loadStream(path.c_str()); }
    void playStream(bool loop) override { sound.playStream(loop); }
    void stopStream() override { sound.stopStream(); }
    void setVolume(int percent) override { sound.setVolume(percent); }
    // KSound's queries are not const; asking them changes nothing that the game sees.
    bool isPlaying() const override { return sound.isPlaying(); }
    double getSampleLength() const override { return sound.getSampleLength(); }

private:
    mutable KSound sound;
};

} // namespace

KSoundBackend& KSoundBackend::instance()
{
    static KSoundBackend backend;
    return backend;
}

std::unique_ptr<SoundBackend::Sound> KSoundBackend::createSound()
{
    return std::make_unique<EngineSound>();
}

void KSoundBackend::preloadStream(const std::string& path)
{
    KSound::sdlPreloadStream(path.c_str());
}

bool KSoundBackend::fileExists(const std::string& path) const
{
    return std::ifstream(path).good();
}
