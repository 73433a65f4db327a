/*
 * Maps file-name extensions and format numbers to codecs through the FORMATS table, and resamples
 * the pixel buffer in place. decodeImage and encodeImage create a fresh handler for the format on
 * each call and pass the work to it. A format missing from the table gives false. Both resamplers
 * build a new array, free the old pixels and adopt the new array through setPixels with the same
 * alpha flag.
 */
#include "KImage.h"

#include "KImageHandlerBmp.h"
#include "KImageHandlerGif.h"
#include "KImageHandlerJpg.h"
#include "KImageHandlerPng.h"
#include "KImageHandlerTga.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Longer names are cut to this length before the extension is looked for, so such a name loses its
// extension with its tail.
constexpr size_t MAX_NAME_LENGTH = 1023;

struct FormatEntry {
    const char* extension;
    long format;
    std::unique_ptr<KImageHandler> (*create)();
};

template <typename Handler>
std::unique_ptr<KImageHandler> createHandler()
{
    return std::make_unique<Handler>();
}

// Each format appears once, and detectFormat compares against these exact strings, so a name
// ending in ".jpeg" is unknown.
const FormatEntry FORMATS[] = {
    {".bmp", K_IMAGE_FORMAT_BMP,  createHandler<KImageHandlerBmp>},
    {".jpg", K_IMAGE_FORMAT_JPEG, createHandler<KImageHandlerJpg>},
    {".tga", K_IMAGE_FORMAT_TGA,  createHandler<KImageHandlerTga>},
    {".png", K_IMAGE_FORMAT_PNG,  createHandler<KImageHandlerPng>},
    {".gif", K_IMAGE_FORMAT_GIF,  createHandler<KImageHandlerGif>},
};

std::unique_ptr<KImageHandler> handlerFor(long format)
{
    for (const FormatEntry& entry : FORMATS) {
        if (entry.format == format)
            return entry.create();
    }
    return nullptr;
}

// Each 8-bit channel is summed on its own, so no carry spills into the next one. The sum, at most
// 1020, is divided by 4 rounding down: channel values 10, 11, 12 and 13 give 46 >> 2 = 11.
uint32_t channelSum4(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF)
            + ((d >> shift) & 0xFF);
        result |= (sum >> 2) << shift;
    }
    return result;
}

} // namespace

KImage::~KImage()
{
    delete[] pixels;
}

KImageHandler::~KImageHandler() = default;

long KImage::detectFormat(const char* fileName)
{
    std::string name(fileName, std::min(strlen(fileName), MAX_NAME_LENGTH));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the last dot counts, so "photo.tar.PNG" gives ".png" after lowering.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return K_IMAGE_FORMAT_UNKNOWN;
    const std::string extension = name.substr(dot);
    for (const FormatEntry& entry : FORMATS) {
        if (extension == entry.extension)
            return entry.format;
    }
    return K_IMAGE_FORMAT_UNKNOWN;
}

bool KImage::isAcceptableSize(uint64_t width, uint64_t height)
{
    // Each side is bounded first, so the product cannot overflow. For example, 16384 x 1024 (2^24
    // pixels) passes and 16384 x 1025 does not.
    return width <= MAX_SIDE && height <= MAX_SIDE && width * height <= MAX_PIXELS;
}

bool KImage::decodeImage(long format, const unsigned char* data, unsigned long size)
{
    std::unique_ptr<KImageHandler> handler = handlerFor(format);
    return handler && data && handler->decode(data, size, this);
}

bool KImage::encodeImage(long format, unsigned char*& data, unsigned long& size, long quality)
{
    std::unique_ptr<KImageHandler> handler = handlerFor(format);
    return handler && handler->encode(data, size, this, quality);
}

void KImage::setPixels(uint32_t width, uint32_t height, bool hasAlpha, uint32_t* newPixels)
{
    imageWidth = width;
    imageHeight = height;
    alphaChannel = hasAlpha;
    // The previous pointer is overwritten without delete[], which is why the resamplers delete the
    // old buffer before calling this.
    pixels = newPixels;
}

void KImage::freeImage()
{
    delete[] pixels;
    pixels = nullptr;
}

