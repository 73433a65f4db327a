// The UTF-8 decoder, as the engine's texts read it: well-formed sequences give their code
// point, everything else U+FFFD.
#include "KTextFace.h"
#include "KUtf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One decoding case: the bytes fed to the decoder, the code point expected, how many bytes the
// decoder consumes and whether the sequence counts as well formed. For malformed input the length
// is where decoding resumes; for example, "\xE2\x82" "A" takes 2 bytes, so the next call reads the
// A.
struct Utf8Case {
    const char* name;
    std::string bytes;
    unsigned long code;
    std::size_t length; // bytes taken
    bool wellFormed;
};

// Google Test finds this overload in the same namespace and prints a failing parameter by its case
// name instead of dumping the struct's bytes.
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

constexpr unsigned long REPLACEMENT = KUtf8::REPLACEMENT_CHARACTER;

// clang-format off
const Utf8Case CASES[] = {
    {"Ascii",                   "A",                    0x41,       1, true},
    {"TwoBytes",                "\xC3\xA9",             0xE9,       2, true},
    {"ThreeBytes",              "\xE2\x82\xAC",         0x20AC,     3, true},
    {"FourBytes",               "\xF0\x9F\x98\x80",     0x1F600,    4, true},
    {"LastCodePoint",           "\xF4\x8F\xBF\xBF",     0x10FFFF,   4, true},
    {"ReplacementItself",       "\xEF\xBF\xBD",         0xFFFD,     3, true},
    {"BeforeTheSurrogates",     "\xED\x9F\xBF",         0xD7FF,     3, true},
    {"OverlongSlash",           "\xC0\xAF",             REPLACEMENT, 2, false},
    {"OverlongC1",              "\xC1\xBF",             REPLACEMENT, 2, false},
    {"OverlongThreeBytes",      "\xE0\x80\xAF",         REPLACEMENT, 3, false},
    {"OverlongBelow800",        "\xE0\x9F\xBF",         REPLACEMENT, 3, false},
    {"OverlongFourBytes",       "\xF0\x80\x80\xAF",     REPLACEMENT, 4, false},
    {"OverlongBelow10000",      "\xF0\x8F\xBF\xBF",     REPLACEMENT, 4, false},
    {"FirstSurrogate",          "\xED\xA0\x80",         REPLACEMENT, 3, false},
    {"LastSurrogate",           "\xED\xBF\xBF",         REPLACEMENT, 3, false},
    {"Past10FFFF",              "\xF4\x90\x80\x80",     REPLACEMENT, 4, false},
    {"LeadF5",                  "\xF5\x80\x80\x80",     REPLACEMENT, 4, false},
    {"LeadF8",                  "\xF8\x88\x80\x80\x80", REPLACEMENT, 1, false},
    {"LeadFF",                  "\xFF",                 REPLACEMENT, 1, false},
    {"StrayContinuation",       "\x80",                 REPLACEMENT, 1, false},
    {"CutByALetter",            "\xC3" "A",             REPLACEMENT, 1, false},
    {"CutAfterOneContinuation", "\xE2\x82" "A",         REPLACEMENT, 2, false},
};
// clang-format on

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

// Each case is checked twice: once by KUtf8::decode on a sized buffer, and once through the text
// face, which must agree with it on both the code point and the bytes taken.
TEST_P(Utf8Decoding, GivesTheCodePointOrTheReplacement)
{
    const Utf8Case& c = GetParam();
    const KUtf8::Character character = KUtf8::decode(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(character.code, c.code);
    EXPECT_EQ(character.length, c.length);
    EXPECT_EQ(character.wellFormed, c.wellFormed);

    // The text face draws what it decodes.
    long position = 0;
    // Passing true reads forward from position 0 and advances position by the bytes taken, so it
    // must end at the case's length.
    EXPECT_EQ(KTextFace::decodeChar(K_ENCODING_UTF8, c.bytes.c_str(), position, true), c.code);
    EXPECT_EQ(position, static_cast<long>(c.length));
    // The backward read is only checked when the case consumes the whole string, so the false call
    // starts at the end of the bytes and must step back to 0 with the same code.
    if (c.length == c.bytes.size()) {
        EXPECT_EQ(KTextFace::decodeChar(K_ENCODING_UTF8, c.bytes.c_str(), position, false), c.code)
            << "backwards";
        EXPECT_EQ(position, 0);
    }
}

// The lambda names each instance after its case, giving test names such as
// Utf8/Utf8Decoding.GivesTheCodePointOrTheReplacement/Ascii.
INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Decoding, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Utf8Case>& c) {
                             return std::string(c.param.name);
                         });

TEST(Utf8Decoding, NothingPastTheAvailableBytesIsRead)
{
    // Only one of the two bytes is offered, so the well-formed continuation byte \xA9 must not be
    // looked at, and the lone lead byte decodes as a one-byte replacement.
    const KUtf8::Character cut = KUtf8::decode("\xC3\xA9", 1);
    EXPECT_EQ(cut.code, REPLACEMENT);
    EXPECT_EQ(cut.length, 1u);
    EXPECT_FALSE(cut.wellFormed);
}

} // namespace
