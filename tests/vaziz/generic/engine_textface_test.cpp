/*
 * Tests the static encoding helpers of KTextFace and its line layout. encodeChar and decodeChar
 * are run through each encoding and back, followed by byte-order-mark detection, malformed UTF-8,
 * and character counting, indexing, insertion and deletion in fixed buffers. Layout goes through
 * FixedFont from the test helpers, which records each drawn line in drawn instead of rendering it,
 * so tests read back text, position and spacing. The expected numbers take each character, blank
 * included, to advance 10 pixels and lines to step by FixedFont::HEIGHT.
 */
#include "KTextFace.h"
#include "vaziz/generic/fixedfont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// encodeChar advances position in code units, so the byte count is units times unit size: 0x1F600
// in UTF-16 moves position to 2, giving 4 bytes.
std::string encoded(long encoding, unsigned long code)
{
    char buffer[32] = {};
    long position = 0;
    KTextFace::encodeChar(encoding, buffer, position, code);
    const long unit = encoding == K_ENCODING_UTF16 || encoding == K_ENCODING_UTF16_SWAPPED ? 2
        : encoding == K_ENCODING_UTF32                                                   ? 4
                                                                                         : 1;
    return std::string(buffer, buffer + position * unit);
}

TEST(TextEncodingTest, CharactersEncodeAndDecodeBack)
{
    struct Case {
        long encoding;
        unsigned long code;
        std::string bytes;
    };
    const Case cases[] = {
        {K_ENCODING_ANSI, 0xE9, "\xE9"},
        {K_ENCODING_ANSI, 0x100, "?"},
        {K_ENCODING_UTF8, 0x7F, "\x7F"},
        {K_ENCODING_UTF8, 0x7FF, "\xDF\xBF"},
        {K_ENCODING_UTF8, 0xFFFF, "\xEF\xBF\xBF"},
        {K_ENCODING_UTF8, 0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {K_ENCODING_UTF16, 0x1F600, std::string("\x3D\xD8\x00\xDE", 4)},
        {K_ENCODING_UTF16_SWAPPED, 0x1F600, std::string("\xD8\x3D\xDE\x00", 4)},
        {K_ENCODING_UTF32, 0x1F600, std::string("\x3D\xD8\x00\x00\x00\xDE\x00\x00", 8)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, encoded(c.encoding, c.code)) << c.encoding << " " << std::hex << c.code;
        // '?' stands for a code the encoding cannot hold and has nothing to decode back to.
        if (c.bytes == "?")
            continue;
        // Four zero bytes end the text whatever the unit size.
        std::string text = c.bytes + std::string(4, '\0');
        long position = 0;
        // Forward from 0, position ends just past the character, where the backward decode then
        // starts.
        EXPECT_EQ(c.code, KTextFace::decodeChar(c.encoding, text.data(), position, true)) << c.encoding;
        // Backwards, 32-bit units are taken one at a time, surrogates or not.
        const bool pairsBackwards = c.encoding != K_ENCODING_UTF32;
        // In UTF-32 the character took two units, so going back from the end yields only the last
        // unit and stops at unit 1.
        EXPECT_EQ(pairsBackwards ? c.code : 0xDE00, KTextFace::decodeChar(c.encoding, text.data(), position, false));
        EXPECT_EQ(pairsBackwards ? 0 : 1, position) << c.encoding;
    }
    // Above 0x10FFFF a single '?' is written; in UTF-16 that is one 16-bit unit, hence the zero
    // byte.
    EXPECT_EQ("?", encoded(K_ENCODING_UTF8, 0x110000));
    EXPECT_EQ(std::string("?\0", 2), encoded(K_ENCODING_UTF16, 0x110000));
}

TEST(TextEncodingTest, ByteOrderMarksGiveTheEncoding)
{
    struct Case {
        std::string bytes;
        long encoding;
    };
    // A mark with no text after it yields ANSI, as does text without one.
    const Case cases[] = {
        {"\xFF\xFE" "A", K_ENCODING_UTF16},  {"\xFE\xFF" "A", K_ENCODING_UTF16_SWAPPED},
        {"\xEF\xBB\xBF" "A", K_ENCODING_UTF8}, {"\xEF\xBB\xBF", K_ENCODING_ANSI},
        {"\xFF\xFE", K_ENCODING_ANSI},         {"abc", K_ENCODING_ANSI},
    };
    for (const Case& c : cases) {
        // -7 is in no case, so the check shows the result was written.
        long encoding = -7;
        EXPECT_TRUE(KTextFace::detectEncoding(c.bytes.data(), static_cast<long>(c.bytes.size()), encoding));
        EXPECT_EQ(c.encoding, encoding) << c.bytes.size() << " bytes";
    }
    long untouched = -7;
    EXPECT_FALSE(KTextFace::detectEncoding(nullptr, 4, untouched));
    // Null text or zero length returns false and leaves the result as it was.
    EXPECT_FALSE(KTextFace::detectEncoding("abc", 0, untouched));
    EXPECT_EQ(-7, untouched);
}

TEST(TextEncodingTest, MalformedUtf8NeverReadsOutsideTheText)
{
    // Backwards from the start, or over continuation bytes only, stops at the start.
    const char strays[] = "\x80\x80";
    long position = 2;
    // Backward from 2 over two continuation bytes: one 0xFFFD, with position at the start.
    EXPECT_EQ(0xFFFDu, KTextFace::decodeChar(K_ENCODING_UTF8, strays, position, false));
    EXPECT_EQ(0, position);
    // At the start a backward decode returns 0 and does not move.
    EXPECT_EQ(0u, KTextFace::decodeChar(K_ENCODING_UTF8, strays, position, false));
    EXPECT_EQ(0, position);

    // A sequence cut by the terminator ends the text there.
    const char cut[] = "\xE4\xB8";
    position = 0;
    // The lead byte needs two more bytes and the second is the terminator, so 0 comes back and
    // position rests on the terminator at 2.
    EXPECT_EQ(0u, KTextFace::decodeChar(K_ENCODING_UTF8, cut, position, true));
    EXPECT_EQ(2, position);

    position = 0;
    // Encoding 9 is not defined; position stays at 0.
    EXPECT_EQ('z', KTextFace::decodeChar(9, "abc", position, true)) << "unknown encoding";
    EXPECT_EQ(0, position);
}

TEST(TextEncodingTest, CountingIndexingAndEditing)
{
    const char* text = "a\xC3\xA9" "b"; // a, e acute, b
    // Three characters in four bytes, the terminator not counted.
    EXPECT_EQ(3, KTextFace::countChars(K_ENCODING_UTF8, text));
    EXPECT_EQ(4, KTextFace::getStringLen(K_ENCODING_UTF8, text));
    // Character 2 starts at byte 3, after the two-byte character.
    EXPECT_EQ(3, KTextFace::getIndexFromCharPos(K_ENCODING_UTF8, text, 2));
    EXPECT_EQ(5, KTextFace::getIndexFromCharPos(K_ENCODING_UTF8, text, 4)) << "just past the terminator";
    // Past one beyond the terminator, or negative, gives -1.
    EXPECT_EQ(-1, KTextFace::getIndexFromCharPos(K_ENCODING_UTF8, text, 5));
    EXPECT_EQ(-1, KTextFace::getIndexFromCharPos(K_ENCODING_UTF8, text, -1));

    char buffer[8] = "ab";
    // Inserts two bytes before character 1; sizeof(buffer) is the capacity, terminator included.
    KTextFace::insertCharAtPos(K_ENCODING_UTF8, buffer, 1, sizeof(buffer), 0xE9);
    EXPECT_STREQ("a\xC3\xA9" "b", buffer);
    KTextFace::insertCharAtPos(K_ENCODING_UTF8, buffer, 9, sizeof(buffer), 'x');
    EXPECT_STREQ("a\xC3\xA9" "b", buffer) << "beyond the end";
    KTextFace::insertCharAtPos(K_ENCODING_UTF8, buffer, 0, 7, 0x10FFFF);
    EXPECT_STREQ("a\xC3\xA9" "b", buffer) << "5 + 4 bytes do not fit in 7";
    // Deleting character 1 removes both of its bytes.
    KTextFace::deleteCharAtPos(K_ENCODING_UTF8, buffer, 1);
    EXPECT_STREQ("ab", buffer);
    KTextFace::deleteCharAtPos(K_ENCODING_UTF8, buffer, 2);
    EXPECT_STREQ("ab", buffer) << "the terminator is not a character";

    const uint16_t wide[] = {'a', 0xD83D, 0xDE00, 'b', 0};
    // The surrogate pair counts as one character, giving 3.
    EXPECT_EQ(3, KTextFace::countChars(K_ENCODING_UTF16, reinterpret_cast<const char*>(wide)));
}

class LayoutTest : public ::testing::Test {
protected:
    std::vector<FixedFont::DrawnLine> draw(const char* text, long x1, long x2, long alignment)
    {
        // Clears earlier records and draws at y 100, so the first line's y is 100.
        font.drawn.clear();
        font.drawMultiline(text, x1, x2, 100, alignment);
        return font.drawn;
    }

    FixedFont font;
};

TEST_F(LayoutTest, LinesBreakAtTheLastBlankThatFits)
{
    // At 10 pixels each, aaa bbb is 70 and fits in 75; adding ccc would make 110.
    const auto lines = draw("aaa bbb ccc", 0, 75, K_ALIGN_LEFT);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("aaa bbb", lines[0].text);
    EXPECT_EQ(100, lines[0].y);
    EXPECT_EQ("ccc", lines[1].text);
    EXPECT_EQ(100 + FixedFont::HEIGHT, lines[1].y);

    const auto word = draw("abcdefghij", 0, 35, K_ALIGN_LEFT);
    ASSERT_EQ(1u, word.size()) << "a word without a break runs over";
    EXPECT_EQ("abcdefghij", word[0].text);
}

TEST_F(LayoutTest, EmptyParagraphsTakeALineAndHeightsAddUp)
{
    // The empty middle paragraph still takes a line, so b sits two heights down.
    const auto lines = draw("a\n\nb", 0, 100, K_ALIGN_LEFT);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("", lines[1].text);
    EXPECT_EQ(100 + 2 * FixedFont::HEIGHT, lines[2].y);
    EXPECT_EQ(3 * FixedFont::HEIGHT, font.getMultilineHeight("a\n\nb", 0, 100, 100, K_ALIGN_LEFT));

    // The spacing goes between lines only: three lines, two gaps, 3 x HEIGHT + 8.
    font.setYSpacing(4);
    EXPECT_EQ(3 * (FixedFont::HEIGHT + 4) - 4, font.getMultilineHeight("a\n\nb", 0, 100, 100, K_ALIGN_LEFT));
}

TEST_F(LayoutTest, AlignmentsPlaceEachLine)
{
    struct Case {
        long alignment;
        long x;
    };
    // Box 20 to 120, text 30 wide: left at 20, right at 120 - 30 = 90, centred at 20 + (100 - 30)
    // / 2 = 55.
    for (const Case& c : {Case{K_ALIGN_LEFT, 20}, Case{K_ALIGN_RIGHT, 90}, Case{K_ALIGN_CENTER, 55}}) {
        const auto lines = draw("abc", 20, 120, c.alignment);
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(c.x, lines[0].x) << c.alignment;
    }
}

TEST_F(LayoutTest, JustificationStretchesAllButTheLastLine)
{
    // "aa bb cc" is 80 pixels in a box of 85: 5 pixels over two spaces.
    const auto lines = draw("aa bb cc dd", 0, 85, K_ALIGN_JUSTIFY);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("aa bb cc", lines[0].text);
    EXPECT_FLOAT_EQ(2.5f, lines[0].spaceAdjustment);
    EXPECT_FLOAT_EQ(0, lines[1].spaceAdjustment) << "last line of the paragraph";

    const auto single = draw("aa bb", 0, 85, K_ALIGN_JUSTIFY);
    ASSERT_EQ(1u, single.size());
    EXPECT_FLOAT_EQ(0, single[0].spaceAdjustment);

    // Breaking anywhere: 5 pixels spread over the three characters of the line.
    const auto anywhere = draw("abcdefgh", 0, 35, K_ALIGN_JUSTIFY_ANYWHERE);
    ASSERT_EQ(3u, anywhere.size());
    EXPECT_EQ("abc", anywhere[0].text);
    EXPECT_EQ("def", anywhere[1].text);
    EXPECT_NEAR(5.0f / 3, anywhere[0].spacing, 1e-5);
    EXPECT_FLOAT_EQ(0, anywhere[2].spacing);
}

TEST_F(LayoutTest, WidthsKeepTrailingSpacesOnlyWhenAsked)
{
    // Trailing blanks are left out of the width unless kept: 20 for ab, 40 with both blanks.
    EXPECT_EQ(20, font.getMultilineWidth("ab  ", 0, 100, 0, K_ALIGN_LEFT));
    EXPECT_EQ(40, font.getMultilineWidth("ab  ", 0, 100, 0, K_ALIGN_JUSTIFY_KEEP_SPACES));
    // For wrapped text the widest line counts: aaa bbb at 70.
    EXPECT_EQ(70, font.getMultilineWidth("aaa bbb ccc", 0, 75, 0, K_ALIGN_LEFT));
}

TEST_F(LayoutTest, CaretQueriesFindCharactersOnTheirLines)
{
    // Character 9 is the second "c", on the second line.
    long left = 0, top = 0, right = 0, bottom = 0;
    // The second line ccc starts at character 8, so character 9 spans x 10 to 20 and y HEIGHT to 2
    // x HEIGHT.
    ASSERT_TRUE(font.getMultilineClippedCharCoord("aaa bbb ccc", 0, 0, 75, 100, K_ALIGN_LEFT, 0, 0, 0, 9, left, top,
                                                  right, bottom));
    EXPECT_EQ(10, left);
    EXPECT_EQ(FixedFont::HEIGHT, top);
    EXPECT_EQ(20, right);
    EXPECT_EQ(2 * FixedFont::HEIGHT, bottom);
    EXPECT_EQ(9, font.getMultilineClippedCharPos("aaa bbb ccc", 0, 0, 75, 100, K_ALIGN_LEFT, 0, 0, 0, 15, 13));
    EXPECT_EQ(-1, font.getMultilineClippedCharPos("aaa bbb ccc", 0, 0, 75, 100, K_ALIGN_LEFT, 0, 0, 0, 15, 50));
}

// One callback call, copied so the test can check each phase and rectangle.
struct CursorCall {
    long phase;
    float left, top, right, bottom;
};

void recordCursor(KTextFace*, void* user, long phase, float left, float top, float right, float bottom)
{
    static_cast<std::vector<CursorCall>*>(user)->push_back({phase, left, top, right, bottom});
}

TEST_F(LayoutTest, ACursorAtTheEndHasTheWidthOfASpace)
{
    std::vector<CursorCall> calls;
    // Cursor at 2, the end of ab: one call per phase 0 to 2, each with the box x 20 to 30.
    font.drawStringClipped("ab", 0, 0, 100, 50, 0, 0, 0, 2, recordCursor, &calls);
    ASSERT_EQ(3u, calls.size());
    for (long phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(phase, calls[phase].phase);
        EXPECT_FLOAT_EQ(20, calls[phase].left);
        EXPECT_FLOAT_EQ(30, calls[phase].right) << "the advance of a space";
        EXPECT_FLOAT_EQ(FixedFont::HEIGHT, calls[phase].bottom);
    }

    calls.clear();
    font.drawStringClipped("ab", 0, 0, 15, 50, 0, 0, 0, 2, recordCursor, &calls);
    EXPECT_TRUE(calls.empty()) << "the end lies right of the clip rectangle";
}

TEST_F(LayoutTest, CenteringAWideTextStartsLeftOfTheBox)
{
    font.drawn.clear();
    font.drawStringCentered("abcdef", 10, 30, 0);
    ASSERT_EQ(1u, font.drawn.size());
    // abcdef is 60 wide in a 20-wide box: x = 10 + (20 - 60) / 2 = -10.
    EXPECT_EQ(10 + (20 - 60) / 2, font.drawn[0].x);
    font.drawn.clear();
    // The long overload draws the number's decimal text.
    font.drawStringFromLeft(-42L, 5, 6);
    ASSERT_EQ(1u, font.drawn.size());
    EXPECT_EQ("-42", font.drawn[0].text);
}

} // namespace