bool KImage::canResample(uint32_t newWidth, uint32_t newHeight) const
{
    // The target must also differ in at least one side, so resampling to the current size leaves
    // the buffer untouched.
    return pixels && imageWidth > 0 && imageHeight > 0 && newWidth > 0 && newHeight > 0
        && (newWidth != imageWidth || newHeight != imageHeight);
}

void KImage::resampleImage(uint32_t newWidth, uint32_t newHeight)
{
    if (!canResample(newWidth, newHeight))
        return;
    // 16.16 fixed-point steps; each output pixel averages the four source pixels around its
    // sample point, falling back to the nearest one at the edges.
    const int64_t stepX = (int64_t(imageWidth) << 16) / newWidth;
    const int64_t stepY = (int64_t(imageHeight) << 16) / newHeight;
    const int64_t width = imageWidth;
    const int64_t height = imageHeight;
    uint32_t* result = new uint32_t[size_t(newWidth) * newHeight];
    auto at = [this, width](int64_t x, int64_t y) { return pixels[y * width + x]; };
    for (uint32_t y = 0; y < newHeight; ++y) {
        // py is the row's sample point in 16.16 fixed point, and up and down are the source rows
        // half a pixel above and below it. For example, py = 0x18000 (1.5) gives row 1, up 1 and
        // down 2.
        const int64_t py = y * stepY;
        const int64_t row = py >> 16;
        const int64_t up = (py - 0x8000) >> 16;
        const int64_t down = (py + 0x8000) >> 16;
        for (uint32_t x = 0; x < newWidth; ++x) {
            const int64_t px = x * stepX;
            const int64_t column = px >> 16;
            const int64_t left = (px - 0x8000) >> 16;
            const int64_t right = (px + 0x8000) >> 16;
            // Near the left or top edge the shifted neighbour would lie before index 0, so these
            // flags keep it from being read and the centre pixel is used in its place.
            const bool hasLeft = px >= 0x8000;
            const bool hasUp = py >= 0x8000;
            const bool hasRight = right < width;
            const bool hasDown = down < height;
            const uint32_t center = at(column, row);
            result[size_t(y) * newWidth + x] = channelSum4(
                hasLeft && hasUp ? at(left, up) : center, hasRight && hasUp ? at(right, up) : center,
                hasLeft && hasDown ? at(left, down) : center, hasRight && hasDown ? at(right, down) : center);
        }
    }
    // The old pixels are freed only now, because the at lambda reads them throughout the loop.
    delete[] pixels;
    setPixels(newWidth, newHeight, alphaChannel, result);
}

void KImage::resampleImageHalf(uint32_t newWidth, uint32_t newHeight)
{
    if (!canResample(newWidth, newHeight))
        return;
    // A size above half the image reads the last row and column again rather than past them.
    const uint32_t lastX = imageWidth - 1;
    const uint32_t lastY = imageHeight - 1;
    uint32_t* result = new uint32_t[size_t(newWidth) * newHeight];
    for (uint32_t y = 0; y < newHeight; ++y) {
        // Each output pixel averages rows 2y and 2y+1 and columns 2x and 2x+1. An index past the
        // last one repeats y0 or x0: width 5 with x = 2 gives x0 = x1 = 4.
        const uint32_t y0 = std::min(2 * y, lastY);
        const uint32_t y1 = 2 * y + 1 <= lastY ? 2 * y + 1 : y0;
        for (uint32_t x = 0; x < newWidth; ++x) {
            const uint32_t x0 = std::min(2 * x, lastX);
            const uint32_t x1 = 2 * x + 1 <= lastX ? 2 * x + 1 : x0;
            const uint32_t* top = pixels + size_t(y0) * imageWidth;
            const uint32_t* bottom = pixels + size_t(y1) * imageWidth;
            const bool atEdge = x1 == x0 || y1 == y0;
            result[size_t(y) * newWidth + x] = channelSum4(top[x0], top[x1], bottom[x0], atEdge ? top[x0] : bottom[x1]);
        }
    }
    delete[] pixels;
    setPixels(newWidth, newHeight, alphaChannel, result);
}
