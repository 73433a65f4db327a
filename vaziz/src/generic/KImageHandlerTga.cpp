/*
 * Decodes and encodes Truevision TGA. decode parses the 18-byte header, loads an optional 24-bit
 * colour map into a table shared between decodes under a mutex, checks depth and size, and refuses
 * data too short for the picture before allocating. It then walks the stored pixels with
 * TgaReader, raw or in run-length packets, placing each by the descriptor's row and column order.
 * encode writes an uncompressed 24- or 32-bit image, bottom row first, in blue, green, red (and
 * alpha) byte order.
 */
#include "KImageHandlerTga.h"

#include "KLog.h"

#include <memory>
#include <mutex>
#include <new>
#include <algorithm>
#include <vector>

namespace {

constexpr unsigned long HEADER_SIZE = 18;
constexpr int COLOR_MAP_ENTRIES = 256;
constexpr unsigned RUN_LENGTH_BIT = 8;    // of the image type
constexpr unsigned RIGHT_TO_LEFT_BIT = 0x10; // of the descriptor
constexpr unsigned TOP_TO_BOTTOM_BIT = 0x20;
// The count field of a packet header has 7 bits and stores one less than the length, so a packet
// covers up to 128 pixels.
constexpr long MAX_RUN_LENGTH = 128;
constexpr uint32_t OPAQUE = 0xFF000000u;

// Colour-mapped entries, kept between decodes: an 8-bit image without a map of its own uses
// what the last map left (zeros before any). One decode at a time uses it: pictures may be
// decoded on several threads.
uint32_t g_colorTable[COLOR_MAP_ENTRIES];
std::mutex g_colorTableMutex;

int16_t signed16(const unsigned char* bytes)
{
    // Little-endian and signed: bytes 0xFF 0xFF give -1, so a declared side above 32767 comes out
    // negative and decode refuses it.
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}

// 15- and 16-bit pixels hold 5 bits per colour, red in bits 10-14, each shifted up 3: 0x7C00 gives
// red 248 and no green or blue; the top bit is ignored. 24- and 32-bit pixels are stored blue,
// green, red, then alpha.
uint32_t readPixel(const unsigned char* bytes, int depth)
{
    switch (depth) {
    case 8:
        return g_colorTable[bytes[0]];
    case 15:
    case 16: {
        const uint32_t value = bytes[0] | (bytes[1] << 8);
        return rgb(((value >> 10) & 31) << 3, ((value >> 5) & 31) << 3, (value & 31) << 3) | OPAQUE;
    }
    case 24:
        return rgb(bytes[2], bytes[1], bytes[0]) | OPAQUE;
    default:
        return rgb(bytes[2], bytes[1], bytes[0]) | (uint32_t(bytes[3]) << 24);
    }
}

// Walks the stored pixels of a TGA in file order and puts each where it belongs.
class TgaReader {
public:
    TgaReader(const unsigned char* data, unsigned long size, unsigned long position, int depth)
        : data(data)
        , size(size)
        , position(position)
        , depth(depth)
        , pixelBytes(depth == 8 ? 1 : depth <= 16 ? 2 : depth / 8)
    {
    }

    unsigned long bytesPerPixel() const { return pixelBytes; }
    // Cannot wrap: decode starts position at or below size, and next and nextByte check before
    // advancing.
    unsigned long remaining() const { return size - position; }

    bool next(uint32_t& pixel)
    {
        if (remaining() < pixelBytes)
            return false;
        pixel = readPixel(data + position, depth);
        position += pixelBytes;
        return true;
    }

    bool nextByte(unsigned char& byte)
    {
        if (position >= size)
            return false;
        byte = data[position++];
        return true;
    }

private:
    const unsigned char* data;
    unsigned long size;
    unsigned long position;
    int depth;
    unsigned long pixelBytes;
};

bool tooShort()
{
    KLog::logMessage("TGA: file is too short");
    return false;
}

} // namespace

