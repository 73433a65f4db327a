#ifndef KFORMATCHECKS_H
#define KFORMATCHECKS_H

#include <cstddef>

// Checks of file headers that the decoders underneath do not make themselves.
namespace KFormatChecks {

// False for a JPEG (FF D8, after any fill bytes) that stb_image cannot decode safely: a
// Huffman table that declares more than 256 codes (it writes past its table), or 256 codes of
// at most 9 bits (it fails an assertion), or a scan that uses a table no earlier segment
// defined (it decodes with unset memory). True for anything else.
bool jpegHuffmanTablesDecodable(const unsigned char* data, std::size_t size);

// The most scans a JPEG may hold: a progressive picture has about ten, and the decoders make a
// pass over the whole picture for each one, so that repeated scans freeze them.
constexpr std::size_t MAX_JPEG_SCANS = 1000;

// False for a JPEG with more than MAX_JPEG_SCANS scan markers (FF DA) anywhere in it. As
// entropy-coded data never holds FF DA, that counts every scan any decoder can find, and more
// only where the bytes fall in other segments. True for anything else.
bool jpegScansWithinBound(const unsigned char* data, std::size_t size);

// The most work the scans of a JPEG may ask, counted in passes over the picture: libjpeg's
// progressive pictures take about six, and each scan costs the decoder a pass over every block
// of the components it names, however few bytes it holds.
constexpr std::size_t MAX_JPEG_SCAN_PASSES = 32;

// False for a JPEG whose scans together name more than MAX_JPEG_SCAN_PASSES times the blocks
// of its frame (each component's blocks once), walking its segments as libjpeg does. True for
// anything else, also for data that the decoder refuses itself (no frame before a scan).
bool jpegScanWorkWithinBound(const unsigned char* data, std::size_t size);

// False for a binary PNM (P5 or P6) with more than 8 bits a sample (a maximum value above
// 255), which stb_image converts as if they were 8-bit, reading past its buffer, or with a
// side over 2^24 pixels, whose number overflows stb's reader. True for anything else.
bool pnmReadable(const unsigned char* data, std::size_t size);

// False for a PNG with a chunk before its end chunk that runs past the end of the file:
// stb_image grows its buffer to the image data's claimed length before it reads the data.
// True for anything else.
bool pngChunksFit(const unsigned char* data, std::size_t size);

// False for a RIFF file that SDL_mixer's music reader cannot read safely, walking its chunks
// as that reader does (no padding, up to a chunk of length 0): a format chunk with 0 or more
// than 8 channels or a rate of 0 or above 384 kHz, which the mixer does not survive; a "LIST",
// "smpl" or "id3 " chunk longer than the rest of the file, which it would allocate whole; a
// "LIST" chunk shorter than "INFO" or with a field whose length or text runs past the chunk;
// a "smpl" chunk shorter than its header or its loops.
// True for any other file, also one that cannot be read (the mixer reports that itself).
bool waveMusicReadable(const char* path);

// The same for SDL's sample reader, walking the chunks padded to an even length: false for
// a format chunk as above, or any chunk (the sound data too, which it reads whole) longer
// than the rest of the file.
bool waveSampleReadable(const char* path);

} // namespace KFormatChecks

#endif
