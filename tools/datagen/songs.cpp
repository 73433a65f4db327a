/*
 * Turns each row of SONGS into an eight-bar mono clip and writes it as Ogg Vorbis under "sounds/".
 * compose lays down a pad triad and a bass for each bar's chord, adds drums when the row asks for
 * them, then adds addMelody's tune, all mixed into one sample buffer through addNote. A looping
 * song folds its ringing tail onto its start before normalize sets the peak. generateSongs encodes
 * and writes each clip in table order and reports whether every song was written.
 */
#include "songs.h"

#include "assetwriter.h"
#include "audioencode.h"
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Sample rate in Hz for every song clip.
constexpr int RATE = 22050;
constexpr float OGG_QUALITY = 0.1f;
constexpr int BARS = 8;
constexpr int BEATS_PER_BAR = 4;

enum class Mode { Major, Minor };

struct Song {
    const char* file;
    double beatsPerMinute;
    int rootNote; // MIDI note of the key
    Mode mode;
    std::array<int, 4> chords; // scale degrees, one chord per bar, repeated
    Instrument lead;
    bool drums;
    // Seeds the melody's choices; compose seeds the drum noise with seed + 1000.
    uint32_t seed;
    bool seamlessLoop; // the menu loop repeats as a sample, so its end wraps onto its start
};

// The six level songs and the menu loop.
const Song SONGS[] = {
    // file            bpm    root  mode         chords        lead                drums  seed loop
    {"a.ogg",          116.0, 60,   Mode::Major, {0, 5, 3, 4}, Instrument::Lead,   true,  11,  false},
    {"b.ogg",           72.0, 57,   Mode::Minor, {0, 5, 2, 6}, Instrument::Pluck,  false, 23,  false},
    {"d.ogg",          132.0, 62,   Mode::Major, {0, 4, 5, 3}, Instrument::Pluck,  true,  37,  false},
    {"e.ogg",          100.0, 65,   Mode::Major, {0, 3, 1, 4}, Instrument::Lead,   true,  41,  false},
    {"f.ogg",          108.0, 67,   Mode::Major, {0, 3, 4, 0}, Instrument::Pluck,  true,  53,  false},
    {"g.ogg",          124.0, 64,   Mode::Minor, {0, 3, 6, 2}, Instrument::Lead,   true,  67,  false},
    {"alwaysloop.ogg",  90.0, 60,   Mode::Major, {0, 3, 5, 4}, Instrument::Pluck,  false, 5,   true},
};

constexpr std::array<int, 7> MAJOR_SCALE = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR_SCALE = {0, 2, 3, 5, 7, 8, 10};

