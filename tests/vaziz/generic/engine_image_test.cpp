/*
 * Exercises the image codec class through helpers that copy pixels into a KImage to encode them
 * and copy decoded pixels back out, and through hand-built GIF, TGA and PNG files whose bytes are
 * chosen so that each expected pixel can be traced. Pixels are 32-bit values with red in the low
 * byte and alpha in the high byte, the packing that rgba() and channel() share with the decoded
 * buffers. Failure tests capture the log and expect decodeImage to return false and leave no pixel
 * buffer. The JPEG tests also bound the thread's CPU time on scan layouts that would make decoding
 * slow.
 */
#include "KImage.h"
#include "progressivejpeg.h"
#include "threadcpuclock.h"
#include "vaziz/generic/logcapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <png.h>
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Pixels = std::vector<uint32_t>;

// Red goes in bits 0 to 7 and alpha in bits 24 to 31, so rgba(1, 2, 3) is 0xFF030201. A value of
// 256 or more would spill into the next channel, so callers keep each one below 256.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// Index 0 reads red, 1 green, 2 blue and 3 alpha, matching the shifts in rgba().
uint32_t channel(uint32_t pixel, int index)
{
    return (pixel >> (8 * index)) & 0xFF;
}

// A picture with distinct colours per pixel; alpha varies only when asked.
Pixels pattern(uint32_t width, uint32_t height, bool alpha)
{
    Pixels pixels;
    // The pixels are row-major with the top row first. At x = 1, y = 2 the pixel is rgba(40, 120,
    // 75, 92) with alpha, and alpha 255 without it.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            pixels.push_back(rgba(x * 40 % 256, y * 60 % 256, (x + y) * 25 % 256, alpha ? (x * 90 + y) % 256 : 255));
    }
    return pixels;
}

// A smooth picture that JPEG keeps close.
Pixels gradient(uint32_t width, uint32_t height)
{
    Pixels pixels;
    // Red and green rise by 255 / width and 255 / height per step, so in a 32-wide picture column
    // 16 has red 4080 / 32, truncated to 127.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            pixels.push_back(rgba(x * 255 / width, y * 255 / height, 128));
    }
    return pixels;
}

Bytes encode(long format, uint32_t width, uint32_t height, bool alpha, const Pixels& pixels, long quality = 94)
{
    // The copy made with new[] goes to setPixels and is not freed here. The encoded buffer comes
    // back through data and size, is copied, and is then released with delete[]. A failed encode
    // yields an empty vector.
    uint32_t* copy = new uint32_t[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), copy);
    KImage image;
    image.setPixels(width, height, alpha, copy);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!image.encodeImage(format, data, size, quality))
        return {};
    Bytes bytes(data, data + size);
    delete[] data;
    return bytes;
}

struct Decoded {
    // ok mirrors decodeImage's result. The other fields keep their defaults when it is false.
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    bool alpha = false;
    Pixels pixels;
};

