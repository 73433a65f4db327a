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

// False for a binary PNM (P5 or P6) with more than 8 bits a sample (a maximum value above
// 255), which stb_image converts as if they were 8-bit, reading past its buffer, or with a
// side over 2^24 pixels, whose number overflows stb's reader. True for anything else.
bool pnmReadable(const unsigned char* data, std::size_t size);

// False for a RIFF WAVE file whose format chunk gives 0 or more than 8 channels or a rate of
// 0 or above 384 kHz, which SDL_mixer's readers do not survive, or with a chunk before it
// (other than the sound data) longer than the rest of the file, which the reader would
// allocate whole.
// True for any other file, also one that cannot be read (the mixer reports that itself).
bool waveMusicReadable(const char* path);

// As waveMusicReadable, and false too when the sound data claims more bytes than the file
// holds: the sample reader allocates the claimed length whole.
bool waveSampleReadable(const char* path);

} // namespace KFormatChecks

#endif
