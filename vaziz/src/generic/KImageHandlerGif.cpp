/*
 * Decodes the first image of a GIF onto a canvas the size of the logical screen, widened where the
 * image reaches past it and filled with the background colour; encoding only logs and fails.
 * decode reads the screen descriptor and global table, skips extensions up to the first image
 * separator, then reads the image descriptor and any local table into the same palette. decodeLzw
 * pulls codes through CodeReader and hands indexes to PixelSink. Short or bad LZW data still ends
 * in success, with background wherever no pixels were decoded.
 */
#include "KImageHandlerGif.h"

#include "KLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr unsigned long kScreenDescriptorEnd = 13;
constexpr unsigned long kImageDescriptorSize = 10;
constexpr unsigned long kBytesAfterColorTable = 13;
constexpr unsigned kColorTableBit = 0x80;
constexpr unsigned kInterlaceBit = 0x40;
constexpr unsigned char kExtension = '!';
constexpr unsigned char kTrailer = ';';
constexpr unsigned char kImageSeparator = ',';
constexpr unsigned char kGraphicControlLabel = 0xF9;
constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;
// Bounds the walk through one prefix chain, so a chain that never reaches a root code ends with a
// log line instead of running on.
constexpr int kMaxExpansion = 4096;

uint32_t readLittle16(const unsigned char* bytes)
{
    return bytes[0] | (bytes[1] << 8);
}

// Reads colour-table entries (red, green, blue) into the palette when the table and the 13
// bytes the format needs after it are there.
bool readColorTable(const unsigned char* data, unsigned long size, unsigned long& position, unsigned flags,
                    uint32_t* palette)
{
    if (!(flags & kColorTableBit))
        return true;
    // The low three flag bits give 2 to 256 entries. For example, 7 gives 2 << 7 = 256 entries,
    // which is 768 bytes.
    const unsigned long entries = 2ul << (flags & 7);
    if (size < position || size - position < entries * 3 + kBytesAfterColorTable)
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
        : _data(data)
        , _size(size)
        , _position(position)
    {
    }

    // The next code, or -1 at the end of the data.
    int read(int bits)
    {
        // Codes are at most 12 bits, so at most 19 bits are ever buffered and _bits cannot
        // overflow.
        while (_bitCount < bits) {
            if (_blockLeft == 0) {
                if (_position >= _size)
                    return -1;
                const unsigned length = _data[_position++];
                _blockLeft = length == 0 ? 256 : length;
            }
            if (_position >= _size)
                return -1;
            _bits |= uint32_t(_data[_position++]) << _bitCount;
            _bitCount += 8;
            --_blockLeft;
        }
        const int code = static_cast<int>(_bits & ((1u << bits) - 1));
        _bits >>= bits;
        _bitCount -= bits;
        return code;
    }

private:
    const unsigned char* _data;
    unsigned long _size;
    unsigned long _position;
    unsigned _blockLeft = 0;
    uint32_t _bits = 0;
    int _bitCount = 0;
};

