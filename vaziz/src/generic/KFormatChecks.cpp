#include "KFormatChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned char MARKER = 0xFF;
constexpr unsigned char SOI = 0xD8;
constexpr unsigned char EOI = 0xD9;
constexpr unsigned char SOS = 0xDA;
constexpr unsigned char DHT = 0xC4;
constexpr unsigned char SOF2 = 0xC2;
constexpr unsigned char SOF0 = 0xC0;
constexpr unsigned char SOF15 = 0xCF;
constexpr unsigned char JPG = 0xC8;
constexpr unsigned char DAC = 0xCC;
constexpr std::size_t DCT_SIZE = 8;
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
constexpr std::size_t CHUNK_NAME = 4; // RIFF and PNG chunks are named by four characters
constexpr std::size_t RIFF_HEADER = 12;      // "RIFF", length, form
constexpr std::size_t RIFF_CHUNK_HEADER = 8; // name, length
constexpr std::size_t LENGTH_FIELD = 4;
// The format chunk's fields up to the rate: format, channels, rate.
constexpr std::size_t WAVE_FORMAT_RATE_END = 8;
// The "LIST" fields that SDL_mixer keeps as the music's tags.
constexpr const char* INFO_FIELDS[] = {"INAM", "IART", "IALB", "BCPR"};
// A "smpl" chunk: nine 32-bit fields, the eighth the number of loops, then 24 bytes a loop.
constexpr std::size_t SAMPLER_HEADER = 36;
constexpr std::size_t SAMPLER_LOOP_COUNT = 28;
constexpr std::size_t SAMPLER_LOOP = 24;
constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t PNG_CHUNK_HEADER = 8; // length, type
constexpr std::size_t PNG_CHUNK_CRC = 4;

unsigned bigEndian16(const unsigned char* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

std::uint32_t bigEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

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

// Where a JPEG's segments start, just past its start marker; 0 for anything else. stb takes
// fill bytes before the start marker too.
std::size_t jpegBodyStart(const unsigned char* data, std::size_t size)
{
    if (size < 2 || data[0] != MARKER)
        return 0;
    std::size_t at = 1;
    while (at < size && data[at] == MARKER)
        ++at;
    return at < size && data[at] == SOI ? at + 1 : 0;
}

// Walks a JPEG's segments as libjpeg and stb read them, skipping what lies between segments
// and each scan's entropy-coded data: visit(marker, at, end) sees each segment's body from
// at (its length field) to end. True at the end of the picture or of the bytes; false as
// soon as a visit refuses.
template <typename Visit>
bool walkJpegSegments(const unsigned char* data, std::size_t size, Visit visit)
{
    std::size_t at = jpegBodyStart(data, size);
    if (at == 0)
        return true;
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
        if (!visit(marker, at, end))
            return false;
        at = marker == SOS ? skipScanData(data, size, end) : end;
    }
    return true;
}

// Markers that begin a frame header: SOF0 to SOF15 but DHT, JPG and DAC.
bool isFrameMarker(unsigned char marker)
{
    return marker >= SOF0 && marker <= SOF15 && marker != DHT && marker != JPG && marker != DAC;
}

// One component of a frame: its id and its blocks, as libjpeg counts them (each side of
// the component's samples rounded up to whole blocks).
struct FrameComponent {
    unsigned id;
    std::uint64_t blocks;
};

// The components of the frame header whose length field is at data[at]; empty when it is cut.
std::vector<FrameComponent> frameComponents(const unsigned char* data, std::size_t end,
                                            std::size_t at)
{
    std::vector<FrameComponent> components;
    if (at + 8 > end)
        return components;
    const std::uint64_t height = bigEndian16(data + at + 3);
    const std::uint64_t width = bigEndian16(data + at + 5);
    const std::size_t count = data[at + 7];
    if (at + 8 + 3 * count > end)
        return components;
    // Each component's sampling factors, horizontal in the high half of its second byte.
    const auto horizontal = [&](std::size_t i) {
        return static_cast<unsigned>(data[at + 9 + 3 * i] >> 4);
    };
    const auto vertical = [&](std::size_t i) {
        return static_cast<unsigned>(data[at + 9 + 3 * i] & 15);
    };
    unsigned maxH = 1, maxV = 1;
    for (std::size_t i = 0; i < count; ++i) {
        maxH = std::max(maxH, horizontal(i));
        maxV = std::max(maxV, vertical(i));
    }
    const auto blocksAcross = [](std::uint64_t side, unsigned factor, unsigned maxFactor) {
        const std::uint64_t samples = (side * factor + maxFactor - 1) / maxFactor;
        return (samples + DCT_SIZE - 1) / DCT_SIZE;
    };
    for (std::size_t i = 0; i < count; ++i) {
        components.push_back({data[at + 8 + 3 * i], blocksAcross(width, horizontal(i), maxH) *
                                                        blocksAcross(height, vertical(i), maxV)});
    }
    return components;
}

