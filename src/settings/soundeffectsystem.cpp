/*
 * Reads an XML file into two owned tables, sound effects and looping sounds, and hands out
 * pointers to them by name. Each 'sound' or 'loopsound' child of the root becomes a SoundEffect or
 * SoundEffectLoop holding a reference to the shared SoundContext; other children are ignored. The
 * context is declared before the tables, so it is destroyed after them. Reading only records file
 * names and volumes, and the stop and load calls visit every entry of both tables.
 */
#include "soundeffectsystem.h"

#include "debugfile.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozesingleton.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "ksoundbackend.h"
#include "options.h"
#include "soundeffect.h"
#include "soundeffectloop.h"

#include <algorithm>

namespace {

// Volumes in the file are factors 0..1; anything else is clamped, with a note in the log.
float readVolume(const DOZE::XmlElement& element, const std::string& path, const std::string& item)
{
    float volume = 1.0f;
    element.queryFloatAttribute("volume", volume);
    // Example: 1.5 becomes 1.0 and -0.2 becomes 0.0, each with a log line naming the file and
    // item; 0.7 passes unchanged and unlogged.
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped != volume)
        DebugFile::instance()->writeLine(path + ": " + item + " volume " + std::to_string(volume) +
                                         " outside 0..1, using " + std::to_string(clamped));
    return clamped;
}

} // namespace

// On the default sound device, with the sounds folder.
DOZE_DEFINE_SINGLETON_MADE_BY(SoundEffectSystem,
                              new SoundEffectSystem(KSoundBackend::instance(),
                                                    DOZE::Pathnames::instance()->getSound()))

SoundEffectSystem::SoundEffectSystem(SoundBackend& backend, const std::string& soundFolder)
    : context{backend, soundFolder}
{
    setSoundEffectVolumeFromOptions();
    readFile(soundFolder + FILE_NAME);
}

SoundEffectSystem::~SoundEffectSystem() = default;

void SoundEffectSystem::setSoundEffectVolumeFromOptions()
{
    context.globalEffectVolume = std::clamp(Options::instance()->getSoundEffectVolume(), 0.0, 1.0);
}

void SoundEffectSystem::readFile(const std::string& path)
{
    DOZE::XmlDocument document;
    document.loadFile(path);
    // A failed load yields a default element, so the validity check below covers both an
    // unreadable file and one without a root.
    DOZE::XmlElement root = document.isLoadOkay() ? document.getRoot() : DOZE::XmlElement();
    if (!root.isValid()) {
        DebugFile::instance()->writeLine("cannot read " + path + ": no sound effects");
        return;
    }
    // Each call to iterateChildren on the root hands out the next child, so the loop asks the root
    // again rather than stepping from child.
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid(); child = root.iterateChildren()) {
        if (child.getName() == "sound")
            readEffect(child, path);
        else if (child.getName() == "loopsound")
            readLoop(child, path);
    }
}

void SoundEffectSystem::readEffect(DOZE::XmlElement& element, const std::string& path)
{
    std::string name;
    // A nonzero result means no name was read; the element is dropped without a log line, unlike
    // the other faults below.
    if (element.queryStringAttribute("name", name) != 0)
        return;
    auto effect = std::make_unique<SoundEffect>(context);
    double minTimeApart = SoundEffect::DEFAULT_MIN_TIME_APART;
    element.queryDoubleAttribute("mintimeapart", minTimeApart);
    effect->setMinTimeApart(minTimeApart);
    for (DOZE::XmlElement sample = element.iterateChildren("sample"); sample.isValid();
         sample = element.iterateChildren("sample")) {
        std::string fileName;
        if (sample.queryStringAttribute("filename", fileName) == 0)
            effect->addSample(fileName, readVolume(sample, path, "sample " + fileName));
    }
    // The effect is still registered, so lookups of its name succeed and its plays return at once.
    if (effect->getNumSamples() == 0)
        DebugFile::instance()->writeLine(path + ": sound " + name +
                                         " has no samples and plays nothing");
    // A later sound of the same name replaces the earlier one, destroying it.
    effects[name] = std::move(effect);
}

void SoundEffectSystem::readLoop(const DOZE::XmlElement& element, const std::string& path)
{
    std::string name;
    std::string fileName;
    // Both attributes are required; a loopsound missing either is dropped silently.
    if (element.queryStringAttribute("name", name) != 0 || element.queryStringAttribute("filename", fileName) != 0)
        return;
    int count = 1;
    // Example: num 40 is cut to 16 with a log line, while num 0 or below passes through and yields
    // a loop with no channels, whose play always returns -1.
    element.queryIntAttribute("num", count);
    if (count > MAX_LOOP_CHANNELS) {
        DebugFile::instance()->writeLine(path + ": loopsound " + name + " asks for " + std::to_string(count) +
                                         " channels, using " + std::to_string(MAX_LOOP_CHANNELS));
        count = MAX_LOOP_CHANNELS;
    }
    auto loop = std::make_unique<SoundEffectLoop>(context, fileName, count,
                                                  readVolume(element, path, "loopsound " + name));
    loops[name] = std::move(loop);
}

SoundEffect* SoundEffectSystem::getSoundEffect(const std::string& name) const
{
    const auto found = effects.find(name);
    // Every lookup, found or not, is reported with its outcome to the name-lookup record.
    DOZE::NameLookups::report(DOZE::NameLookups::SOUND_EFFECT, name, found != effects.end());
    return found == effects.end() ? nullptr : found->second.get();
}

SoundEffectLoop* SoundEffectSystem::getSoundEffectLoop(const std::string& name) const
{
    const auto found = loops.find(name);
    DOZE::NameLookups::report(DOZE::NameLookups::LOOP_SOUND, name, found != loops.end());
    return found == loops.end() ? nullptr : found->second.get();
}

std::string SoundEffectSystem::getSoundEffectName(const SoundEffect* effect) const
{
    // A linear scan comparing pointers; a null or unregistered pointer matches nothing and yields
    // the empty string.
    for (const auto& [name, entry] : effects)
        if (entry.get() == effect)
            return name;
    return std::string();
}

std::string SoundEffectSystem::getSoundEffectLoopName(const SoundEffectLoop* loop) const
{
    for (const auto& [name, entry] : loops)
        if (entry.get() == loop)
            return name;
    return std::string();
}

void SoundEffectSystem::stopNonLoopSounds()
{
    for (const auto& entry : effects)
        entry.second->stopAllSamples();
}

void SoundEffectSystem::stopLoopSounds()
{
    for (const auto& entry : loops)
        entry.second->stopAllSamples();
}

void SoundEffectSystem::stopAllSounds()
{
    stopNonLoopSounds();
    stopLoopSounds();
}

void SoundEffectSystem::loadNeeded()
{
    for (const auto& entry : effects)
        entry.second->loadIfNeeded();
    for (const auto& entry : loops)
        entry.second->loadIfNeeded();
}
