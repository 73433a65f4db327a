// Decodes untrusted bytes in one image format (FUZZ_IMAGE_FORMAT, a KImage format code) and
// encodes what decoded back in the same format. BMP has no decoder: its target checks that
// decoding refuses and encodes a picture made of the bytes instead.
#include "KImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Reads every pixel, so that a short buffer shows.
uint32_t sumPixels(const KImage& image)
{
    const uint64_t count = uint64_t(image.getImageWidth()) * image.getImageHeight();
    uint32_t sum = 0;
    for (uint64_t i = 0; i < count; ++i)
        sum += image.getPixels()[i];
    return sum;
}

void encodeBack(KImage& image)
{
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    if (image.encodeImage(FUZZ_IMAGE_FORMAT, encoded, encodedSize, 75))
        delete[] encoded;
}

// A picture of up to 64 x 64 pixels from the bytes: width, height, alpha, then pixels.
void pictureFromBytes(const uint8_t* data, size_t size, KImage& image)
{
    if (size < 3)
        return;
    const uint32_t width = data[0] % 65;
    const uint32_t height = data[1] % 65;
    const size_t count = size_t(width) * height;
    uint32_t* pixels = new uint32_t[count > 0 ? count : 1]();
    std::memcpy(pixels, data + 3, std::min(count * sizeof(uint32_t), size - 3));
    image.setPixels(width, height, (data[2] & 1) != 0, pixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KImage image;
    if (image.decodeImage(FUZZ_IMAGE_FORMAT, data, static_cast<unsigned long>(size)) && image.getPixels()) {
        if (sumPixels(image) == 0x12345678u)
            image.resampleImageHalf((image.getImageWidth() + 1) / 2, (image.getImageHeight() + 1) / 2);
        encodeBack(image);
    } else if (FUZZ_IMAGE_FORMAT == K_IMAGE_FORMAT_BMP) {
        pictureFromBytes(data, size, image);
        encodeBack(image);
    }
    return 0;
}
