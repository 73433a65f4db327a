#ifndef JMEM_SRC_H
#define JMEM_SRC_H

#include <cstdio>
#include <jpeglib.h>

// Makes libjpeg read the compressed data from memory. The bytes must outlive decompression.
// Data that ends early reads as the end-of-image marker, after a warning.
void jpeg_memory_src(j_decompress_ptr cinfo, const unsigned char* data, unsigned long size);

#endif
