#include "KBilinear.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int BYTES_PER_PIXEL = 4;
// Weights in 1/256ths, as OpenGL's rasterisers keep them to 8 bits.
constexpr int WEIGHT_BITS = 8;
constexpr int WHOLE = 1 << WEIGHT_BITS;
constexpr std::uint32_t HALF_OF_BOTH = WHOLE * WHOLE / 2;

// The taps of the pixels along an axis: the two texels each blends (as offsets, in bytes, into
// a row or a column of texels) and the weight of the second, worked out once for all rows or
// columns.
struct Taps {
    std::vector<size_t> first, second;
    std::vector<std::uint32_t> weight;
    int lowest = 0, highest = 0; // the texels the taps reach, as texel numbers
};

// The taps of count pixels along an axis of a texture size texels long, stride bytes from one
// texel to the next.
Taps tapsAlong(const KBilinear::Axis& axis, int count, int size, size_t stride)
{
    Taps taps;
    const size_t pixels = static_cast<size_t>(std::max(count, 0));
    taps.first.resize(pixels);
    taps.second.resize(pixels);
    taps.weight.resize(pixels);
    taps.lowest = size - 1;
    for (size_t i = 0; i < pixels; ++i) {
        // Texel centres lie half a texel in.
        const double position = axis.at + axis.perPixel * static_cast<double>(i) - 0.5;
        const double below = std::floor(position);
        // Held within the texture; a coordinate far off (or not a number) samples its edge.
        const double first = below >= -1.0 ? std::min(below, double(size)) : -1.0;
        int weight = first == below ? static_cast<int>(std::lround((position - below) * WHOLE)) : 0;
        int texel = static_cast<int>(first);
        if (weight == WHOLE) {
            ++texel;
            weight = 0;
        }
        const int from = std::clamp(texel, 0, size - 1);
        const int to = std::clamp(texel + 1, 0, size - 1);
        taps.first[i] = static_cast<size_t>(from) * stride;
        taps.second[i] = static_cast<size_t>(to) * stride;
        taps.weight[i] = static_cast<std::uint32_t>(weight);
        taps.lowest = std::min(taps.lowest, from);
        taps.highest = std::max(taps.highest, to);
    }
    return taps;
}

// A pixel's four bytes spread over the four 16-bit lanes of a 64-bit word, so that one
// multiplication weighs all of them: a byte times a weight of at most 256 fits its lane.
inline std::uint64_t lanes(const std::uint8_t* pixel)
{
    std::uint32_t bytes;
    std::memcpy(&bytes, pixel, sizeof bytes);
    std::uint64_t spread = bytes;
    spread = (spread | spread << 16) & 0x0000FFFF0000FFFFull;
    return (spread | spread << 8) & 0x00FF00FF00FF00FFull;
}

// The blend of two pixels along the first texture axis into four 16-bit values (a byte times
// 256 at most), in the pixels' byte order.
inline void blendFirst(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t weight,
                       std::uint16_t* blended)
{
    const std::uint64_t both = lanes(a) * (WHOLE - weight) + lanes(b) * weight;
    std::memcpy(blended, &both, sizeof both);
}

// One output byte: two lanes of first-axis blends blended along the second axis and rounded.
inline std::uint8_t blendSecond(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    return static_cast<std::uint8_t>((a * (WHOLE - weight) + b * weight + HALF_OF_BOTH) >>
                                     (2 * WEIGHT_BITS));
}

