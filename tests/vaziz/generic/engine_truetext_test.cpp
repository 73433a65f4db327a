/*
 * Tests KTrueText, which renders the glyphs of a static character map through FreeType onto
 * texture pages, then measures and draws text from them. One headless SDL window, made once per
 * suite, gives fonts a renderer; inkAfter clears it, draws and reads the pixels back. Other tests
 * save pages as PNG and decode them with KImage, reload the table with KText, compare each glyph's
 * box, offsets and coverage with FreeType's own light-hinted rendering, or load a tiny TrueType
 * file built by oneGlyphFont. Since the map and its encoding are statics, SetUp resets them and
 * tests filling g_nCharMap recount pages with countMaxCharPages first.
 */
#include "KGraphic.h"
#include "KImage.h"
#include "KPTK.h"
#include "KText.h"
#include "KTrueText.h"
#include "KWindowSDL.h"
#include "vaziz/generic/logcapture.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Window size; inkAfter reads back exactly WIDTH x HEIGHT pixels.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 120;

std::string fontPath(const char* name = "DejaVuSans.ttf")
{
    // SDL_GetBasePath gives the executable's folder with a trailing separator, or null, in which
    // case the path is relative to the working folder; its string is freed with SDL_free.
    char* base = SDL_GetBasePath();
    const std::string path = std::string(base ? base : "") + "assets/fonts/" + name;
    SDL_free(base);
    return path;
}

