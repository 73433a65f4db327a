#include "KFormatChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace {

constexpr unsigned char MARKER = 0xFF;
constexpr unsigned char SOI = 0xD8;
constexpr unsigned char EOI = 0xD9;
constexpr unsigned char SOS = 0xDA;
constexpr unsigned char DHT = 0xC4;
constexpr unsigned char SOF2 = 0xC2;
constexpr unsigned char RST0 = 0xD0;
constexpr unsigned char RST7 = 0xD7;
constexpr unsigned char TEM = 0x01;
constexpr std::size_t HUFFMAN_LENGTHS = 16;
constexpr unsigned MAX_HUFFMAN_CODES = 256;
// stb's quick lookup covers codes of up to 9 bits and marks the others with entry 255.
constexpr std::size_t HUFFMAN_FAST_BITS = 9;
constexpr unsigned HUFFMAN_CLASSES = 2; // DC, AC
constexpr unsigned HUFFMAN_IDS = 4;
constexpr unsigned long MAX_PNM_EIGHT_BIT = 255;
// stb's own limit on a side; it reads the numbers into an int without checking them.
constexpr unsigned long MAX_PNM_SIDE = 1ul << 24;
constexpr int MAX_WAVE_CHANNELS = 8;
// Above any rate a recording uses; SDL's rate conversion overflows on rates near 2^31.
constexpr std::uint32_t MAX_WAVE_RATE = 384000;

unsigned bigEndian16(const unsigned char* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

std::uint32_t littleEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The tables of the DHT segment whose length field is at data[at], read as stb_image reads
// them: table after table while the length left is above zero, even where a table runs
// past the segment's end, with zeros past the end of the file. False when one declares too
// many codes, or all 256 with none longer than the quick lookup: the 256th code's entry
// there would read as "not in the table", and stb's slower search asserts on it.
// defined[class][id] is set for each table read.
bool huffmanSegmentFits(const unsigned char* data, std::size_t size, std::size_t at,
                        bool (&defined)[HUFFMAN_CLASSES][HUFFMAN_IDS])
{
    const auto byteAt = [data, size](std::size_t i) { return i < size ? data[i] : 0; };
    long left = static_cast<long>(bigEndian16(data + at)) - 2;
    std::size_t table = at + 2;
    while (left > 0) {
        unsigned codes = 0;
        std::size_t longest = 0;
        for (std::size_t i = 0; i < HUFFMAN_LENGTHS; ++i) {
            codes += byteAt(table + 1 + i);
            if (byteAt(table + 1 + i) != 0)
                longest = i + 1;
        }
        if (codes > MAX_HUFFMAN_CODES ||
            (codes == MAX_HUFFMAN_CODES && longest <= HUFFMAN_FAST_BITS))
            return false;
        const unsigned char kind = byteAt(table);
        if (kind >> 4 < HUFFMAN_CLASSES && (kind & 15) < HUFFMAN_IDS)
            defined[kind >> 4][kind & 15] = true;
        table += 1 + HUFFMAN_LENGTHS + codes;
        left -= static_cast<long>(1 + HUFFMAN_LENGTHS + codes);
    }
    return true;
}

// Whether the scan whose header length field is at data[at] decodes only with tables defined
// before it. stb_image does not check this and decodes with whatever its unset tables hold.
// Progressive scans use the DC tables in a first DC pass only, the AC tables in AC passes.
bool scanTablesDefined(const unsigned char* data, std::size_t end, std::size_t at,
                       bool progressive, const bool (&defined)[HUFFMAN_CLASSES][HUFFMAN_IDS])
{
    if (at + 3 > end)
        return true;
    const std::size_t components = data[at + 2];
    const std::size_t selection = at + 3 + 2 * components;
    if (selection + 3 > end)
        return true;
    const bool dcPass = data[selection] == 0;
    const bool usesDc = !progressive || (dcPass && data[selection + 2] >> 4 == 0);
    const bool usesAc = !progressive || !dcPass;
    for (std::size_t i = 0; i < components; ++i) {
        const unsigned tables = data[at + 3 + 2 * i + 1];
        const unsigned dc = tables >> 4, ac = tables & 15;
        if (dc >= HUFFMAN_IDS || ac >= HUFFMAN_IDS)
            return true; // stb refuses the scan itself
        if ((usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac]))
            return false;
    }
    return true;
}

