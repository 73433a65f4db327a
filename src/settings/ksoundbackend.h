#ifndef KSOUNDBACKEND_H
#define KSOUNDBACKEND_H

#include "soundbackend.h"

#include "KSound.h"

// The sound systems' backend in the game: every Sound is one engine KSound.
class KSoundBackend : public SoundBackend {
public:
    // The process-wide backend, made on first use; the mixer must be open by then.
    static KSoundBackend& instance();

    std::unique_ptr<Sound> createSound() override;
    void preloadStream(const std::string& path) override;
    bool fileExists(const std::string& path) const override;

private:
    KSoundBackend() = default;

    // The engine sets up its channels, and forgets every preloaded stream, when its first
    // sound is made; this one is made first, so streams preloaded later stay.
    KSound engineSetUp;
};

#endif
