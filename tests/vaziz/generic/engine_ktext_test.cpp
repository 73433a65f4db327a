/*
 * Checks the bitmap font class: reading '%ktext' glyph tables from memory and from files,
 * advancing the number in page names, glyph lookup and width measurement, and the per-glyph page
 * and offset data. g_bExtendedCharData and g_nKTextEncoding are process-wide and change how widths
 * are measured. Each test that changes them sets them back before it ends, so the tests after it
 * start from ANSI without extended data.
 */
#include "KText.h"
#include "vaziz/generic/fixedfont.h"
#include "vaziz/generic/logcapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs readFontTable over a string's bytes. ok receives its result, and pages and glyphs receive
// what it reads.
std::vector<KFont> parse(const std::string& text, bool& ok, long& pages, long& glyphs)
{
    std::vector<KFont> records;
    ok = KText::readFontTable(reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<unsigned long>(text.size()), records, pages, glyphs);
    return records;
}

TEST(KTextTableTest, TablesAreReadLineByLine)
{
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        size_t records;
    };
    // A header reads '%ktext version pages glyphs'. Each glyph line has ten numbers: code, box
    // left, top, right, bottom, width, height, page and two offsets. A short line or a code of 0
    // stops reading without failing. A value past a signed short, a negative code or a code past
    // U+10FFFF drops only that line.
    const Case cases[] = {
        {"two glyphs, CR LF and blank lines", "%ktext 1 1 2\r\n\r\n65 0 0 9 11 10 12 0 0 0\r\n\n66 10 0 19 11 10 12 0 0 0\n",
         true, 2},
        {"a missing line ends the table", "%ktext 1 1 3\n65 0 0 9 11 10 12 0 0 0\n66 10 0 19\n67 1 2 3 4 5 6 0 0 0\n",
         true, 1},
        {"a code of 0 ends the table", "%ktext 1 1 2\n0 0 0 9 11 10 12 0 0 0\n66 10 0 19 11 10 12 0 0 0\n", true, 0},
        {"more glyphs announced than present", "%ktext 1 1 99999999999\n65 0 0 9 11 10 12 0 0 0\n", true, 1},
        {"version 2", "%ktext 2 1 1\n65 0 0 9 11 10 12 0 0 0\n", false, 0},
        {"no blank after the magic", "%ktext1 1 1\n", false, 0},
        {"only the magic", "%ktext ", false, 0},
        {"another file", "P6\n1 1\n255\n", false, 0},
        {"a box past a short is skipped", "%ktext 1 1 2\n65 0 0 40000 11 10 12 0 0 0\n66 10 0 19 11 10 12 0 0 0\n",
         true, 1},
        {"a negative code is skipped", "%ktext 1 1 2\n-65 0 0 9 11 10 12 0 0 0\n66 10 0 19 11 10 12 0 0 0\n", true, 1},
        {"a code past Unicode is skipped", "%ktext 1 1 1\n1114112 0 0 9 11 10 12 0 0 0\n", true, 0},
        {"the largest code and short values", "%ktext 1 1 1\n1114111 -32768 0 32767 11 10 12 99 -32768 32767\n",
         true, 1},
    };
    for (const Case& c : cases) {
        bool ok = false;
        long pages = 0;
        long glyphs = 0;
        const std::vector<KFont> records = parse(c.text, ok, pages, glyphs);
        EXPECT_EQ(c.ok, ok) << c.what;
        EXPECT_EQ(c.records, records.size()) << c.what;
    }

    bool ok = false;
    long pages = 0;
    long glyphs = 0;
    const std::vector<KFont> records = parse(cases[0].text, ok, pages, glyphs);
    EXPECT_EQ(1, pages);
    EXPECT_EQ(2, glyphs);
    EXPECT_EQ(66, records[1].code);
    EXPECT_EQ(10, records[1].left);
    EXPECT_EQ(19, records[1].right);
    EXPECT_EQ(12, records[1].height);
}