Decoded decode(long format, const Bytes& bytes)
{
    KImage image;
    Decoded result;
    result.ok = image.decodeImage(format, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (result.ok) {
        result.width = image.getImageWidth();
        result.height = image.getImageHeight();
        result.alpha = image.hasAlphaChannel();
        // width x height pixels are copied only when the image holds a buffer.
        if (image.getPixels())
            result.pixels.assign(image.getPixels(), image.getPixels() + size_t(result.width) * result.height);
    }
    return result;
}

// GIF written without compression: literal codes only, with a clear code often enough
// that the code size stays at 9 bits.
struct GifPicture {
    // The screen size goes into the logical screen descriptor. left, top, width and height place
    // the single image on that screen and may reach past it.
    uint32_t screenWidth, screenHeight;
    uint32_t left = 0, top = 0, width, height;
    std::vector<unsigned char> indexes; // in stream order
    // When set, the interlace flag goes into the image descriptor, and the rows in indexes must
    // then follow the four-pass order.
    bool interlaced = false;
    // When set, a second 256-entry palette built from paletteColour(i, true) follows the image
    // descriptor.
    bool localTable = false;
    unsigned background = 0;
};

// Two distinct palettes let a test tell which table a decoded pixel came from. Index 9 is rgba(9,
// 246, 4) in the global table and rgba(246, 9, 7) in the local one.
uint32_t paletteColour(unsigned index, bool local)
{
    return local ? rgba(255 - index, index, 7) : rgba(index, 255 - index, index / 2);
}

Bytes gifBytes(const GifPicture& picture)
{
    // One GIF89a file is written in this order: screen descriptor, 768-byte global table, a
    // graphic control extension, one image descriptor, the LZW data in sub-blocks, then the
    // trailer. Other tests depend on these offsets: the table starts at byte 13 and the image
    // descriptor at 13 + 768 + 8.
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    // GIF stores 16-bit fields little-endian.
    auto put16 = [&out](uint32_t value) {
        out.push_back(static_cast<unsigned char>(value));
        out.push_back(static_cast<unsigned char>(value >> 8));
    };
    // Each of the 256 entries is written as three bytes in red, green, blue order, 768 bytes in
    // all.
    auto putTable = [&out](bool local) {
        for (unsigned i = 0; i < 256; ++i) {
            const uint32_t colour = paletteColour(i, local);
            for (int c = 0; c < 3; ++c)
                out.push_back(static_cast<unsigned char>(channel(colour, c)));
        }
    };
    put16(picture.screenWidth);
    put16(picture.screenHeight);
    out.push_back(0x87); // a global table of 256 entries
    out.push_back(static_cast<unsigned char>(picture.background));
    // A pixel aspect ratio of 0 means no aspect is given.
    out.push_back(0);
    putTable(false);
    out.insert(out.end(), {'!', 0xF9, 4, 0, 0, 0, 0, 0}); // a graphic control extension
    out.push_back(',');
    put16(picture.left);
    put16(picture.top);
    put16(picture.width);
    put16(picture.height);
    // 0x87 flags a local table of 256 entries and 0x40 flags interlacing. With neither flag the
    // image uses the global table.
    out.push_back(static_cast<unsigned char>((picture.localTable ? 0x87 : 0) | (picture.interlaced ? 0x40 : 0)));
    if (picture.localTable)
        putTable(true);
    // A minimum code size of 8 makes the clear code 256 and the end code 257, and codes start 9
    // bits wide.
    out.push_back(8);

    Bytes codes;
    uint32_t bits = 0;
    int bitCount = 0;
    // Codes are packed least significant bit first, and each full byte leaves the accumulator. For
    // example, the clear code 256 emits 0x00 and keeps one bit; a following code 1 lands at bit 1,
    // which gives the byte 0x03.
    auto putCode = [&](uint32_t code) {
        bits |= code << bitCount;
        for (bitCount += 9; bitCount >= 8; bitCount -= 8, bits >>= 8)
            codes.push_back(static_cast<unsigned char>(bits));
    };
    putCode(256);
    for (size_t i = 0; i < picture.indexes.size(); ++i) {
        // A clear code every 254 literals restarts the table. After a clear, the 254 codes add 253
        // entries, numbered 258 to 510, so the table never reaches 512 entries and the codes never
        // widen to 10 bits.
        if (i > 0 && i % 254 == 0)
            putCode(256);
        putCode(picture.indexes[i]);
    }
    putCode(257);
    // Any leftover bits go out in a final, partly filled byte.
    if (bitCount > 0)
        codes.push_back(static_cast<unsigned char>(bits));
    // Each data sub-block holds at most 255 bytes behind a length byte. A zero-length block ends
    // the data, and ';' ends the file.
    for (size_t i = 0; i < codes.size(); i += 255) {
        const size_t length = std::min<size_t>(255, codes.size() - i);
        out.push_back(static_cast<unsigned char>(length));
        out.insert(out.end(), codes.begin() + i, codes.begin() + i + length);
    }
    out.push_back(0);
    out.push_back(';');
    return out;
}

// An 18-byte TGA header followed by the given bytes.
Bytes tga(unsigned imageType, int width, int height, int depth, unsigned descriptor, const Bytes& body,
          unsigned colourMapType = 0, int mapLength = 0, int mapEntryBits = 0)
{
    // The header fields are, in order: identification length 0, colour map type, image type, map
    // origin 0, map length, map entry bits, x and y origin 0, width, height, pixel depth and
    // descriptor. Two-byte fields are little-endian, so a width of -5 is written as 0xFB 0xFF.
    Bytes out = {0, static_cast<unsigned char>(colourMapType), static_cast<unsigned char>(imageType), 0, 0,
                 static_cast<unsigned char>(mapLength), static_cast<unsigned char>(mapLength >> 8),
                 static_cast<unsigned char>(mapEntryBits), 0, 0, 0, 0,
                 static_cast<unsigned char>(width), static_cast<unsigned char>(width >> 8),
                 static_cast<unsigned char>(height), static_cast<unsigned char>(height >> 8),
                 static_cast<unsigned char>(depth), static_cast<unsigned char>(descriptor)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void appendBytes(void* context, void* data, int size)
{
    // stb and libpng both write through this callback, with context pointing at the Bytes vector
    // being filled.
    Bytes* out = static_cast<Bytes*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
}

// A grey PNG with `channels` channels (1 grey, 2 grey and alpha), written by stb.
Bytes greyPng(int channels)
{
    // Only the first 2 x 2 x channels bytes are read, with a row stride of 2 x channels. The
    // one-channel picture is therefore 10, 200 over 60, 90.
    const unsigned char pixels[] = {10, 200, 60, 90, 250, 0, 30, 40};
    Bytes out;
    stbi_write_png_to_func(appendBytes, &out, 2, 2, channels, pixels, 2 * channels);
    return out;
}

void pngWrite(png_structp png, png_bytep data, png_size_t size)
{
    appendBytes(png_get_io_ptr(png), data, static_cast<int>(size));
}

// A 2 x 1 palette PNG whose second entry is half transparent.
Bytes palettePngWithTransparency()
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, pngWrite, nullptr);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 2);
    png_byte alpha[2] = {255, 128};
    // tRNS gives palette entry 0 alpha 255 and entry 1 alpha 128. The single row uses both
    // entries, red then blue.
    png_set_tRNS(png, info, alpha, 2, nullptr);
    png_write_info(png, info);
    png_byte row[2] = {0, 1};
    png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(ImageTest, FormatsComeFromTheExtension)
{
    struct Case {
        const char* name;
        long format;
    };
    // Only .bmp, .jpg, .tga, .png and .gif map to a format, in any letter case and after any
    // directory. The last extension is the one that counts, so .jpeg, a bare name and a trailing
    // .txt all give unknown.
    const Case cases[] = {
        {"a.bmp", K_IMAGE_FORMAT_BMP}, {"dir/B.JPG", K_IMAGE_FORMAT_JPEG}, {"c.tga", K_IMAGE_FORMAT_TGA},
        {"D.PNG", K_IMAGE_FORMAT_PNG}, {"x.y.gif", K_IMAGE_FORMAT_GIF},  {"e.jpeg", K_IMAGE_FORMAT_UNKNOWN},
        {"png", K_IMAGE_FORMAT_UNKNOWN}, {"f.png.txt", K_IMAGE_FORMAT_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format, KImage::detectFormat(c.name)) << c.name;
}

TEST(ImageTest, LosslessFormatsRoundTrip)
{
    struct Case {
        long format;
        bool alpha;
    };
    // PNG and TGA must return every pixel exactly, with and without alpha, and report the alpha
    // flag as it was encoded.
    for (const Case& c : {Case{K_IMAGE_FORMAT_PNG, true}, Case{K_IMAGE_FORMAT_PNG, false},
                          Case{K_IMAGE_FORMAT_TGA, true}, Case{K_IMAGE_FORMAT_TGA, false}}) {
        const Pixels pixels = pattern(5, 3, c.alpha);
        const Decoded decoded = decode(c.format, encode(c.format, 5, 3, c.alpha, pixels));
        ASSERT_TRUE(decoded.ok) << c.format << " alpha " << c.alpha;
        EXPECT_EQ(5u, decoded.width);
        EXPECT_EQ(3u, decoded.height);
        EXPECT_EQ(c.alpha, decoded.alpha);
        EXPECT_EQ(pixels, decoded.pixels) << c.format << " alpha " << c.alpha;
    }
}

TEST(ImageTest, JpegRoundTripsWithinTolerance)
{
    const Pixels pixels = gradient(32, 16);
    // At quality 90 each colour channel may move by up to 12. Alpha comes back as 255 because the
    // picture is encoded without an alpha channel.
    const Bytes bytes = encode(K_IMAGE_FORMAT_JPEG, 32, 16, false, pixels, 90);
    const Decoded decoded = decode(K_IMAGE_FORMAT_JPEG, bytes);
    ASSERT_TRUE(decoded.ok);
    ASSERT_EQ(pixels.size(), decoded.pixels.size());
    EXPECT_FALSE(decoded.alpha);
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(channel(pixels[i], c), channel(decoded.pixels[i], c), 12.0) << "pixel " << i;
        EXPECT_EQ(255u, channel(decoded.pixels[i], 3));
    }

    // Cut inside the compressed pixels, the data reads as ending early: the picture still
    // decodes at full size.
    const Bytes busy = encode(K_IMAGE_FORMAT_JPEG, 64, 64, false, pattern(64, 64, false), 90);
    const Decoded truncated = decode(K_IMAGE_FORMAT_JPEG, Bytes(busy.begin(), busy.begin() + busy.size() * 3 / 4));
    EXPECT_TRUE(truncated.ok);
    EXPECT_EQ(64u, truncated.width);
}

TEST(ImageTest, BmpEncodingReadsBackThroughSdl)
{
    const Pixels pixels = pattern(3, 2, false);
    const Bytes bytes = encode(K_IMAGE_FORMAT_BMP, 3, 2, false, pixels);
    // The file is 54 bytes of headers, then each row of 3 pixels (9 bytes) padded to a multiple of
    // 4.
    ASSERT_EQ(54u + 2 * 12, bytes.size()) << "24-bit rows padded to 12 bytes";
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(nullptr, loaded) << SDL_GetError();
    // ABGR8888 keeps red in the low byte of each 32-bit pixel, the same packing as rgba(), so the
    // pixels compare as whole words.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(nullptr, surface);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // pitch is in bytes, so it is divided by 4 to index whole pixels.
            const uint32_t read = static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
            EXPECT_EQ(pixels[y * 3 + x], read) << x << "," << y;
        }
    }
    SDL_FreeSurface(surface);

    const Bytes narrow = encode(K_IMAGE_FORMAT_BMP, 1, 2, false, {rgba(1, 2, 3), rgba(4, 5, 6)});
    EXPECT_EQ((Bytes{6, 5, 4, 0, 3, 2, 1, 0}), Bytes(narrow.begin() + 54, narrow.end()))
        << "bottom row first, blue first, one pad byte per row";
}

