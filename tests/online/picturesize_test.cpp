// The picture sizes read from file headers before anything is decoded.
#include "KImage.h"

#include "picturesize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Builds a byte string from ints, so the zero bytes and the bytes above 0x7F in the headers below
// can be written as plain numbers. Each value is narrowed to char.
std::string bytes(std::initializer_list<int> values)
{
    std::string made;
    for (const int value : values)
        made += static_cast<char>(value);
    return made;
}

// The PNG signature and the four-byte length that precede the first chunk type. Each PNG case
// appends that type and then its data.
const std::string PNG_START = bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});

TEST(PictureSize, HeadersGiveTheSizeTheDecoderWouldAllocate)
{
    struct Case {
        const char* name;
        long format;
        std::string data;
        bool read;
        std::uint32_t width;
        std::uint32_t height;
    };
    // A JPEG frame header: marker, length 17, precision 8, height, width.
    const std::string sof0 = bytes({0xFF, 0xC0, 0, 17, 8, 0x01, 0x02, 0x03, 0x04});
    const std::string app0 = bytes({0xFF, 0xE0, 0, 4, 'x', 'y'});
    // PNG and JPEG sizes are big-endian and TGA sizes little-endian. The IHDR bytes 00 00 40 00
    // give width 16384 and 00 01 00 02 give height 65538. TGA bytes 01 08 give width 0x0801. The
    // JPEG cases skip earlier segments by their length and step over 0xFF fill bytes. A scan
    // before any frame header, a cut header, or a segment longer than the data gives no size. The
    // GIF, BMP and unknown cases expect no size.
    const Case cases[] = {
        {"a PNG", K_IMAGE_FORMAT_PNG, PNG_START + "IHDR" + bytes({0, 0, 0x40, 0, 0, 1, 0, 2}), true,
         16384, 65538},
        {"a PNG whose first chunk is not IHDR", K_IMAGE_FORMAT_PNG,
         PNG_START + "tEXt" + bytes({0, 0, 0, 1, 0, 0, 0, 1}), false, 0, 0},
        {"a short PNG", K_IMAGE_FORMAT_PNG, PNG_START + "IHDR" + bytes({0, 0, 0}), false, 0, 0},
        {"another file named PNG", K_IMAGE_FORMAT_PNG, std::string(40, 'x'), false, 0, 0},
        {"a JPEG", K_IMAGE_FORMAT_JPEG, bytes({0xFF, 0xD8}) + sof0, true, 0x0304, 0x0102},
        {"a JPEG with segments and fill bytes first", K_IMAGE_FORMAT_JPEG,
         bytes({0xFF, 0xD8}) + app0 + bytes({0xFF, 0xFF}) + app0 + sof0, true, 0x0304, 0x0102},
        {"a progressive JPEG", K_IMAGE_FORMAT_JPEG,
         bytes({0xFF, 0xD8, 0xFF, 0xC2, 0, 17, 8, 0, 9, 0, 7}), true, 7, 9},
        {"a huffman table is no frame header", K_IMAGE_FORMAT_JPEG,
         bytes({0xFF, 0xD8, 0xFF, 0xC4, 0, 4, 0, 0}) + sof0, true, 0x0304, 0x0102},
        {"a JPEG whose scan comes before a frame", K_IMAGE_FORMAT_JPEG,
         bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}) + sof0, false, 0, 0},
        {"a JPEG cut inside its frame header", K_IMAGE_FORMAT_JPEG,
         bytes({0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8}), false, 0, 0},
        {"a JPEG segment running past the end", K_IMAGE_FORMAT_JPEG,
         bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF}) + sof0, false, 0, 0},
        {"no JPEG start", K_IMAGE_FORMAT_JPEG, sof0, false, 0, 0},
        {"a TGA", K_IMAGE_FORMAT_TGA, std::string(12, '\0') + bytes({0x01, 0x08, 0xFF, 0xFF, 32, 0}),
         true, 0x0801, 0xFFFF},
        {"a short TGA", K_IMAGE_FORMAT_TGA, std::string(17, '\0'), false, 0, 0},
        // A GIF's first picture may reach past its logical screen: not read.
        {"a GIF", K_IMAGE_FORMAT_GIF, "GIF89a" + bytes({8, 0, 8, 0, 0, 0, 0}), false, 0, 0},
        {"a BMP", K_IMAGE_FORMAT_BMP, "BM" + std::string(60, '\0'), false, 0, 0},
        {"an unknown format", K_IMAGE_FORMAT_UNKNOWN, std::string(60, '\0'), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Width and height are compared only when read reports success, so after a failure no
        // value is demanded of them.
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // The reader takes unsigned bytes, so the string's chars are viewed as unsigned char, and
        // its full size, embedded zeros included, is passed.
        EXPECT_EQ(PictureSize::read(c.format, reinterpret_cast<const unsigned char*>(c.data.data()),
                                    c.data.size(), width, height),
                  c.read);
        if (c.read) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

} // namespace
