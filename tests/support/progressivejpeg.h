#ifndef GOO_TESTS_PROGRESSIVEJPEG_H
#define GOO_TESTS_PROGRESSIVEJPEG_H

#include <cstddef>
#include <initializer_list>
#include <string>

// A greyscale progressive JPEG of side x side pixels, all mid-grey: one DC scan whose
// coefficients are all 0, then `repeatedScans` copies of one 18-byte DC refinement scan (the
// shape that freezes a decoder, which makes a pass over the whole picture for each scan).
inline std::string progressiveJpeg(unsigned side, std::size_t repeatedScans)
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
    // The first DC scan (Ss = Se = 0, Ah = Al = 0): one zero bit a block.
    jpeg += bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00});
    const std::size_t blocksPerSide = (side + 7) / 8;
    jpeg += std::string((blocksPerSide * blocksPerSide + 7) / 8, '\0');
    // A DC refinement scan (Ah = 1, Al = 0) with eight bytes of data.
    const std::string refinement =
        bytes({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x00, 0x10}) + std::string(8, '\0');
    jpeg.reserve(jpeg.size() + refinement.size() * repeatedScans + 2);
    for (std::size_t i = 0; i < repeatedScans; ++i)
        jpeg += refinement;
    return jpeg + bytes({0xFF, 0xD9});
}

#endif