// A fuzzer's find: an x offset far past a long reached the layout, whose float results then
// overflowed the conversion to long.
TEST(KTextTableTest, AbsurdOffsetsNeverReachTheLayout)
{
    // The second line's ninth number, the x offset, is too large for a long. That record alone is
    // dropped and counted in refused.
    const std::string found = "%ktext 1 2 2\n101 0 1 5 1 122 3 6 0 3\n115 3 1 0 2 9 0 0 22222222222212222222 1";
    bool ok = false;
    long pages = 0;
    long glyphs = 0;
    long refused = 0;
    std::vector<KFont> records;
    ok = KText::readFontTable(reinterpret_cast<const unsigned char*>(found.data()),
                              static_cast<unsigned long>(found.size()), records, pages, glyphs, refused);
    EXPECT_TRUE(ok);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(101, records[0].code);
    EXPECT_EQ(1, refused);

    // A caller's own table is not checked: the layout pins what it cannot represent.
    const std::vector<KFont> table = {{'e', 0, 1, 5, 1, 122, 3, 0, 0, 3},
                                      {'s', 3, 1, 0, 2, 9, 0, 0, LONG_MAX, 1}, {}};
    // Extended data makes the offsets count. It is switched off again at the end of the test.
    KText::g_bExtendedCharData = true;
    KText font;
    font.setFontTable(table.data());
    long left = 0, top = 0, right = 0, bottom = 0;
    const char* text = "sees\nsees";
    // Positions 0 to 8 cover both lines and the newline between them.
    for (long position = 0; position < 9; ++position) {
        if (font.getMultilineClippedCharCoord(text, 0, 0, 120, 200, K_ALIGN_CENTER, 0, 0, 0, position, left, top,
                                              right, bottom)) {
            EXPECT_LE(std::labs(right), 1000000000L) << position;
        }
    }
    EXPECT_GE(font.getMultilineWidth(text, 0, 60, 0, K_ALIGN_JUSTIFY_ANYWHERE), 0);
    KText::g_bExtendedCharData = false;
}

TEST(KTextTableTest, PageNamesCountUp)
{
    struct Case {
        const char* name;
        const char* next;
    };
    const Case cases[] = {
        {"font.png", "font2.png"}, {"font2.png", "font3.png"}, {"font1.png", "font2.png"},
        {"font9.png", "font10.png"}, {"font0.png", "font1.png"}, {"pages", "pages2"},
        {"a/f199.tga", "a/f200.tga"},
    };
    // A name without a digit gets '2' before its extension. An existing number is incremented with
    // carries, as 199 becomes 200.
    for (const Case& c : cases) {
        char name[KText::kNameBufferSize];
        strcpy(name, c.name);
        EXPECT_TRUE(KText::incrementIndexInName(name));
        EXPECT_STREQ(c.next, name) << c.name;
    }
    // A name of all 'x' that fills the buffer has no digit and no room for one, so the call fails
    // and leaves the name as it was.
    char full[KText::kNameBufferSize];
    memset(full, 'x', sizeof(full) - 1);
    full[sizeof(full) - 1] = 0;
    const std::string before = full;
    EXPECT_FALSE(KText::incrementIndexInName(full));
    EXPECT_EQ(before, full);
}