// Decodes a page that saveFontTableAndBitmap wrote as PNG.
bool decodePage(const fs::path& name, KImage& image)
{
    // Reads the whole file into memory and hands it to decodeImage as PNG.
    std::ifstream in(name, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return image.decodeImage(K_IMAGE_FORMAT_PNG, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

// The name of a saved page: the first page's name, then with 2, 3, ... before the extension.
fs::path pageName(const fs::path& folder, long page)
{
    // Page 0 is page.png, page 1 page2.png, page 2 page3.png.
    return folder / (page == 0 ? "page.png" : "page" + std::to_string(page + 1) + ".png");
}

// A point of a glyph outline in font units.
struct OutlinePoint {
    int x;
    int y;
    bool onCurve;
};

// Big-endian bytes of a TrueType file.
class FontBytes {
public:
    // Writes the low 16 bits high byte first; a negative value such as -10 writes its two's
    // complement, FF F6.
    void u16(long value)
    {
        bytes += static_cast<char>((value >> 8) & 0xFF);
        bytes += static_cast<char>(value & 0xFF);
    }
    void u32(unsigned long value)
    {
        u16(static_cast<long>(value >> 16));
        u16(static_cast<long>(value & 0xFFFF));
    }
    // Pads with zeros to a multiple of 4, the alignment TrueType tables keep.
    void pad() { bytes.resize((bytes.size() + 3) / 4 * 4, '\0'); }
    std::string bytes;
};

// A TrueType font of two glyphs: an empty one and a contour through the points, which every
// printable ASCII character maps to.
std::string oneGlyphFont(long unitsPerEm, const std::vector<OutlinePoint>& points)
{
    // Bounding box of the points; the list must hold at least one point.
    long xMin = points[0].x, xMax = points[0].x, yMin = points[0].y, yMax = points[0].y;
    for (const OutlinePoint& point : points) {
        xMin = std::min<long>(xMin, point.x);
        xMax = std::max<long>(xMax, point.x);
        yMin = std::min<long>(yMin, point.y);
        yMax = std::max<long>(yMax, point.y);
    }
    // Both glyphs advance half an em: 25 units at 50 units per em.
    const long advance = unitsPerEm / 2;
    FontBytes glyph;
    // Simple glyph header: one contour, its box, then the index of its last point, so the contour
    // closes through every point.
    glyph.u16(1); // contours
    for (long edge : {xMin, yMin, xMax, yMax})
        glyph.u16(edge);
    glyph.u16(static_cast<long>(points.size()) - 1);
    glyph.u16(0); // no instructions
    // Only bit 0, on-curve, may be set; leaving the short and same bits clear is what makes each
    // delta below two bytes.
    for (const OutlinePoint& point : points)
        glyph.bytes += static_cast<char>(point.onCurve ? 1 : 0); // coordinates as 16-bit steps
    // All x deltas, then all y deltas, each from the previous point: x values 0, 257, 13301, 13301
    // write 0, 257, 13044, 0.
    for (int OutlinePoint::*axis : {&OutlinePoint::x, &OutlinePoint::y}) {
        int previous = 0;
        for (const OutlinePoint& point : points) {
            glyph.u16(point.*axis - previous);
            previous = point.*axis;
        }
    }
    glyph.pad();

    struct Table {
        const char* tag;
        FontBytes data;
    };
    // Seven tables in ascending tag order, as the table directory expects.
    std::vector<Table> tables(7);
    FontBytes& cmap = (tables[0] = {"cmap", {}}).data;
    // cmap header: version 0, one subtable, platform 3 encoding 1, whose data starts 12 bytes in,
    // after the 4-byte header and its 8-byte record.
    for (long value : {0L, 1L, 3L, 1L}) // one Windows Unicode subtable
        cmap.u16(value);
    cmap.u32(12);
    // Format 4: the segment 32-127 reads its glyphs from the array after the closing 0xFFFF one.
    const long mapped = 127 - 32 + 1;
    // Two segments: length 32 + 2 x 96 = 224, doubled segment count 4, search fields 4, 1, 0, end
    // codes 127 and 0xFFFF, a pad, start codes 32 and 0xFFFF, deltas 0 and 1, range offsets 4 and
    // 0; the closing segment maps 0xFFFF by its delta to glyph 0.
    for (long value : {4L, 32 + 2 * mapped, 0L, 4L, 4L, 1L, 0L, 127L, 0xFFFFL, 0L, 32L, 0xFFFFL, 0L, 1L, 4L, 0L})
        cmap.u16(value);
    // Codes 32 to 127 all map to glyph 1.
    for (long code = 0; code < mapped; ++code)
        cmap.u16(1);
    // glyf holds only glyph 1; glyph 0 takes no bytes.
    tables[1] = {"glyf", glyph};
    FontBytes& head = (tables[2] = {"head", {}}).data;
    // Version 1.0 for table and revision, a zero checksum adjustment, the magic number the format
    // requires, zero flags, then the em size.
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0);
    head.u32(0x5F0F3CF5);
    head.u16(0);
    head.u16(unitsPerEm);
    head.bytes.append(16, '\0'); // dates
    // Box, no style, smallest readable size 8, direction hint 2, then the offset format that the
    // 32-bit loca below matches, and glyph data format 0.
    for (long value : {xMin, yMin, xMax, yMax, 0L, 8L, 2L, 1L, 0L}) // ..., long offsets
        head.u16(value);
    FontBytes& hhea = (tables[3] = {"hhea", {}}).data;
    hhea.u32(0x00010000);
    // Ascender 4/5 em and descender -1/5 em (40 and -10 at 50 units), no line gap, maximum
    // advance, bearings, extent xMax, an upright caret, reserved zeros, and two horizontal
    // metrics.
    for (long value : {unitsPerEm * 4 / 5, -unitsPerEm / 5, 0L, advance, 0L, 0L, xMax, 1L, 0L, 0L, 0L, 0L, 0L,
                       0L, 0L, 2L})
        hhea.u16(value);
    FontBytes& hmtx = (tables[4] = {"hmtx", {}}).data;
    // Advance and left bearing per glyph: 0 for the empty one, xMin for the outline.
    for (long value : {advance, 0L, advance, xMin})
        hmtx.u16(value);
    FontBytes& loca = (tables[5] = {"loca", {}}).data;
    // Glyph 0 spans 0 to 0 and is empty; glyph 1 runs to the end of the padded glyf data.
    for (unsigned long offset : {0UL, 0UL, static_cast<unsigned long>(glyph.bytes.size())})
        loca.u32(offset);
    FontBytes& maxp = (tables[6] = {"maxp", {}}).data;
    maxp.u32(0x00010000);
    // Two glyphs, the point and contour counts of the one outline, two zones, the rest zero.
    for (long value : {2L, static_cast<long>(points.size()), 1L, 0L, 0L, 2L, 0L, 0L, 0L, 0L, 0L, 0L, 0L, 0L})
        maxp.u16(value);

    FontBytes font;
    font.u32(0x00010000);
    // Seven tables: the largest power of two not over 7 is 4, so search range 4 x 16 = 64, entry
    // selector 2, range shift 7 x 16 - 64 = 48.
    for (long value : {static_cast<long>(tables.size()), 64L, 2L, 48L})
        font.u16(value);
    // Table data starts after the 12-byte header and 7 records of 16 bytes: byte 124.
    unsigned long offset = 12 + 16 * tables.size();
    for (Table& table : tables) {
        // The record holds the unpadded length, while offsets advance by the padded size so each
        // table starts on a 4-byte boundary.
        const unsigned long length = table.data.bytes.size();
        table.data.pad();
        font.bytes += table.tag;
        font.u32(0); // checksum, which FreeType does not check
        font.u32(offset);
        font.u32(length);
        offset += table.data.bytes.size();
    }
    for (const Table& table : tables)
        font.bytes += table.data.bytes;
    return font.bytes;
}

// A headless game window, so that fonts get texture pages, and a fresh default character map.
// The window stays for the whole run: closing it unloads SDL's video libraries together with
// allocations they never free, which the leak checker would then report.
class TrueTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        KWindowSDL::sdlVSyncSet = true;
        KWindowSDL::sdlVSyncOn = false;
        sharedWindow = static_cast<KWindowSDL*>(KPTK::createKWindow(K_SDL));
        ASSERT_TRUE(sharedWindow->createGameWindow(WIDTH, HEIGHT, 32, true, "truetext"));
    }
    void SetUp() override
    {
        // Stops each test at once if the suite's window could not be made.
        ASSERT_NE(nullptr, sharedWindow);
        // The map count and encoding are statics that tests overwrite, so each test starts from
        // the same values.
        KTrueText::g_nCharsInMap = -1;
        KTrueText::g_nKTrueTextEncoding = K_ENCODING_ANSI;
        folder = fs::temp_directory_path() / ("engine_truetext_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        KTrueText::cleanup();
        fs::remove_all(folder);
    }

    // Alpha-weighted ink of the window after drawing: true where a pixel is not black.
    std::vector<bool> inkAfter(void (*draw)(KTrueText&), KTrueText& font)
    {
        SDL_Renderer* renderer = sharedWindow->getSDLRenderer();
        // Opaque black, so any nonzero colour channel afterwards is ink.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw(font);
        std::vector<uint32_t> pixels(WIDTH * HEIGHT);
        // Pitch is WIDTH x 4 bytes for 32-bit pixels.
        EXPECT_EQ(0, SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), WIDTH * 4));
        std::vector<bool> ink(pixels.size());
        // In a packed ABGR8888 value alpha is the top byte; the mask keeps the three colour
        // channels.
        for (size_t i = 0; i < pixels.size(); ++i)
            ink[i] = (pixels[i] & 0xFFFFFF) != 0;
        return ink;
    }

    static KWindowSDL* sharedWindow;
    fs::path folder;
};

