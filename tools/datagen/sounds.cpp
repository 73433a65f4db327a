/*
 * Produces every sound asset: one WAV per variant of each effect, one per loop, a short silent
 * fallback, the soundeffects.xml list that names them, and then the songs. allEffects and allLoops
 * extend the fixed tables with every name in the manifest's "sound" and "loopsound" lists that the
 * tables lack. Those extra names get a voice chosen from the words in the name. Each clip is
 * rendered by synthesize with the next value of a seed counter shared across effects and loops, so
 * the order of both lists decides the noise each clip gets. The XML is built from the same lists
 * as the WAV files, so the filenames it lists match the files written.
 */
#include "assetwriter.h"
#include "audioencode.h"
#include "demomanifest.h"
#include "generators.h"
#include "namehash.h"
#include "songs.h"
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Sample rate in Hz for all effect, loop and silence clips.
constexpr int RATE = 22050;
// writeClip scales every effect and loop so that its loudest sample has this magnitude.
constexpr float PEAK = 0.8f;
// Loop length; synthesize rounds loop frequencies to whole cycles over this span.
constexpr double LOOP_SECONDS = 2.0;
// Variants of one effect differ in pitch, so that repeats do not sound mechanical.
constexpr std::array<double, 3> VARIANT_PITCH = {1.0, 0.89, 1.12};

// One named effect: its XML attributes and the voice rendered for each variant.
struct Effect {
    std::string name;
    double minTimeApart; // seconds
    // Variant i is rendered at VARIANT_PITCH[i] and named with the letter 'a' + i.
    int variants;        // 1 to 3 samples
    double volume;       // per-sample factor in the effect list
    Voice voice;
};

// A looping sound whose single file is named after itself. channels is written as the num
// attribute.
struct Loop {
    std::string name;
    int channels;
    double volume;
    Voice voice; // rendered as a seamless loop of LOOP_SECONDS
};

using T = Timbre;