TEST(KTextTest, GlyphLookupAndWidths)
{
    const std::vector<KFont> table = {
        {'A', 0, 0, 9, 11, 10, 12, 0, 0, 0},
        {'B', 10, 0, 19, 11, 11, 14, 0, 0, 0},
        {'A', 20, 0, 29, 11, 30, 12, 0, 0, 0},
        {},
    };
    KText font("no-page.png", table.data());
    // The font height is the largest glyph height, 14. A string's width adds each glyph's width
    // plus the spacing between characters but not after the last, and a character without a glyph
    // adds neither.
    EXPECT_EQ(14, font.getHeightPix());
    EXPECT_EQ(0, font.getCharTableIndex('A')) << "the first of two records wins";
    EXPECT_EQ(-1, font.getCharTableIndex('C'));
    EXPECT_FALSE(font.doesCharExist('C'));
    EXPECT_FLOAT_EQ(10, font.getStringWidth("A", 5)) << "no spacing after the last character";
    EXPECT_FLOAT_EQ(10 + 5 + 11, font.getStringWidth("ACB", 5)) << "characters without glyph have no width";
    EXPECT_FLOAT_EQ(2 * (10 + 5 + 11), font.getStringWidth("AB", 5, 2.0f));
    // getNCharWidth counts the spacing after each of its first n characters, the last one
    // included.
    EXPECT_FLOAT_EQ(10 + 5 + 11 + 5, font.getNCharWidth("ABA", 2, 5));
    EXPECT_FLOAT_EQ(11 + 3, font.getCharWidth('B', 3));
    EXPECT_FLOAT_EQ(0, font.getCharWidth('C', 3));

    // After this call the default spacing is 2, so "AB" measures 10 + 2 + 11.
    font.setGlobalKerning(0, 2);
    EXPECT_FLOAT_EQ(10 + 2 + 11, font.getStringWidth("AB"));

    const std::vector<KFont> single = {{'A', 0, 0, 9, 11, 10, 12, 0, 0, 0}, {}, {'B', 10, 0, 19, 11, 11, 12, 0, 0, 0}};
    font.setFontTable(single.data());
    EXPECT_FALSE(font.doesCharExist('B')) << "the table ends at the first code 0";
}

TEST(KTextTest, ExtendedDataUsesPagesAndOffsets)
{
    const std::vector<KFont> table = {
        {'A', 0, 0, 9, 11, 10, 12, 0, 3, 0},
        {'B', 0, 0, 9, 11, 10, 12, 1, 4, 0},
        {'C', 0, 0, 9, 11, 10, 12, 9, 0, 0},
        {},
    };
    KText font("no-page.png", table.data());
    EXPECT_FLOAT_EQ(20, font.getStringWidth("AB")) << "offsets unused without extended data";
    EXPECT_FLOAT_EQ(10, font.getCharWidth('C'));

    // 'B' carries x offset 4 and 'C' names page 9. These take effect only after this call, which
    // is why the test ends by restoring both globals.
    KText::initializeAsUnicode(K_ENCODING_UTF8);
    EXPECT_FLOAT_EQ(10 + 4 + 10, font.getStringWidth("AB")) << "the second glyph's offset moves the pen";
    EXPECT_FLOAT_EQ(4, font.getCharXOffset('B'));
    EXPECT_FLOAT_EQ(0, font.getCharWidth('C')) << "page 9 does not exist";
    EXPECT_EQ(K_ENCODING_UTF8, font.getTextEncoding());
    KText::g_bExtendedCharData = false;
    KText::g_nKTextEncoding = K_ENCODING_ANSI;
}

TEST(KTextTest, TablesLoadFromFiles)
{
    // The process id in the name keeps concurrent test runs from sharing the file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("engine_ktext_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(path, std::ios::binary);
        // 'B' names page 12 and 'C' page -1, the two glyphs the log reports. B's height of 16
        // still sets the font height.
        out << "%ktext 1 1 3\n65 0 0 9 11 10 12 0 0 0\n66 10 0 19 11 10 16 12 0 0\n67 20 0 29 11 10 12 -1 0 0\n";
    }
    KText font;
    long pages = 0;
    long glyphs = 0;
    LogCapture log;
    ASSERT_TRUE(font.loadFontTable(path.c_str(), pages, glyphs));
    EXPECT_EQ(1, pages);
    EXPECT_EQ(3, glyphs);
    EXPECT_EQ(16, font.getHeightPix());
    EXPECT_TRUE(log.contains("2 glyphs name a page outside 0 to 7"));

    KText::g_bExtendedCharData = true;
    EXPECT_FLOAT_EQ(0, font.getCharWidth('B')) << "page 12 is refused";
    EXPECT_FLOAT_EQ(10, font.getCharWidth('A'));
    KText::g_bExtendedCharData = false;

    // With the file gone, the load must fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(font.loadFontTable(path.c_str(), pages, glyphs));
    EXPECT_EQ(0, font.getHeightPix()) << "the owned table went with the failed load";
}

} // namespace