// Writes decoded palette indexes into the image's place on the canvas, in the row order of
// the image (interlaced or not), until the image is full.
class PixelSink {
public:
    PixelSink(uint32_t* canvas, uint32_t canvasWidth, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
              bool interlaced, const uint32_t* palette)
        : _canvas(canvas)
        , _canvasWidth(canvasWidth)
        , _left(left)
        , _top(top)
        , _width(width)
        , _total(uint64_t(width) * height)
        , _palette(palette)
    {
        // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every
        // 4th from 2, every 2nd from 1.
        static const uint32_t kPasses[][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
        static const uint32_t kSinglePass[][2] = {{0, 1}};
        // For an interlaced image of height 10 the rows are 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, so the
        // nth decoded row lands at _rows[n].
        const uint32_t(*passes)[2] = interlaced ? kPasses : kSinglePass;
        const size_t passCount = interlaced ? 4 : 1;
        for (size_t pass = 0; pass < passCount; ++pass) {
            for (uint32_t row = passes[pass][0]; row < height; row += passes[pass][1])
                _rows.push_back(row);
        }
    }

    bool full() const { return _written >= _total; }

    void put(int index)
    {
        if (full())
            return;
        // A width of 0 makes _total 0, so full() returns before this division.
        const uint32_t row = _rows[_written / _width];
        const uint32_t column = static_cast<uint32_t>(_written % _width);
        // Masking keeps a code above 255 within the 256-entry palette. The decoder sizes the
        // canvas to span left + width and top + height.
        _canvas[size_t(_top + row) * _canvasWidth + _left + column] = _palette[index & 0xFF];
        ++_written;
    }

private:
    uint32_t* _canvas;
    uint32_t _canvasWidth;
    uint32_t _left;
    uint32_t _top;
    uint32_t _width;
    uint64_t _total;
    const uint32_t* _palette;
    std::vector<uint32_t> _rows;
    uint64_t _written = 0;
};

// Decodes the image data; bad data ends decoding with the pixels so far.
void decodeLzw(const unsigned char* data, unsigned long size, unsigned long position, PixelSink& sink)
{
    if (position >= size || sink.full())
        return;
    // The minimum code size byte comes before the sub-blocks. Only values 1 to 11 leave the first
    // code width at 12 bits or less.
    const int minimumBits = data[position++];
    if (minimumBits < 1 || minimumBits >= kMaxCodeBits) {
        KLog::logMessage("GIF: invalid LZW code size %d", minimumBits);
        return;
    }
    // With minimumBits 8, clear is 256, end is 257, the first free entry is 258, and codes start
    // at 9 bits.
    const int clearCode = 1 << minimumBits;
    const int endCode = clearCode + 1;
    std::vector<uint16_t> prefix(kMaxCodes, 0);
    std::vector<unsigned char> suffix(kMaxCodes, 0);
    std::vector<unsigned char> stack(kMaxExpansion + 1);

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
        // The first code after a clear is a single index and goes straight out, without adding a
        // table entry.
        if (afterClear) {
            sink.put(code);
            previous = code;
            afterClear = false;
            continue;
        }
        // A code equal to nextFree is the one not yet in the table: the previous string plus its
        // own first character. Anything higher is undefined.
        if (code > nextFree) {
            KLog::logMessage("GIF: invalid LZW code");
            return;
        }
        // Expand through the prefix chain into the stack, last character first.
        int length = 0;
        // In that case slot 0 is kept free, the previous code is expanded from slot 1, and the
        // first character fills slot 0 afterwards. For example, previous 97 with 8-bit codes
        // outputs 97 97.
        int current = code == nextFree ? previous : code;
        if (code == nextFree)
            ++length; // room for the repeated first character, written below
        while (current > endCode) {
            if (length >= kMaxExpansion) {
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

        // Once all 4096 entries exist no more are added, and codes stay at 12 bits until a clear.
        if (nextFree < kMaxCodes) {
            prefix[nextFree] = static_cast<uint16_t>(previous);
            suffix[nextFree] = first;
            ++nextFree;
            // The width grows when the next entry no longer fits: at 9 bits, nextFree reaching 512
            // moves codes to 10 bits.
            if (nextFree > (1 << bits) - 1 && bits < kMaxCodeBits)
                ++bits;
        }
        previous = code;
    }
}

} // namespace

bool KImageHandlerGif::isAcceptableCanvas(uint64_t width, uint64_t height)
{
    return width <= kMaxCanvasSide && height <= kMaxCanvasSide && width * height <= kMaxCanvasPixels;
}

bool KImageHandlerGif::decode(const unsigned char* data, unsigned long size, KImage* image)
{
    // The 13 bytes cover the six-byte signature and version plus the seven-byte screen descriptor.
    // Only the first three letters are checked.
    if (size < kScreenDescriptorEnd || memcmp(data, "GIF", 3) != 0) {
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
    // Without a colour table, index i reads as the grey i, i, i.
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i | (i << 8) | (i << 16) | 0xFF000000u;
    unsigned long position = kScreenDescriptorEnd;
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
        if (block == kImageSeparator)
            break;
        if (block == kTrailer) {
            KLog::logMessage("GIF: no image found");
            return false;
        }
        if (block != kExtension) {
            KLog::logMessage("GIF: unknown block 0x%02X", block);
            return false;
        }
        if (size - position < 3) {
            KLog::logMessage("GIF: file is too short");
            return false;
        }
        if (data[position + 1] == kGraphicControlLabel) {
            // A graphic control extension is skipped as introducer, label, length byte, that many
            // bytes and a terminator. Overshooting the end is caught at the top of the loop.
            position += data[position + 2] + 4ul;
            continue;
        }
        // Other extensions are skipped one sub-block at a time up to a zero length. Running off
        // the end leads to the no-image message above.
        position += 2;
        while (position < size) {
            const unsigned length = data[position];
            position += 1 + length;
            if (length == 0)
                break;
        }
    }

    if (size - position < kImageDescriptorSize) {
        KLog::logMessage("GIF: file is too short");
        return false;
    }
    const unsigned char* descriptor = data + position;
    const uint32_t left = readLittle16(descriptor + 1);
    const uint32_t top = readLittle16(descriptor + 3);
    const uint32_t width = readLittle16(descriptor + 5);
    const uint32_t height = readLittle16(descriptor + 7);
    const unsigned imageFlags = descriptor[9];
    position += kImageDescriptorSize;
    // A local table overwrites global entries in the same palette. Entries past its length keep
    // the global or grey values.
    if (!readColorTable(data, size, position, imageFlags, palette)) {
        KLog::logMessage("GIF: file is too short");
        return false;
    }

    // The canvas grows to hold the image wherever its 16-bit offset and size place it, which keeps
    // every PixelSink write inside.
    const uint32_t canvasWidth = std::max(left + width, screenWidth);
    const uint32_t canvasHeight = std::max(top + height, screenHeight);
    if (!isAcceptableCanvas(canvasWidth, canvasHeight)) {
        KLog::logMessage("GIF: unsupported image size of %ux%u", canvasWidth, canvasHeight);
        return false;
    }
    const size_t pixelCount = size_t(canvasWidth) * canvasHeight;
    // At least one element is allocated, so an empty canvas still hands setPixels an array.
    // nothrow turns a failed allocation into a logged false.
    std::unique_ptr<uint32_t[]> canvas(new (std::nothrow) uint32_t[pixelCount > 0 ? pixelCount : 1]);
    if (!canvas) {
        KLog::logMessage("GIF: out of memory for %ux%u pixels", canvasWidth, canvasHeight);
        return false;
    }
    // Pixels the LZW data never reaches keep this background colour.
    std::fill(canvas.get(), canvas.get() + pixelCount, palette[background]);
    PixelSink sink(canvas.get(), canvasWidth, left, top, width, height, (imageFlags & kInterlaceBit) != 0, palette);
    decodeLzw(data, size, position, sink);
    image->setPixels(canvasWidth, canvasHeight, false, canvas.release());
    return true;
}

bool KImageHandlerGif::encode(unsigned char*&, unsigned long&, const KImage*, long)
{
    KLog::logMessage("GIF: encoding isn't supported");
    return false;
}