TEST(ImageTest, TgaOrientationRunLengthAndColourMaps)
{
    const uint32_t red = rgba(255, 0, 0);
    const uint32_t green = rgba(0, 255, 0);
    const uint32_t blue = rgba(0, 0, 255);
    struct Case {
        const char* what;
        Bytes file;
        Pixels expected; // 2 x 2
    };
    // Each plain body stores red, green, blue, red as BGR triples. Without descriptor bit 0x20 the
    // first stored row is the bottom one. 0x20 keeps the stored order, and 0x10 added to it
    // reverses each row. In the run-length body, 0x81 repeats red twice and 0x01 takes two raw
    // pixels. The colour map holds red and green, indexed 1, 0, 0, 1. The 16-bit values hold 5-bit
    // channels shifted left by 3, so 0x7C00 has red 31, read as 248.
    const Case cases[] = {
        {"stored from the bottom", tga(2, 2, 2, 24, 0, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 255}),
         {blue, red, red, green}},
        {"stored from the top", tga(2, 2, 2, 24, 0x20, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 255}),
         {red, green, blue, red}},
        {"stored from the right", tga(2, 2, 2, 24, 0x30, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 255}),
         {green, red, red, blue}},
        {"run-length", tga(10, 2, 2, 24, 0x20, {0x81, 0, 0, 255, 0x01, 255, 0, 0, 0, 255, 0}),
         {red, red, blue, green}},
        {"colour-mapped", tga(1, 2, 2, 8, 0x20, {0, 0, 255, 0, 255, 0, 1, 0, 0, 1}, 1, 2, 24),
         {green, red, red, green}},
        {"16-bit", tga(2, 2, 2, 16, 0x20, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}),
         {rgba(248, 0, 0), rgba(0, 248, 0), rgba(0, 0, 248), rgba(248, 248, 248)}},
    };
    for (const Case& c : cases) {
        const Decoded decoded = decode(K_IMAGE_FORMAT_TGA, c.file);
        ASSERT_TRUE(decoded.ok) << c.what;
        EXPECT_EQ(c.expected, decoded.pixels) << c.what;
        EXPECT_FALSE(decoded.alpha) << c.what;
    }
}

