/*
 * Makes every synthesized sound. synthesize renders one Voice into a clip through a VoiceRenderer,
 * which picks a waveform by timbre and carries oscillator phase, noise and filter state from
 * sample to sample, so samples must be asked for in time order. addNote mixes one song instrument
 * note into an existing clip, adding to what is there, and normalize afterwards scales a whole
 * clip to a chosen peak. Both paths share the swell and strike envelopes and the LowPass filter,
 * and NoiseSource supplies their random values.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Rises over attack seconds, then falls smoothly to silence at the end.
double swell(double t, double seconds, double attack)
{
    // Linear rise to 1 over attack, then a squared fall to 0 at seconds. With seconds 1 and attack
    // 0.2, t = 0.6 gives rest 0.5 and level 0.25.
    if (t < attack)
        return t / attack;
    // The floor of 1e-6 keeps the division finite when attack reaches seconds.
    const double rest = std::clamp((t - attack) / std::max(seconds - attack, 1e-6), 0.0, 1.0);
    return (1.0 - rest) * (1.0 - rest);
}

// A struck sound: a tiny attack, an exponential decay, and a fade that ends exactly at zero.
double strike(double t, double seconds, double decayPerSecond)
{
    // The onset ramps from 0 to 1 over the first 3 ms, so t = 0.0015 gives 0.5.
    const double attack = std::min(0.003, t);
    const double fade = std::clamp(1.0 - t / seconds, 0.0, 1.0);
    return std::min(1.0, attack / 0.003) * std::exp(-t * decayPerSecond) * fade;
}

// Whole cycles over the clip length keep a loop seamless.
double wholeCycles(double hz, double seconds)
{
    // At least one cycle, so a very low rate still repeats. 0.3 Hz over 2 s rounds 0.6 cycles up
    // to 1, giving 0.5 Hz, and 90.4 Hz over 2 s gives 181 cycles, or 90.5 Hz.
    return std::max(1.0, std::round(hz * seconds)) / seconds;
}

// A one-pole low-pass filter; cutoff in Hz.
class LowPass {
public:
    float process(float input, double cutoffHz, int rate)
    {
        // The smoothing factor grows with cutoff. 1500 Hz at 22050 Hz gives k of about 0.35, so
        // each output moves 35% of the way toward the input.
        const double k = 1.0 - std::exp(-TWO_PI * cutoffHz / rate);
        state += static_cast<float>(k) * (input - state);
        return state;
    }

private:
    // Keeps the last output, so each LowPass instance filters a single stream.
    float state = 0.0f;
};

// Renders a Voice sample by sample, keeping the oscillator phases and filter state.
class VoiceRenderer {
public:
    // Holds voice by reference, so the Voice must outlive the renderer.
    VoiceRenderer(const Voice& voice, double pitchScale, uint32_t seed, bool loop, int rate)
        : voice(voice), looped(loop), sampleRate(rate), noise(seed)
    {
        startHz = voice.startHz * pitchScale;
        endHz = voice.endHz * pitchScale;
        wobbleHz = voice.wobbleHz;
        // In loop mode the start is rounded to whole cycles over the clip, the glide is dropped
        // and the wobble is rounded too, so the last sample runs into the first.
        if (loop) {
            startHz = wholeCycles(startHz, voice.seconds);
            endHz = startHz;
            if (wobbleHz > 0.0)
                wobbleHz = wholeCycles(wobbleHz, voice.seconds);
        }
    }

    // Called with t rising one sample at a time, since phase, filters and crackle carry over
    // between calls.
    float render(double t)
    {
        switch (voice.timbre) {
        case Timbre::Chirp: return chirp(t);
        case Timbre::Growl: return growl(t);
        case Timbre::Hiss: return hiss(t);
        case Timbre::Knock: return knock(t);
        case Timbre::Ring: return ring(t);
        case Timbre::Fanfare: return fanfare(t);
        }
        return 0.0f;
    }

private:
    double glide(double t) const
    {
        // Exponential glide from startHz to endHz, held at endHz after seconds. 1500 to 300 Hz
        // over 0.35 s is about 671 Hz halfway.
        return startHz * std::pow(endHz / startHz, std::clamp(t / voice.seconds, 0.0, 1.0));
    }

    double wobble(double t, double depth) const
    {
        // A frequency factor swinging by depth around 1, so depth 0.04 gives ±4%. With no wobble
        // rate it stays 1.
        return wobbleHz > 0.0 ? 1.0 + depth * std::sin(TWO_PI * wobbleHz * t) : 1.0;
    }

    // Loops stay at full level so their ends meet without a fade.
    double level(double t, double attack) const { return looped ? 1.0 : swell(t, voice.seconds, attack); }

    // Frequency is accumulated into phase, so glides and wobble stay continuous.
    void advance(double hz) { phase += TWO_PI * hz / sampleRate; }

    float chirp(double t)
    {
        advance(glide(t) * wobble(t, 0.04));
        // Sine plus a second harmonic at quarter strength, with a 12 ms attack.
        return static_cast<float>(level(t, 0.012) * (std::sin(phase) + 0.25 * std::sin(2.0 * phase)));
    }

    float growl(double t)
    {
        advance(glide(t) * wobble(t, 0.03));
        double saw = 0.0;
        // Eight harmonics at 1/k strength approximate a sawtooth.
        for (int k = 1; k <= 8; ++k)
            saw += std::sin(k * phase) / k;
        // A 23 Hz roughness of ±25%, rounded to whole cycles in loops.
        const double rough = 1.0 + 0.25 * std::sin(TWO_PI * (looped ? wholeCycles(23.0, voice.seconds) : 23.0) * t);
        const float breath = breathFilter.process(noise.next(), 1500.0, sampleRate);
        // Brightness opens the tone filter from 900 Hz up to 3900 Hz and mixes in the breath
        // noise, so a brightness of zero leaves only the tone.
        const float tone = toneFilter.process(static_cast<float>(saw * rough), 900.0 + 3000.0 * voice.brightness, sampleRate);
        return static_cast<float>(level(t, 0.03) * (tone + 1.5 * voice.brightness * breath));
    }

    float hiss(double t)
    {
        // For Hiss the glide values are a filter cutoff, not a pitch: "puff" at pitch 1 sweeps its
        // noise from 1500 Hz down to 300 Hz.
        float sample = toneFilter.process(noise.next(), glide(t), sampleRate);
        // Crackle: sparse random clicks on top of the rush.
        if (voice.brightness > 0.0 && noise.next() > 1.0f - 0.004f * static_cast<float>(voice.brightness))
            crackle = 1.0f;
        // A click starts when a draw exceeds 1 - 0.004·brightness, about 0.2% of samples at
        // brightness 1, or roughly 44 per second. Each click then fades by 7% per sample.
        crackle *= 0.93f;
        sample = 1.8f * sample + 0.6f * crackle * noise.next();
        // Wobble becomes an amplitude pulse that starts loud, falls to 0 and returns; "electric"
        // pulses at 50 Hz.
        const double pulse = wobbleHz > 0.0 ? 0.5 + 0.5 * std::cos(TWO_PI * wobbleHz * t) : 1.0;
        return static_cast<float>(level(t, 0.006) * pulse * sample);
    }

    float knock(double t)
    {
        advance(glide(t));
        // The decay rate is 9/seconds, so a 0.25 s knock decays at 36 per second and is near
        // silent before the final fade.
        const double body = std::sin(phase) * strike(t, voice.seconds, 9.0 / voice.seconds);
        // A 6 ms burst of filtered noise marks the hit, its cutoff 800 Hz plus 6000 Hz per unit of
        // brightness.
        const double click = (t < 0.006 ? 1.0 - t / 0.006 : 0.0) *
                             toneFilter.process(noise.next(), 800.0 + 6000.0 * voice.brightness, sampleRate);
        return static_cast<float>(body + 2.0 * click);
    }

    float ring(double t)
    {
        // Partial ratios of startHz. ring uses t directly, with no glide.
        static constexpr std::array<double, 4> RATIOS = {1.0, 2.32, 4.25, 6.63};
        static constexpr std::array<double, 4> WEIGHTS = {1.0, 0.6, 0.4, 0.25};
        double sum = 0.0;
        for (size_t k = 0; k < RATIOS.size(); ++k) {
            // Partials above the fundamental grow with brightness, and each decays faster than the
            // last: for 0.5 s, from 6 per second up to 21.
            const double weight = k == 0 ? WEIGHTS[k] : WEIGHTS[k] * (0.4 + voice.brightness);
            const double decay = (3.0 + 2.5 * static_cast<double>(k)) / voice.seconds;
            sum += weight * std::sin(TWO_PI * startHz * RATIOS[k] * t) * strike(t, voice.seconds, decay);
        }
        return static_cast<float>(sum);
    }

    float fanfare(double t)
    {
        static constexpr std::array<double, 4> STEPS = {1.0, 1.25, 1.5, 2.0};
        // Four notes of seconds/6 each, the last holding the rest. For 1.2 s the notes start at 0,
        // 0.2, 0.4 and 0.6, and the last lasts 0.6 s.
        const double stepSeconds = voice.seconds / 6.0;
        const size_t step = std::min(STEPS.size() - 1, static_cast<size_t>(t / stepSeconds));
        const double noteStart = static_cast<double>(step) * stepSeconds;
        const double noteLength = step + 1 == STEPS.size() ? voice.seconds - noteStart : stepSeconds;
        advance(startHz * STEPS[step] * wobble(t, 0.01));
        // Each note has its own swell, so the notes sound separately.
        const double note = swell(t - noteStart, noteLength, 0.01);
        return static_cast<float>(note * (std::sin(phase) + 0.3 * std::sin(3.0 * phase)));
    }

    const Voice& voice;
    const bool looped;
    const int sampleRate;
    NoiseSource noise;
    double startHz = 0.0;
    double endHz = 0.0;
    double wobbleHz = 0.0;
    double phase = 0.0;
    // Current click level, fading on each hiss sample.
    float crackle = 0.0f;
    // Separate filters for tone and breath, so each keeps its own state.
    LowPass toneFilter;
    LowPass breathFilter;
};

} // namespace

float NoiseSource::next()
{
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits are scaled by 2^-23 and lowered by 1, giving values in [-1, 1).
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

MonoClip synthesize(const Voice& voice, double pitchScale, uint32_t seed, bool loop, int rate)
{
    MonoClip clip;
    clip.rate = rate;
    // The sample count is seconds × rate, rounded. 2 s at 22050 Hz gives 44100 samples, and t = i
    // / rate stops one sample short of 2 s, so a looped clip's next sample would be its first.
    const size_t count = static_cast<size_t>(std::lround(voice.seconds * rate));
    clip.samples.resize(count);
    VoiceRenderer renderer(voice, pitchScale, seed, loop, rate);
    for (size_t i = 0; i < count; ++i)
        clip.samples[i] = renderer.render(static_cast<double>(i) / rate);
    return clip;
}

void addNote(MonoClip& clip, Instrument instrument, double startSeconds, double seconds, double hz,
             double gain, NoiseSource& noise)
{
    // The first sample is the start time rounded to the nearest sample.
    const size_t first = static_cast<size_t>(std::lround(startSeconds * clip.rate));
    // Pads and leads ring a little past their written length; drums are short.
    const double tail = instrument == Instrument::Pad ? 0.4 : instrument == Instrument::Lead ? 0.08 : 0.0;
    const double length = seconds + tail;
    // Notes are cut at the clip end, and a note starting past the end adds nothing.
    const size_t count = std::min(static_cast<size_t>(length * clip.rate), clip.samples.size() - std::min(first, clip.samples.size()));
    // A fresh filter and phase for each note, so notes never share state.
    LowPass filter;
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / clip.rate;
        double value = 0.0;
        switch (instrument) {
        case Instrument::Pad:
            for (const double detune : {0.997, 1.0, 1.004})
                value += std::sin(TWO_PI * hz * detune * t) / 3.0;
            // Three slightly detuned sines, faded in over 0.25 s and out over the last 0.4 s.
            value *= std::min(1.0, t / 0.25) * std::clamp((length - t) / 0.4, 0.0, 1.0);
            break;
        case Instrument::Bass:
            value = (std::sin(TWO_PI * hz * t) + 0.3 * std::sin(TWO_PI * 2.0 * hz * t)) * strike(t, length, 2.5);
            break;
        case Instrument::Lead:
            // A 5 Hz vibrato of ±0.6%.
            phase += TWO_PI * hz * (1.0 + 0.006 * std::sin(TWO_PI * 5.0 * t)) / clip.rate;
            value = (std::sin(phase) + 0.2 * std::sin(3.0 * phase)) * swell(t, length, 0.02);
            break;
        case Instrument::Pluck:
            for (int k = 1; k <= 4; ++k)
                value += std::sin(TWO_PI * hz * k * t) * std::exp(-t * 4.0 * k) / k;
            value *= std::min(1.0, t / 0.002) * std::clamp((length - t) / 0.02, 0.0, 1.0);
            break;
        case Instrument::Kick:
            // Pitch falls from 125 Hz toward 45 Hz. hz is ignored for Kick and HiHat.
            phase += TWO_PI * (45.0 + 80.0 * std::exp(-t * 30.0)) / clip.rate;
            value = std::sin(phase) * strike(t, length, 12.0);
            break;
        case Instrument::HiHat: {
            const float n = noise.next();
            // Noise minus its 6000 Hz low-passed copy leaves the part above that cutoff.
            value = (n - filter.process(n, 6000.0, clip.rate)) * strike(t, length, 60.0);
            break;
        }
        }
        // Added to what is there, so overlapping notes sum and may exceed 1 until normalize.
        clip.samples[first + i] += static_cast<float>(gain * value);
    }
}

void normalize(MonoClip& clip, float peak)
{
    float loudest = 0.0f;
    for (const float sample : clip.samples)
        loudest = std::max(loudest, std::fabs(sample));
    // A silent clip is left unchanged, which avoids dividing by zero.
    if (loudest <= 0.0f)
        return;
    // A loudest sample of 1.4 with peak 0.7 gives a scale of 0.5.
    const float scale = peak / loudest;
    for (float& sample : clip.samples)
        sample *= scale;
}
