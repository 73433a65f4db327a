/*
 * Checks the font registry and single fonts: which numbered slots the registry fills for English
 * and for other languages, which files back them and how their heights rank, then how a lone font
 * measures, kerns and clips text before and after a TrueType or bitmap load. The registry is a
 * singleton built on first use, so the fixture deletes it after each test and restores English,
 * letting the next test build it for its own language. Several tests read the debug log back and
 * search it for the lines the constructor and loaders write.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "KFont.h"
#include "debugfile.h"
#include "dozefilenames.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozelanguages.h"
#include "dozepathnames.h"

namespace {

using DOZE::Font;
using DOZE::Fonts;

// Compares only the ending of a full path, through the library's extension test, which the utils
// tests show to be case-sensitive and to need at least one character before the ending.
bool endsWith(const std::string& text, const std::string& ending)
{
    return DOZE::fileHasExtension(text, ending);
}

class FontsTest : public ::testing::Test {
protected:
    // Deleting the instance makes the next Fonts::instance() build a fresh registry for the
    // language current at that moment; resetting the override keeps an Italian test from leaking
    // into later English ones.
    void TearDown() override
    {
        Fonts::deleteInstance();
        DOZE::Languages::instance()->setOverrideCurrentLanguage(DOZE::Languages::ENGLISH);
    }
};

TEST_F(FontsTest, EnglishSlots)
{
    const Fonts* const fonts = Fonts::instance();
    // Slots 0, 5 and 11 are expected empty in English; 11 lies past the eleven entries the
    // constructor logs, and getFont is still expected to give null for it.
    EXPECT_EQ(fonts->getFont(0), nullptr);
    EXPECT_EQ(fonts->getFont(5), nullptr);
    EXPECT_EQ(fonts->getFont(11), nullptr);
    // Slots 1 and 9 alias slot 3: they are compared by pointer, so they must be the very same Font
    // object.
    EXPECT_EQ(fonts->getFont(1), fonts->getFont(3));
    EXPECT_EQ(fonts->getFont(9), fonts->getFont(3));
    std::set<const Font*> distinct;
    for (const int slot : {2, 3, 4, 6, 7, 8, 10}) {
        ASSERT_NE(fonts->getFont(slot), nullptr) << slot;
        distinct.insert(fonts->getFont(slot));
    }
    // Seven slots give seven distinct objects, so no two filled slots share a Font even where they
    // load the same file.
    EXPECT_EQ(distinct.size(), 7u);

    const struct {
        int slot;
        const char* file;
    } files[] = {{2, "/ar.mf"}, {3, "/ar.mf"}, {4, "/ar.mf"}, {6, "/ar.mf"}, {7, "/sf.mf"}, {8, "/ar.mf"}, {10, "/of.mf"}};
    for (const auto& f : files) {
        // The second check makes sure the stored path points to a file that exists on disk.
        EXPECT_TRUE(endsWith(fonts->getFont(f.slot)->getFontName(), f.file)) << f.slot;
        EXPECT_TRUE(DOZE::fileExists(fonts->getFont(f.slot)->getFontName())) << f.slot;
    }
    // 20, 14, 11 and 8 points get smaller and smaller.
    EXPECT_GT(fonts->getFont(2)->getHeightPix(), fonts->getFont(3)->getHeightPix());
    EXPECT_GT(fonts->getFont(3)->getHeightPix(), fonts->getFont(4)->getHeightPix());
    EXPECT_GT(fonts->getFont(4)->getHeightPix(), fonts->getFont(6)->getHeightPix());
    // Slot 8 is taller still than slot 2, the largest in the chain above.
    EXPECT_GT(fonts->getFont(8)->getHeightPix(), fonts->getFont(2)->getHeightPix());

    std::ifstream in(DebugFile::instance()->getPath());
    const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // When built, the registry logs its count twice in a row; eleven covers slots 0 to 10.
    EXPECT_NE(log.find("---Fonts Constructor---\nNum of Fonts: 11\nfonts size: 11\n"), std::string::npos);
    // A TrueType load logs the path, a line holding 1, then a kTrueFont line; the bitmap test
    // below expects 0 in that place.
    EXPECT_NE(log.find("loadTrueTypeFont: " + fonts->getFont(2)->getFontName() + "\n1\nkTrueFont: "),
              std::string::npos);
}

TEST_F(FontsTest, OtherLanguagesShareSlots)
{
    // The override must be set before instance() so the registry is built for Italian; TearDown
    // puts English back.
    DOZE::Languages::instance()->setOverrideCurrentLanguage(DOZE::Languages::ITALIAN);
    const Fonts* const fonts = Fonts::instance();
    for (const int slot : {1, 3, 9}) {
        // In Italian, slots 1, 3 and 9 all alias slot 2 and slot 10 aliases slot 8, unlike the
        // English pattern around slot 3.
        EXPECT_EQ(fonts->getFont(slot), fonts->getFont(2)) << slot;
    }
    EXPECT_EQ(fonts->getFont(10), fonts->getFont(8));
    for (const int slot : {2, 4, 6, 7, 8}) {
        // Every filled slot outside English loads the same international font file.
        EXPECT_TRUE(endsWith(fonts->getFont(slot)->getFontName(), "/internationalfont.mf")) << slot;
    }
    EXPECT_GT(fonts->getFont(8)->getHeightPix(), fonts->getFont(2)->getHeightPix()); // 16 and 14 points
}

TEST(FontTest, UnloadedFontsAndSettings)
{
    // With no face loaded, width and height come back as 1 for any text, but the multiline height
    // is 0.
    Font font;
    EXPECT_EQ(font.getStringWidth("anything"), 1);
    EXPECT_EQ(font.getHeightPix(), 1);
    EXPECT_EQ(font.getMultilineHeight("a b", 0, 100, 0, 0, 0.0f, -1.0f), 0);

    const struct {
        float set, stored;
    } kernings[] = {{1.5f, 2.0f}, {-1.5f, -1.0f}, {0.49f, 0.0f}, {3.0f, 3.0f}};
    // Kerning is stored as a whole number, halves going upward: 1.5 becomes 2, -1.5 becomes -1 and
    // 0.49 becomes 0.
    for (const auto& k : kernings) {
        font.setKerning(k.set);
        EXPECT_EQ(font.getKerning(), k.stored) << k.set;
    }

    // Styles 1 to 5 pass through unchanged; 0 and anything outside that range map to 0.
    for (const int style : {0, 6, -1, 100}) {
        EXPECT_EQ(Font::dStyleToPtkStyle(style), 0) << style;
    }
    for (int style = 1; style <= 5; ++style) {
        EXPECT_EQ(Font::dStyleToPtkStyle(style), style);
    }
}

TEST(FontTest, ClipTest)
{
    Font font;
    EXPECT_TRUE(font.clipAccepts(-500, -500, 50, 10));
    // Every case asks about a 50 by 10 box against the rectangle 0,0 to 100,20. Vertically the box
    // must fit wholly inside; horizontally it is dropped only when it lies entirely outside, and x
    // = -50 gives a box from -50 to 0 that only touches the left edge.
    font.setClipping(true, 0, 0, 100, 20);
    const struct {
        int x, y;
        bool drawn;
    } cases[] = {
        {10, 5, true},   // inside
        {10, 15, false}, // crosses the bottom
        {10, -1, false}, // crosses the top
        {80, 5, true},   // crosses the right edge only: drawn whole
        {-20, 5, true},  // crosses the left edge only
        {120, 5, false}, // right of it
        {-50, 5, false}, // ends on its left edge
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font.clipAccepts(c.x, c.y, 50, 10), c.drawn) << c.x << "," << c.y;
    }
}

TEST(FontTest, LoadedFontMeasures)
{
    Font font;
    font.loadTrueTypeFont(DOZE::Pathnames::instance()->getFonts() + "ar.mf", 0.0f);
    font.setHeightPt(20);
    const int narrow = font.getStringWidth("ii");
    const int wide = font.getStringWidth("WWWW");
    EXPECT_GT(narrow, 1);
    EXPECT_GT(wide, narrow);
    font.setKerning(3.0f);
    // The test expects 3 pixels for each of the four characters, 12 in all, unlike the bitmap font
    // below, where the last character gets none.
    EXPECT_EQ(font.getStringWidth("WWWW"), wide + 4 * 3);
    // A 60-pixel width forces the six words onto more than one line, so the block is taller than
    // one line.
    EXPECT_GT(font.getMultilineHeight("one two three four five six", 0, 60, 0, 0, 0.0f, -1.0f),
              font.getHeightPix());

    Font missing;
    missing.loadTrueTypeFont("/no/such/font.mf", 0.0f);
    // A path that does not open leaves a font that measures 0 wide, not the 1 of a font never
    // loaded.
    EXPECT_EQ(missing.getStringWidth("abc"), 0);
}

std::string debugLog()
{
    std::ifstream in(DebugFile::instance()->getPath());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FontTest, BitmapFontMeasuresByItsTable)
{
    // Two glyphs of advance 10 and 7; the table ends at code 0.
    const KFont table[] = {
        {'a', 0, 0, 8, 11, 10, 12, 0, 0, 0},
        {'b', 10, 0, 16, 11, 7, 12, 0, 0, 0},
        {},
    };
    Font font;
    // The page picture does not exist, yet the glyph table alone drives measuring; 1.6 is stored
    // as kerning 2 by the same rounding as setKerning.
    font.loadBitmapFont("/no/such/page.png", table, 1.6f);
    EXPECT_EQ(font.getFontName(), "/no/such/page.png");
    EXPECT_EQ(font.getKerning(), 2.0f);
    // The kerning follows every character but the last; unknown characters have no width.
    EXPECT_EQ(font.getStringWidth("ab"), 10 + 2 + 7);
    // The '?' has no table entry, so it adds neither an advance nor kerning, and the width equals
    // that of "ab".
    EXPECT_EQ(font.getStringWidth("a?b"), 10 + 2 + 7);

    // A bitmap font's line height is the one it is given; point sizes are TrueType only.
    EXPECT_EQ(font.getHeightPix(), 0);
    font.setHeightPix(12);
    font.setHeightPt(30);
    EXPECT_EQ(font.getHeightPix(), 12);
    // The multiline height stays 0 for a bitmap font even once a line height is set.
    EXPECT_EQ(font.getMultilineHeight("a b", 0, 100, 0, 0, 0.0f, -1.0f), 0);
    EXPECT_EQ(font.getKTrueText(), nullptr);
    font.drawStringFromLeft("ab", 0, 0); // no renderer: nothing to see, nothing to break

    const std::string log = debugLog();
    // A bitmap load logs 0 where a TrueType load logs 1, then the kerning with six decimals; the
    // missing page leaves no width line.
    EXPECT_NE(log.find("loadBitmapFont: /no/such/page.png\n0\nkFont: "), std::string::npos) << log;
    EXPECT_NE(log.find("\nkerning: 2.000000\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Font Width: "), std::string::npos) << "no page picture was loaded";
}

} // namespace
