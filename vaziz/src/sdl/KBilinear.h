#ifndef KBILINEAR_H
#define KBILINEAR_H

#include <cstdint>

// A picture's texels sampled as OpenGL samples a linearly filtered texture whose sides run
// along the screen's axes: at each output pixel's centre, the four texels around it weighed
// by their distance, the texture's edge texels repeated past its edges (clamped to the edge).
// Pixels are four bytes each, every byte weighed alike, so any 32-bit format will do.
class KBilinear {
public:
    // Where a row or a column of output pixels samples the texture along one of its axes: the
    // texel coordinate (texels from the texture's edge) at the first pixel's centre, and its
    // change from one pixel to the next.
    struct Axis {
        double at;
        double perPixel;
    };

    struct Texels {
        const std::uint8_t* pixels;
        int pitch; // bytes from one row to the next
        int width, height;
    };

    // Fills width x height output pixels (pitch bytes a row); across and down sample the
    // texture's u and v, or its v and u when the texture is turned (its u runs down).
    static void sample(const Texels& texels, const Axis& across, const Axis& down, bool turned,
                       std::uint8_t* output, int pitch, int width, int height);
};

#endif
