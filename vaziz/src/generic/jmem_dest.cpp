/*
 * Supplies a libjpeg destination manager that writes into one caller buffer. jpeg_memory_dest
 * installs the callbacks and records the buffer and its capacity. libjpeg calls initDestination
 * when compression starts, which points output at the buffer. If the buffer fills,
 * emptyOutputBuffer raises a library error.
 */
#include "jmem_dest.h"

#include <jerror.h>

namespace {

// pub must stay the first member, because libjpeg holds only the jpeg_destination_mgr pointer and
// the callbacks cast it back to MemoryDestination.
struct MemoryDestination {
    jpeg_destination_mgr pub;
    JOCTET* buffer;
    unsigned long capacity;
};

void initDestination(j_compress_ptr cinfo)
{
    MemoryDestination* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    // Rechecks the buffer at start, since init runs later than jpeg_memory_dest and the fields
    // could have changed.
    if (!destination->buffer) {
        fprintf(stderr, "jmem_dest: init_destination: buffer not allocated\n");
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = destination->capacity;
}

// Only reached when the buffer is full, which the caller sized never to happen.
boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    fprintf(stderr, "jmem_dest: empty_output_buffer: buffer should not ever be full\n");
    ERREXIT(cinfo, JERR_BUFFER_SIZE);
    return FALSE;
}

void termDestination(j_compress_ptr)
{
}

} // namespace

void jpeg_memory_dest(j_compress_ptr cinfo, unsigned char* buffer, unsigned long capacity)
{
    if (!buffer) {
        fprintf(stderr, "jpeg_memory_dest: memory buffer needs to be allocated\n");
        ERREXIT(cinfo, JERR_BUFFER_SIZE);
    }
    // An existing manager is reused, so repeated calls on the same cinfo allocate from the
    // permanent pool only once and just replace the buffer and capacity.
    if (!cinfo->dest) {
        cinfo->dest = static_cast<jpeg_destination_mgr*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(MemoryDestination)));
    }
    MemoryDestination* destination = reinterpret_cast<MemoryDestination*>(cinfo->dest);
    destination->pub.init_destination = initDestination;
    destination->pub.empty_output_buffer = emptyOutputBuffer;
    destination->pub.term_destination = termDestination;
    destination->buffer = buffer;
    destination->capacity = capacity;
}
