// Decodes untrusted bytes in one image format (FUZZ_IMAGE_FORMAT, a KImage format code).
#include "KImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KImage image;
    if (image.decodeImage(FUZZ_IMAGE_FORMAT, data, static_cast<unsigned long>(size)) && image.getPixels()) {
        // Read every pixel, so that a short buffer shows.
        const uint64_t count = uint64_t(image.getImageWidth()) * image.getImageHeight();
        uint32_t sum = 0;
        for (uint64_t i = 0; i < count; ++i)
            sum += image.getPixels()[i];
        if (sum == 0x12345678u)
            image.resampleImageHalf((image.getImageWidth() + 1) / 2, (image.getImageHeight() + 1) / 2);
    }
    return 0;
}
