#include "KBilinear.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int BYTES_PER_PIXEL = 4;
// Weights in 1/256ths, as OpenGL's rasterisers keep them to 8 bits.
constexpr int WEIGHT_BITS = 8;
constexpr int WHOLE = 1 << WEIGHT_BITS;

// The two texels a pixel blends along an axis and the weight of the second.
struct Tap {
    int first, second;
    int weight;
};

// The taps of count pixels along an axis of a texture size texels long.
std::vector<Tap> tapsAlong(const KBilinear::Axis& axis, int count, int size)
{
    std::vector<Tap> taps(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Texel centres lie half a texel in.
        const double position = axis.at + axis.perPixel * i - 0.5;
        const double below = std::floor(position);
        // Held within the texture; a coordinate far off (or not a number) samples its edge.
        const double first = below >= -1.0 ? std::min(below, double(size)) : -1.0;
        int weight = first == below ? static_cast<int>(std::lround((position - below) * WHOLE)) : 0;
        int texel = static_cast<int>(first);
        if (weight == WHOLE) {
            ++texel;
            weight = 0;
        }
        taps[i] = {std::clamp(texel, 0, size - 1), std::clamp(texel + 1, 0, size - 1), weight};
    }
    return taps;
}

} // namespace

void KBilinear::sample(const Texels& texels, const Axis& across, const Axis& down, bool turned,
                       std::uint8_t* output, int pitch, int width, int height)
{
    if (texels.width <= 0 || texels.height <= 0)
        return;
    // Taps by output column and by output row: along the texture's u and v, or v and u when
    // turned.
    const std::vector<Tap> acrossTaps =
        tapsAlong(across, width, turned ? texels.height : texels.width);
    const std::vector<Tap> downTaps =
        tapsAlong(down, height, turned ? texels.width : texels.height);
    const auto texel = [&](int u, int v) {
        return texels.pixels + static_cast<size_t>(v) * texels.pitch +
               static_cast<size_t>(u) * BYTES_PER_PIXEL;
    };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = output + static_cast<size_t>(y) * pitch;
        const Tap& row = downTaps[y];
        for (int x = 0; x < width; ++x, out += BYTES_PER_PIXEL) {
            const Tap& column = acrossTaps[x];
            const Tap& u = turned ? row : column;
            const Tap& v = turned ? column : row;
            const std::uint8_t* topLeft = texel(u.first, v.first);
            const std::uint8_t* topRight = texel(u.second, v.first);
            const std::uint8_t* bottomLeft = texel(u.first, v.second);
            const std::uint8_t* bottomRight = texel(u.second, v.second);
            for (int c = 0; c < BYTES_PER_PIXEL; ++c) {
                const int top = topLeft[c] * (WHOLE - u.weight) + topRight[c] * u.weight;
                const int bottom = bottomLeft[c] * (WHOLE - u.weight) + bottomRight[c] * u.weight;
                out[c] = static_cast<std::uint8_t>(
                    (top * (WHOLE - v.weight) + bottom * v.weight + WHOLE * WHOLE / 2) >>
                    (2 * WEIGHT_BITS));
            }
        }
    }
}
