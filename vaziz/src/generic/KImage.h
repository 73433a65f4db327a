#ifndef KIMAGE_H
#define KIMAGE_H

#include "KObjectBase.h"

#include <atomic>
#include <cstdint>

// Image formats of KImage (the numbering of KGraphic::savePicture too).
enum : long {
    K_IMAGE_FORMAT_UNKNOWN = -1,
    K_IMAGE_FORMAT_BMP = 0,
    K_IMAGE_FORMAT_JPEG = 1,
    K_IMAGE_FORMAT_TGA = 2,
    K_IMAGE_FORMAT_PNG = 3,
    K_IMAGE_FORMAT_GIF = 4,
};

// An in-memory picture: 32-bit pixels, rows from the top, no padding; red in bits 0-7,
// green 8-15, blue 16-23, alpha 24-31 (bytes in memory R, G, B, A). Converts whole files
// held in memory through one codec per format. File bytes are untrusted: a decoder refuses
// bad data with a log line and returns false, leaving the image as it was.
class KImage : public KObjectBase {
public:
    // Decoders refuse pictures larger than this (a side or the pixel count).
    static constexpr uint32_t MAX_SIDE = 16384;
    static constexpr uint64_t MAX_PIXELS = uint64_t(1) << 24;

    KImage() = default;
    // Frees the pixels.
    ~KImage() override;
    KImage(const KImage&) = delete;
    KImage& operator=(const KImage&) = delete;

    // The format of a file name's extension (".bmp", ".jpg", ".tga", ".png", ".gif", any
    // case); K_IMAGE_FORMAT_UNKNOWN otherwise.
    static long detectFormat(const char* fileName);
    // True when size fits the decoders' limits.
    static bool isAcceptableSize(uint64_t width, uint64_t height);

    // False for an unknown format, a format without decoder (BMP) or bad data. The new
    // pixels replace the pointer without freeing the previous ones: decode into a fresh image.
    bool decodeImage(long format, const unsigned char* data, unsigned long size);
    // On success data is a new array (delete[]) of size bytes. quality (0-100) is used by
    // JPEG only. GIF cannot be encoded.
    bool encodeImage(long format, unsigned char*& data, unsigned long& size, long quality = 94);

    uint32_t getImageWidth() const { return imageWidth; }
    uint32_t getImageHeight() const { return imageHeight; }
    bool hasAlphaChannel() const { return alphaChannel; }
    uint32_t* getPixels() const { return pixels; }
    // Adopts pixels (allocated with new[]) without copying or freeing previous ones. A caller
    // lending a buffer it keeps resets the image with setPixels(0, 0, false, nullptr) before
    // the image goes.
    void setPixels(uint32_t width, uint32_t height, bool hasAlpha, uint32_t* newPixels);
    // Frees the pixels; the size stays.
    void freeImage();

    // A flag that another thread may set while this image is decoded: the JPEG and PNG
    // decoders then stop within a row of blocks or pixels and fail. Null: never cancelled.
    void setDecodeCancel(const std::atomic<bool>* flag) { decodeCancel = flag; }
    bool isDecodeCancelled() const { return decodeCancel && decodeCancel->load(std::memory_order_relaxed); }

    // Replace the pixels by a resampled copy; nothing for an empty image or size, or the same
    // size. resampleImageHalf averages 2 x 2 blocks and expects at most half the size.
    void resampleImage(uint32_t newWidth, uint32_t newHeight);
    void resampleImageHalf(uint32_t newWidth, uint32_t newHeight);

private:
    bool canResample(uint32_t newWidth, uint32_t newHeight) const;

    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    bool alphaChannel = false;
    uint32_t* pixels = nullptr;
    const std::atomic<bool>* decodeCancel = nullptr;
};

// One codec, created for one call. decode hands new pixels to the image with setPixels;
// encode returns an array allocated with new[].
class KImageHandler : public KObjectBase {
public:
    ~KImageHandler() override;
    virtual bool decode(const unsigned char* data, unsigned long size, KImage* image) = 0;
    virtual bool encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality) = 0;
};

#endif
