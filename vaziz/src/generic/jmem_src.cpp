#include "jmem_src.h"

#include <jerror.h>

namespace {

struct MemorySource {
    jpeg_source_mgr pub;
    const JOCTET* data;
    unsigned long size;
};

void initSource(j_decompress_ptr cinfo)
{
    MemorySource* source = reinterpret_cast<MemorySource*>(cinfo->src);
    source->pub.next_input_byte = source->data;
    source->pub.bytes_in_buffer = source->size;
}

// Only reached when the data ran out: the rest reads as an end-of-image marker.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    static const JOCTET END_OF_IMAGE[2] = {0xFF, JPEG_EOI};
    fprintf(stderr, "jmem_src: fill_input_buffer: should not be called.\n");
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = END_OF_IMAGE;
    cinfo->src->bytes_in_buffer = sizeof(END_OF_IMAGE);
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    // Skipping past the end meets the end-of-image marker once; the rest of the skip is
    // dropped rather than refilling the marker two bytes at a time.
    if (static_cast<unsigned long>(count) > source->bytes_in_buffer) {
        fillInputBuffer(cinfo);
        return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void termSource(j_decompress_ptr)
{
}

} // namespace

void jpeg_memory_src(j_decompress_ptr cinfo, const unsigned char* data, unsigned long size)
{
    if (!cinfo->src) {
        cinfo->src = static_cast<jpeg_source_mgr*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemorySource)));
    }
    MemorySource* source = reinterpret_cast<MemorySource*>(cinfo->src);
    source->pub.init_source = initSource;
    source->pub.fill_input_buffer = fillInputBuffer;
    source->pub.skip_input_data = skipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = termSource;
    source->pub.next_input_byte = nullptr;
    source->pub.bytes_in_buffer = 0;
    source->data = data;
    source->size = size;
}