KWindowSDL* TrueTextTest::sharedWindow = nullptr;

TEST_F(TrueTextTest, DrawnTextInksItsBoxAndNothingElse)
{
    KTrueText font(fontPath().c_str());
    font.setHeightPix(24);
    font.setColor(1, 1, 1, 1);
    // Measured before drawing, to bound where ink may fall.
    const long width = static_cast<long>(font.getStringWidth("Hello"));
    const long height = font.getHeightPix();
    ASSERT_GT(width, 30);
    ASSERT_GT(height, 20);

    const std::vector<bool> ink = inkAfter([](KTrueText& f) { f.drawStringFromLeft("Hello", 40, 30); }, font);
    long inside = 0;
    long outside = 0;
    long leftQuarter = 0;
    long rightQuarter = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            if (!ink[y * WIDTH + x])
                continue;
            // Two pixels of slack on either side allow for glyph edges past the advance; none is
            // given vertically.
            const bool inBox = x >= 40 - 2 && x < 40 + width + 2 && y >= 30 && y < 30 + height;
            ++(inBox ? inside : outside);
            leftQuarter += inBox && x < 40 + width / 4;
            rightQuarter += inBox && x >= 40 + width * 3 / 4;
        }
    }
    // More than a tenth of the box inked, nothing outside it, and ink near both ends.
    EXPECT_GT(inside, width * height / 10);
    EXPECT_EQ(0, outside);
    EXPECT_GT(leftQuarter, 0) << "the H";
    EXPECT_GT(rightQuarter, 0) << "the o";
}

