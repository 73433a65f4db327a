/*
 * Reads and writes PNG through libpng with callbacks over memory; library errors are logged and
 * longjmp back to the calling method, which frees what it holds and returns false. decode asks
 * libpng to expand the input to 8-bit RGB or RGBA, refuses any other result and oversized images,
 * reads every row into one buffer and packs the rows into 32-bit pixels with red in the low byte.
 * A row callback checks for cancellation. encode unpacks pixels the same way into rows written to
 * a buffer of fixed capacity and fails if the encoded data did not fit.
 */
#include "KImageHandlerPng.h"

#include "KLog.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

// Cursor over the bytes being decoded; position never passes size because userRead checks before
// copying.
struct PngInput {
    const unsigned char* data;
    size_t size;
    size_t position;
    const KImage* image; // asked after each row whether the decode was cancelled
};

// Fixed buffer filled by the encoder; overflowed records that bytes were dropped, which encode
// turns into failure.
struct PngOutput {
    unsigned char* buffer;
    size_t capacity;
    size_t position;
    bool overflowed;
};

// Data that ends early is an error: libpng would otherwise read bytes never written.
void userRead(png_structp png, png_bytep out, png_size_t count)
{
    PngInput* input = static_cast<PngInput*>(png_get_io_ptr(png));
    // Compares the remaining bytes rather than position + count, which cannot wrap: with size 10
    // and position 8, a count of 4 fails since 2 < 4.
    if (input->size - input->position < count)
        png_error(png, "unexpected end of data");
    memcpy(out, input->data + input->position, count);
    input->position += count;
}

// Keeps what fits; anything beyond the buffer marks the output as truncated.
void userWrite(png_structp png, png_bytep bytes, png_size_t count)
{
    PngOutput* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    // With capacity 100, position 98 and count 5, only 2 bytes are copied, position becomes 100
    // and the output is marked overflowed.
    const size_t fits = std::min(count, output->capacity - output->position);
    memcpy(output->buffer + output->position, bytes, fits);
    output->position += fits;
    if (fits < count)
        output->overflowed = true;
}

void rowRead(png_structp png, png_uint_32, int)
{
    // Raising a libpng error here ends the decode through userHandleError and the setjmp in
    // decode.
    if (static_cast<PngInput*>(png_get_io_ptr(png))->image->isDecodeCancelled())
        png_error(png, "decoding cancelled");
}

void userFlush(png_structp)
{
}

void userHandleError(png_structp png, png_const_charp message)
{
    KLog::logMessage("PNG: library error: %s", message);
    // Returns to the setjmp of the method in progress, so control never goes back into libpng
    // after an error.
    png_longjmp(png, 1);
}

void userHandleWarning(png_structp, png_const_charp message)
{
    KLog::logMessage("PNG: library warning: %s", message);
}

// Expands every input to 8-bit RGB or RGBA except grey with alpha.
void setReadTransforms(png_structp png, png_infop info)
{
    // Grey of depth 2 is unpacked, widened to 8 bits and turned into RGB, giving 3 channels, or 4
    // with a tRNS chunk. Grey with alpha only loses any 16-bit depth and stays at two channels,
    // which decode refuses.
    const int depth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    if (depth == 16)
        png_set_strip_16(png);
    if (depth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colorType == PNG_COLOR_TYPE_GRAY)
        png_set_gray_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
}

} // namespace

