/*
 * Writes the image as an uncompressed Windows bitmap, 24 bits a pixel or 32 with alpha. The file
 * is built in a vector, then copied into a new[] array for the caller. Decoding only logs and
 * fails.
 */
#include "KImageHandlerBmp.h"

#include "KLog.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t HEADER_SIZE = 54;
constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr uint32_t PIXELS_PER_METRE = 2835; // 72 dpi

void put16(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

bool KImageHandlerBmp::decode(const unsigned char*, unsigned long, KImage*)
{
    KLog::logMessage("BMP: decoding isn't supported");
    return false;
}

bool KImageHandlerBmp::encode(unsigned char*& data, unsigned long& size, const KImage* image, long)
{
    const uint32_t width = image->getImageWidth();
    const uint32_t height = image->getImageHeight();
    const uint32_t* pixels = image->getPixels();
    // A null buffer is accepted only when width or height is 0, which writes the headers with no
    // pixel bytes.
    if (!pixels && uint64_t(width) * height > 0)
        return false;
    const bool alpha = image->hasAlphaChannel();
    const uint32_t bytesPerPixel = alpha ? 4 : 3;
    // Rows are padded to a multiple of 4 bytes: width 5 at 3 bytes a pixel gives 15, rounded up to
    // 16.
    const uint32_t rowBytes = (width * bytesPerPixel + 3) & ~3u;
    const uint32_t fileSize = HEADER_SIZE + rowBytes * height;

    std::vector<unsigned char> out;
    out.reserve(fileSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, fileSize);
    put32(out, 0); // two reserved 16-bit fields
    put32(out, HEADER_SIZE);
    put32(out, INFO_HEADER_SIZE);
    put32(out, width % 65536);
    put32(out, height % 65536);
    put16(out, 1);
    put16(out, bytesPerPixel * 8);
    put32(out, 0); // no compression
    put32(out, 0); // image size, implied
    put32(out, PIXELS_PER_METRE);
    put32(out, PIXELS_PER_METRE);
    put32(out, 0); // colours used
    put32(out, 0); // important colours
    // Rows go bottom first, as a positive bitmap height requires, and y-- > 0 counts from height -
    // 1 down to 0 without wrapping.
    for (uint32_t y = height; y-- > 0;) {
        const uint32_t* row = pixels + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            // Bytes go out blue, green, red (then alpha), the reverse of the R, G, B, A layout in
            // memory.
            out.push_back(static_cast<unsigned char>(pixel >> 16));
            out.push_back(static_cast<unsigned char>(pixel >> 8));
            out.push_back(static_cast<unsigned char>(pixel));
            if (alpha)
                out.push_back(static_cast<unsigned char>(pixel >> 24));
        }
        out.resize(out.size() + rowBytes - width * bytesPerPixel, 0);
    }
    data = new unsigned char[out.size()];
    std::copy(out.begin(), out.end(), data);
    size = static_cast<unsigned long>(out.size());
    return true;
}