TEST_F(TrueTextTest, MissingCharactersUseTheReplacementGlyph)
{
    KTrueText font(fontPath().c_str());
    font.setHeightPix(20);
    const long replacement = font.getCharTableIndex(KTrueText::REPLACEMENT_CHAR);
    ASSERT_GE(replacement, 0);
    EXPECT_EQ(KTrueText::REPLACEMENT_CHAR, font.getGlyphs().back().code) << "U+FFFD sorts last in the default map";
    // 0x4E00 is absent from the default map and resolves to the replacement's index, yet
    // doesCharExist reports it.
    EXPECT_EQ(replacement, font.getCharTableIndex(0x4E00));
    EXPECT_TRUE(font.doesCharExist(0x4E00));
    EXPECT_FALSE(font.doesCharExist(KTextFace::BYTE_ORDER_MARK));
    EXPECT_GT(font.getCharWidth(0x4E00), 0);
    EXPECT_FLOAT_EQ(font.getCharWidth(KTrueText::REPLACEMENT_CHAR), font.getCharWidth(0x4E00));

    const char* mark = "\xEF\xBB\xBF" "A";
    // Builds the map from this one UTF-8 string; fonts constructed afterwards use it.
    KTrueText::initializeAsUnicode(1, &mark, K_ENCODING_UTF8);
    KTrueText utf8(fontPath().c_str());
    utf8.setHeightPix(20);
    EXPECT_FLOAT_EQ(utf8.getStringWidth("A"), utf8.getStringWidth(mark)) << "a byte-order mark takes no width";
    EXPECT_FLOAT_EQ(utf8.getStringWidth("\xE2\x82\xAC"), utf8.getCharWidth(KTrueText::REPLACEMENT_CHAR))
        << "the euro sign is not in the map";
}

TEST_F(TrueTextTest, TheDefaultHeightIsTwelvePoints)
{
    KTrueText unsized(fontPath().c_str());
    KTrueText twelve(fontPath().c_str());
    twelve.setHeightPt(12);
    // unsized never got a height; measuring renders it at the default before the comparison.
    EXPECT_GT(unsized.getStringWidth("A"), 0) << "measuring renders first";
    EXPECT_EQ(twelve.getHeightPix(), unsized.getHeightPix());
    EXPECT_FLOAT_EQ(twelve.getStringWidth("Hello"), unsized.getStringWidth("Hello"));
}

TEST_F(TrueTextTest, PagesGrowWithTheHeight)
{
    struct Case {
        long pixels;
        long side;
    };
    // The farthest glyph edge must lie within the side yet past half of it, so 12 px fit a 256
    // page and 30 px need 512.
    for (const Case& c : {Case{12, 256}, Case{30, 512}}) {
        KTrueText font(fontPath().c_str());
        font.setHeightPix(c.pixels);
        ASSERT_GE(font.getPageCount(), 1);
        float right = 0;
        float bottom = 0;
        for (const KTrueText::GlyphRecord& glyph : font.getGlyphs()) {
            right = std::max(right, glyph.right);
            bottom = std::max(bottom, glyph.bottom);
        }
        EXPECT_LT(right, c.side) << c.pixels;
        EXPECT_LT(bottom, c.side) << c.pixels;
        EXPECT_GT(std::max(right, bottom), c.side / 2) << c.pixels;
        // The page texture may be wider than the packed area.
        EXPECT_LE(c.side, font.getKGraphicPtr(0)->getWidth()) << c.pixels;
    }
}

