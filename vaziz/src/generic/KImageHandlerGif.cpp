#include "KImageHandlerGif.h"

#include "KLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr unsigned long SCREEN_DESCRIPTOR_END = 13;
constexpr unsigned long IMAGE_DESCRIPTOR_SIZE = 10;
constexpr unsigned long BYTES_AFTER_COLOR_TABLE = 13;
constexpr unsigned COLOR_TABLE_BIT = 0x80;
constexpr unsigned INTERLACE_BIT = 0x40;
constexpr unsigned char EXTENSION = '!';
constexpr unsigned char TRAILER = ';';
constexpr unsigned char IMAGE_SEPARATOR = ',';
constexpr unsigned char GRAPHIC_CONTROL_LABEL = 0xF9;
constexpr int MAX_CODE_BITS = 12;
constexpr int MAX_CODES = 1 << MAX_CODE_BITS;
constexpr int MAX_EXPANSION = 4096;

uint32_t readLittle16(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

// Reads colour-table entries (red, green, blue) into the palette when the table and the 13
// bytes the format needs after it are there.
bool readColorTable(const unsigned char* data, unsigned long size, unsigned long& position, unsigned flags,
                    uint32_t* palette)
{
    if (!(flags & COLOR_TABLE_BIT))
        return true;
    const unsigned long entries = 2ul << (flags & 7);
    if (size < position || size - position < entries * 3 + BYTES_AFTER_COLOR_TABLE)
        return false;
    for (unsigned long i = 0; i < entries; ++i, position += 3) {
        const unsigned char* entry = data + position;
        palette[i] = entry[0] | (entry[1] << 8) | (entry[2] << 16) | 0xFF000000u;
    }
    return true;
}

// Codes of the LZW stream, least significant bit first, across the sub-blocks. A length
// byte of 0 counts as 256 bytes; nothing is read past the end of the input.
class CodeReader {
public:
    CodeReader(const unsigned char* data, unsigned long size, unsigned long position)
        : input(data), inputSize(size), readPosition(position)
    {
    }

    // The next code, or -1 at the end of the data.
    int read(int bits)
    {
        while (pendingBitCount < bits) {
            if (blockLeft == 0) {
                if (readPosition >= inputSize)
                    return -1;
                const unsigned length = input[readPosition++];
                blockLeft = length == 0 ? 256 : length;
            }
            if (readPosition >= inputSize)
                return -1;
            pendingBits |= uint32_t(input[readPosition++]) << pendingBitCount;
            pendingBitCount += 8;
            --blockLeft;
        }
        const int code = static_cast<int>(pendingBits & ((1u << bits) - 1));
        pendingBits >>= bits;
        pendingBitCount -= bits;
        return code;
    }

private:
    const unsigned char* input;
    unsigned long inputSize;
    unsigned long readPosition;
    unsigned blockLeft = 0;
    uint32_t pendingBits = 0;
    int pendingBitCount = 0;
};

// Writes decoded palette indexes into the image's place on the canvas, in the row order of
// the image (interlaced or not), until the image is full.
class PixelSink {
public:
    PixelSink(uint32_t* canvas, uint32_t canvasWidth, uint32_t left, uint32_t top, uint32_t width,
              uint32_t height, bool interlaced, const uint32_t* palette)
        : canvasPixels(canvas), canvasStride(canvasWidth), imageLeft(left), imageTop(top),
          imageWidth(width), total(uint64_t(width) * height), colors(palette)
    {
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every
        // 4th from 2, every 2nd from 1.
        static const uint32_t PASSES[][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
        static const uint32_t SINGLE_PASS[][2] = {{0, 1}};
        const uint32_t(*passes)[2] = interlaced ? PASSES : SINGLE_PASS;
        const size_t passCount = interlaced ? 4 : 1;
        for (size_t pass = 0; pass < passCount; ++pass) {
            for (uint32_t row = passes[pass][0]; row < height; row += passes[pass][1])
                rows.push_back(row);
        }
    }

    bool full() const { return written >= total; }

    void put(int index)
    {
        if (full())
            return;
        const uint32_t row = rows[written / imageWidth];
        const uint32_t column = static_cast<uint32_t>(written % imageWidth);
        canvasPixels[size_t(imageTop + row) * canvasStride + imageLeft + column] =
            colors[index & 0xFF];
        ++written;
    }

private:
    uint32_t* canvasPixels;
    uint32_t canvasStride;
    uint32_t imageLeft;
    uint32_t imageTop;
    uint32_t imageWidth;
    uint64_t total;
    const uint32_t* colors;
    std::vector<uint32_t> rows;
    uint64_t written = 0;
};

// Decodes the image data; bad data ends decoding with the pixels so far.
void decodeLzw(const unsigned char* data, unsigned long size, unsigned long position, PixelSink& sink)
{
    if (position >= size || sink.full())
        return;
    const int minimumBits = data[position++];
    if (minimumBits < 1 || minimumBits >= MAX_CODE_BITS) {
        KLog::logMessage("GIF: invalid LZW code size %d", minimumBits);
        return;
    }
    const int clearCode = 1 << minimumBits;
    const int endCode = clearCode + 1;
    std::vector<uint16_t> prefix(MAX_CODES, 0);
    std::vector<unsigned char> suffix(MAX_CODES, 0);
    std::vector<unsigned char> stack(MAX_EXPANSION + 1);

    CodeReader reader(data, size, position);
    int bits = minimumBits + 1;
    int nextFree = clearCode + 2;
    bool afterClear = true;
    int previous = 0;
    if (reader.read(bits) < 0) // the first code is discarded
        return;
    while (!sink.full()) {
        const int code = reader.read(bits);
        if (code < 0 || code == endCode)
            return;
        if (code == clearCode) {
            bits = minimumBits + 1;
            nextFree = clearCode + 2;
            afterClear = true;
            continue;
        }
        if (afterClear) {
            sink.put(code);
            previous = code;
            afterClear = false;
            continue;
        }
        if (code > nextFree) {
            KLog::logMessage("GIF: invalid LZW code");
            return;
        }
        // Expand through the prefix chain into the stack, last character first.
        int length = 0;
        int current = code == nextFree ? previous : code;
        if (code == nextFree)
            ++length; // room for the repeated first character, written below
        while (current > endCode) {
            if (length >= MAX_EXPANSION) {
                KLog::logMessage("GIF: stack overflow");
                return;
            }
            stack[length++] = suffix[current];
            current = prefix[current];
        }
        const unsigned char first = static_cast<unsigned char>(current);
        stack[length++] = first;
        if (code == nextFree)
            stack[0] = first;
        while (length > 0 && !sink.full())
            sink.put(stack[--length]);

        if (nextFree < MAX_CODES) {
            prefix[nextFree] = static_cast<uint16_t>(previous);
            suffix[nextFree] = first;
            ++nextFree;
            if (nextFree > (1 << bits) - 1 && bits < MAX_CODE_BITS)
                ++bits;
        }
        previous = code;
    }
}

} // namespace

bool KImageHandlerGif::isAcceptableCanvas(uint64_t width, uint64_t height)
{
    return width <= MAX_CANVAS_SIDE && height <= MAX_CANVAS_SIDE &&
           width * height <= MAX_CANVAS_PIXELS;
}

bool KImageHandlerGif::decode(const unsigned char* data, unsigned long size, KImage* image)
{
    if (size < SCREEN_DESCRIPTOR_END || memcmp(data, "GIF", 3) != 0) {
        KLog::logMessage("GIF: not a GIF file");
        return false;
    }
    const uint32_t screenWidth = readLittle16(data + 6);
    const uint32_t screenHeight = readLittle16(data + 8);
    const unsigned screenFlags = data[10];
    if (!isAcceptableCanvas(screenWidth, screenHeight)) {
        KLog::logMessage("GIF: unsupported image size of %ux%u", screenWidth, screenHeight);
        return false;
    }
    const unsigned background = data[11];

    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i | (i << 8) | (i << 16) | 0xFF000000u;
    unsigned long position = SCREEN_DESCRIPTOR_END;
    if (!readColorTable(data, size, position, screenFlags, palette)) {
        KLog::logMessage("GIF: file is too short");
        return false;
    }

    // Find the first image, skipping extensions.
    for (;;) {
        if (position >= size) {
            KLog::logMessage("GIF: no image found");
            return false;
        }
        const unsigned char block = data[position];
        if (block == IMAGE_SEPARATOR)
            break;
        if (block == TRAILER) {
            KLog::logMessage("GIF: no image found");
            return false;
        }
        if (block != EXTENSION) {
            KLog::logMessage("GIF: unknown block 0x%02X", block);
            return false;
        }
        if (size - position < 3) {
            KLog::logMessage("GIF: file is too short");
            return false;
        }
        if (data[position + 1] == GRAPHIC_CONTROL_LABEL) {
            position += data[position + 2] + 4ul;
            continue;
        }
        position += 2;
        while (position < size) {
            const unsigned length = data[position];
            position += 1 + length;
            if (length == 0)
                break;
        }
    }

    if (size - position < IMAGE_DESCRIPTOR_SIZE) {
        KLog::logMessage("GIF: file is too short");
        return false;
    }
    const unsigned char* descriptor = data + position;
    const uint32_t left = readLittle16(descriptor + 1);
    const uint32_t top = readLittle16(descriptor + 3);
    const uint32_t width = readLittle16(descriptor + 5);
    const uint32_t height = readLittle16(descriptor + 7);
    const unsigned imageFlags = descriptor[9];
    position += IMAGE_DESCRIPTOR_SIZE;
    if (!readColorTable(data, size, position, imageFlags, palette)) {
        KLog::logMessage("GIF: file is too short");
        return false;
    }

    const uint32_t canvasWidth = std::max(left + width, screenWidth);
    const uint32_t canvasHeight = std::max(top + height, screenHeight);
    if (!isAcceptableCanvas(canvasWidth, canvasHeight)) {
        KLog::logMessage("GIF: unsupported image size of %ux%u", canvasWidth, canvasHeight);
        return false;
    }
    const size_t pixelCount = size_t(canvasWidth) * canvasHeight;
    std::unique_ptr<uint32_t[]> canvas(new (std::nothrow) uint32_t[pixelCount > 0 ? pixelCount : 1]);
    if (!canvas) {
        KLog::logMessage("GIF: out of memory for %ux%u pixels", canvasWidth, canvasHeight);
        return false;
    }
    std::fill(canvas.get(), canvas.get() + pixelCount, palette[background]);
    PixelSink sink(canvas.get(), canvasWidth, left, top, width, height,
                   (imageFlags & INTERLACE_BIT) != 0, palette);
    decodeLzw(data, size, position, sink);
    image->setPixels(canvasWidth, canvasHeight, false, canvas.release());
    return true;
}

bool KImageHandlerGif::encode(unsigned char*&, unsigned long&, const KImage*, long)
{
    KLog::logMessage("GIF: encoding isn't supported");
    return false;
}
