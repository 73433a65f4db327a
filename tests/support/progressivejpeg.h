#ifndef GOO_TESTS_PROGRESSIVEJPEG_H
#define GOO_TESTS_PROGRESSIVEJPEG_H

#include <cstddef>
#include <initializer_list>
#include <string>

// The scan that a progressive JPEG of progressiveJpeg repeats after its first one; a decoder
// makes a pass over the whole picture for each.
enum class RepeatedScan {
    // An 18-byte DC refinement scan.
    DC_REFINEMENT,
    // An AC refinement scan (coefficients 1 to 63) of end-of-band runs over every block,
    // some 20 bytes: the costliest pass for its size.
    AC_REFINEMENT,
    // The first DC scan again, one bit a block (8 KB at 2048 x 2048).
    DC_FIRST,
};

// A greyscale progressive JPEG of side x side pixels, all mid-grey: one DC scan whose
// coefficients are all 0, then `repeatedScans` scans of the kind given (the shape that
// freezes a decoder on a single thread).
inline std::string progressiveJpeg(unsigned side, std::size_t repeatedScans,
                                   RepeatedScan kind = RepeatedScan::DC_REFINEMENT)
{
    const auto bytes = [](std::initializer_list<unsigned char> values) {
        return std::string(values.begin(), values.end());
    };
    const char high = static_cast<char>(side >> 8), low = static_cast<char>(side & 0xFF);
    std::string jpeg = bytes({0xFF, 0xD8});
    // One quantisation table of ones.
    jpeg += bytes({0xFF, 0xDB, 0x00, 0x43, 0x00}) + std::string(64, '\x01');
    // Progressive frame: 8 bits, height, width, one component (id 1, 1x1, table 0).
    jpeg += bytes({0xFF, 0xC2, 0x00, 0x0B, 0x08}) + high + low + high + low;
    jpeg += bytes({0x01, 0x01, 0x11, 0x00});
    // DC table 0: a single code, "0" of one bit, for a difference of category 0.
    jpeg += bytes({0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01}) + std::string(15, '\0') + '\0';
    if (kind == RepeatedScan::AC_REFINEMENT) {
        // AC table 0: the fifteen end-of-band runs 0x00, 0x10 ... 0xE0 (a run of 2^r blocks
        // and r more bits), coded by their index in four bits.
        jpeg +=
            bytes({0xFF, 0xC4, 0x00, 0x22, 0x10, 0x00, 0x00, 0x00, 0x0F}) + std::string(12, '\0');
        for (unsigned char r = 0; r < 15; ++r)
            jpeg += static_cast<char>(r << 4);
    }
    const std::size_t blocksPerSide = (side + 7) / 8;
    const std::size_t blocks = blocksPerSide * blocksPerSide;
    // The first DC scan (Ss = Se = 0, Ah = Al = 0): one zero bit a block.
    const std::string first = bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00}) +
                              std::string((blocks + 7) / 8, '\0');
    jpeg += first;
    std::string repeated;
    if (kind == RepeatedScan::DC_FIRST) {
        repeated = first;
    } else if (kind == RepeatedScan::DC_REFINEMENT) {
        // Ah = 1, Al = 0, with eight bytes of data.
        repeated = bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x10}) +
                   std::string(8, '\0');
    } else {
        // Ss = 1, Se = 63, Ah = 1, Al = 0: end-of-band runs of at most 2^15 - 1 blocks, each
        // its four-bit code and r bits, most significant first, padded with ones.
        std::string data;
        unsigned long bits = 0;
        int count = 0;
        const auto put = [&](unsigned long value, int length) {
            bits = bits << length | value;
            count += length;
            while (count >= 8) {
                const char byte = static_cast<char>(bits >> (count - 8) & 0xFF);
                data += byte;
                if (byte == '\xFF')
                    data += '\0';
                count -= 8;
            }
        };
        for (std::size_t left = blocks; left > 0;) {
            int r = 0;
            while (r < 14 && std::size_t{2} << r <= left)
                ++r;
            const std::size_t run =
                left < (std::size_t{2} << r) - 1 ? left : (std::size_t{2} << r) - 1;
            put(static_cast<unsigned long>(r), 4);
            put(static_cast<unsigned long>(run - (std::size_t{1} << r)), r);
            left -= run;
        }
        if (count > 0)
            put((1ul << (8 - count)) - 1, 8 - count);
        repeated = bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x01, 0x3F, 0x10}) + data;
    }
    jpeg.reserve(jpeg.size() + repeated.size() * repeatedScans + 2);
    for (std::size_t i = 0; i < repeatedScans; ++i)
        jpeg += repeated;
    return jpeg + bytes({0xFF, 0xD9});
}

#endif