TEST(ImageTest, GifDecodesOntoItsLogicalScreen)
{
    // Indexes 1 to 6 fill a 3 x 2 image that covers the whole screen, so pixel i shows global
    // entry i + 1.
    GifPicture simple{3, 2, 0, 0, 3, 2, {1, 2, 3, 4, 5, 6}};
    Decoded decoded = decode(K_IMAGE_FORMAT_GIF, gifBytes(simple));
    ASSERT_TRUE(decoded.ok);
    EXPECT_FALSE(decoded.alpha);
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(paletteColour(i + 1, false), decoded.pixels[i]) << i;

    // Partly outside the screen: the canvas grows; the rest shows the background colour.
    GifPicture offset{4, 4, 2, 2, 4, 4, {}};
    // A 4 x 4 image at (2, 2) reaches (5, 5), so a 4 x 4 screen becomes 6 x 6. Pixel 14 is the
    // image's first index, 10, and pixel 35 its last, 10 + 15 = 25.
    for (unsigned char i = 0; i < 16; ++i)
        offset.indexes.push_back(static_cast<unsigned char>(10 + i));
    offset.background = 9;
    offset.localTable = true;
    decoded = decode(K_IMAGE_FORMAT_GIF, gifBytes(offset));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(6u, decoded.width);
    EXPECT_EQ(6u, decoded.height);
    EXPECT_EQ(paletteColour(9, true), decoded.pixels[0]) << "the local table replaces the global one";
    EXPECT_EQ(paletteColour(10, true), decoded.pixels[2 * 6 + 2]);
    EXPECT_EQ(paletteColour(25, true), decoded.pixels[35]);

    // Long enough to need clear codes between the literals.
    GifPicture large{40, 30, 0, 0, 40, 30, {}};
    // The 1,200 literals, five clear codes and the end code come to 1,357 bytes, which also forces
    // six data sub-blocks.
    for (unsigned i = 0; i < 1200; ++i)
        large.indexes.push_back(static_cast<unsigned char>(i * 7));
    decoded = decode(K_IMAGE_FORMAT_GIF, gifBytes(large));
    ASSERT_TRUE(decoded.ok);
    // 1199 x 7 = 8393 wraps to 201 in a byte, matching the value the loop stored.
    EXPECT_EQ(paletteColour(static_cast<unsigned char>(1199 * 7), false), decoded.pixels[1199]);
}