bool KImageHandlerTga::decode(const unsigned char* data, unsigned long size, KImage* image)
{
    // Held for the whole decode, covering the map load and every table read by readPixel.
    const std::lock_guard<std::mutex> colorTableInUse(g_colorTableMutex);
    if (size < HEADER_SIZE)
        return tooShort();
    const unsigned idLength = data[0];
    const unsigned colorMapType = data[1];
    const bool runLength = (data[2] & RUN_LENGTH_BIT) != 0;
    const int colorMapLength = signed16(data + 5);
    const int colorMapEntrySize = data[7];
    const int width = signed16(data + 12);
    const int height = signed16(data + 14);
    const int depth = data[16];
    const unsigned descriptor = data[17];

    // Skips the image ID field that follows the header.
    unsigned long position = HEADER_SIZE + idLength;
    if (position > size)
        return tooShort();
    if (colorMapType != 0) {
        if (colorMapEntrySize != 24) {
            KLog::logMessage("TGA: unsupported color map entry size of %d bits", colorMapEntrySize);
            return false;
        }
        if (colorMapLength < 0 || colorMapLength > COLOR_MAP_ENTRIES) {
            KLog::logMessage("TGA: unsupported color map length of %d entries", colorMapLength);
            return false;
        }
        if (size - position < static_cast<unsigned long>(colorMapLength) * 3)
            return tooShort();
        // Entries beyond colorMapLength keep what earlier maps stored.
        for (int i = 0; i < colorMapLength; ++i, position += 3)
            g_colorTable[i] = readPixel(data + position, 24);
    }
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) {
        KLog::logMessage("TGA: unsupported pixel depth of %d", depth);
        return false;
    }
    // Negative sides come from header fields above 32767.
    if (width < 0 || height < 0 || !KImage::isAcceptableSize(width, height)) {
        KLog::logMessage("TGA: unsupported image size of %dx%d", width, height);
        return false;
    }
    const bool alpha = depth == 32;
    // A zero height reads no pixel data and stores an image without a pixel buffer.
    if (height == 0) {
        image->setPixels(width, 0, alpha, nullptr);
        return true;
    }

    TgaReader reader(data, size, position, depth);
    const unsigned long pixelCount = static_cast<unsigned long>(width) * height;
    // Refuse data that cannot hold the picture before allocating it: raw pixels need their
    // bytes, run-length packets at least one header and one pixel per 128 pixels.
    const unsigned long leastBytes = runLength
        ? (pixelCount + MAX_RUN_LENGTH - 1) / MAX_RUN_LENGTH * (1 + reader.bytesPerPixel())
        : pixelCount * reader.bytesPerPixel();
    // 300 pixels at 24 bits need 900 raw bytes, or run-length (300 + 127) / 128 = 3 packets of 1 +
    // 3 bytes, 12 in all.
    if (reader.remaining() < leastBytes) {
        if (!runLength)
            return tooShort();
        KLog::logMessage("TGA: end of file met while decompressing");
        return false;
    }
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[pixelCount]);
    if (!pixels) {
        KLog::logMessage("TGA: out of memory for %dx%d pixels", width, height);
        return false;
    }

    const bool topToBottom = (descriptor & TOP_TO_BOTTOM_BIT) != 0;
    const bool rightToLeft = (descriptor & RIGHT_TO_LEFT_BIT) != 0;
    for (int storedRow = 0; storedRow < height; ++storedRow) {
        // Without the top-to-bottom bit rows are stored bottom first: stored row 0 lands on row
        // height - 1.
        const int row = topToBottom ? storedRow : height - 1 - storedRow;
        uint32_t* out = pixels.get() + size_t(row) * width;
        // Mirrors the column when the right-to-left bit is set.
        auto put = [out, width, rightToLeft](int column, uint32_t pixel) {
            out[rightToLeft ? width - 1 - column : column] = pixel;
        };
        int column = 0;
        while (column < width) {
            long length = 1;
            bool repeat = false;
            if (runLength) {
                unsigned char header = 0;
                if (!reader.nextByte(header)) {
                    KLog::logMessage("TGA: end of file met while decompressing");
                    return false;
                }
                // Header 0x83 gives 4 copies of one pixel; 0x02 gives 3 raw pixels.
                length = (header & 127) + 1;
                repeat = header >= 128;
                // Packets here may not cross the end of a row.
                if (column + length > width) {
                    KLog::logMessage("TGA: decompressing past the end of the current scanline at %d,%d; length was %ld",
                                     column, storedRow, length);
                    return false;
                }
            }
            uint32_t pixel = 0;
            for (long i = 0; i < length; ++i) {
                // A repeat packet reads its pixel once and reuses it for the rest of the run.
                if ((i == 0 || !repeat) && !reader.next(pixel)) {
                    if (!runLength)
                        return tooShort();
                    KLog::logMessage("TGA: end of file met while decompressing");
                    return false;
                }
                put(column++, pixel);
            }
        }
    }
    // Ownership of the pixels passes to the image.
    image->setPixels(width, height, alpha, pixels.release());
    return true;
}

bool KImageHandlerTga::encode(unsigned char*& data, unsigned long& size, const KImage* image, long)
{
    const uint32_t width = image->getImageWidth();
    const uint32_t height = image->getImageHeight();
    const uint32_t* pixels = image->getPixels();
    // The header stores each side in 16 bits; a missing pixel buffer is accepted only for an empty
    // image.
    if (width > 0xFFFF || height > 0xFFFF || (!pixels && uint64_t(width) * height > 0))
        return false;
    const bool alpha = image->hasAlphaChannel();
    std::vector<unsigned char> out(HEADER_SIZE, 0);
    // Descriptor byte 17 stays zero, which decode reads as bottom row first, hence the loop from
    // the last row.
    out[2] = 2; // uncompressed true colour
    out[12] = static_cast<unsigned char>(width);
    out[13] = static_cast<unsigned char>(width >> 8);
    out[14] = static_cast<unsigned char>(height);
    out[15] = static_cast<unsigned char>(height >> 8);
    out[16] = alpha ? 32 : 24;
    out.reserve(HEADER_SIZE + size_t(width) * height * (alpha ? 4 : 3));
    // y-- > 0 visits height - 1 down to 0 and runs no pass for height 0 despite the unsigned
    // counter.
    for (uint32_t y = height; y-- > 0;) {
        const uint32_t* row = pixels + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            // Bits 16-23 come first, matching readPixel's blue, green, red byte order.
            out.push_back(static_cast<unsigned char>(row[x] >> 16));
            out.push_back(static_cast<unsigned char>(row[x] >> 8));
            out.push_back(static_cast<unsigned char>(row[x]));
            if (alpha)
                out.push_back(static_cast<unsigned char>(row[x] >> 24));
        }
    }
    // The caller receives a new[] buffer holding the whole file.
    data = new unsigned char[out.size()];
    std::copy(out.begin(), out.end(), data);
    size = static_cast<unsigned long>(out.size());
    return true;
}
