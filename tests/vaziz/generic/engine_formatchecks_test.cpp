#include "KFormatChecks.h"

#include <gtest/gtest.h>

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

} // namespace