// The blocks that the scan whose header length field is at data[at] goes over.
std::uint64_t scanBlocks(const unsigned char* data, std::size_t end, std::size_t at,
                         const std::vector<FrameComponent>& frame)
{
    if (at + 3 > end)
        return 0;
    const std::size_t count = data[at + 2];
    std::uint64_t blocks = 0;
    for (std::size_t i = 0; i < count && at + 3 + 2 * i < end; ++i) {
        for (const FrameComponent& component : frame) {
            if (component.id == data[at + 3 + 2 * i])
                blocks += component.blocks;
        }
    }
    return blocks;
}

// How a reader walks the chunks of a RIFF file.
struct WaveReader {
    bool paddedChunks;       // chunks padded to an even length
    bool endsAtEmptyChunk;   // a chunk of length 0 ends the walk
    bool readsMetadata;      // "LIST", "smpl" and "id3 " chunks parsed, each read whole
    bool readsEveryChunkWhole; // else only those
};

// SDL's sample reader; SDL_mixer's music reader, which streams the sound data and skips the
// chunks it does not parse.
constexpr WaveReader SAMPLE_READER = {true, false, false, true};
constexpr WaveReader MUSIC_READER = {false, true, true, false};

// The format's channels and rate.
bool formatReadable(const std::vector<unsigned char>& body)
{
    if (body.size() < WAVE_FORMAT_RATE_END)
        return true; // the readers refuse it themselves
    const int channels = body[2] | body[3] << 8;
    const std::uint32_t rate = littleEndian32(body.data() + 4);
    return channels > 0 && channels <= MAX_WAVE_CHANNELS && rate != 0 && rate <= MAX_WAVE_RATE;
}

// The mixer compares the first four bytes with "INFO" whatever the length. After "INFO" it
// looks at every byte for the names of the fields it keeps; a field's length follows its
// name (a length above the chunk's skips the name alone) and its text is copied with
// strlcpy, which reads to the text's first zero byte.
bool listReadable(const std::vector<unsigned char>& body)
{
    const std::size_t size = body.size();
    if (size < CHUNK_NAME)
        return false;
    if (std::memcmp(body.data(), "INFO", CHUNK_NAME) != 0)
        return true;
    const auto end = body.end();
    for (std::size_t at = CHUNK_NAME; at + CHUNK_NAME < size;) {
        const auto isName = [&body, at](const char* name) {
            return std::memcmp(body.data() + at, name, CHUNK_NAME) == 0;
        };
        if (std::none_of(std::begin(INFO_FIELDS), std::end(INFO_FIELDS), isName)) {
            ++at;
            continue;
        }
        at += CHUNK_NAME;
        if (at + LENGTH_FIELD > size)
            return false;
        const std::uint32_t length = littleEndian32(body.data() + at);
        if (length > size)
            continue;
        at += LENGTH_FIELD;
        if (std::find(body.begin() + static_cast<std::ptrdiff_t>(at), end, 0) == end)
            return false;
        at += length;
    }
    return true;
}

// The mixer reads the loop count and then each loop without comparing them with the length.
bool samplerReadable(const std::vector<unsigned char>& body)
{
    if (body.size() < SAMPLER_HEADER)
        return false;
    return littleEndian32(body.data() + SAMPLER_LOOP_COUNT) <=
           (body.size() - SAMPLER_HEADER) / SAMPLER_LOOP;
}

// The chunks that the readers parse, and the check of each (none: the mixer reads an ID3 tag
// within its bounds).
struct ParsedChunk {
    const char* name;
    bool metadata;
    bool (*readable)(const std::vector<unsigned char>& body);
};

constexpr ParsedChunk PARSED_CHUNKS[] = {
    {"fmt ", false, formatReadable},
    {"LIST", true, listReadable},
    {"smpl", true, samplerReadable},
    {"id3 ", true, nullptr},
};