double noteHz(int midiNote)
{
    // Equal temperament with MIDI note 69 at 440 Hz, so note 60 gives 440·2^(-9/12), about 261.6
    // Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// The note of a scale degree (any integer; 7 is the octave above degree 0).
int degreeNote(const Song& song, int degree)
{
    const std::array<int, 7>& scale = song.mode == Mode::Major ? MAJOR_SCALE : MINOR_SCALE;
    // Floor division, so negative degrees land in the octave below. Degree -1 gives octave -1 and
    // index 6, the seventh note one octave down. Degree 9 in a major key rooted at 60 gives octave
    // 1, index 2 and note 76.
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return song.rootNote + 12 * octave + scale[static_cast<size_t>(degree - 7 * octave)];
}

// The melody walks the scale in small steps and lands on chord tones at the start of each bar.
// The second half repeats the first and closes on the key note.
void addMelody(MonoClip& clip, const Song& song, double beatSeconds, NoiseSource& noise)
{
    // A separate generator seeded only by the song, so the tune does not depend on the noise drawn
    // for the other notes.
    NoiseSource choices(song.seed);
    struct Note { double beat; double beats; int degree; };
    // Eight slots per bar fit the busiest bar of eight half beats. Unused slots stay zeroed with
    // no length and are skipped when played.
    std::array<std::array<Note, 8>, BARS / 2> phrase{};
    int degree = 7;
    for (int bar = 0; bar < BARS / 2; ++bar) {
        double beat = 0.0;
        for (Note& note : phrase[static_cast<size_t>(bar)]) {
            // NoiseSource::next gives values in [-1, 1), so about 35% of notes last half a beat
            // and the rest a whole beat.
            const double length = choices.next() > 0.3f ? 0.5 : 1.0;
            // Each bar opens on its chord's root or third, an octave above the key. Later notes
            // step by lround(next·2), which is between -2 and +2 degrees.
            if (beat == 0.0)
                degree = 7 + song.chords[static_cast<size_t>(bar)] + (choices.next() > 0.0f ? 2 : 0);
            else
                degree += static_cast<int>(std::lround(choices.next() * 2.0));
            // Keeps the tune between scale degrees 4 and 13.
            degree = std::clamp(degree, 4, 13);
            // A whole-beat note starting at beat 3.5 is cut to the half beat left in the bar.
            note = {beat, beat + length > BEATS_PER_BAR ? BEATS_PER_BAR - beat : length, degree};
            beat += length;
            if (beat >= BEATS_PER_BAR)
                break;
        }
    }
    // The four composed bars play twice, as bar % 4 picks the phrase.
    for (int bar = 0; bar < BARS; ++bar) {
        const bool lastBar = bar == BARS - 1;
        for (const Note& note : phrase[static_cast<size_t>(bar % (BARS / 2))]) {
            if (note.beats <= 0.0)
                continue;
            // The last bar opens on degree 7, the key note an octave up, whatever the phrase had
            // there.
            const int played = lastBar && note.beat == 0.0 ? 7 : note.degree;
            const double start = (bar * BEATS_PER_BAR + note.beat) * beatSeconds;
            // Notes sound for 90% of their written length so that repeated notes stay apart. Each
            // plays one octave above its degreeNote.
            addNote(clip, song.lead, start, note.beats * beatSeconds * 0.9, noteHz(degreeNote(song, played) + 12), 0.22,
                    noise);
        }
    }
}

MonoClip compose(const Song& song)
{
    // At 116 bpm a beat is about 0.517 s, a bar 2.07 s and the eight bars 16.55 s.
    const double beatSeconds = 60.0 / song.beatsPerMinute;
    const double barSeconds = beatSeconds * BEATS_PER_BAR;
    const double songSeconds = barSeconds * BARS;
    MonoClip clip;
    clip.rate = RATE;
    // Room for the last notes to ring out; a loop folds that tail back onto its start.
    clip.samples.assign(static_cast<size_t>((songSeconds + 1.0) * RATE), 0.0f);
    // Only the hi-hat draws from this noise, so turning drums on or off never changes the melody.
    NoiseSource noise(song.seed + 1000u);

    for (int bar = 0; bar < BARS; ++bar) {
        const int chord = song.chords[static_cast<size_t>(bar % 4)];
        const double barStart = bar * barSeconds;
        // Degrees chord, chord+2 and chord+4 form the bar's triad in the song's scale.
        for (const int step : {0, 2, 4})
            addNote(clip, Instrument::Pad, barStart, barSeconds, noteHz(degreeNote(song, chord + step)), 0.12, noise);
        // Bass on beats 0 and 2, each held for 1.8 beats, an octave below the chord root.
        for (const int beat : {0, 2})
            addNote(clip, Instrument::Bass, barStart + beat * beatSeconds, beatSeconds * 1.8,
                    noteHz(degreeNote(song, chord) - 12), 0.35, noise);
        if (!song.drums)
            continue;
        // Kick on beats 0 and 2, hi-hat on every half beat.
        for (int beat = 0; beat < BEATS_PER_BAR; ++beat) {
            if (beat % 2 == 0)
                addNote(clip, Instrument::Kick, barStart + beat * beatSeconds, 0.3, 0.0, 0.45, noise);
            for (const double half : {0.0, 0.5})
                addNote(clip, Instrument::HiHat, barStart + (beat + half) * beatSeconds, 0.06, 0.0, 0.12, noise);
        }
    }
    addMelody(clip, song, beatSeconds, noise);

    const size_t songLength = static_cast<size_t>(songSeconds * RATE);
    // At 90 bpm the song is 21.33 s and songLength is 470400 samples. The spare second past that
    // is added onto the first second and then cut off, so the loop's end flows into its start.
    if (song.seamlessLoop) {
        for (size_t i = songLength; i < clip.samples.size(); ++i)
            clip.samples[i - songLength] += clip.samples[i];
        clip.samples.resize(songLength);
    }
    // Scaling comes after folding, so the summed start also ends at or below 0.7.
    normalize(clip, 0.7f);
    return clip;
}

} // namespace

bool generateSongs(const AssetWriter& writer)
{
    bool ok = true;
    for (const Song& song : SONGS) {
        const std::vector<uint8_t> ogg = encodeOgg(compose(song), OGG_QUALITY);
        if (ogg.empty()) {
            // A song the encoder rejects is reported and skipped, and the others are still
            // written.
            std::fprintf(stderr, "datagen: the Vorbis encoder refused %s\n", song.file);
            ok = false;
            continue;
        }
        // The write comes before && ok, so it still runs after an earlier failure.
        ok = writer.writeBytes(std::string("sounds/") + song.file, ogg) && ok;
    }
    return ok;
}