TEST(ImageTest, GifCanvasesStopAtTheirLimit)
{
    struct Case {
        const char* what;
        GifPicture picture;
        bool ok;
    };
    // 4096 x 1024 equals 2048 x 2048 pixels. Each refused case exceeds a side of 4096 or that
    // pixel count. The last one does so by placing a one-row image at top 2048, which stretches a
    // 2048 x 2048 canvas to 2049 rows.
    const Case cases[] = {
        {"the largest canvas", GifPicture{4096, 1024, 0, 0, 1, 1, {1}}, true},
        {"a side past the limit", GifPicture{4097, 1, 0, 0, 1, 1, {1}}, false},
        {"more pixels than the limit", GifPicture{2049, 2048, 0, 0, 1, 1, {1}}, false},
        {"an image that enlarges the canvas past it", GifPicture{2048, 2048, 0, 2048, 1, 1, {1}}, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const Decoded decoded = decode(K_IMAGE_FORMAT_GIF, gifBytes(c.picture));
        EXPECT_EQ(c.ok, decoded.ok) << c.what;
        EXPECT_EQ(!c.ok, log.contains("GIF: unsupported image size")) << c.what;
    }
}

TEST(ImageTest, InterlacedGifRowsComeInFourPasses)
{
    GifPicture picture{1, 10, 0, 0, 1, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    picture.interlaced = true;
    const Decoded decoded = decode(K_IMAGE_FORMAT_GIF, gifBytes(picture));
    ASSERT_TRUE(decoded.ok);
    // GIF interlacing sends rows 0 mod 8 first, then 4 mod 8, then 2 mod 4, then 1 mod 2. So the
    // second stream line lands on row 8 and the last one on row 9.
    const unsigned rowOfLine[] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    for (unsigned line = 0; line < 10; ++line)
        EXPECT_EQ(paletteColour(line, false), decoded.pixels[rowOfLine[line]]) << "line " << line;
}

TEST(ImageTest, PngExpandsGreyPalettesAndTransparency)
{
    Decoded decoded = decode(K_IMAGE_FORMAT_PNG, greyPng(1));
    ASSERT_TRUE(decoded.ok);
    EXPECT_FALSE(decoded.alpha);
    // Grey 10 expands to equal red, green and blue, with alpha 255.
    EXPECT_EQ(rgba(10, 10, 10), decoded.pixels[0]);

    decoded = decode(K_IMAGE_FORMAT_PNG, palettePngWithTransparency());
    ASSERT_TRUE(decoded.ok);
    EXPECT_TRUE(decoded.alpha);
    // A tRNS chunk turns on the alpha flag and gives each palette entry its own alpha.
    EXPECT_EQ((Pixels{rgba(255, 0, 0, 255), rgba(0, 0, 255, 128)}), decoded.pixels);
}

TEST(ImageTest, MalformedFilesAreRefusedWithALogLine)
{
    const Bytes png = encode(K_IMAGE_FORMAT_PNG, 4, 4, false, pattern(4, 4, false));
    GifPicture gif{2, 2, 0, 0, 2, 2, {1, 2, 3, 4}};
    const Bytes goodGif = gifBytes(gif);
    Bytes hugeGif = goodGif;
    // Bytes 6 to 9 are the screen width and height, both set to 65535.
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = 0xFF;
    // Cutting at 13 + 768 bytes keeps the header, the screen descriptor and the global table, so
    // the next byte is read as a block introducer. 'X' (0x58) is not a known one.
    Bytes strayBlock(goodGif.begin(), goodGif.begin() + 13 + 768);
    strayBlock.push_back('X');
    strayBlock.resize(strayBlock.size() + 12, 0); // the 13 bytes the colour table needs after it
    Bytes trailerFirst(goodGif.begin(), goodGif.begin() + 13 + 768);
    trailerFirst.push_back(';');
    trailerFirst.resize(trailerFirst.size() + 12, 0);
    Bytes endlessExtension(goodGif.begin(), goodGif.begin() + 13 + 768);
    // An extension with label 0x01 has sub-blocks of 5 and 9 bytes but no zero-length terminator,
    // so the file ends inside it.
    endlessExtension.insert(endlessExtension.end(), {'!', 0x01, 5, 1, 2, 3, 4, 5, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9});

    struct Case {
        const char* what;
        long format;
        Bytes file;
        const char* message; // null: no message of the engine's own
    };
    // The first identification length of 200 asks for more than the 18-byte file holds. Two 24-bit
    // map entries need 6 bytes before the pixel. Raw 4 x 4 x 24-bit pixels need 48 bytes. In the
    // run past the scanline, 0x82 asks for three pixels at x = 1 of a two-pixel row.
    const Case cases[] = {
        {"TGA header cut", K_IMAGE_FORMAT_TGA, Bytes(10, 0), "TGA: file is too short"},
        {"TGA identification past the end", K_IMAGE_FORMAT_TGA, Bytes{200, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0},
         "TGA: file is too short"},
        {"TGA colour map over 256 entries", K_IMAGE_FORMAT_TGA, tga(1, 1, 1, 8, 0, Bytes(901, 1), 1, 300, 24),
         "TGA: unsupported color map length of 300"},
        {"TGA 16-bit colour map", K_IMAGE_FORMAT_TGA, tga(1, 1, 1, 8, 0, Bytes(8, 1), 1, 2, 16),
         "TGA: unsupported color map entry size of 16 bits"},
        {"TGA colour map cut", K_IMAGE_FORMAT_TGA, tga(1, 1, 1, 8, 0, Bytes(5, 1), 1, 2, 24), "TGA: file is too short"},
        {"TGA depth 7", K_IMAGE_FORMAT_TGA, tga(2, 1, 1, 7, 0, Bytes(4, 1)), "TGA: unsupported pixel depth of 7"},
        {"TGA negative width", K_IMAGE_FORMAT_TGA, tga(2, -5, 1, 24, 0, Bytes(15, 1)), "TGA: unsupported image size"},
        {"TGA too many pixels", K_IMAGE_FORMAT_TGA, tga(2, 30000, 30000, 24, 0, Bytes(16, 1)),
         "TGA: unsupported image size"},
        {"TGA raw pixels cut", K_IMAGE_FORMAT_TGA, tga(2, 4, 4, 24, 0, Bytes(10, 1)), "TGA: file is too short"},
        {"TGA run past the scanline", K_IMAGE_FORMAT_TGA, tga(10, 2, 1, 24, 0, {0x00, 1, 2, 3, 0x82, 4, 5, 6}),
         "TGA: decompressing past the end of the current scanline at 1,0; length was 3"},
        {"TGA run-length data cut", K_IMAGE_FORMAT_TGA, tga(10, 2, 2, 24, 0, {0x81, 1, 2, 3, 0x01, 4, 5}),
         "TGA: end of file met while decompressing"},
        {"GIF without its magic", K_IMAGE_FORMAT_GIF, Bytes(20, 'A'), "GIF: not a GIF file"},
        {"GIF colour table cut", K_IMAGE_FORMAT_GIF, Bytes(goodGif.begin(), goodGif.begin() + 200),
         "GIF: file is too short"},
        {"GIF stray block", K_IMAGE_FORMAT_GIF, strayBlock, "GIF: unknown block 0x58"},
        {"GIF trailer before any image", K_IMAGE_FORMAT_GIF, trailerFirst, "GIF: no image found"},
        {"GIF extension without end", K_IMAGE_FORMAT_GIF, endlessExtension, "GIF: no image found"},
        {"GIF huge screen", K_IMAGE_FORMAT_GIF, hugeGif, "GIF: unsupported image size"},
        {"JPEG garbage", K_IMAGE_FORMAT_JPEG, Bytes(64, 0x42), nullptr},
        {"PNG garbage", K_IMAGE_FORMAT_PNG, Bytes(64, 0x42), "PNG: library error"},
        {"PNG cut", K_IMAGE_FORMAT_PNG, Bytes(png.begin(), png.begin() + png.size() / 2), "PNG: library error"},
        {"PNG grey with alpha", K_IMAGE_FORMAT_PNG, greyPng(2), "PNG: unsupported number of channels (2)"},
        {"BMP has no decoder", K_IMAGE_FORMAT_BMP, encode(K_IMAGE_FORMAT_BMP, 1, 1, false, {0}), "BMP: decoding"},
        {"unknown format", 7, png, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        KImage image;
        EXPECT_FALSE(image.decodeImage(c.format, c.file.data(), static_cast<unsigned long>(c.file.size()))) << c.what;
        // A refusal must return false and leave no pixel buffer. A null message skips only the log
        // check.
        EXPECT_EQ(nullptr, image.getPixels()) << c.what;
        if (c.message) {
            EXPECT_TRUE(log.contains(c.message)) << c.what << ": " << (log.lines().empty() ? "" : log.lines().back());
        }
    }
}

// A decoder makes a pass over the whole picture for each scan of a progressive JPEG: a few
// scans decode, a 2048 x 2048 picture with 120,000 of them is refused at once.
TEST(ImageTest, AProgressiveJpegWithTooManyScansIsRefusedAtOnce)
{
    {
        const std::string fewScans = progressiveJpeg(16, 3);
        KImage image;
        ASSERT_TRUE(image.decodeImage(K_IMAGE_FORMAT_JPEG, reinterpret_cast<const unsigned char*>(fewScans.data()),
                                      static_cast<unsigned long>(fewScans.size())));
        EXPECT_EQ(image.getImageWidth(), 16u);
        // The 16 x 16 picture with three scans must decode. The larger one below, with 120,000
        // scans, is expected to be refused.
        EXPECT_EQ(channel(image.getPixels()[0], 0), 128u) << "all coefficients 0: mid-grey";
    }
    const std::string bomb = progressiveJpeg(2048, 120000);
    LogCapture log;
    KImage image;
    const auto start = ThreadCpuClock::now();
    EXPECT_FALSE(image.decodeImage(K_IMAGE_FORMAT_JPEG, reinterpret_cast<const unsigned char*>(bomb.data()),
                                   static_cast<unsigned long>(bomb.size())));
    // Half of decoding up to the bound of 1,000 scans (2.8 s) before refusing.
    EXPECT_LT(ThreadCpuClock::now() - start, std::chrono::milliseconds(1400));
    EXPECT_EQ(nullptr, image.getPixels());
    EXPECT_TRUE(log.contains("Jpeg: more than 1000 scans, refused as damaged"));
}

// Pictures within the bound on scans whose scans together make a thousand passes over the
// picture (which took the decoder seconds): refused on their headers, at once; ten passes
// decode.
TEST(ImageTest, AJpegWhoseScansMakeTooManyPassesIsRefusedAtOnce)
{
    struct Case {
        const char* name;
        std::string jpeg;
        bool decodes;
    };
    const Case cases[] = {
        {"a first scan and 999 AC refinements",
         progressiveJpeg(2048, 999, RepeatedScan::AC_REFINEMENT), false},
        {"1,000 first DC scans", progressiveJpeg(2048, 999, RepeatedScan::DC_FIRST), false},
        {"999 DC refinements", progressiveJpeg(2048, 999, RepeatedScan::DC_REFINEMENT), false},
        {"a first scan and 9 AC refinements", progressiveJpeg(2048, 9, RepeatedScan::AC_REFINEMENT),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        KImage image;
        const auto start = ThreadCpuClock::now();
        const bool decoded = image.decodeImage(
            K_IMAGE_FORMAT_JPEG, reinterpret_cast<const unsigned char*>(c.jpeg.data()),
            static_cast<unsigned long>(c.jpeg.size()));
        const auto spent = ThreadCpuClock::now() - start;
        EXPECT_EQ(decoded, c.decodes);
        EXPECT_EQ(
            log.contains(
                "Jpeg: scans over more than 32 times the picture's blocks, refused as damaged"),
            !c.decodes);
        if (c.decodes) {
            EXPECT_EQ(image.getImageWidth(), 2048u);
            // The last of the 2048 x 2048 pixels being mid-grey shows the whole picture was
            // decoded.
            EXPECT_EQ(channel(image.getPixels()[2048 * 2048 - 1], 0), 128u);
        } else {
            EXPECT_LT(spent, std::chrono::milliseconds(1400)); // half of the decode's 2.8 s
        }
    }
}

// A decode whose cancel flag is set (by the thread that waits for it) stops and fails, the
// image left as it was; without the flag the same bytes decode.
TEST(ImageTest, ACancelledDecodeStopsAndFails)
{
    const Bytes png = encode(K_IMAGE_FORMAT_PNG, 64, 64, true, pattern(64, 64, true));
    const Bytes jpeg = encode(K_IMAGE_FORMAT_JPEG, 64, 64, false, gradient(64, 64), 90);
    const std::string progressive = progressiveJpeg(64, 3);
    const Bytes progressiveBytes(progressive.begin(), progressive.end());
    for (const auto& [format, bytes] :
         {std::make_pair(K_IMAGE_FORMAT_PNG, png), std::make_pair(K_IMAGE_FORMAT_JPEG, jpeg),
          std::make_pair(K_IMAGE_FORMAT_JPEG, progressiveBytes)}) {
        // Tracing by byte count tells the three inputs apart in failure output.
        SCOPED_TRACE(bytes.size());
        for (const bool cancel : {false, true}) {
            // In the cancelled run the flag is already set before decoding starts. Each input is
            // decoded both ways, so a failure can only come from the flag.
            std::atomic<bool> cancelled{cancel};
            KImage image;
            image.setDecodeCancel(&cancelled);
            LogCapture log;
            EXPECT_EQ(
                image.decodeImage(format, bytes.data(), static_cast<unsigned long>(bytes.size())),
                !cancel);
            EXPECT_EQ(image.getPixels() == nullptr, cancel);
        }
    }
}

TEST(ImageTest, BadLzwDataKeepsThePixelsDecodedSoFar)
{
    GifPicture picture{2, 2, 0, 0, 2, 2, {1, 2, 3, 4}};
    Bytes bytes = gifBytes(picture);
    // The header and screen descriptor (13), global table (768), control extension (8) and image
    // descriptor (10) put this offset on the LZW minimum code size byte. The code data starts two
    // bytes later, after the sub-block length.
    const size_t codeSizeAt = 13 + 768 + 8 + 10;
    struct Case {
        const char* what;
        std::vector<size_t> at;
        unsigned char value;
        const char* message;
    };
    // Data bytes 2 and 3 (after the length byte) hold the third 9-bit code, the second
    // pixel: all ones there make it 511, far beyond the table.
    for (const Case& c : {Case{"code size", {codeSizeAt}, 12, "GIF: invalid LZW code size 12"},
                          Case{"code", {codeSizeAt + 4, codeSizeAt + 5}, 0xFF, "GIF: invalid LZW code"}}) {
        Bytes broken = bytes;
        for (size_t at : c.at)
            broken[at] = c.value;
        LogCapture log;
        const Decoded decoded = decode(K_IMAGE_FORMAT_GIF, broken);
        // Both corruptions still count as a successful decode with all 4 pixels present; only the
        // log reports the bad data.
        EXPECT_TRUE(decoded.ok) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
        EXPECT_EQ(4u, decoded.pixels.size()) << c.what;
    }
}

TEST(ImageTest, JpegEncodingErrorsAreReportedNotFatal)
{
    KImage image;
    // A width of 0 with a 4-pixel buffer makes the JPEG encoder fail. The GIF call below must be
    // refused as well.
    image.setPixels(0, 4, false, new uint32_t[4]());
    unsigned char* data = nullptr;
    unsigned long size = 0;
    LogCapture log;
    EXPECT_FALSE(image.encodeImage(K_IMAGE_FORMAT_JPEG, data, size, 90));
    EXPECT_TRUE(log.contains("Jpeg: encoding failed"));
    EXPECT_FALSE(image.encodeImage(K_IMAGE_FORMAT_GIF, data, size, 90));
}

TEST(ImageTest, HalvingAveragesBlocksAndRepeatsTheEdges)
{
    // 3 x 3 values 0..8 in the red channel.
    KImage image;
    // The red values run from 0 to 80 in steps of 10. The outputs come to 20, 27 (110 / 4
    // truncated), 62 (250 / 4) and 80, the last from the corner sample (2, 2) repeated, with alpha
    // kept at 255.
    uint32_t* pixels = new uint32_t[9];
    for (uint32_t i = 0; i < 9; ++i)
        pixels[i] = rgba(i * 10, 0, 0, 255);
    image.setPixels(3, 3, true, pixels);
    image.resampleImageHalf(2, 2);
    ASSERT_EQ(2u, image.getImageWidth());
    const uint32_t* out = image.getPixels();
    EXPECT_EQ((0u + 10 + 30 + 40) / 4, channel(out[0], 0));
    EXPECT_EQ((20u + 20 + 50 + 20) / 4, channel(out[1], 0)) << "right edge: column 2 twice, last sample (2, 0)";
    EXPECT_EQ((60u + 70 + 60 + 60) / 4, channel(out[2], 0)) << "bottom edge: row 2 twice, last sample (0, 2)";
    EXPECT_EQ(80u, channel(out[3], 0));
    EXPECT_EQ(255u, channel(out[3], 3));
}

TEST(ImageTest, ResamplingAveragesTheFourSamplesAroundEachPoint)
{
    // A 4 x 1 red ramp 0, 40, 80, 120 halved: the second output pixel samples columns 2, 2,
    // 1 and 2 (the rows above do not exist), so (80 + 80 + 40 + 80) / 4.
    KImage image;
    image.setPixels(4, 1, false, new uint32_t[4]{rgba(0, 0, 0), rgba(40, 0, 0), rgba(80, 0, 0), rgba(120, 0, 0)});
    image.resampleImage(2, 1);
    ASSERT_EQ(2u, image.getImageWidth());
    EXPECT_EQ(0u, channel(image.getPixels()[0], 0));
    EXPECT_EQ(70u, channel(image.getPixels()[1], 0));

    image.resampleImage(2, 1);
    EXPECT_EQ(70u, channel(image.getPixels()[1], 0)) << "the same size changes nothing";
}

} // namespace
