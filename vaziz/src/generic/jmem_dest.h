#ifndef JMEM_DEST_H
#define JMEM_DEST_H

#include <cstdio>
#include <jpeglib.h>

// Makes libjpeg write the compressed data into a caller's buffer of capacity bytes. A full
// buffer is a library error (the caller's error handler decides what happens). The bytes
// written are capacity minus cinfo->dest->free_in_buffer.
void jpeg_memory_dest(j_compress_ptr cinfo, unsigned char* buffer, unsigned long capacity);

#endif