TEST_F(TrueTextTest, ThePageLimitDropsTheLastCharacters)
{
    std::string all;
    // 2100 consecutive codes from 0x100, written as UTF-8 into one string.
    for (unsigned long code = 0x100; code < 0x100 + 2100; ++code) {
        char utf8[8] = {};
        long position = 0;
        KTextFace::encodeChar(K_ENCODING_UTF8, utf8, position, code);
        all += utf8;
    }
    const char* strings[] = {all.c_str()};
    EXPECT_FALSE(KTrueText::initializeAsUnicode(1, strings, K_ENCODING_UTF8)) << "more than 2048 codes";
    // The call fails, yet the map keeps MAX_CHARS_IN_MAP codes.
    EXPECT_EQ(KTrueText::MAX_CHARS_IN_MAP, KTrueText::g_nCharsInMap);

    LogCapture log;
    KTrueText font(fontPath().c_str());
    // At 60 px the map fills the pages: the count stops at MAX_FONT_PAGES and the glyphs that did
    // not fit are dropped, with a log line.
    font.setHeightPix(60);
    EXPECT_EQ(KTextFace::MAX_FONT_PAGES, font.getPageCount());
    EXPECT_LT(static_cast<long>(font.getGlyphs().size()), KTrueText::g_nCharsInMap);
    EXPECT_TRUE(log.contains("maximum graphics per font reached"));
    const float side = font.getKGraphicPtr(0)->getWidth();
    for (const KTrueText::GlyphRecord& glyph : font.getGlyphs()) {
        // Each glyph's far edges stay at least one pixel inside the page.
        ASSERT_LE(glyph.right + 1, side);
        ASSERT_LE(glyph.bottom + 1, side);
        ASSERT_LT(glyph.page, KTextFace::MAX_FONT_PAGES);
    }
}

TEST_F(TrueTextTest, ASingleRowStaysInsideItsPage)
{
    // Five wide glyphs in one row: no row break widens the page, yet the row does.
    const unsigned long codes[] = {'W', 'M', 'W', 'M', 'W'};
    // Writes the static map directly, duplicates included, then recounts the pages it needs before
    // a font is built.
    std::copy(std::begin(codes), std::end(codes), KTrueText::g_nCharMap);
    KTrueText::g_nCharsInMap = 5;
    KTrueText::countMaxCharPages();
    KTrueText font(fontPath().c_str());
    font.setHeightPix(40);
    // Duplicates are kept: five glyphs, one per map slot.
    ASSERT_EQ(5u, font.getGlyphs().size());
    const float side = font.getKGraphicPtr(0)->getWidth();
    EXPECT_LE(font.getGlyphs().back().right + 1, side);
}

TEST_F(TrueTextTest, AGlyphLargerThanAPageIsLeftOut)
{
    // At 700 pixels 'W' is wider than the largest page, the full stop is not.
    const unsigned long codes[] = {'.', 'W'};
    std::copy(std::begin(codes), std::end(codes), KTrueText::g_nCharMap);
    KTrueText::g_nCharsInMap = 2;
    KTrueText::countMaxCharPages();
    LogCapture log;
    KTrueText font(fontPath().c_str());
    font.setHeightPix(700);
    // Only the full stop is left, and the page does not grow past 512 to take the W.
    ASSERT_EQ(1u, font.getGlyphs().size());
    EXPECT_EQ('.', font.getGlyphs()[0].code);
    EXPECT_LE(font.getKGraphicPtr(0)->getWidth(), 512) << "the largest page";
    EXPECT_TRUE(log.contains("larger than a glyph page"));
}

TEST_F(TrueTextTest, OffsetsLastUntilTheNextRendering)
{
    KTrueText font(fontPath().c_str());
    font.setHeightPix(20);
    const long index = font.getCharTableIndex('A');
    const float offset = font.getGlyphs()[index].yOffset;
    // Setting the same height again keeps the 5; going to 26 and back renders anew and restores
    // the measured offset.
    font.addToYOffset('A', 5);
    font.setHeightPix(20);
    EXPECT_FLOAT_EQ(offset + 5, font.getGlyphs()[index].yOffset) << "the same height does not render again";
    font.setHeightPix(26);
    font.setHeightPix(20);
    EXPECT_FLOAT_EQ(offset, font.getGlyphs()[index].yOffset);
}