// Every effect that the game plays by name: the game window and the goo's sound sets, then the
// eaten, death and attack sounds and the footsteps that the entity definitions name.
const Effect EFFECTS[] = {
    // name              apart  n  volume  timbre       seconds start   end     bright wobble
    // Game window
    {"click",            0.05,  1, 0.8,  {T::Chirp,   0.06,  1800.0, 1200.0, 0.0,  0.0}},
    {"clock",            0.1,   1, 0.9,  {T::Ring,    0.3,   1500.0, 1500.0, 0.3,  0.0}},
    {"buzz",             0.1,   1, 0.8,  {T::Growl,   0.8,   110.0,  105.0,  0.1,  0.0}},
    {"puff",             0.1,   3, 0.7,  {T::Hiss,    0.35,  1500.0, 300.0,  0.0,  0.0}},
    {"bigstepa",         0.1,   2, 1.0,  {T::Knock,   0.4,   70.0,   45.0,   0.2,  0.0}},
    {"ballistahit",      0.1,   2, 0.9,  {T::Knock,   0.35,  140.0,  90.0,   0.8,  0.0}},
    {"explosion",        0.1,   3, 1.0,  {T::Hiss,    1.0,   2500.0, 150.0,  0.8,  0.0}},
    // The goos: player one, player two
    {"goohurt1",         0.2,   2, 0.9,  {T::Chirp,   0.35,  520.0,  260.0,  0.0,  9.0}},
    {"goohurt2",         0.2,   2, 0.9,  {T::Chirp,   0.35,  640.0,  320.0,  0.0,  9.0}},
    {"goodie1",          0.1,   1, 1.0,  {T::Chirp,   1.0,   600.0,  90.0,   0.0,  6.0}},
    {"goodie2",          0.1,   1, 1.0,  {T::Chirp,   1.0,   720.0,  110.0,  0.0,  6.0}},
    {"goovictory1",      0.1,   1, 1.0,  {T::Fanfare, 1.2,   523.25, 523.25, 0.0,  5.0}},
    {"goovictory2",      0.1,   1, 1.0,  {T::Fanfare, 1.2,   587.33, 587.33, 0.0,  5.0}},
    {"gooyumyum1",       0.3,   1, 0.9,  {T::Chirp,   0.7,   330.0,  440.0,  0.0,  4.0}},
    {"gooyumyum2",       0.3,   1, 0.9,  {T::Chirp,   0.7,   392.0,  523.0,  0.0,  4.0}},
    // Creatures
    {"crunch",           0.05,  3, 0.8,  {T::Hiss,    0.15,  3500.0, 800.0,  1.0,  0.0}},
    {"smallsquish",      0.05,  2, 0.8,  {T::Hiss,    0.2,   1200.0, 200.0,  0.2,  0.0}},
    {"tinysquish",       0.05,  2, 0.6,  {T::Hiss,    0.12,  1800.0, 300.0,  0.2,  0.0}},
    {"death",            0.1,   3, 0.9,  {T::Chirp,   0.5,   420.0,  160.0,  0.0,  7.0}},
    {"ladydeath",        0.1,   3, 0.9,  {T::Chirp,   0.5,   780.0,  330.0,  0.0,  7.0}},
    {"dinobigherba",     0.2,   3, 1.0,  {T::Growl,   1.0,   95.0,   70.0,   0.3,  5.0}},
    {"dinobigcarna",     0.2,   3, 1.0,  {T::Growl,   1.0,   75.0,   55.0,   0.6,  6.0}},
    {"dinosmallherba",   0.1,   3, 0.9,  {T::Growl,   0.6,   220.0,  160.0,  0.3,  8.0}},
    {"dinosmallcarna",   0.1,   3, 0.9,  {T::Growl,   0.6,   180.0,  120.0,  0.6,  9.0}},
    {"bambiraptor",      0.1,   2, 0.9,  {T::Chirp,   0.4,   900.0,  600.0,  0.0,  12.0}},
    {"mouse",            0.05,  2, 0.7,  {T::Chirp,   0.08,  2600.0, 3000.0, 0.0,  0.0}},
    {"cat",              0.1,   2, 0.9,  {T::Chirp,   0.6,   480.0,  360.0,  0.0,  5.0}},
    {"dog",              0.1,   3, 0.9,  {T::Growl,   0.25,  320.0,  220.0,  0.4,  0.0}},
    {"frog",             0.1,   2, 0.8,  {T::Growl,   0.3,   180.0,  150.0,  0.1,  30.0}},
    {"cow",              0.2,   2, 0.9,  {T::Growl,   1.0,   140.0,  115.0,  0.1,  3.0}},
    {"lion",             0.2,   2, 1.0,  {T::Growl,   0.9,   110.0,  80.0,   0.7,  4.0}},
    {"horse",            0.2,   1, 0.9,  {T::Chirp,   0.8,   700.0,  400.0,  0.0,  9.0}},
    {"hippo",            0.2,   2, 1.0,  {T::Growl,   0.7,   80.0,   60.0,   0.4,  2.0}},
    {"snake",            0.1,   2, 0.7,  {T::Hiss,    0.6,   6000.0, 5000.0, 0.0,  0.0}},
    {"brain",            0.05,  2, 0.8,  {T::Hiss,    0.3,   900.0,  250.0,  0.1,  0.0}},
    {"oyster",           0.05,  1, 0.7,  {T::Hiss,    0.25,  1400.0, 400.0,  0.1,  0.0}},
    // Materials
    {"stonea",           0.05,  3, 0.9,  {T::Knock,   0.25,  180.0,  140.0,  0.7,  0.0}},
    {"stonesmalla",      0.05,  2, 0.7,  {T::Knock,   0.15,  320.0,  260.0,  0.8,  0.0}},
    {"tree",             0.1,   3, 0.9,  {T::Knock,   0.6,   110.0,  80.0,   0.5,  0.0}},
    {"woodsmall",        0.05,  3, 0.8,  {T::Knock,   0.15,  520.0,  440.0,  0.5,  0.0}},
    {"woodlarge",        0.1,   3, 0.9,  {T::Knock,   0.35,  240.0,  200.0,  0.5,  0.0}},
    {"bone",             0.05,  3, 0.8,  {T::Knock,   0.12,  900.0,  800.0,  0.9,  0.0}},
    {"clay",             0.05,  3, 0.8,  {T::Knock,   0.2,   200.0,  150.0,  0.2,  0.0}},
    {"plastic",          0.05,  2, 0.7,  {T::Knock,   0.12,  700.0,  600.0,  0.6,  0.0}},
    {"plasticlarge",     0.05,  2, 0.8,  {T::Knock,   0.25,  350.0,  300.0,  0.6,  0.0}},
    {"chalk",            0.05,  2, 0.7,  {T::Hiss,    0.15,  4000.0, 2000.0, 0.6,  0.0}},
    {"salt",             0.05,  1, 0.6,  {T::Hiss,    0.2,   7000.0, 5000.0, 1.0,  0.0}},
    {"bread",            0.05,  2, 0.7,  {T::Hiss,    0.2,   1500.0, 600.0,  0.3,  0.0}},
    {"paper",            0.05,  2, 0.7,  {T::Hiss,    0.25,  5000.0, 2500.0, 0.3,  0.0}},
    {"rip",              0.05,  3, 0.8,  {T::Hiss,    0.3,   3000.0, 1200.0, 0.7,  0.0}},
    {"drip",             0.05,  3, 0.7,  {T::Chirp,   0.1,   900.0,  1800.0, 0.0,  0.0}},
    {"metalcrunch",      0.05,  2, 0.9,  {T::Ring,    0.5,   330.0,  330.0,  0.8,  0.0}},
    {"sword",            0.1,   2, 0.9,  {T::Ring,    0.8,   880.0,  880.0,  0.9,  0.0}},
    {"goblet",           0.05,  2, 0.8,  {T::Ring,    0.6,   1320.0, 1320.0, 0.5,  0.0}},
    {"microscope",       0.05,  2, 0.8,  {T::Ring,    0.4,   660.0,  660.0,  0.6,  0.0}},
    {"caliper",          0.05,  2, 0.7,  {T::Ring,    0.3,   1760.0, 1760.0, 0.4,  0.0}},
    {"glass",            0.05,  3, 0.8,  {T::Ring,    0.7,   2093.0, 2093.0, 0.7,  0.0}},
    {"electric",         0.1,   2, 0.8,  {T::Hiss,    0.4,   5000.0, 3000.0, 1.0,  50.0}},
    {"sizzle",           0.1,   2, 0.8,  {T::Hiss,    0.7,   6000.0, 4000.0, 1.0,  0.0}},
    {"hotplate",         0.1,   1, 0.8,  {T::Hiss,    0.6,   5000.0, 3000.0, 0.9,  0.0}},
    // Shots
    {"laser",            0.05,  2, 0.8,  {T::Chirp,   0.25,  1600.0, 300.0,  0.0,  0.0}},
    {"boltshoot",        0.05,  2, 0.8,  {T::Hiss,    0.2,   4000.0, 800.0,  0.0,  0.0}},
};

