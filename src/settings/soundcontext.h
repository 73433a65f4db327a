#ifndef SOUNDCONTEXT_H
#define SOUNDCONTEXT_H

#include <string>

class SoundBackend;

// What every sample of one sound-effect system shares: the backend that makes its sounds,
// the folder its files lie in (ending with a separator) and the global effect volume (0..1)
// that scales every play and volume change.
struct SoundContext {
    SoundBackend& backend;
    std::string folder;
    double globalEffectVolume = 1.0;

    // The path of name + ".wav" in the folder when that file exists, else of name + ".ogg";
    // empty, with a line in the debug log, when neither exists.
    std::string findSampleFile(const std::string& name) const;
    // The stand-in for a missing sample.
    std::string silenceFile() const { return folder + "silence.wav"; }
    // The mixer percentage of a play: volume x sampleVolume in single precision, times the
    // global effect volume, times 100, truncated.
    int mixerVolume(float volume, float sampleVolume) const;
};

#endif
