#include "KFormatChecks.h"
#include "progressivejpeg.h"
#include "vaziz/generic/fuzzseeds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void segment(Bytes& out, unsigned char marker, const Bytes& body)
{
    const std::size_t length = body.size() + 2;
    out.insert(out.end(), {0xFF, marker, static_cast<unsigned char>(length >> 8),
                           static_cast<unsigned char>(length & 0xFF)});
    out.insert(out.end(), body.begin(), body.end());
}

// One Huffman table: class and number, then the counts of codes of 1 to 16 bits, then a
// symbol for each code.
Bytes huffmanTable(unsigned char kind, const std::vector<std::pair<int, int>>& counts)
{
    Bytes table(17, 0);
    table[0] = kind;
    int codes = 0;
    for (const auto& [bits, count] : counts) {
        table[bits] = static_cast<unsigned char>(count);
        codes += count;
    }
    table.insert(table.end(), static_cast<std::size_t>(codes), 0);
    return table;
}

const std::vector<std::pair<int, int>> SMALL = {{2, 3}};

// A grey 8 x 8 JPEG of the frame kind (0xC0 baseline, 0xC2 progressive) whose scan uses DC
// table 0 and AC table 0 and selects the coefficients from start to end; tables: class and
// number of each table defined before the scan.
Bytes jpeg(unsigned char frame, const std::vector<unsigned char>& tables, int start = 0,
           int end = 63)
{
    Bytes out = {0xFF, 0xD8};
    Bytes definitions;
    for (unsigned char kind : tables) {
        const Bytes table = huffmanTable(kind, SMALL);
        definitions.insert(definitions.end(), table.begin(), table.end());
    }
    if (!definitions.empty())
        segment(out, 0xC4, definitions);
    segment(out, frame, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});
    segment(out, 0xDA,
            {1, 1, 0x00, static_cast<unsigned char>(start), static_cast<unsigned char>(end), 0});
    out.insert(out.end(), {0x12, 0x34, 0xFF, 0xD9});
    return out;
}

bool decodable(const Bytes& bytes)
{
    return KFormatChecks::jpegHuffmanTablesDecodable(bytes.data(), bytes.size());
}

TEST(FormatChecks, JpegHuffmanTablesWithinTheDecodersLimitsPass)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> counts;
        bool passes;
    };
    // stb's quick lookup marks codes longer than 9 bits with entry 255: the 256th code must
    // be one of those.
    const Case cases[] = {
        {"256 codes of 9 and 10 bits", {{9, 1}, {10, 255}}, true},
        {"256 codes of 8 and 9 bits", {{8, 1}, {9, 255}}, false},
        {"257 codes", {{10, 2}, {16, 255}}, false},
        {"255 codes of 9 bits", {{9, 255}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = {0xFF, 0xD8};
        segment(bytes, 0xC4, huffmanTable(0x00, c.counts));
        bytes.insert(bytes.end(), {0xFF, 0xD9});
        EXPECT_EQ(decodable(bytes), c.passes);
    }
}

TEST(FormatChecks, AJpegScanNeedsTheHuffmanTablesItDecodesWith)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool passes;
    };
    const Case cases[] = {
        {"baseline, both tables", jpeg(0xC0, {0x00, 0x10}), true},
        {"baseline, no AC table 0", jpeg(0xC0, {0x00, 0x11}), false},
        {"baseline, no DC table 0", jpeg(0xC0, {0x01, 0x10}), false},
        {"baseline, no tables", jpeg(0xC0, {}), false},
        {"progressive DC pass, no AC tables", jpeg(0xC2, {0x00}, 0, 0), true},
        {"progressive DC pass, no DC table", jpeg(0xC2, {0x10}, 0, 0), false},
        {"progressive AC pass, no DC tables", jpeg(0xC2, {0x10}, 1, 63), true},
        {"progressive AC pass, no AC table", jpeg(0xC2, {0x00}, 1, 63), false},
        {"not a JPEG", Bytes{'G', 'I', 'F', '8'}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodable(c.bytes), c.passes);
    }
    // Fill bytes before the start marker change nothing.
    Bytes filled = jpeg(0xC0, {0x00, 0x11});
    filled.insert(filled.begin(), {0xFF, 0xFF});
    EXPECT_FALSE(decodable(filled));
}