// Looping sounds that entities carry while they are in play.
const Loop LOOPS[] = {
    // name          n  volume  timbre     seconds       start   end     bright wobble
    {"hovercar",     2, 0.8,  {T::Growl, LOOP_SECONDS, 90.0,   90.0,   0.2,  2.0}},
    {"ufo",          2, 0.7,  {T::Chirp, LOOP_SECONDS, 420.0,  420.0,  0.0,  3.0}},
    {"vacuum",       2, 0.7,  {T::Hiss,  LOOP_SECONDS, 1200.0, 1200.0, 0.0,  0.0}},
    {"tanktreads",   2, 0.8,  {T::Hiss,  LOOP_SECONDS, 900.0,  900.0,  0.5,  8.0}},
};

// The fallback that stands in for any sample file that is missing.
constexpr double SILENCE_SECONDS = 0.1;

// The voice of an effect that only the manifest names, by the words in its name; the rest
// of the name sets the pitch, so that two such effects of one kind still differ.
const struct {
    // Searched for anywhere in the name. Rows are tried in order and the first match wins, so
    // "laserhit" takes the "hit" voice before "laser" is reached.
    const char* word;
    // The base voice, which voiceForName then shifts in pitch.
    Voice voice;
} VOICE_BY_WORD[] = {
    // word       timbre       seconds start   end     bright wobble
    {"squish",   {T::Hiss,    0.2,    1200.0, 250.0,  0.2,  0.0}},
    {"crunch",   {T::Hiss,    0.15,   3500.0, 800.0,  1.0,  0.0}},
    {"eat",      {T::Hiss,    0.18,   1500.0, 400.0,  0.3,  0.0}},
    {"death",    {T::Chirp,   0.5,    450.0,  150.0,  0.0,  7.0}},
    {"die",      {T::Chirp,   0.5,    450.0,  150.0,  0.0,  7.0}},
    {"hurt",     {T::Chirp,   0.3,    600.0,  300.0,  0.0,  9.0}},
    {"step",     {T::Knock,   0.15,   120.0,  90.0,   0.3,  0.0}},
    {"hit",      {T::Knock,   0.25,   200.0,  140.0,  0.7,  0.0}},
    {"shoot",    {T::Chirp,   0.2,    1600.0, 400.0,  0.0,  0.0}},
    {"laser",    {T::Chirp,   0.25,   1800.0, 300.0,  0.0,  0.0}},
    {"metal",    {T::Ring,    0.5,    440.0,  440.0,  0.8,  0.0}},
    {"glass",    {T::Ring,    0.6,    1900.0, 1900.0, 0.7,  0.0}},
    {"engine",   {T::Growl,   0.8,    90.0,   90.0,   0.3,  2.0}},
    {"roar",     {T::Growl,   0.9,    90.0,   70.0,   0.6,  5.0}},
    {"splash",   {T::Hiss,    0.5,    2500.0, 600.0,  0.5,  0.0}},
};
// Names without a known word: a short creature call.
constexpr Voice CALL_VOICE{T::Chirp, 0.35, 500.0, 380.0, 0.0, 6.0};