TEST_F(TrueTextTest, SavedTablesAndPagesLoadAsABitmapFont)
{
    KTrueText font(fontPath().c_str());
    font.setHeightPix(64);
    const std::string table = (folder / "font.txt").string();
    const std::string page = (folder / "page.png").string();
    // 64 px needs at least two pages, saved as page.png and page2.png.
    ASSERT_TRUE(font.saveFontTableAndBitmap(table.c_str(), page.c_str(), K_IMAGE_FORMAT_PNG));
    ASSERT_GE(font.getPageCount(), 2);
    EXPECT_TRUE(fs::exists(folder / "page.png"));
    EXPECT_TRUE(fs::exists(folder / "page2.png"));

    KText bitmap;
    long pages = 0;
    long glyphs = 0;
    // KText reads the table's page and glyph counts back, and a W measures the same width.
    ASSERT_TRUE(bitmap.loadFontTable(table.c_str(), pages, glyphs));
    EXPECT_EQ(font.getPageCount(), pages);
    EXPECT_EQ(static_cast<long>(font.getGlyphs().size()), glyphs);
    EXPECT_FLOAT_EQ(font.getCharWidth('W'), bitmap.getCharWidth('W'));
    EXPECT_TRUE(bitmap.loadFontTableAndBitmap(table.c_str(), page.c_str()));

    // The saved page holds the glyph of "H" as coverage in the alpha channel.
    KImage image;
    ASSERT_TRUE(decodePage(page, image));
    const KTrueText::GlyphRecord& glyph = font.getGlyphs()[font.getCharTableIndex('H')];
    long covered = 0;
    // Counts pixels of H's box with alpha over 128; more than a fifth must be covered.
    for (long y = static_cast<long>(glyph.top); y < static_cast<long>(glyph.bottom); ++y) {
        for (long x = static_cast<long>(glyph.left); x < static_cast<long>(glyph.right); ++x)
            covered += (image.getPixels()[y * image.getImageWidth() + x] >> 24) > 128;
    }
    EXPECT_GT(covered, (glyph.right - glyph.left) * (glyph.bottom - glyph.top) / 5);
}

// Each glyph is drawn from its box on the page: ink that the rendering put outside the box
// measured for it would be cut off where the glyph is drawn.
TEST_F(TrueTextTest, EveryGlyphsInkLiesInsideItsBox)
{
    struct Case {
        bool points;
        long size;
    };
    // Point sizes 8 to 10 and pixel sizes 11 and 24.
    for (const Case& c : {Case{true, 8}, Case{true, 9}, Case{true, 10}, Case{false, 11}, Case{false, 24}}) {
        const std::string sizeName = std::to_string(c.size) + (c.points ? " pt" : " px");
        KTrueText font(fontPath().c_str());
        if (c.points)
            font.setHeightPt(c.size);
        else
            font.setHeightPix(c.size);
        const std::string table = (folder / "font.txt").string();
        const std::string firstPage = (folder / "page.png").string();
        ASSERT_TRUE(font.saveFontTableAndBitmap(table.c_str(), firstPage.c_str(), K_IMAGE_FORMAT_PNG)) << sizeName;
        for (long page = 0; page < font.getPageCount(); ++page) {
            const fs::path name = pageName(folder, page);
            KImage image;
            ASSERT_TRUE(decodePage(name, image)) << sizeName << ", " << name;
            const long side = image.getImageWidth();
            // The page is taken as square, its width used for both sides.
            std::vector<bool> boxed(static_cast<size_t>(side * side), false);
            for (const KTrueText::GlyphRecord& glyph : font.getGlyphs()) {
                if (glyph.page != page)
                    continue;
                for (long y = static_cast<long>(glyph.top); y < static_cast<long>(glyph.bottom); ++y)
                    for (long x = static_cast<long>(glyph.left); x < static_cast<long>(glyph.right); ++x)
                        boxed[static_cast<size_t>(y * side + x)] = true;
            }
            long outside = 0;
            for (long i = 0; i < side * side; ++i)
                outside += (image.getPixels()[i] >> 24) != 0 && !boxed[static_cast<size_t>(i)];
            EXPECT_EQ(0, outside) << sizeName << ": inked pixels outside every glyph box on page " << page;
        }
    }
}

