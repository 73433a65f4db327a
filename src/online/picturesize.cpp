/*
 * Reads a picture's width and height from its first bytes, choosing a reader by KImage's format.
 * Each reader checks that the bytes it needs lie within size before reading them. On any failure
 * it returns false and leaves width and height untouched. PNG and TGA keep their sizes at fixed
 * offsets. A JPEG's size is found by walking its marker segments up to the first frame header.
 */
#include "picturesize.h"

#include "KImage.h"

#include <cstring>

namespace PictureSize {

namespace {

// Big-endian, as PNG and JPEG store their numbers; TGA's numbers are little-endian.
std::uint32_t big16(const unsigned char* at) { return std::uint32_t(at[0]) << 8 | at[1]; }

std::uint32_t big32(const unsigned char* at) { return big16(at) << 16 | big16(at + 2); }

std::uint32_t little16(const unsigned char* at) { return std::uint32_t(at[1]) << 8 | at[0]; }

bool readPng(const unsigned char* data, std::size_t size, std::uint32_t& width,
             std::uint32_t& height)
{
    static const unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes are needed: the 8-byte signature, IHDR's length and type at 8 and 12, then the
    // width at 16 and the height at 20.
    if (size < 24 || std::memcmp(data, SIGNATURE, sizeof SIGNATURE) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = big32(data + 16);
    height = big32(data + 20);
    return true;
}

// Markers that begin a frame header: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
bool isFrameMarker(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
           marker != 0xCC;
}

// Markers without a length: TEM, RST0 to RST7.
bool standsAlone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

bool readJpeg(const unsigned char* data, std::size_t size, std::uint32_t& width,
              std::uint32_t& height)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    // at always points at the 0xFF that should begin the next marker; any other byte there ends
    // the search.
    std::size_t at = 2;
    while (at < size) {
        if (data[at] != 0xFF)
            return false;
        // A run of 0xFF is fill before the marker code.
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const unsigned char marker = data[at];
        if (isFrameMarker(marker)) {
            // Length, precision, height, width.
            if (size - at < 8)
                return false;
            // Counted from the marker code: length at +1, precision at +3, height at +4 and width
            // at +6, so 8 bytes must remain.
            height = big16(data + at + 4);
            width = big16(data + at + 6);
            return true;
        }
        // An image ends, or its data starts, before any frame header.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return false;
        if (standsAlone(marker)) {
            ++at;
            continue;
        }
        if (size - at < 3)
            return false;
        // A segment's length counts its own two bytes, so the next marker lies at at+1+length. For
        // example, a code at 3 with length 16 moves at to 20.
        at += 1 + big16(data + at + 1);
    }
    return false;
}

bool readTga(const unsigned char* data, std::size_t size, std::uint32_t& width,
             std::uint32_t& height)
{
    if (size < 18)
        return false;
    // Width and height are 16-bit little-endian at bytes 12 and 14 of the 18-byte header.
    width = little16(data + 12);
    height = little16(data + 14);
    return true;
}

} // namespace

bool read(long format, const unsigned char* data, std::size_t size, std::uint32_t& width,
          std::uint32_t& height)
{
    if (data == nullptr)
        return false;
    switch (format) {
    case K_IMAGE_FORMAT_PNG:
        return readPng(data, size, width, height);
    case K_IMAGE_FORMAT_JPEG:
        return readJpeg(data, size, width, height);
    case K_IMAGE_FORMAT_TGA:
        return readTga(data, size, width, height);
    default:
        return false;
    }
}

} // namespace PictureSize