Voice voiceForName(const std::string& name)
{
    // Names that match no word keep this creature call.
    Voice voice = CALL_VOICE;
    for (const auto& row : VOICE_BY_WORD)
        if (name.find(row.word) != std::string::npos) {
            voice = row.voice;
            break;
        }
    // Up to an octave either way, in twelve steps.
    const double pitch = std::pow(2.0, (static_cast<int>(nameHash(name) % 25) - 12) / 12.0);
    // nameHash(name) % 25 - 12 ranges from -12 to 12 semitones. A remainder of 15 gives 2^(3/12),
    // about 1.19, raising both glide ends by three semitones.
    voice.startHz *= pitch;
    voice.endHz *= pitch;
    return voice;
}

// The table's effects, then one for every other effect name of the manifest.
std::vector<Effect> allEffects()
{
    // Table effects come first, so a manifest name that matches one keeps the table's settings.
    std::vector<Effect> effects(std::begin(EFFECTS), std::end(EFFECTS));
    // none_of also sees names appended in earlier passes, so a name listed twice adds one effect.
    // New effects get 0.1 s apart, two variants and volume 0.8.
    for (const std::string& name : DemoManifest::instance().names("sound"))
        if (std::none_of(effects.begin(), effects.end(), [&](const Effect& e) { return e.name == name; }))
            effects.push_back({name, 0.1, 2, 0.8, voiceForName(name)});
    return effects;
}

std::vector<Loop> allLoops()
{
    std::vector<Loop> loops(std::begin(LOOPS), std::end(LOOPS));
    // Same merge as allEffects: table loops first, then each manifest loop name not yet present.
    for (const std::string& name : DemoManifest::instance().names("loopsound"))
        if (std::none_of(loops.begin(), loops.end(), [&](const Loop& l) { return l.name == name; })) {
            Voice voice = voiceForName(name);
            // Loops last LOOP_SECONDS and hold one pitch, which matches what VoiceRenderer does in
            // loop mode.
            voice.seconds = LOOP_SECONDS;
            voice.endHz = voice.startHz;
            loops.push_back({name, 2, 0.7, voice});
        }
    return loops;
}

