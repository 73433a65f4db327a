/*
 * Finds a sample's file by trying extensions in order, and turns play volumes into mixer
 * percentages.
 */
#include "soundcontext.h"

#include "debugfile.h"
#include "soundbackend.h"

std::string SoundContext::findSampleFile(const std::string& name) const
{
    // .wav is tried first, so it wins when both files exist.
    for (const char* extension : {".wav", ".ogg"}) {
        const std::string path = folder + name + extension;
        if (backend.fileExists(path))
            return path;
    }
    DebugFile::instance()->writeLine("sound sample missing: " + folder + name + " (.wav or .ogg), using silence.wav");
    return std::string();
}

int SoundContext::mixerVolume(float volume, float sampleVolume) const
{
    const float scaled = volume * sampleVolume;
    // Example: volume 0.5 and sampleVolume 0.8 with a global volume of 0.5 give 0.4 x 0.5 x 100 =
    // 20.
    return static_cast<int>(scaled * globalEffectVolume * 100.0);
}
