/*
 * Plays one variant of a sound effect through a backend sound made on the first load, and measures
 * each play with its timer. Loading looks the file up in the shared context's folder, falls back
 * to the silence file, and sets the timer length to the length the backend reports. A play clamps
 * volume and pan, sends the mixer percentage, restarts the backend sound and restarts the timer.
 * The playing flag is set by play and cleared by stop and by onComplete. A separate table of
 * preset lengths fills a file-wide map only on request, and load never reads it.
 */
#include "soundsample.h"

#include "soundcontext.h"

#include <algorithm>
#include <map>

namespace {

// The engine's length of a sample it cannot measure, in seconds.
constexpr float DEFAULT_LENGTH = 0.3f;

// One row of the preset table: a sample name as listed and a length in seconds.
struct PresetLength {
    const char* name;
    float seconds;
};

// The preset lengths of the game's samples, in seconds. Samples whose length is not recorded
// here take the engine's default.
const PresetLength PRESET_LENGTHS[] = {
    {"goohurt1a",        DEFAULT_LENGTH},
    {"goohurt1b",        DEFAULT_LENGTH},
    {"goohurt2a",        DEFAULT_LENGTH},
    {"goohurt2b",        DEFAULT_LENGTH},
    {"goodie1",          DEFAULT_LENGTH},
    {"goodie2",          DEFAULT_LENGTH},
    {"gooyumyum1",       DEFAULT_LENGTH},
    {"gooyummy1",        DEFAULT_LENGTH},
    {"goohmm1",          DEFAULT_LENGTH},
    {"gooyumyum2",       DEFAULT_LENGTH},
    {"gooyummy2",        DEFAULT_LENGTH},
    {"goohmm2",          1.007166f},
    {"oompah1",          DEFAULT_LENGTH},
    {"oompah2",          DEFAULT_LENGTH},
    {"click1",           0.063492f},
    {"clock",            0.80542f},
    {"buzz",             DEFAULT_LENGTH},
    {"puff1",            DEFAULT_LENGTH},
    {"puff2",            DEFAULT_LENGTH},
    {"puff3",            DEFAULT_LENGTH},
    {"puff4",            DEFAULT_LENGTH},
    {"largeexplosion1",  DEFAULT_LENGTH},
    {"largeexplosion2",  DEFAULT_LENGTH},
    {"largeexplosion3",  1.042585f},
    {"dinosmallcarn5",   DEFAULT_LENGTH},
    {"dinosmallcarn6",   DEFAULT_LENGTH},
    {"dinosmallcarn7",   DEFAULT_LENGTH},
    {"dinosmallherb4",   DEFAULT_LENGTH},
    {"dinosmallherb5",   DEFAULT_LENGTH},
    {"dinosmallherb6",   DEFAULT_LENGTH},
    {"dinobigcarn3",     DEFAULT_LENGTH},
    {"dinobigcarn4",     DEFAULT_LENGTH},
    {"dinobigcarn6",     DEFAULT_LENGTH},
    {"dinobigherb2",     DEFAULT_LENGTH},
    {"dinobigherb7",     DEFAULT_LENGTH},
    {"dinobigherb8",     DEFAULT_LENGTH},
    {"bambiraptor1",     DEFAULT_LENGTH},
    {"bambiraptor2",     DEFAULT_LENGTH},
    {"bigstep1",         DEFAULT_LENGTH},
    {"bigstep2",         DEFAULT_LENGTH},
    {"bigstep3",         DEFAULT_LENGTH},
    {"bigstep4",         DEFAULT_LENGTH},
    {"laser",            DEFAULT_LENGTH},
    {"cat1",             DEFAULT_LENGTH},
    {"cat2",             DEFAULT_LENGTH},
    {"dog1",             DEFAULT_LENGTH},
    {"dog2",             DEFAULT_LENGTH},
    {"dog3",             DEFAULT_LENGTH},
    {"mouse1",           0.058095f},
    {"mouse2",           DEFAULT_LENGTH},
    {"crunch1",          DEFAULT_LENGTH},
    {"crunch2",          DEFAULT_LENGTH},
    {"crunch3",          DEFAULT_LENGTH},
    {"smallsquish1",     DEFAULT_LENGTH},
    {"smallsquish2",     DEFAULT_LENGTH},
    {"tinysquish1",      DEFAULT_LENGTH},
    {"tinysquish2",      DEFAULT_LENGTH},
    {"tree1",            DEFAULT_LENGTH},
    {"tree2",            DEFAULT_LENGTH},
    {"tree3",            DEFAULT_LENGTH},
    {"horse",            DEFAULT_LENGTH},
    {"neigh_2",          DEFAULT_LENGTH},
    {"neigh_3",          DEFAULT_LENGTH},
    {"rip1",             DEFAULT_LENGTH},
    {"rip2",             DEFAULT_LENGTH},
    {"rip3",             DEFAULT_LENGTH},
    {"electric1",        DEFAULT_LENGTH},
    {"electric2",        DEFAULT_LENGTH},
    {"metalcrunch1",     DEFAULT_LENGTH},
    {"metalcrunch2",     DEFAULT_LENGTH},
    {"metal15",          DEFAULT_LENGTH},
    {"metal16",          DEFAULT_LENGTH},
    {"microscope1",      DEFAULT_LENGTH},
    {"microscope2",      DEFAULT_LENGTH},
    {"caliper1",         DEFAULT_LENGTH},
    {"caliper2",         DEFAULT_LENGTH},
    {"goblet2",          DEFAULT_LENGTH},
    {"goblet3",          DEFAULT_LENGTH},
    {"cow1",             DEFAULT_LENGTH},
    {"cow2",             DEFAULT_LENGTH},
    {"plastic1",         DEFAULT_LENGTH},
    {"plastic2",         DEFAULT_LENGTH},
    {"plasticlarge1",    DEFAULT_LENGTH},
    {"plasticlarge2",    DEFAULT_LENGTH},
    {"paper1",           DEFAULT_LENGTH},
    {"paper2",           DEFAULT_LENGTH},
    {"boltshoot1",       DEFAULT_LENGTH},
    {"glass2",           DEFAULT_LENGTH},
    {"glass3",           DEFAULT_LENGTH},
    {"glass4",           DEFAULT_LENGTH},
    {"glass5",           DEFAULT_LENGTH},
    {"clay1",            DEFAULT_LENGTH},
    {"clay2",            DEFAULT_LENGTH},
    {"clay3",            DEFAULT_LENGTH},
    {"clay4",            DEFAULT_LENGTH},
    {"frog1",            DEFAULT_LENGTH},
    {"frog2",            DEFAULT_LENGTH},
    {"chalk1",           DEFAULT_LENGTH},
    {"chalk2",           DEFAULT_LENGTH},
    {"swordclang3",      DEFAULT_LENGTH},
    {"swordclang6",      DEFAULT_LENGTH},
    {"stone1",           DEFAULT_LENGTH},
    {"stone2",           DEFAULT_LENGTH},
    {"stone3",           DEFAULT_LENGTH},
    {"stone4",           DEFAULT_LENGTH},
    {"stone5",           DEFAULT_LENGTH},
    {"stone6",           DEFAULT_LENGTH},
    {"stonesmall1",      DEFAULT_LENGTH},
    {"stonesmall2",      DEFAULT_LENGTH},
    {"sizzle1",          DEFAULT_LENGTH},
    {"sizzle2",          DEFAULT_LENGTH},
    {"salt1",            DEFAULT_LENGTH},
    {"woodsmall1",       DEFAULT_LENGTH},
    {"woodsmall2",       DEFAULT_LENGTH},
    {"woodsmall3",       DEFAULT_LENGTH},
    {"woodlarge1",       DEFAULT_LENGTH},
    {"woodlarge3",       DEFAULT_LENGTH},
    {"woodlarge4",       DEFAULT_LENGTH},
    {"woodlarge5",       DEFAULT_LENGTH},
    {"snake1",           DEFAULT_LENGTH},
    {"snake2",           DEFAULT_LENGTH},
    {"lion1",            DEFAULT_LENGTH},
    {"lion2",            DEFAULT_LENGTH},
    {"hippo1",           DEFAULT_LENGTH},
    {"hippo2",           DEFAULT_LENGTH},
    {"bone1",            DEFAULT_LENGTH},
    {"bone3",            DEFAULT_LENGTH},
    {"bone4",            DEFAULT_LENGTH},
    {"bread1",           DEFAULT_LENGTH},
    {"bread2",           DEFAULT_LENGTH},
    {"oyster1",          DEFAULT_LENGTH},
    {"death2",           DEFAULT_LENGTH},
    {"death14",          DEFAULT_LENGTH},
    {"death15",          DEFAULT_LENGTH},
    {"death16",          DEFAULT_LENGTH},
    {"death17",          DEFAULT_LENGTH},
    {"death19",          DEFAULT_LENGTH},
    {"womandeath1",      DEFAULT_LENGTH},
    {"womandeath2",      DEFAULT_LENGTH},
    {"womandeath3",      DEFAULT_LENGTH},
    {"womandeath4",      DEFAULT_LENGTH},
    {"womandeath5",      DEFAULT_LENGTH},
    {"drip1",            DEFAULT_LENGTH},
    {"drip2",            DEFAULT_LENGTH},
    {"drip3",            DEFAULT_LENGTH},
    {"brain1",           DEFAULT_LENGTH},
    {"brain2",           DEFAULT_LENGTH},
    {"ballistahit1",     DEFAULT_LENGTH},
    {"ballistahit2",     DEFAULT_LENGTH},
};

// Filled once, by initSampleLengths.
std::map<std::string, float> sampleLengths;
// Guards initSampleLengths, so the table is copied into the map once per process.
bool sampleLengthsSet = false;

} // namespace

