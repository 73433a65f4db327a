// Reads untrusted bytes as "soundeffects.xml" into a sound effect system whose backend plays
// nothing but says that every sample exists, then plays and stops every effect and loop.
#include "fuzzsettings.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"
#include "soundeffect.h"
#include "soundeffectloop.h"
#include "soundeffectsystem.h"
#include "soundrecorder.h"

#include <cstddef>
#include <cstdint>
#include <sys/stat.h>

namespace {

class EveryFileRecorder : public SoundRecorder {
public:
    bool fileExists(const std::string&) const override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    fuzz::installFixedScreen();
    const std::string folder = fuzz::scratchFolder() + "sounds/";
    mkdir(folder.c_str(), 0700);
    fuzz::writeFile(folder + SoundEffectSystem::FILE_NAME, data, size);
    EveryFileRecorder backend;
    SoundEffectSystem system(backend, folder);
    system.loadNeeded();
    for (const auto& effect : system.getSoundEffects()) {
        effect.second->play(0.5f, -0.25f);
        effect.second->playSpecificSample(1, 1.0f, 0.0f);
    }
    int channel = 0;
    for (const auto& loop : system.getSoundEffectLoops())
        loop.second->play(0.75f, 0.5f, channel++ % SoundEffectSystem::MAX_LOOP_CHANNELS, nullptr);
    system.stopAllSounds();
    return 0;
}
