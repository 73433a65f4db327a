#ifndef PICTURESIZE_H
#define PICTURESIZE_H

#include <cstddef>
#include <cstdint>

// The size of a picture as its file's header gives it, read before anything is decoded:
// the decoders allocate by that size, so a picture too large is refused on these few bytes.
namespace PictureSize {

// Width and height from the header of a PNG (its first chunk, IHDR), a JPEG (its first
// frame header, as the decoder takes it) or a TGA file; the format is KImage's. False for
// any other format (a GIF's picture may outgrow its header) and for a header that cannot
// be read.
bool read(long format, const unsigned char* data, std::size_t size, std::uint32_t& width,
          std::uint32_t& height);

} // namespace PictureSize

#endif
