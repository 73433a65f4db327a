#ifndef AUDIOENCODE_H
#define AUDIOENCODE_H

#include <cstdint>
#include <vector>

// Mono audio in memory: samples in [-1, 1] at a fixed rate.
struct MonoClip {
    int rate = 22050;
    std::vector<float> samples;
};

// A RIFF WAVE file of 16-bit signed PCM, one channel. Samples are clipped to [-1, 1].
std::vector<uint8_t> encodeWav(const MonoClip& clip);

// An Ogg Vorbis file of the clip at the given VBR quality (-0.1 to 1.0); empty when the
// encoder refuses the settings.
std::vector<uint8_t> encodeOgg(const MonoClip& clip, float quality);

#endif
