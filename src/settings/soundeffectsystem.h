#ifndef SOUNDEFFECTSYSTEM_H
#define SOUNDEFFECTSYSTEM_H

#include "soundcontext.h"

#include <map>
#include <memory>
#include <string>

namespace DOZE {
class XmlElement;
}
class SoundBackend;
class SoundEffect;
class SoundEffectLoop;

// The process-wide table of named sound effects and looping sounds, read from
// "soundeffects.xml" in the sounds folder, and the global effect volume of the options.
// Reading the file decodes nothing, so that start-up and the definition tables that look
// effects up wait for no sample: an effect decodes its samples when marked needed and
// loaded (loadNeeded, before a level starts) or at its first play. Users look an effect up
// once by name and keep the pointer; an undeclared name yields none, and a missing file
// leaves both tables empty.
class SoundEffectSystem {
public:
    using EffectTable = std::map<std::string, std::unique_ptr<SoundEffect>>;
    using LoopTable = std::map<std::string, std::unique_ptr<SoundEffectLoop>>;

    static constexpr const char* FILE_NAME = "soundeffects.xml";
    // A looping sound has at most one channel per mixer channel.
    static constexpr int MAX_LOOP_CHANNELS = 16;

    // Made on first use on the engine's sounds and the data's sounds folder.
    static SoundEffectSystem* instance();
    // Deletes every effect and loop with their samples; pointers to them become invalid.
    static void deleteInstance();

    // Reads soundFolder + "soundeffects.xml" (soundFolder ends with a separator) and takes
    // the global effect volume from the options.
    SoundEffectSystem(SoundBackend& backend, const std::string& soundFolder);
    ~SoundEffectSystem();
    SoundEffectSystem(const SoundEffectSystem&) = delete;
    SoundEffectSystem& operator=(const SoundEffectSystem&) = delete;

    // The global effect volume becomes the options' effect volume (clamped to 0..1); it
    // applies to every play and volume change made afterwards.
    void setSoundEffectVolumeFromOptions();
    double getGlobalEffectVolume() const { return context.globalEffectVolume; }

    // None when the name is not declared.
    SoundEffect* getSoundEffect(const std::string& name) const;
    SoundEffectLoop* getSoundEffectLoop(const std::string& name) const;
    const EffectTable& getSoundEffects() const { return effects; }
    const LoopTable& getSoundEffectLoops() const { return loops; }
    // The name under which it is registered; empty when none.
    std::string getSoundEffectName(const SoundEffect* effect) const;
    std::string getSoundEffectLoopName(const SoundEffectLoop* loop) const;

    void stopNonLoopSounds();
    void stopLoopSounds();
    // Effects first, then loops.
    void stopAllSounds();
    // Loads the effects, then the loops, that are marked needed and not loaded yet.
    void loadNeeded();

private:
    void readFile(const std::string& path);
    void readEffect(DOZE::XmlElement& element, const std::string& path);
    void readLoop(const DOZE::XmlElement& element, const std::string& path);

    static SoundEffectSystem* pinstance;

    SoundContext context;
    EffectTable effects;
    LoopTable loops;
};

#endif
