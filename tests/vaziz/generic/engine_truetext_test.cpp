#include "KGraphic.h"
#include "KImage.h"
#include "KPTK.h"
#include "KText.h"
#include "KTrueText.h"
#include "KWindowSDL.h"
#include "vaziz/generic/logcapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 320;
constexpr int HEIGHT = 120;

std::string fontPath()
{
    char* base = SDL_GetBasePath();
    const std::string path = std::string(base ? base : "") + "assets/fonts/DejaVuSans.ttf";
    SDL_free(base);
    return path;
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
        ASSERT_NE(nullptr, sharedWindow);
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
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        draw(font);
        std::vector<uint32_t> pixels(WIDTH * HEIGHT);
        EXPECT_EQ(0, SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), WIDTH * 4));
        std::vector<bool> ink(pixels.size());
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
            const bool inBox = x >= 40 - 2 && x < 40 + width + 2 && y >= 30 && y < 30 + height;
            ++(inBox ? inside : outside);
            leftQuarter += inBox && x < 40 + width / 4;
            rightQuarter += inBox && x >= 40 + width * 3 / 4;
        }
    }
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
    EXPECT_EQ(replacement, font.getCharTableIndex(0x4E00));
    EXPECT_TRUE(font.doesCharExist(0x4E00));
    EXPECT_FALSE(font.doesCharExist(KTextFace::BYTE_ORDER_MARK));
    EXPECT_GT(font.getCharWidth(0x4E00), 0);
    EXPECT_FLOAT_EQ(font.getCharWidth(KTrueText::REPLACEMENT_CHAR), font.getCharWidth(0x4E00));

    const char* mark = "\xEF\xBB\xBF" "A";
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
        EXPECT_LE(c.side, font.getKGraphicPtr(0)->getWidth()) << c.pixels;
    }
}

TEST_F(TrueTextTest, ThePageLimitDropsTheLastCharacters)
{
    std::string all;
    for (unsigned long code = 0x100; code < 0x100 + 2100; ++code) {
        char utf8[8] = {};
        long position = 0;
        KTextFace::encodeChar(K_ENCODING_UTF8, utf8, position, code);
        all += utf8;
    }
    const char* strings[] = {all.c_str()};
    EXPECT_FALSE(KTrueText::initializeAsUnicode(1, strings, K_ENCODING_UTF8)) << "more than 2048 codes";
    EXPECT_EQ(KTrueText::MAX_CHARS_IN_MAP, KTrueText::g_nCharsInMap);

    LogCapture log;
    KTrueText font(fontPath().c_str());
    font.setHeightPix(60);
    EXPECT_EQ(KTextFace::MAX_FONT_PAGES, font.getPageCount());
    EXPECT_LT(static_cast<long>(font.getGlyphs().size()), KTrueText::g_nCharsInMap);
    EXPECT_TRUE(log.contains("maximum graphics per font reached"));
    const float side = font.getKGraphicPtr(0)->getWidth();
    for (const KTrueText::GlyphRecord& glyph : font.getGlyphs()) {
        ASSERT_LE(glyph.right + 1, side);
        ASSERT_LE(glyph.bottom + 1, side);
        ASSERT_LT(glyph.page, KTextFace::MAX_FONT_PAGES);
    }
}

TEST_F(TrueTextTest, ASingleRowStaysInsideItsPage)
{
    // Five wide glyphs in one row: no row break widens the page, yet the row does.
    const unsigned long codes[] = {'W', 'M', 'W', 'M', 'W'};
    std::copy(std::begin(codes), std::end(codes), KTrueText::g_nCharMap);
    KTrueText::g_nCharsInMap = 5;
    KTrueText::countMaxCharPages();
    KTrueText font(fontPath().c_str());
    font.setHeightPix(40);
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
    ASSERT_TRUE(font.saveFontTableAndBitmap(table.c_str(), page.c_str(), K_IMAGE_FORMAT_PNG));
    ASSERT_GE(font.getPageCount(), 2);
    EXPECT_TRUE(fs::exists(folder / "page.png"));
    EXPECT_TRUE(fs::exists(folder / "page2.png"));

    KText bitmap;
    long pages = 0;
    long glyphs = 0;
    ASSERT_TRUE(bitmap.loadFontTable(table.c_str(), pages, glyphs));
    EXPECT_EQ(font.getPageCount(), pages);
    EXPECT_EQ(static_cast<long>(font.getGlyphs().size()), glyphs);
    EXPECT_FLOAT_EQ(font.getCharWidth('W'), bitmap.getCharWidth('W'));
    EXPECT_TRUE(bitmap.loadFontTableAndBitmap(table.c_str(), page.c_str()));

    // The saved page holds the glyph of "H" as coverage in the alpha channel.
    std::ifstream in(page, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KImage image;
    ASSERT_TRUE(image.decodeImage(K_IMAGE_FORMAT_PNG, bytes.data(), static_cast<unsigned long>(bytes.size())));
    const KTrueText::GlyphRecord& glyph = font.getGlyphs()[font.getCharTableIndex('H')];
    long covered = 0;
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
            const fs::path name = folder / (page == 0 ? "page.png" : "page" + std::to_string(page + 1) + ".png");
            std::ifstream in(name, std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            KImage image;
            ASSERT_TRUE(image.decodeImage(K_IMAGE_FORMAT_PNG, bytes.data(), static_cast<unsigned long>(bytes.size())))
                << sizeName << ", " << name;
            const long side = image.getImageWidth();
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
    KTrueText font((folder / "missing.ttf").c_str());
    EXPECT_TRUE(log.contains("KTrueText: cannot open font file"));
    font.setHeightPix(20);
    EXPECT_EQ(0, font.getHeightPix());
    EXPECT_FLOAT_EQ(0, font.getStringWidth("Hello"));
    EXPECT_TRUE(font.render());
    const std::vector<bool> ink = inkAfter([](KTrueText& f) { f.drawStringFromLeft("Hello", 10, 10); }, font);
    EXPECT_EQ(ink.end(), std::find(ink.begin(), ink.end(), true));
}

} // namespace