std::string sampleName(const Effect& effect, int variant)
{
    // Effects with several variants append a letter from 'a': "puff" gives puffa, puffb and puffc,
    // and "bigstepa" with two variants gives bigstepaa and bigstepab. Single-variant effects such
    // as "click" keep the bare name.
    return effect.variants == 1 ? effect.name : effect.name + std::string(1, static_cast<char>('a' + variant));
}

std::string formatNumber(double value)
{
    char text[32];
    // %g drops trailing zeros, so 1.0 becomes "1" and 0.05 stays "0.05".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The clip arrives by value, so normalizing changes only this copy. The ".wav" extension is added
// here, while the XML names files without it.
bool writeClip(const AssetWriter& writer, const std::string& name, MonoClip clip)
{
    normalize(clip, PEAK);
    return writer.writeBytes("sounds/" + name + ".wav", encodeWav(clip));
}

std::string effectListXml(const std::vector<Effect>& effects, const std::vector<Loop>& loops)
{
    std::string xml = "<?xml version=\"1.0\" ?>\n<soundeffects>\n";
    for (const Effect& effect : effects) {
        xml += "    <sound name=\"" + effect.name + "\" mintimeapart=\"" +
               formatNumber(effect.minTimeApart) + "\">\n";
        // One sample element per variant, each carrying the effect's volume and the sampleName
        // that writeClip used for the file.
        for (int variant = 0; variant < effect.variants; ++variant)
            xml += "        <sample filename=\"" + sampleName(effect, variant) + "\" volume=\"" +
                   formatNumber(effect.volume) + "\" />\n";
        xml += "    </sound>\n";
    }
    // Loops follow all effects. Their filename is the loop name itself, matching the WAV written
    // under that name.
    for (const Loop& loop : loops)
        xml += "    <loopsound name=\"" + loop.name + "\" filename=\"" + loop.name + "\" num=\"" +
               std::to_string(loop.channels) + "\" volume=\"" + formatNumber(loop.volume) + "\" />\n";
    xml += "</soundeffects>\n";
    return xml;
}

} // namespace

bool generateSounds(const AssetWriter& writer)
{
    bool ok = true;
    // Starts at 1 and rises by one per clip, effects in list order and then loops. Inserting an
    // entry shifts the seed of every clip after it.
    uint32_t seed = 1;
    const std::vector<Effect> effects = allEffects();
    const std::vector<Loop> loops = allLoops();
    // Each writeClip call comes before && ok, so every file is attempted even after a failure.
    // Effects render with loop false, and loops below render with loop true at pitch 1.0.
    for (const Effect& effect : effects)
        for (int variant = 0; variant < effect.variants; ++variant)
            ok = writeClip(writer, sampleName(effect, variant),
                           synthesize(effect.voice, VARIANT_PITCH[static_cast<size_t>(variant)], seed++, false, RATE)) &&
                 ok;
    for (const Loop& loop : loops)
        ok = writeClip(writer, loop.name, synthesize(loop.voice, 1.0, seed++, true, RATE)) && ok;

    MonoClip silence;
    silence.rate = RATE;
    // 0.1 s at 22050 Hz gives 2205 zero samples. The clip is encoded directly, since normalize
    // would leave an all-zero clip unchanged.
    silence.samples.assign(static_cast<size_t>(SILENCE_SECONDS * RATE), 0.0f);
    ok = writer.writeBytes("sounds/silence.wav", encodeWav(silence)) && ok;

    // Written after the clips, from the same effects and loops vectors.
    ok = writer.writeText("sounds/soundeffects.xml", effectListXml(effects, loops)) && ok;
    // generateSongs is called first in the expression, so the songs are written even if a sound
    // failed.
    return generateSongs(writer) && ok;
}