// Walks every chunk of a RIFF file as the reader does: false when one that the reader reads
// whole is longer than the rest of the file (the reader would allocate it whole), or when
// one that it parses is damaged.
bool waveChunksFit(const char* path, const WaveReader& reader)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    // The music reader takes any RIFF file named ".wav"; the sample reader refuses other
    // forms than "WAVE" itself.
    char header[RIFF_HEADER];
    if (!in.read(header, sizeof header) || std::string_view(header, CHUNK_NAME) != "RIFF")
        return true;
    unsigned char chunk[RIFF_CHUNK_HEADER];
    std::vector<unsigned char> body;
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::string_view name(reinterpret_cast<char*>(chunk), CHUNK_NAME);
        const std::streamoff length = littleEndian32(chunk + CHUNK_NAME);
        if (length == 0 && reader.endsAtEmptyChunk)
            return true;
        const std::streamoff start = in.tellg();
        const auto parsed = std::find_if(
            std::begin(PARSED_CHUNKS), std::end(PARSED_CHUNKS), [&](const ParsedChunk& kind) {
                return name == kind.name && (!kind.metadata || reader.readsMetadata);
            });
        const bool known = parsed != std::end(PARSED_CHUNKS);
        if ((reader.readsEveryChunkWhole || (known && parsed->metadata)) &&
            length > fileSize - start)
            return false;
        if (known && parsed->readable) {
            body.resize(static_cast<std::size_t>(std::min(length, fileSize - start)));
            in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()));
            if (!parsed->readable(body))
                return false;
        }
        in.seekg(start + length + (reader.paddedChunks ? length & 1 : 0));
    }
    return true;
}

} // namespace

namespace KFormatChecks {

bool jpegHuffmanTablesDecodable(const unsigned char* data, std::size_t size)
{
    bool defined[HUFFMAN_CLASSES][HUFFMAN_IDS] = {};
    bool progressive = false;
    return walkJpegSegments(data, size, [&](unsigned char marker, std::size_t at, std::size_t end) {
        progressive = progressive || marker == SOF2;
        if (marker == DHT && !huffmanSegmentFits(data, size, at, defined))
            return false;
        return marker != SOS || scanTablesDefined(data, end, at, progressive, defined);
    });
}

bool jpegScansWithinBound(const unsigned char* data, std::size_t size)
{
    std::size_t at = jpegBodyStart(data, size);
    if (at == 0)
        return true;
    std::size_t scans = 0;
    for (; at + 1 < size; ++at) {
        if (data[at] == MARKER && data[at + 1] == SOS && ++scans > MAX_JPEG_SCANS)
            return false;
    }
    return true;
}

bool jpegScanWorkWithinBound(const unsigned char* data, std::size_t size)
{
    std::vector<FrameComponent> frame;
    std::uint64_t pictureBlocks = 0;
    std::uint64_t work = 0;
    return walkJpegSegments(data, size, [&](unsigned char marker, std::size_t at, std::size_t end) {
        if (isFrameMarker(marker) && frame.empty()) {
            frame = frameComponents(data, end, at);
            for (const FrameComponent& component : frame)
                pictureBlocks += component.blocks;
        }
        if (marker == SOS)
            work += scanBlocks(data, end, at, frame);
        return work <= MAX_JPEG_SCAN_PASSES * pictureBlocks;
    });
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

bool pngChunksFit(const unsigned char* data, std::size_t size)
{
    if (size < sizeof PNG_SIGNATURE || !std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), data))
        return true;
    // stb reads chunk after chunk up to the end chunk, each whole: chunks do not overlap, so
    // when each fits, so does all their image data together.
    std::size_t at = sizeof PNG_SIGNATURE;
    while (at + PNG_CHUNK_HEADER <= size) {
        if (std::string_view(reinterpret_cast<const char*>(data) + at + CHUNK_NAME, CHUNK_NAME) == "IEND")
            return true;
        const std::uint32_t length = bigEndian32(data + at);
        at += PNG_CHUNK_HEADER;
        if (length > size - at)
            return false;
        at += length + PNG_CHUNK_CRC;
    }
    return true;
}

bool waveMusicReadable(const char* path) { return waveChunksFit(path, MUSIC_READER); }

bool waveSampleReadable(const char* path) { return waveChunksFit(path, SAMPLE_READER); }

} // namespace KFormatChecks