// Everything longjmp may skip is plain data: no destructor runs between setjmp and the
// error callback.
bool KImageHandlerPng::decode(const unsigned char* data, unsigned long size, KImage* image)
{
    PngInput input = {data, size, 0, image};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, userHandleError, userHandleWarning);
    if (!png) {
        KLog::logMessage("PNG: k_png_create_read_struct failed to initialize for decoding");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        KLog::logMessage("PNG: k_png_create_info_struct failed to initialize for decoding");
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // volatile because both are assigned after setjmp and freed in its cleanup branch after a
    // longjmp.
    png_bytep volatile buffer = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        delete[] buffer;
        delete[] rows;
        return false;
    }
    png_set_read_fn(png, &input, userRead);
    png_set_read_status_fn(png, rowRead);
    // Makes png_read_info fail through the error handler on a header wider or taller than
    // MAX_SIDE.
    png_set_user_limits(png, KImage::MAX_SIDE, KImage::MAX_SIDE);
    png_read_info(png, info);
    setReadTransforms(png, info);
    // Required so that the depth, channels and row bytes read below reflect the transforms.
    png_read_update_info(png, info);

    const int depth = png_get_bit_depth(png, info);
    const int channels = png_get_channels(png, info);
    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    const char* problem = nullptr;
    if (depth != 8) {
        KLog::logMessage("PNG: unsupported bit depth (%d)", depth);
        problem = "depth";
    } else if (channels != 3 && channels != 4) {
        KLog::logMessage("PNG: unsupported number of channels (%d)", channels);
        problem = "channels";
    } else if (!KImage::isAcceptableSize(width, height)) {
        KLog::logMessage("PNG: unsupported image size of %ux%u", width, height);
        problem = "size";
    }
    // problem only decides whether to stop; each branch above has already logged the reason.
    if (problem) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    const size_t rowBytes = png_get_rowbytes(png, info);
    // One block for all rows: with 4 channels and width 10, rowBytes is 40 and row y starts at 40
    // * y.
    buffer = new png_byte[rowBytes * height];
    rows = new png_bytep[height];
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = buffer + rowBytes * y;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    uint32_t* pixels = new uint32_t[size_t(width) * height];
    for (uint32_t y = 0; y < height; ++y) {
        const png_byte* in = rows[y];
        uint32_t* out = pixels + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x, in += channels) {
            // Without an alpha channel every pixel is opaque.
            const uint32_t alpha = channels == 4 ? uint32_t(in[3]) << 24 : OPAQUE;
            out[x] = in[0] | (in[1] << 8) | (in[2] << 16) | alpha;
        }
    }
    delete[] buffer;
    delete[] rows;
    image->setPixels(width, height, channels == 4, pixels);
    return true;
}

bool KImageHandlerPng::encode(unsigned char*& data, unsigned long& size, const KImage* image, long)
{
    const uint32_t width = image->getImageWidth();
    const uint32_t height = image->getImageHeight();
    const uint32_t* pixels = image->getPixels();
    const bool alpha = image->hasAlphaChannel();
    if (!pixels)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, userHandleError, userHandleWarning);
    if (!png) {
        KLog::logMessage("PNG: k_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        KLog::logMessage("PNG: k_png_create_info_struct failed to initialize for encoding");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int channels = alpha ? 4 : 3;
    // Same budget as the JPEG encoder: six bytes per pixel plus 4096.
    const size_t capacity = size_t(width) * height * 6 + 4096;
    PngOutput output = {new (std::nothrow) unsigned char[capacity], capacity, 0, false};
    png_bytep row = new (std::nothrow) png_byte[size_t(width) * channels + 1];
    // setjmp is reached only when both buffers exist; a later libpng error returns here with
    // setjmp giving 1 and takes the same cleanup.
    if (!output.buffer || !row || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        delete[] output.buffer;
        delete[] row;
        return false;
    }
    std::fill(output.buffer, output.buffer + output.capacity, 0xFF);
    png_set_write_fn(png, &output, userWrite, userFlush);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t* in = pixels + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c)
                row[size_t(x) * channels + c] = static_cast<png_byte>(in[x] >> (8 * c));
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    delete[] row;
    // Checked only after the whole image is written, since userWrite never stops libpng.
    if (output.overflowed) {
        KLog::logMessage("PNG: encoded data does not fit its buffer");
        delete[] output.buffer;
        return false;
    }
    data = output.buffer;
    size = static_cast<unsigned long>(output.position);
    return true;
}