TEST_F(TrueTextTest, AFontWithoutAFaceDrawsAndMeasuresNothing)
{
    LogCapture log;
    // A file that cannot be opened leaves a font with no face.
    KTrueText font((folder / "missing.ttf").c_str());
    EXPECT_TRUE(log.contains("KTrueText: cannot open font file"));
    font.setHeightPix(20);
    // The requested height is not kept: 0 px, and 0 width.
    EXPECT_EQ(0, font.getHeightPix());
    EXPECT_FLOAT_EQ(0, font.getStringWidth("Hello"));
    // render still reports success, and drawing leaves the window black.
    EXPECT_TRUE(font.render());
    const std::vector<bool> ink = inkAfter([](KTrueText& f) { f.drawStringFromLeft("Hello", 10, 10); }, font);
    EXPECT_EQ(ink.end(), std::find(ink.begin(), ink.end(), true));
}

// A damaged font's glyph, far larger than its em, is only measured before it is left out:
// drawing it at every character it serves took seconds and hundreds of megabytes.
TEST_F(TrueTextTest, AGlyphFarLargerThanItsEmIsLeftOutWithoutDrawingIt)
{
    struct Case {
        const char* name;
        std::vector<OutlinePoint> points;
        bool kept;
    };
    const Case cases[] = {
        {"a sliver 266 em wide and 522 em tall",
         {{0, 0, true}, {257, 623, true}, {13301, 26064, true}, {13301, 26081, false}},
         false},
        {"a box half an em wide", {{5, 0, true}, {5, 35, true}, {25, 35, true}, {25, 0, true}}, true},
    };
    // Called with no strings, in UTF-8, before any font in the loop is built.
    KTrueText::initializeAsUnicode(0, nullptr, K_ENCODING_UTF8);
    for (const Case& c : cases) {
        const fs::path path = folder / "oneglyph.ttf";
        // At 50 units per em the sliver spans 13301 by 26081 units, while the box stays within 5
        // to 25 by 0 to 35, inside the em.
        std::ofstream(path, std::ios::binary) << oneGlyphFont(50, c.points);
        LogCapture log;
        const std::clock_t start = std::clock();
        KTrueText font(path.c_str());
        // At 6 px per em the sliver would be about 266 x 6 = 1596 pixels wide, far beyond a page.
        font.setHeightPix(6);
        font.getStringWidth("Grey goo");
        ASSERT_GE(font.getPageCount(), 1) << c.name;
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        // std::clock counts the process's processor time, not wall time.
        EXPECT_LT(seconds, 0.5) << c.name << ": processor time to load, measure and draw the pages";
        // Kept means G has its own glyph rather than the replacement's index; 71 in the log is the
        // code of G.
        EXPECT_EQ(c.kept, font.getCharTableIndex('G') != font.getCharTableIndex(KTrueText::REPLACEMENT_CHAR))
            << c.name;
        EXPECT_EQ(!c.kept, log.contains("character 71 is larger than a glyph page and left out")) << c.name;
        // The pages stay at 256 or below in either case.
        EXPECT_LE(font.getKGraphicPtr(0)->getWidth(), 256) << c.name;
    }
}