// Upright: each texture row the output rows need is blended across (its u) once, into a
// line of the output's width, and each output row blends two such lines (its v).
void sampleUpright(const KBilinear::Texels& texels, const Taps& across, const Taps& down,
                   std::uint8_t* output, int pitch, int width, int height)
{
    const size_t count = static_cast<size_t>(width);
    std::vector<std::uint16_t> lines[2] = {std::vector<std::uint16_t>(count * BYTES_PER_PIXEL),
                                           std::vector<std::uint16_t>(count * BYTES_PER_PIXEL)};
    // The row of texels each line holds, as its offset; none yet.
    constexpr size_t NO_ROW = SIZE_MAX;
    size_t lineRow[2] = {NO_ROW, NO_ROW};
    const auto blendRow = [&](size_t row, int slot) {
        const std::uint8_t* texelRow = texels.pixels + row;
        std::uint16_t* line = lines[slot].data();
        for (size_t x = 0; x < count; ++x)
            blendFirst(texelRow + across.first[x], texelRow + across.second[x], across.weight[x],
                       line + x * BYTES_PER_PIXEL);
        lineRow[slot] = row;
    };
    const auto slotOf = [&](size_t row) {
        return lineRow[0] == row ? 0 : lineRow[1] == row ? 1 : -1;
    };
    for (int y = 0; y < height; ++y) {
        const size_t top = down.first[static_cast<size_t>(y)];
        const size_t bottom = down.second[static_cast<size_t>(y)];
        int topSlot = slotOf(top);
        int bottomSlot = slotOf(bottom);
        if (topSlot < 0) {
            topSlot = bottomSlot == 0 ? 1 : 0;
            blendRow(top, topSlot);
        }
        if (bottomSlot < 0) {
            bottomSlot = slotOf(bottom);
            if (bottomSlot < 0) {
                bottomSlot = 1 - topSlot;
                blendRow(bottom, bottomSlot);
            }
        }
        const std::uint16_t* upper = lines[topSlot].data();
        const std::uint16_t* lower = lines[bottomSlot].data();
        const std::uint32_t weight = down.weight[static_cast<size_t>(y)];
        std::uint8_t* out = output + static_cast<size_t>(y) * pitch;
        for (size_t c = 0; c < count * BYTES_PER_PIXEL; ++c)
            out[c] = blendSecond(upper[c], lower[c], weight);
    }
}

// Turned: the texture's u runs down the output, so each output row blends two texture
// columns (its u) into a line along v, and each output pixel two texels of that line.
void sampleTurned(const KBilinear::Texels& texels, const Taps& across, const Taps& down,
                  std::uint8_t* output, int pitch, int width, int height)
{
    // The line covers the texels the columns reach.
    const int from = across.lowest;
    const size_t length = static_cast<size_t>(across.highest - from + 1);
    std::vector<std::uint16_t> line(length * BYTES_PER_PIXEL);
    const size_t texelPitch = static_cast<size_t>(texels.pitch);
    std::vector<size_t> first(static_cast<size_t>(width));
    std::vector<size_t> second(static_cast<size_t>(width));
    for (size_t x = 0; x < first.size(); ++x) {
        first[x] = (across.first[x] / texelPitch - static_cast<size_t>(from)) * BYTES_PER_PIXEL;
        second[x] = (across.second[x] / texelPitch - static_cast<size_t>(from)) * BYTES_PER_PIXEL;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* left = texels.pixels + down.first[static_cast<size_t>(y)] +
                                   static_cast<size_t>(from) * texels.pitch;
        const std::uint8_t* right = texels.pixels + down.second[static_cast<size_t>(y)] +
                                    static_cast<size_t>(from) * texels.pitch;
        const std::uint32_t weight = down.weight[static_cast<size_t>(y)];
        for (size_t v = 0; v < length; ++v) {
            const size_t offset = v * static_cast<size_t>(texels.pitch);
            blendFirst(left + offset, right + offset, weight, line.data() + v * BYTES_PER_PIXEL);
        }
        std::uint8_t* out = output + static_cast<size_t>(y) * pitch;
        for (size_t x = 0; x < first.size(); ++x, out += BYTES_PER_PIXEL) {
            const std::uint16_t* a = line.data() + first[x];
            const std::uint16_t* b = line.data() + second[x];
            for (int c = 0; c < BYTES_PER_PIXEL; ++c)
                out[c] = blendSecond(a[c], b[c], across.weight[x]);
        }
    }
}

} // namespace

void KBilinear::sample(const Texels& texels, const Axis& across, const Axis& down, bool turned,
                       std::uint8_t* output, int pitch, int width, int height)
{
    if (texels.width <= 0 || texels.height <= 0 || width <= 0 || height <= 0)
        return;
    // Taps by output column and by output row, as offsets into the texels: along the
    // texture's u and v, or v and u when turned.
    const size_t texelPitch = static_cast<size_t>(texels.pitch);
    const Taps acrossTaps = turned ? tapsAlong(across, width, texels.height, texelPitch)
                                   : tapsAlong(across, width, texels.width, BYTES_PER_PIXEL);
    const Taps downTaps = turned ? tapsAlong(down, height, texels.width, BYTES_PER_PIXEL)
                                 : tapsAlong(down, height, texels.height, texelPitch);
    if (turned)
        sampleTurned(texels, acrossTaps, downTaps, output, pitch, width, height);
    else
        sampleUpright(texels, acrossTaps, downTaps, output, pitch, width, height);
}