// Each scan marker counts, wherever it lies: the bound is on the whole file.
TEST(FormatChecks, AJpegHoldsAtMostTheBoundOnScans)
{
    const std::size_t bound = KFormatChecks::MAX_JPEG_SCANS;
    std::string scanInComment = progressiveJpeg(16, bound - 1);
    scanInComment.insert(2, std::string("\xFF\xFE\x00\x04\xFF\xDA", 6));
    struct Case {
        const char* name;
        std::string bytes;
        bool passes;
    };
    const Case cases[] = {
        {"the first scan and one refinement", progressiveJpeg(16, 1), true},
        {"scans up to the bound", progressiveJpeg(16, bound - 1), true},
        {"one scan past the bound", progressiveJpeg(16, bound), false},
        {"up to the bound, and a marker in a comment", scanInComment, false},
        {"after fill bytes", "\xFF\xFF" + progressiveJpeg(16, bound), false},
        {"not a JPEG", "GIF8" + progressiveJpeg(16, bound), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KFormatChecks::jpegScansWithinBound(
                      reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.passes);
    }
}

// The scans' blocks against the picture's: a progressive grey picture of 16 x 16 pixels (4
// blocks) may have scans over 32 x 4 blocks, its first scan and 31 more.
TEST(FormatChecks, AJpegsScansGoOverItsPictureAtMostTheBoundOfTimes)
{
    const std::size_t passes = KFormatChecks::MAX_JPEG_SCAN_PASSES;
    std::string hidden = progressiveJpeg(16, passes - 1);
    // A scan marker inside a comment is no scan: the walk follows the segments.
    hidden.insert(2, std::string("\xFF\xFE\x00\x04\xFF\xDA", 6));
    std::string noFrame = progressiveJpeg(16, passes * 2);
    noFrame.erase(noFrame.find("\xFF\xC2"), 13);
    const auto seed = [](const char* name) {
        const Bytes bytes = fuzzSeed("fuzz_image_jpeg", name);
        return std::string(bytes.begin(), bytes.end());
    };
    // The fuzzers' seeds are these shapes, the first one at its full size.
    EXPECT_EQ(seed("acrefinements.jpg"), progressiveJpeg(2048, 999, RepeatedScan::AC_REFINEMENT));
    EXPECT_EQ(seed("firstscans.jpg"), progressiveJpeg(128, 999, RepeatedScan::DC_FIRST));
    struct Case {
        const char* name;
        std::string bytes;
        bool passes;
    };
    const Case cases[] = {
        {"up to the bound", progressiveJpeg(16, passes - 1), true},
        {"one scan past it", progressiveJpeg(16, passes), false},
        {"AC refinements up to it", progressiveJpeg(16, passes - 1, RepeatedScan::AC_REFINEMENT),
         true},
        {"AC refinements past it", progressiveJpeg(16, passes, RepeatedScan::AC_REFINEMENT), false},
        {"first scans past it", progressiveJpeg(16, passes, RepeatedScan::DC_FIRST), false},
        {"a marker in a comment", hidden, true},
        {"after fill bytes", "\xFF\xFF" + progressiveJpeg(16, passes), false},
        {"scans before any frame, which the decoder refuses", noFrame, true},
        {"not a JPEG", "GIF8" + progressiveJpeg(16, passes), true},
        {"the fuzzers' seed of 999 AC refinements", seed("acrefinements.jpg"), false},
        {"the fuzzers' seed of 1,000 first scans", seed("firstscans.jpg"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KFormatChecks::jpegScanWorkWithinBound(
                      reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.passes);
    }
}

// A colour frame subsampled 2 x 2: its chroma components have a quarter of the luma's blocks
// each, so that scans of the chroma alone count for less.
TEST(FormatChecks, AJpegsBlocksAreCountedForEachComponentAsSampled)
{
    // 64 x 64 pixels: 64 luma blocks and 16 of each chroma, 96 in all; the bound 32 x 96.
    const auto picture = [](std::size_t lumaScans, std::size_t chromaScans) {
        Bytes out = {0xFF, 0xD8};
        segment(out, 0xC2,
                {0x08, 0x00, 0x40, 0x00, 0x40, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x00, 0x03, 0x11,
                 0x00});
        for (std::size_t i = 0; i < lumaScans; ++i)
            segment(out, 0xDA, {0x01, 0x01, 0x00, 0x01, 0x3F, 0x10});
        for (std::size_t i = 0; i < chromaScans; ++i)
            segment(out, 0xDA, {0x01, 0x02, 0x00, 0x01, 0x3F, 0x10});
        out.insert(out.end(), {0xFF, 0xD9});
        return out;
    };
    const auto withinBound = [](const Bytes& bytes) {
        return KFormatChecks::jpegScanWorkWithinBound(bytes.data(), bytes.size());
    };
    EXPECT_TRUE(withinBound(picture(48, 0)));
    EXPECT_FALSE(withinBound(picture(49, 0)));
    EXPECT_TRUE(withinBound(picture(0, 192)));
    EXPECT_FALSE(withinBound(picture(0, 193)));
}

// --- RIFF and PNG chunks ---

void append(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

void appendLittleEndian32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// A RIFF chunk, unpadded.
Bytes riffChunk(const std::string& name, const Bytes& body)
{
    Bytes out;
    append(out, name);
    appendLittleEndian32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes text(const std::string& characters) { return Bytes(characters.begin(), characters.end()); }

Bytes concat(const std::vector<Bytes>& parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A RIFF WAVE file of these chunks.
Bytes wave(const std::vector<Bytes>& chunks)
{
    const Bytes body = concat(chunks);
    Bytes out;
    append(out, "RIFF");
    appendLittleEndian32(out, static_cast<std::uint32_t>(body.size() + 4));
    append(out, "WAVE");
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// 8-bit mono PCM at 8000 Hz.
const Bytes FORMAT = riffChunk("fmt ", {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0});
const Bytes DATA = riffChunk("data", {0x80, 0x90, 0x80, 0x70});

// One "LIST" field: name, length, text.
Bytes infoField(const std::string& name, std::uint32_t length, const std::string& characters)
{
    Bytes out = text(name);
    appendLittleEndian32(out, length);
    append(out, characters);
    return out;
}

// A "smpl" chunk of this many bytes that claims this many loops.
Bytes sampler(std::size_t size, std::uint32_t loops)
{
    Bytes body(size, 0);
    for (int i = 0; i < 4 && 28 + i < static_cast<int>(size); ++i)
        body[28 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(loops >> (8 * i));
    return riffChunk("smpl", body);
}

class WaveChunks : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("engine_formatchecks_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string write(const Bytes& bytes) const
    {
        const std::string path = (folder / "sound.wav").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path folder;
};

// The music reader walks the chunks unpadded to a chunk of length 0, parses "LIST" and "smpl"
// chunks and skips those it does not parse; the sample reader pads them to an even length,
// skips "LIST" and "smpl" and reads the sound data whole.
TEST_F(WaveChunks, EachReadersWalkRefusesTheChunksItCannotRead)
{
    Bytes fuzzed = fuzzSeed("fuzz_sound", "music_one_byte_list.wav");
    ASSERT_FALSE(fuzzed.empty());
    fuzzed.erase(fuzzed.begin()); // the fuzzer's choice of music
    const Bytes tags = riffChunk("LIST", concat({text("INFO"), infoField("INAM", 6, std::string("Tone\0\0", 6)),
                                                 infoField("IART", 2, std::string("M\0", 2))}));
    struct Case {
        const char* name;
        Bytes file;
        bool music;
        bool sample;
    };
    const Case cases[] = {
        {"the fuzzer's one-byte LIST", fuzzed, false, true},
        {"tags and a loop", wave({FORMAT, tags, sampler(60, 1), DATA}), true, true},
        {"LIST shorter than INFO after the format", wave({FORMAT, DATA, riffChunk("LIST", text("INF"))}),
         false, true},
        {"LIST past the end", wave({FORMAT, DATA, text("LIST"), {0xFF, 0xFF, 0, 0}, text("INFO")}), false,
         false},
        {"a skipped chunk past the end", wave({FORMAT, DATA, text("junk"), {0xFF, 0xFF, 0, 0}}), true, false},
        {"LIST other than INFO", wave({FORMAT, DATA, riffChunk("LIST", text("adtl"))}), true, true},
        {"field name without its length",
         wave({FORMAT, DATA, riffChunk("LIST", text("INFOIART\x03"))}), false, true},
        {"field text without a zero byte",
         wave({FORMAT, DATA, riffChunk("LIST", concat({text("INFO"), infoField("INAM", 4, "Tone")}))}),
         false, true},
        {"field longer than the chunk, skipped",
         wave({FORMAT, DATA,
               riffChunk("LIST", concat({text("INFO"), infoField("IALB", 0x7FFFFFFF, std::string("ab\0\0", 4))}))}),
         true, true},
        {"smpl shorter than its header", wave({FORMAT, DATA, sampler(20, 0)}), false, true},
        {"smpl without room for its loop", wave({FORMAT, DATA, sampler(36, 1)}), false, true},
        {"an odd chunk unpadded", wave({riffChunk("junk", {1}), FORMAT, DATA}), true, false},
        {"a damaged LIST after an empty chunk",
         wave({FORMAT, DATA, riffChunk("JUNK", {}), riffChunk("LIST", text("I"))}), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.file);
        EXPECT_EQ(KFormatChecks::waveMusicReadable(path.c_str()), c.music);
        EXPECT_EQ(KFormatChecks::waveSampleReadable(path.c_str()), c.sample);
    }
}

Bytes pngChunk(const std::string& type, const Bytes& body, std::uint32_t claimed)
{
    Bytes out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(claimed >> shift));
    append(out, type);
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), 4, 0); // CRC
    return out;
}

Bytes pngChunk(const std::string& type, const Bytes& body)
{
    return pngChunk(type, body, static_cast<std::uint32_t>(body.size()));
}

bool pngFits(const Bytes& bytes) { return KFormatChecks::pngChunksFit(bytes.data(), bytes.size()); }

// stb_image grows its buffer to each image data chunk's claimed length before reading it.
TEST(FormatChecks, APngChunkMustEndInsideTheFile)
{
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes header = pngChunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
    const Bytes pixels(10, 0x55);
    const Bytes end = pngChunk("IEND", {});
    struct Case {
        const char* name;
        Bytes file;
        bool fits;
    };
    const Case cases[] = {
        {"the fuzzer's 1.3 GB image data", fuzzSeed("fuzz_picture", "idat_past_end.png"), false},
        {"whole", concat({signature, header, pngChunk("IDAT", pixels), end}), true},
        {"image data one byte past the end",
         concat({signature, header, Bytes{0, 0, 0, 11, 'I', 'D', 'A', 'T'}, pixels}), false},
        {"header past the end", concat({signature, pngChunk("IHDR", {0, 0}, 13)}), false},
        {"image data to the end, without its checksum",
         concat({signature, header, Bytes{0, 0, 0, 10, 'I', 'D', 'A', 'T'}, pixels}), true},
        {"a chunk after the end chunk",
         concat({signature, header, pngChunk("IDAT", pixels), end, pngChunk("tEXt", {}, 0x7FFFFFFF)}), true},
        {"cut inside a chunk's header", concat({signature, header, Bytes{0, 0, 0}}), true},
        {"not a PNG", text("GIF89a"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.empty());
        EXPECT_EQ(pngFits(c.file), c.fits);
    }
}

// Every sound and PNG file of the demo data passes the checks of its readers.
TEST(FormatChecks, TheDemoDataPasses)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GOO_ASSETS_DIR)) {
        const std::string path = entry.path().string();
        const std::string extension = entry.path().extension().string();
        SCOPED_TRACE(path);
        if (extension == ".wav" || extension == ".ogg") {
            EXPECT_TRUE(KFormatChecks::waveMusicReadable(path.c_str()));
            EXPECT_TRUE(KFormatChecks::waveSampleReadable(path.c_str()));
        } else if (extension == ".png" || extension == ".jpg") {
            std::ifstream in(path, std::ios::binary);
            const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_TRUE(extension == ".png"
                            ? pngFits(bytes)
                            : KFormatChecks::jpegScansWithinBound(bytes.data(), bytes.size()));
            ++pictures;
        }
    }
    EXPECT_GT(pictures, 0);
}

} // namespace
