/*
 * Reads and writes JPEG through libjpeg from and into memory, turning every libjpeg error into a
 * longjmp back to the calling method, which frees what it holds and returns false. decode first
 * screens the data with the scan bounds of KFormatChecks, then reads the header, checks the size,
 * and packs each decoded row of one or three components into 32-bit pixels with red in the low
 * byte and an opaque top byte. A progress hook lets a cancelled decode leave through that same
 * error path. encode reverses the packing into a buffer whose size is fixed before compressing.
 */
#include "KImageHandlerJpg.h"

#include "KFormatChecks.h"
#include "KLog.h"
#include "jmem_dest.h"
#include "jmem_src.h"

#include <csetjmp>
#include <new>

namespace {

// libjpeg's error record followed by the recovery point its error exit returns to. The
// library's own exit would end the process.
struct JpegErrorManager {
    // Must stay the first member: libjpeg keeps a pointer to it, and my_error_exit casts that
    // pointer back to the whole record.
    jpeg_error_mgr pub;
    jmp_buf recovery;
};

void my_error_exit(j_common_ptr cinfo)
{
    // Returns into the setjmp of the method that owns this record, where setjmp now yields 1 and
    // the cleanup branch runs.
    longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->recovery, 1);
}

// libjpeg's progress record, asked after each row of blocks read or written: a cancelled
// decode leaves through the error exit.
struct CancelMonitor {
    // First member for the same cast back as in the error record.
    jpeg_progress_mgr pub;
    const KImage* image;
};

void checkCancelled(j_common_ptr cinfo)
{
    // Reusing the error exit makes cancellation look like any other libjpeg failure, so decode
    // frees its buffers and returns false.
    if (reinterpret_cast<CancelMonitor*>(cinfo->progress)->image->isDecodeCancelled())
        my_error_exit(cinfo);
}

constexpr uint32_t OPAQUE = 0xFF000000u;

} // namespace

// Everything longjmp may skip is plain data: no destructor runs between setjmp and the
// error exit.
bool KImageHandlerJpg::decode(const unsigned char* data, unsigned long size, KImage* image)
{
    if (!KFormatChecks::jpegScansWithinBound(data, size)) {
        KLog::logMessage("Jpeg: more than %zu scans, refused as damaged", KFormatChecks::MAX_JPEG_SCANS);
        return false;
    }
    if (!KFormatChecks::jpegScanWorkWithinBound(data, size)) {
        KLog::logMessage("Jpeg: scans over more than %zu times the picture's blocks, refused as damaged",
                         KFormatChecks::MAX_JPEG_SCAN_PASSES);
        return false;
    }
    jpeg_decompress_struct cinfo;
    JpegErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = my_error_exit;
    // volatile because both are assigned after setjmp and read after a longjmp back to it; without
    // it their values in the cleanup branch would be indeterminate.
    uint32_t* volatile pixels = nullptr;
    unsigned char* volatile row = nullptr;
    if (setjmp(errors.recovery)) {
        jpeg_destroy_decompress(&cinfo);
        delete[] pixels;
        delete[] row;
        return false;
    }
    jpeg_create_decompress(&cinfo);
    CancelMonitor monitor{};
    monitor.pub.progress_monitor = checkCancelled;
    monitor.image = image;
    cinfo.progress = &monitor.pub;
    jpeg_memory_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    // Checked right after the header and before any pixel buffer exists.
    if (!KImage::isAcceptableSize(cinfo.image_width, cinfo.image_height)) {
        KLog::logMessage("Jpeg: unsupported image size of %ux%u", cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    if (components != 1 && components != 3) {
        KLog::logMessage("Jpeg: unsupported number of color components (%d)", components);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const uint32_t width = cinfo.output_width;
    const uint32_t height = cinfo.output_height;
    // Zero-filled, so rows left unread when jpeg_read_scanlines stops early hold zero.
    pixels = new uint32_t[size_t(width) * height]();
    row = new unsigned char[size_t(width) * components];
    while (cinfo.output_scanline < height) {
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
            break;
        // output_scanline has already moved past the row just read, hence the minus one.
        uint32_t* out = pixels + size_t(cinfo.output_scanline - 1) * width;
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* in = row + size_t(x) * components;
            // Grey 0x80 becomes 0x80 * 0x010101 = 0x808080, then 0xFF808080 with the opaque byte;
            // colour puts red in the low byte.
            out[x] = (components == 1 ? in[0] * 0x010101u : in[0] | (in[1] << 8) | (in[2] << 16)) | OPAQUE;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    delete[] row;
    image->setPixels(width, height, false, pixels);
    return true;
}

bool KImageHandlerJpg::encode(unsigned char*& data, unsigned long& size, const KImage* image, long quality)
{
    const uint32_t width = image->getImageWidth();
    const uint32_t height = image->getImageHeight();
    const uint32_t* pixels = image->getPixels();
    if (!pixels)
        return false;
    jpeg_compress_struct cinfo;
    JpegErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = my_error_exit;
    // Six bytes per pixel plus 4096: a 100x100 image gets 64096 bytes.
    const unsigned long capacity = static_cast<unsigned long>(width) * height * 6 + 4096;
    unsigned char* volatile buffer = nullptr;
    unsigned char* volatile row = nullptr;
    if (setjmp(errors.recovery)) {
        char message[JMSG_LENGTH_MAX];
        (*errors.pub.format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
        KLog::logMessage("Jpeg: encoding failed: %s", message);
        jpeg_destroy_compress(&cinfo);
        delete[] buffer;
        delete[] row;
        return false;
    }
    jpeg_create_compress(&cinfo);
    buffer = new (std::nothrow) unsigned char[capacity];
    jpeg_memory_dest(&cinfo, buffer, capacity);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, static_cast<int>(quality), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    row = new unsigned char[size_t(width) * 3];
    while (cinfo.next_scanline < height) {
        const uint32_t* in = pixels + size_t(cinfo.next_scanline) * width;
        for (uint32_t x = 0; x < width; ++x) {
            // Red comes from the low byte, green from the next, blue from bits 16-23; the top
            // alpha byte is dropped.
            row[x * 3] = static_cast<unsigned char>(in[x]);
            row[x * 3 + 1] = static_cast<unsigned char>(in[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(in[x] >> 16);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Bytes written equal the capacity minus what the destination left free; the buffer then goes
    // to the caller through data.
    size = capacity - static_cast<unsigned long>(cinfo.dest->free_in_buffer);
    jpeg_destroy_compress(&cinfo);
    delete[] row;
    data = buffer;
    return true;
}