SoundSample::SoundSample(const SoundContext& context, std::string fileName, float sampleVolume)
    : context(context), sampleVolume(sampleVolume), fileName(std::move(fileName))
{
}

// The egg timer's own destructor takes the timer out of the running list.
SoundSample::~SoundSample() = default;

void SoundSample::load()
{
    // A second load leaves the existing backend sound, timer length, volume and pan untouched.
    if (loaded)
        return;
    sound = context.backend.createSound();
    const std::string path = context.findSampleFile(fileName);
    // Loaded as a one-shot; a missing file falls back to silence.wav in the folder, so the variant
    // still loads and plays silence instead of failing.
    sound->loadSample(path.empty() ? context.silenceFile() : path, false);
    playing = false;
    // The timer runs for the length the backend reports, which is 0.3 when loading failed; the
    // preset table plays no part here.
    setTimerLength(sound->getSampleLength());
    // Volume and pan start neutral until the first play sets them.
    volume = 1.0f;
    pan = 0.0f;
    loaded = true;
}

void SoundSample::play(float newVolume, float newPan)
{
    // An unloaded sample ignores plays; SoundEffect loads all its variants before a play reaches
    // one.
    if (!loaded)
        return;
    // Stopping first halts the backend sound and the timer, so the restart below measures from
    // this play.
    if (playing)
        stop();
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    // Example: volume 1.4 and pan -2 are stored as 1.0 and -1.0; the pan is only stored, as the
    // backend has no panning.
    pan = std::clamp(newPan, -1.0f, 1.0f);
    // Example: volume 1.0, sampleVolume 0.5 and a global effect volume of 0.8 send 40 to the
    // mixer.
    sound->setVolume(context.mixerVolume(volume, sampleVolume));
    sound->playSample();
    playing = true;
    // The timer restarts from zero, so the sample's time counts from this play; SoundEffect
    // compares that time with its minimum time apart.
    resetTimer();
    startTimer();
}

void SoundSample::stop()
{
    // Before the first load there is no backend sound, so stop only clears the flag and the timer.
    if (sound)
        sound->stopSample();
    playing = false;
    stopTimer();
}

void SoundSample::initSampleLengths()
{
    // Repeated calls return at once, so the map is filled only once.
    if (sampleLengthsSet)
        return;
    // Because this is assignment, a name listed twice keeps its later length.
    for (const PresetLength& preset : PRESET_LENGTHS)
        sampleLengths[preset.name] = preset.seconds;
    sampleLengthsSet = true;
}

// Empty until initSampleLengths has run.
const std::map<std::string, float>& SoundSample::getSampleLengths()
{
    return sampleLengths;
}

float SoundSample::getPresetSampleLength(const std::string&)
{
    // Every name, listed or not, gets DEFAULT_LENGTH; neither the table nor the map is read.
    return DEFAULT_LENGTH;
}

void SoundSample::onComplete()
{
    // Only the flag changes; the backend sound is not told to stop.
    playing = false;
}
