#ifndef SYNTH_H
#define SYNTH_H

#include "audioencode.h"

#include <cstdint>

// The characters of sound that the demo effects are built from.
enum class Timbre {
    Chirp,  // a soft sine gliding from the start to the end pitch: voices, squeaks, beeps
    Growl,  // a rough, buzzing tone with a little breath: animals, engines, the buzzer
    Hiss,   // filtered noise, brightness opens the filter: puffs, blasts, rips, hisses
    Knock,  // a click on a damped resonance: wood, stone, bone, footsteps
    Ring,   // inharmonic partials ringing out: metal, glass, bells
    Fanfare // a rising major arpeggio on the start pitch: victory
};

// One synthesised sound. Pitches in Hz; wobble is vibrato for tones and pulsing for noise.
struct Voice {
    Timbre timbre;
    double seconds;
    double startHz;
    double endHz;
    double brightness; // 0 dark .. 1 bright
    double wobbleHz;   // 0 for none
};

// Deterministic white noise in [-1, 1].
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float next();

private:
    uint32_t state;
};

// Renders the voice with its pitches scaled. A looping render holds a steady level and rounds
// every frequency to whole cycles of its length, so that the end joins the start without a click.
MonoClip synthesize(const Voice& voice, double pitchScale, uint32_t seed, bool loop, int rate);

// The instruments of the demo songs.
enum class Instrument { Pad, Bass, Lead, Pluck, Kick, HiHat };

// Adds one note (or drum hit) into the clip, which must already be long enough.
void addNote(MonoClip& clip, Instrument instrument, double startSeconds, double seconds, double hz,
             double gain, NoiseSource& noise);

// Scales the clip so that its loudest sample reaches the given peak.
void normalize(MonoClip& clip, float peak);

#endif