// Each glyph on the pages is FreeType's own rendering of it, light hinting, in a box of its
// bitmap's size, placed by its bitmap's offsets below the tallest glyph's top.
TEST_F(TrueTextTest, PagesHoldFreeTypesRenderingOfEachGlyph)
{
    struct Case {
        const char* font;
        long pixels;
    };
    const Case cases[] = {{"DejaVuSans.ttf", 6}, {"DejaVuSans.ttf", 12}, {"DejaVuSans.ttf", 30},
                          {"DejaVuSans-Bold.ttf", 16}, {"DejaVuSansMono.ttf", 20}};
    FT_Library library = nullptr;
    ASSERT_EQ(0, FT_Init_FreeType(&library));
    for (const Case& c : cases) {
        const std::string name = std::string(c.font) + " at " + std::to_string(c.pixels) + " px";
        KTrueText font(fontPath(c.font).c_str());
        font.setHeightPix(c.pixels);
        const std::string table = (folder / "font.txt").string();
        ASSERT_TRUE(font.saveFontTableAndBitmap(table.c_str(), pageName(folder, 0).c_str(), K_IMAGE_FORMAT_PNG))
            << name;
        // At these sizes every map code got a glyph; none was left out.
        ASSERT_EQ(static_cast<size_t>(KTrueText::g_nCharsInMap), font.getGlyphs().size()) << name;
        std::vector<std::unique_ptr<KImage>> pages;
        for (long page = 0; page < font.getPageCount(); ++page) {
            pages.push_back(std::make_unique<KImage>());
            ASSERT_TRUE(decodePage(pageName(folder, page), *pages.back())) << name << ", page " << page;
        }

        FT_Face face = nullptr;
        ASSERT_EQ(0, FT_New_Face(library, fontPath(c.font).c_str(), 0, &face)) << name;
        ASSERT_EQ(0, FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(c.pixels))) << name;
        // FreeType metrics are 26.6 fixed point; shifting by 6 gives whole pixels.
        const long ascender = face->size->metrics.ascender >> 6;
        long extraTop = 0;
        for (const KTrueText::GlyphRecord& glyph : font.getGlyphs()) {
            ASSERT_EQ(0, FT_Load_Char(face, glyph.code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) << name;
            // extraTop is how far the tallest glyph rises above the ascender, at least 0.
            extraTop = std::max<long>(extraTop, face->glyph->bitmap_top - ascender);
        }
        // Natural height is FreeType's line height plus that rise.
        EXPECT_EQ((face->size->metrics.height >> 6) + extraTop, font.getHeightPixNatural()) << name;
        long differing = 0;
        for (const KTrueText::GlyphRecord& glyph : font.getGlyphs()) {
            const std::string glyphName = name + ", character " + std::to_string(glyph.code);
            ASSERT_EQ(0, FT_Load_Char(face, glyph.code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) << glyphName;
            const FT_GlyphSlot slot = face->glyph;
            ASSERT_EQ(FT_PIXEL_MODE_GRAY, slot->bitmap.pixel_mode) << glyphName;
            EXPECT_FLOAT_EQ(static_cast<float>(slot->bitmap.width), glyph.right - glyph.left) << glyphName;
            EXPECT_FLOAT_EQ(static_cast<float>(slot->bitmap.rows), glyph.bottom - glyph.top) << glyphName;
            EXPECT_FLOAT_EQ(static_cast<float>(slot->bitmap_left), glyph.xOffset) << glyphName;
            // yOffset counts down from the tallest glyph's top: ascender 10, bitmap top 9 and
            // extraTop 1 give 2.
            EXPECT_FLOAT_EQ(static_cast<float>(ascender - slot->bitmap_top + extraTop), glyph.yOffset) << glyphName;
            EXPECT_FLOAT_EQ(static_cast<float>(slot->advance.x >> 6), glyph.advance) << glyphName;
            const KImage& page = *pages[static_cast<size_t>(glyph.page)];
            // The smaller size on each axis keeps the pixel loop inside both the page box and
            // FreeType's bitmap when they differ.
            const long rows = std::min<long>(slot->bitmap.rows, static_cast<long>(glyph.bottom - glyph.top));
            const long columns = std::min<long>(slot->bitmap.width, static_cast<long>(glyph.right - glyph.left));
            for (long y = 0; y < rows; ++y) {
                for (long x = 0; x < columns; ++x) {
                    const uint32_t pixel = page.getPixels()[(static_cast<long>(glyph.top) + y) * page.getImageWidth() +
                                                            static_cast<long>(glyph.left) + x];
                    // Page alpha is compared with FreeType's gray coverage byte; pitch is the
                    // bitmap's row stride.
                    differing += (pixel >> 24) != slot->bitmap.buffer[y * slot->bitmap.pitch + x];
                }
            }
        }
        EXPECT_EQ(0, differing) << name << ": page pixels that differ from FreeType's glyph bitmaps";
        // Each face is freed per case; the library once at the end.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

} // namespace