// Past the entropy-coded data that follows a scan header: to the next marker that is not a
// stuffed zero, a fill byte or a restart.
std::size_t skipScanData(const unsigned char* data, std::size_t size, std::size_t at)
{
    while (at + 1 < size) {
        if (data[at] == MARKER && data[at + 1] != 0 && data[at + 1] != MARKER &&
            (data[at + 1] < RST0 || data[at + 1] > RST7))
            return at;
        ++at;
    }
    return size;
}

// The walk behind both WAVE checks: the sample reader also reads the sound data whole.
bool waveChunksFit(const char* path, bool dataReadWhole)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::string_view(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(header) + 8, 4) != "WAVE")
        return true;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string_view name(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t length = littleEndian32(chunk + 4);
        // The mixer reads such chunks whole into memory; the music reader streams the sound data.
        if ((dataReadWhole || name != "data") &&
            static_cast<std::streamoff>(length) >
                fileSize - static_cast<std::streamoff>(in.tellg()))
            return false;
        if (name == "fmt ") {
            unsigned char format[8];
            if (length < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format))
                return true;
            const int channels = format[2] | format[3] << 8;
            const std::uint32_t rate = littleEndian32(format + 4);
            if (channels <= 0 || channels > MAX_WAVE_CHANNELS || rate == 0 || rate > MAX_WAVE_RATE)
                return false;
            if (!dataReadWhole)
                return true;
            in.seekg(static_cast<std::streamoff>(length - sizeof format + (length & 1)),
                     std::ios::cur);
            continue;
        }
        // Chunks are padded to an even length.
        in.seekg(static_cast<std::streamoff>(length) + (length & 1), std::ios::cur);
    }
    return true;
}

} // namespace

namespace KFormatChecks {

bool jpegHuffmanTablesDecodable(const unsigned char* data, std::size_t size)
{
    if (size < 2 || data[0] != MARKER)
        return true;
    // stb takes fill bytes before the start marker too.
    std::size_t at = 1;
    while (at < size && data[at] == MARKER)
        ++at;
    if (at >= size || data[at] != SOI)
        return true;
    ++at;
    bool defined[HUFFMAN_CLASSES][HUFFMAN_IDS] = {};
    bool progressive = false;
    while (at + 1 < size) {
        if (data[at] != MARKER) {
            ++at;
            continue;
        }
        const unsigned char marker = data[at + 1];
        at += 2;
        if (marker == MARKER) {
            --at; // a fill byte before the marker
            continue;
        }
        if (marker == EOI)
            return true;
        if (marker == SOI || marker == TEM || (marker >= RST0 && marker <= RST7))
            continue;
        if (at + 2 > size)
            return true;
        const std::size_t length = bigEndian16(data + at);
        if (length < 2)
            return true;
        const std::size_t end = at + length < size ? at + length : size;
        progressive = progressive || marker == SOF2;
        if (marker == DHT && !huffmanSegmentFits(data, size, at, defined))
            return false;
        if (marker == SOS && !scanTablesDefined(data, end, at, progressive, defined))
            return false;
        at = marker == SOS ? skipScanData(data, size, end) : end;
    }
    return true;
}

bool pnmReadable(const unsigned char* data, std::size_t size)
{
    if (size < 2 || data[0] != 'P' || (data[1] != '5' && data[1] != '6'))
        return true;
    // Width, height and maximum value, each after blanks and "#" comments, as stb reads them;
    // a number past every limit is kept at just past it.
    unsigned long fields[3] = {};
    std::size_t at = 2;
    for (unsigned long& value : fields) {
        while (at < size && (std::isspace(data[at]) || data[at] == '#')) {
            if (data[at] == '#') {
                while (at < size && data[at] != '\n' && data[at] != '\r')
                    ++at;
            } else {
                ++at;
            }
        }
        for (; at < size && std::isdigit(data[at]); ++at)
            value = std::min(value * 10 + (data[at] - '0'), MAX_PNM_SIDE + 1);
    }
    return fields[0] <= MAX_PNM_SIDE && fields[1] <= MAX_PNM_SIDE && fields[2] <= MAX_PNM_EIGHT_BIT;
}

bool waveMusicReadable(const char* path) { return waveChunksFit(path, false); }

bool waveSampleReadable(const char* path) { return waveChunksFit(path, true); }

} // namespace KFormatChecks
