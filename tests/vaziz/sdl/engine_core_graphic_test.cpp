// Drawing, loading, saving and render targets of KGraphicSDL, checked on read-back pixels.
#include "engine_core_fixture.h"

#include "KGraphicSDL.h"
#include "KPTK.h"
#include "KVertexList.h"
#include "progressivejpeg.h"
#include "threadcpuclock.h"
#include "vaziz/generic/fuzzseeds.h"

#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace {

constexpr int PICTURE_WIDTH = 64;
constexpr int PICTURE_HEIGHT = 32;
// Columns from here on are translucent, so blending and read-back must keep colour and alpha.
constexpr int TRANSLUCENT_FROM = 56;
constexpr Uint8 TRANSLUCENT_ALPHA = 96;

struct Rgba {
    int r, g, b, a;
};

// Every texel of the test picture has its own colour, so a read-back pixel names its texel.
Rgba texel(int x, int y)
{
    return {x * 4 + 2, y * 8 + 4, 200, x >= TRANSLUCENT_FROM ? TRANSLUCENT_ALPHA : 255};
}

std::vector<unsigned int> testPattern()
{
    std::vector<unsigned int> pixels;
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            const Rgba c = texel(x, y);
            pixels.push_back(static_cast<unsigned int>(c.r | c.g << 8 | c.b << 16 | c.a << 24));
        }
    }
    return pixels;
}

void writeGreyPng(const std::string& path, int width, int height, Uint8 value)
{
    const std::vector<Uint8> grey(static_cast<size_t>(width) * height, value);
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 1, grey.data(), width), 0);
}

void writeRgbaPng(const std::string& path, int width, int height)
{
    const std::vector<Uint8> rgba(static_cast<size_t>(width) * height * 4, 255);
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4), 0);
}

using Graphic = std::unique_ptr<KGraphic>;

class GraphicTest : public EngineWindowTest {
protected:
    void SetUp() override
    {
        EngineWindowTest::SetUp();
        folder = scratchFolder("graphics");
        picturePath = folder + "pattern.png";
        const Graphic source(KPTK::createKGraphic());
        const std::vector<unsigned int> pattern = testPattern();
        ASSERT_TRUE(source->makePictureFromArray(pattern.data(), PICTURE_WIDTH, PICTURE_HEIGHT));
        ASSERT_TRUE(source->savePicture(picturePath.c_str(), K_IMAGE_PNG));
    }

    Graphic loadPattern()
    {
        Graphic picture(KPTK::createKGraphic());
        EXPECT_TRUE(picture->loadPicture(picturePath.c_str()));
        picture->setTextureQuality(false);
        return picture;
    }

    std::string folder;
    std::string picturePath;
};

// Where a blit puts texels: the texel shown at window pixel (x, y), false where the
// background (black) shows.
using TexelAt = bool (*)(int x, int y, int& tx, int& ty);

bool plainAt(int x, int y, int& tx, int& ty)
{
    tx = x - 10;
    ty = y - 20;
    return tx >= 0 && tx < PICTURE_WIDTH && ty >= 0 && ty < PICTURE_HEIGHT;
}

// SDL's software rasterizer samples texel u × (width − 1), so a pixel may show the texel
// next to the exact one; a flip, a turn or a wrong place shows texels far away instead.
bool showsTexelNear(const Uint8* got, int tx, int ty, float blitAlpha, int slack)
{
    for (int ny = ty - slack; ny <= ty + slack; ++ny) {
        for (int nx = tx - slack; nx <= tx + slack; ++nx) {
            if (nx < 0 || nx >= PICTURE_WIDTH || ny < 0 || ny >= PICTURE_HEIGHT)
                continue;
            const Rgba source = texel(nx, ny);
            const float alpha = source.a / 255.0f * blitAlpha;
            const int expected[3] = {static_cast<int>(source.r * alpha),
                                     static_cast<int>(source.g * alpha),
                                     static_cast<int>(source.b * alpha)};
            if (std::abs(got[0] - expected[0]) <= 3 && std::abs(got[1] - expected[1]) <= 3 &&
                std::abs(got[2] - expected[2]) <= 3)
                return true;
        }
    }
    return false;
}

struct BlitCase {
    const char* name;
    void (*draw)(KGraphic& picture, KWindow& window);
    TexelAt texelAt;
    float alpha;           // the blit alpha the texels are drawn with
    bool edgeBand = false; // the outline may be one pixel off (see onOutline)
};

// SDL's software renderer truncates vertex positions to whole pixels, so a corner that a
// rotation puts at 25.99998 starts a pixel early. Turned blits skip their outline and allow
// one more texel of slack.
bool onOutline(TexelAt texelAt, int x, int y)
{
    int tx = 0;
    int ty = 0;
    const bool covered = texelAt(x, y, tx, ty);
    for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (texelAt(nx, ny, tx, ty) != covered)
                return true;
        }
    }
    return false;
}

const BlitCase BLIT_CASES[] = {
    {"blitAlphaRect at (10, 20)",
     [](KGraphic& p, KWindow&) { p.blitAlphaRect(0, 0, 64, 32, 10, 20); }, plainAt, 1},
    {"flipX mirrors left to right",
     [](KGraphic& p, KWindow&) { p.blitAlphaRect(0, 0, 64, 32, 10, 20, true, false); },
     [](int x, int y, int& tx, int& ty) {
         const bool inside = plainAt(x, y, tx, ty);
         tx = PICTURE_WIDTH - 1 - tx;
         return inside;
     },
     1},
    {"flipY mirrors top to bottom",
     [](KGraphic& p, KWindow&) { p.blitAlphaRect(0, 0, 64, 32, 10, 20, false, true); },
     [](int x, int y, int& tx, int& ty) {
         const bool inside = plainAt(x, y, tx, ty);
         ty = PICTURE_HEIGHT - 1 - ty;
         return inside;
     },
     1},
    // A quarter turn counter-clockwise about the centre (42, 36): the source's right edge
    // becomes the top, so window row y shows source column 67 - y.
    {"90 degrees about the centre",
     [](KGraphic& p, KWindow&) { p.blitAlphaRectFx(0, 0, 64, 32, 10, 20, 90, 1, 1); },
     [](int x, int y, int& tx, int& ty) {
         tx = 67 - y;
         ty = x - 26;
         return x >= 26 && x < 58 && y >= 4 && y < 68;
     },
     1, true},
    {"zoom 2 about the centre",
     [](KGraphic& p, KWindow&) { p.blitAlphaRectFx(0, 0, 64, 32, 10, 20, 0, 2, 1); },
     [](int x, int y, int& tx, int& ty) {
         tx = static_cast<int>(std::floor(32 + (x + 0.5 - 42) / 2));
         ty = static_cast<int>(std::floor(16 + (y + 0.5 - 36) / 2));
         return x < 106 && y >= 4 && y < 68;
     },
     1},
    {"alpha 0.5",
     [](KGraphic& p, KWindow&) { p.blitAlphaRectFx(0, 0, 64, 32, 10, 20, 0, 1, 0.5f); }, plainAt,
     127.0f / 255},
    {"blitAlphaRect keeps the last alpha",
     [](KGraphic& p, KWindow&) {
         p.blitAlphaRectFx(0, 0, 64, 32, 1000, 1000, 0, 1, 0.5f);
         p.blitAlphaRect(0, 0, 64, 32, 10, 20);
     },
     plainAt, 127.0f / 255},
    {"zero zoom and zero alpha draw nothing",
     [](KGraphic& p, KWindow&) {
         p.blitAlphaRectFx(0, 0, 64, 32, 10, 20, 0, 0, 1);
         p.blitAlphaRectFx(0, 0, 64, 32, 10, 20, 0, 1, 0);
     },
     [](int, int, int&, int&) { return false; }, 1},
    {"world view moves blits",
     [](KGraphic& p, KWindow& w) {
         w.setWorldView(5, 7, 0, 1, false);
         p.blitAlphaRect(0, 0, 64, 32, 5, 13);
     },
     plainAt, 1},
    {"stretchAlphaRect ignores the world view",
     [](KGraphic& p, KWindow& w) {
         w.setWorldView(5, 7, 0, 1, false);
         p.stretchAlphaRect(0, 0, 64, 32, 10, 20, 74, 52);
     },
     plainAt, 1},
    {"blitArbitraryQuad ignores the world view",
     [](KGraphic& p, KWindow& w) {
         w.setWorldView(5, 7, 0, 1, false);
         p.blitArbitraryQuad(0, 0, 64, 0, 64, 32, 0, 32, 10, 20, 74, 20, 74, 52, 10, 52);
     },
     plainAt, 1},
    {"matrix blit",
     [](KGraphic& p, KWindow&) { p.blitAlphaRectFxFMat(0, 0, 64, 32, 1, 0, 10, 0, 1, 20, 1); },
     plainAt, 1},
    {"a mirroring matrix",
     [](KGraphic& p, KWindow&) { p.blitAlphaRectFxFMat(0, 0, 64, 32, -1, 0, 74, 0, 1, 20, 1); },
     [](int x, int y, int& tx, int& ty) {
         const bool inside = plainAt(x, y, tx, ty);
         tx = PICTURE_WIDTH - 1 - tx;
         return inside;
     },
     1},
    {"triangle strip",
     [](KGraphic& p, KWindow&) {
         const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
         strip->setNumVertices(4);
         const float corners[4][2] = {{0, 0}, {64, 0}, {0, 32}, {64, 32}};
         for (int i = 0; i < 4; ++i) {
             strip->setVertexPos(i, corners[i][0], corners[i][1]);
             strip->setSource(i, &p, corners[i][0], corners[i][1]);
             strip->setColour(i, 1, 1, 1, 1);
         }
         p.blitTriStripMat(strip.get(), 1, 0, 10, 0, 1, 20);
     },
     plainAt, 1},
    {"wrap mode 1 repeats the picture",
     [](KGraphic& p, KWindow&) {
         p.allowTextureWrap(1);
         p.blitAlphaRect(0, 0, 128, 32, 10, 20);
     },
     [](int x, int y, int& tx, int& ty) {
         tx = (x - 10) % PICTURE_WIDTH;
         ty = y - 20;
         return x >= 10 && x < 138 && ty >= 0 && ty < PICTURE_HEIGHT;
     },
     1},
    // Regression: SDL fills a geometry call without a texture with the vertex colour.
    {"a picture without a texture draws nothing",
     [](KGraphic&, KWindow&) {
         const Graphic empty(KPTK::createKGraphic());
         empty->blitAlphaRect(0, 0, 64, 32, 10, 20);
         empty->blitAlphaRectFx(0, 0, 64, 32, 10, 20, 30, 1, 1);
     },
     [](int, int, int&, int&) { return false; }, 1},
};

TEST_F(GraphicTest, BlitsCoverExactlyTheirPixels)
{
    for (const BlitCase& blit : BLIT_CASES) {
        SCOPED_TRACE(blit.name);
        window->setDefaultWorldView();
        clearWindow();
        const Graphic picture = loadPattern();
        blit.draw(*picture, *window);
        const std::vector<Uint8> pixels = readWindow();
        int mismatches = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const Uint8* got = &pixels[(y * WIDTH + x) * 4];
                int tx = 0;
                int ty = 0;
                const bool covered = blit.texelAt(x, y, tx, ty);
                if (blit.edgeBand && onOutline(blit.texelAt, x, y))
                    continue;
                const bool same =
                    covered ? showsTexelNear(got, tx, ty, blit.alpha, blit.edgeBand ? 2 : 1)
                            : got[0] == 0 && got[1] == 0 && got[2] == 0;
                if (!same && mismatches++ == 0) {
                    ADD_FAILURE() << "first mismatch at (" << x << ", " << y << "): got "
                                  << int(got[0]) << "," << int(got[1]) << "," << int(got[2])
                                  << (covered ? " for texel " : " for the background ") << tx << ","
                                  << ty;
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Regression: SDL's software renderer read past the texture of a quad reaching beyond the
// window, and crashed on large pictures.
TEST_F(GraphicTest, ALargePictureOverflowingTheWindowShowsBothHalves)
{
    constexpr int SIDE = 1024;
    constexpr unsigned int RED = 0xff0000ffu;
    constexpr unsigned int BLUE = 0xffff0000u;
    std::vector<unsigned int> halves(static_cast<size_t>(SIDE) * SIDE);
    for (size_t i = 0; i < halves.size(); ++i)
        halves[i] = static_cast<int>(i % SIDE) < SIDE / 2 ? RED : BLUE;
    const Graphic picture(KPTK::createKGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(halves.data(), SIDE, SIDE));
    const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
    strip->setNumVertices(4);
    const float corners[4][2] = {{0, 0}, {SIDE, 0}, {0, SIDE}, {SIDE, SIDE}};
    for (int i = 0; i < 4; ++i) {
        strip->setVertexPos(i, corners[i][0], corners[i][1]);
        strip->setSource(i, picture.get(), corners[i][0], corners[i][1]);
        strip->setColour(i, 1, 1, 1, 1);
    }
    constexpr float ZOOM = 1.2f;
    const std::pair<const char*, std::function<void()>> draws[] = {
        {"blit",
         [&] {
             picture->blitAlphaRectFx(0, 0, SIDE, SIDE, (WIDTH - SIDE) / 2.0f,
                                      (HEIGHT - SIDE) / 2.0f, 0, ZOOM, 1);
         }},
        {"turned blit",
         [&] {
             picture->blitAlphaRectFx(0, 0, SIDE, SIDE, (WIDTH - SIDE) / 2.0f,
                                      (HEIGHT - SIDE) / 2.0f, 30, ZOOM, 1);
         }},
        {"triangle strip",
         [&] {
             picture->blitTriStripMat(strip.get(), ZOOM, 0, (WIDTH - SIDE * ZOOM) / 2, 0, ZOOM,
                                      (HEIGHT - SIDE * ZOOM) / 2);
         }},
    };
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        clearWindow();
        draw();
        const std::vector<Uint8> pixels = readWindow();
        const Uint8* left = &pixels[(HEIGHT / 2 * WIDTH + WIDTH / 2 - 20) * 4];
        const Uint8* right = &pixels[(HEIGHT / 2 * WIDTH + WIDTH / 2 + 20) * 4];
        EXPECT_EQ((std::vector<int>{left[0], left[1], left[2]}), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ((std::vector<int>{right[0], right[1], right[2]}), (std::vector<int>{0, 0, 255}));
    }
}

struct SaveCase {
    const char* name;
    long format;
    int tolerance; // JPEG is lossy and has no alpha
    bool keepsAlpha;
};

const SaveCase SAVE_CASES[] = {
    {"png", K_IMAGE_PNG, 0, true},
    {"bmp", K_IMAGE_BMP, 0, true},
    {"jpg", K_IMAGE_JPG, 12, false},
};

TEST_F(GraphicTest, SavedPicturesReloadWithTheirPixels)
{
    const Graphic original(KPTK::createKGraphic());
    const std::vector<unsigned int> pattern = testPattern();
    ASSERT_TRUE(original->makePictureFromArray(pattern.data(), PICTURE_WIDTH, PICTURE_HEIGHT));
    for (const SaveCase& save : SAVE_CASES) {
        SCOPED_TRACE(save.name);
        const std::string path = folder + "saved." + save.name;
        ASSERT_TRUE(original->savePicture(path.c_str(), save.format));
        const Graphic reloaded(KPTK::createKGraphic());
        ASSERT_TRUE(reloaded->loadPicture(path.c_str()));
        ASSERT_EQ(reloaded->getWidth(), PICTURE_WIDTH);
        ASSERT_EQ(reloaded->getHeight(), PICTURE_HEIGHT);
        unsigned int* argb = nullptr;
        reloaded->getPixels(argb);
        ASSERT_NE(argb, nullptr);
        const std::unique_ptr<unsigned int[]> owned(argb);
        int worst = 0;
        for (int i = 0; i < PICTURE_WIDTH * PICTURE_HEIGHT; ++i) {
            const Rgba want = texel(i % PICTURE_WIDTH, i / PICTURE_WIDTH);
            const unsigned int got = argb[i];
            worst = std::max({worst, std::abs(int(got >> 16 & 255) - want.r),
                              std::abs(int(got >> 8 & 255) - want.g),
                              std::abs(int(got & 255) - want.b)});
            if (save.keepsAlpha) {
                ASSERT_EQ(int(got >> 24), want.a) << "pixel " << i;
            }
        }
        EXPECT_LE(worst, save.tolerance);
    }
    const std::string unsupported = folder + "saved.tga";
    EXPECT_FALSE(original->savePicture(unsupported.c_str(), 2));
    EXPECT_FALSE(std::filesystem::exists(unsupported));
}

struct LoadCase {
    const char* name;
    bool twoTimes;       // the window's double-resolution flag
    bool halfResolution; // the picture's half-resolution flag
    bool withMask;
    bool succeeds;
    float width, height; // logical size on success
    const char* logged;  // a fragment of the failure message
};

const LoadCase LOAD_CASES[] = {
    {"double resolution file preferred", true, false, false, true, 100, 50, nullptr},
    {"half resolution doubles the size", false, true, false, true, 200, 100, nullptr},
    {"greyscale picture refused", false, false, false, false, 0, 0, "Unknown file format: "},
    {"missing file", false, false, false, false, 0, 0, "Loading image failed: "},
    {"greyscale mask accepted", false, false, true, true, 64, 32, nullptr},
    {"mask of another size refused", false, false, true, false, 0, 0,
     "Image and mask size don't match: "},
};

TEST_F(GraphicTest, LoadingHonoursResolutionFlagsAndReportsBadFiles)
{
    writeRgbaPng(folder + "ipad3res_b.png", 200, 100);
    writeRgbaPng(folder + "b.png", 50, 20);
    writeRgbaPng(folder + "c.png", 100, 50);
    writeGreyPng(folder + "grey.png", 8, 8, 128);
    writeGreyPng(folder + "mask.png", 64, 32, 77);
    writeRgbaPng(folder + "square.png", 64, 64);
    const std::string paths[] = {"b.png", "c.png", "grey.png", "nothing.png", "", ""};
    for (size_t i = 0; i < std::size(LOAD_CASES); ++i) {
        const LoadCase& load = LOAD_CASES[i];
        SCOPED_TRACE(load.name);
        LogCapture log;
        window->set2xTextures(load.twoTimes);
        const Graphic picture(KPTK::createKGraphic());
        picture->setHalfResolution(load.halfResolution);
        bool loaded = false;
        if (load.withMask) {
            const std::string image = load.succeeds ? picturePath : folder + "square.png";
            loaded = picture->loadPictureWithMask(image.c_str(), (folder + "mask.png").c_str());
        } else {
            loaded = picture->loadPicture((folder + paths[i]).c_str());
        }
        window->set2xTextures(false);
        ASSERT_EQ(loaded, load.succeeds);
        if (load.logged) {
            EXPECT_TRUE(log.contains(load.logged));
        }
        if (!loaded)
            continue;
        EXPECT_EQ(picture->getWidth(), load.width);
        EXPECT_EQ(picture->getHeight(), load.height);
        if (load.withMask) {
            unsigned int* argb = nullptr;
            picture->getPixels(argb);
            const std::unique_ptr<unsigned int[]> owned(argb);
            ASSERT_NE(argb, nullptr);
            EXPECT_EQ(argb[5] >> 24, 77u) << "the mask's grey becomes the alpha";
            const Rgba colour = texel(5, 0);
            EXPECT_EQ(argb[5] & 0xFFFFFF, unsigned(colour.r << 16 | colour.g << 8 | colour.b));
        }
    }
}

// stb_image writes past its code table when a JPEG's Huffman table declares more than 256
// codes, and decodes with unset memory a scan whose tables were never defined: such files
// are refused before they reach it, as picture and as mask.
TEST_F(GraphicTest, AJpegWithHuffmanTablesTheDecoderCannotTakeIsRefused)
{
    const std::string jpeg = folder + "picture.jpg";
    const std::vector<Uint8> rgb(16 * 16 * 3, 90);
    ASSERT_NE(stbi_write_jpg(jpeg.c_str(), 16, 16, 3, rgb.data(), 90), 0);
    const Graphic good(KPTK::createKGraphic());
    ASSERT_TRUE(good->loadPicture(jpeg.c_str()));

    std::string written;
    {
        std::ifstream in(jpeg, std::ios::binary);
        written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t table = written.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    // The first table: its class and number, then its counts of codes by length (1 to 16 bits).
    const size_t kind = table + 4;
    const size_t counts = kind + 1;
    struct Case {
        const char* name;
        std::function<void(std::string&)> patch;
    };
    const Case cases[] = {
        {"255 codes of 16 bits on top",
         [counts](std::string& bytes) { bytes[counts + 15] = static_cast<char>(255); }},
        {"the scan's DC table 0 defined as table 2",
         [kind](std::string& bytes) { bytes[kind] = 0x02; }},
    };
    for (const Case& c : cases) {
        std::string bytes = written;
        c.patch(bytes);
        // stb_image also takes fill bytes before the start marker.
        for (const std::string& fill : {std::string(), std::string("\xFF\xFF")}) {
            std::ofstream(jpeg, std::ios::binary | std::ios::trunc) << fill << bytes;
            for (const bool asMask : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (asMask ? ", mask" : ", picture") +
                             (fill.empty() ? "" : " after fill bytes"));
                LogCapture log;
                const Graphic picture(KPTK::createKGraphic());
                EXPECT_FALSE(asMask
                                 ? picture->loadPictureWithMask(picturePath.c_str(), jpeg.c_str())
                                 : picture->loadPicture(jpeg.c_str()));
                EXPECT_TRUE(log.contains("JPEG Huffman table missing or beyond the decoder's limits"));
            }
        }
    }
}

// stb_image reads past its buffer when it converts a PNM of 16-bit samples to four channels,
// and overflows on numbers too long for an int: those are refused, 8-bit ones load.
TEST_F(GraphicTest, APnmWithSixteenBitSamplesOrAnOversizedSideIsRefused)
{
    const struct {
        const char* header;
        bool loads;
    } cases[] = {
        {"P6\n2 2\n255\n", true},
        {"P6\n2 2\n256\n", false},
        {"P6 # a comment\n2 2 # size\n65535\n", false},
        {"P5\n2 2\n1000\n", false},
        {"P622222222222222222222222\n2\n255\n", false},
        {"P6\n2 16777217\n255\n", false},
    };
    for (const auto& pnm : cases) {
        SCOPED_TRACE(pnm.header);
        const std::string path = folder + "picture.ppm";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << pnm.header << std::string(2 * 2 * 3 * 2, '\x40');
        LogCapture log;
        const Graphic picture(KPTK::createKGraphic());
        EXPECT_EQ(picture->loadPicture(path.c_str()), pnm.loads);
        EXPECT_EQ(log.contains("PNM with more than 8 bits a sample or an oversized side"),
                  !pnm.loads);
    }
}

// stb_image grows its buffer to an image data chunk's claimed length before it reads it: a
// PNG whose chunk runs past the end of the file (the fuzzer's 1.3 GB one) is refused, as
// picture and as mask.
TEST_F(GraphicTest, APngWhoseChunkRunsPastTheEndOfTheFileIsRefused)
{
    const std::vector<unsigned char> fuzzed = fuzzSeed("fuzz_picture", "idat_past_end.png");
    ASSERT_FALSE(fuzzed.empty());
    const std::string png = folder + "damaged.png";
    std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(fuzzed.data()),
                                               static_cast<std::streamsize>(fuzzed.size()));
    for (const bool asMask : {false, true}) {
        SCOPED_TRACE(asMask ? "mask" : "picture");
        LogCapture log;
        const Graphic picture(KPTK::createKGraphic());
        EXPECT_FALSE(asMask ? picture->loadPictureWithMask(picturePath.c_str(), png.c_str())
                            : picture->loadPicture(png.c_str()));
        EXPECT_TRUE(log.contains("PNG chunk running past the end of the file"));
    }
    LogCapture log;
    const Graphic good(KPTK::createKGraphic());
    EXPECT_TRUE(good->loadPicture(picturePath.c_str()));
    EXPECT_FALSE(log.contains("PNG chunk running past"));
}

// stb_image makes a pass over the whole picture for each scan of a progressive JPEG: a
// 2048 x 2048 picture with 120,000 scans is refused before it reaches it, as picture and as
// mask; one with a few scans reaches it (and serves as a mask: it is grey).
TEST_F(GraphicTest, AProgressiveJpegWithTooManyScansIsRefusedAtOnce)
{
    const std::string jpeg = folder + "scans.jpg";
    std::ofstream(jpeg, std::ios::binary | std::ios::trunc) << progressiveJpeg(64, 3);
    const std::string square = folder + "square64.png";
    writeRgbaPng(square, 64, 64);
    {
        LogCapture log;
        const Graphic good(KPTK::createKGraphic());
        EXPECT_TRUE(good->loadPictureWithMask(square.c_str(), jpeg.c_str()));
        EXPECT_FALSE(log.contains("JPEG with more scans"));
    }

    std::ofstream(jpeg, std::ios::binary | std::ios::trunc) << progressiveJpeg(2048, 120000);
    for (const bool asMask : {false, true}) {
        SCOPED_TRACE(asMask ? "mask" : "picture");
        LogCapture log;
        const Graphic picture(KPTK::createKGraphic());
        const auto start = ThreadCpuClock::now();
        EXPECT_FALSE(asMask ? picture->loadPictureWithMask(picturePath.c_str(), jpeg.c_str())
                            : picture->loadPicture(jpeg.c_str()));
        // Half of decoding up to the bound of 1,000 scans (2.8 s) before refusing.
        EXPECT_LT(ThreadCpuClock::now() - start, std::chrono::milliseconds(1400));
        EXPECT_TRUE(log.contains("JPEG with more scans than a picture has, damaged"));
    }
}

TEST_F(GraphicTest, RenderTargetsNestFourDeepAndEndInTheOuterTarget)
{
    std::vector<Graphic> targets;
    for (int i = 0; i < 5; ++i) {
        targets.emplace_back(KPTK::createKGraphic());
        ASSERT_TRUE(targets.back()->makeRenderTarget(8, 8));
    }
    const auto sdlTexture = [&](int i) {
        return static_cast<KGraphicSDL*>(targets[i].get())->getSDLTexture();
    };
    for (const Graphic& target : targets)
        target->beginRenderToTarget();
    EXPECT_EQ(SDL_GetRenderTarget(renderer), sdlTexture(4));
    // Ending E, D, C returns to D, C, B; ending B leaves only the window, since A fell off.
    for (int i = 4; i >= 1; --i) {
        targets[i]->endRenderToTarget();
        SDL_Texture* const expected = i > 1 ? sdlTexture(i - 1) : nullptr;
        EXPECT_EQ(SDL_GetRenderTarget(renderer), expected) << "after ending target " << i;
    }
}

TEST_F(GraphicTest, DrawingGoesToTheOpenRenderTarget)
{
    const Graphic target(KPTK::createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(4, 4));
    target->beginRenderToTarget();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    target->drawRect(1, 1, 3, 3, 1, 0, 0, 1);
    // Reading another picture's pixels must not leave the target.
    const Graphic other = loadPattern();
    unsigned int* ignored = nullptr;
    other->getPixels(ignored);
    delete[] ignored;
    target->drawRect(0, 0, 1, 1, 0, 1, 0, 1);
    target->endRenderToTarget();

    unsigned int* argb = nullptr;
    target->getPixels(argb);
    const std::unique_ptr<unsigned int[]> owned(argb);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb[0], 0xFF00FF00u);
    EXPECT_EQ(argb[1 * 4 + 1], 0xFFFF0000u);
    EXPECT_EQ(argb[3 * 4 + 3], 0x00000000u);
}

TEST_F(GraphicTest, AlphaModeSelectsTheBlendMode)
{
    const Graphic picture = loadPattern();
    SDL_Texture* const texture = static_cast<KGraphicSDL*>(picture.get())->getSDLTexture();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    picture->setAlphaMode(1);
    SDL_GetTextureBlendMode(texture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    picture->setAlphaMode(0);
    SDL_GetTextureBlendMode(texture, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
}

// Regression: the renderer destroys its textures with it; pictures that outlive the window
// must not destroy them a second time.
TEST_F(GraphicTest, PicturesOutlivingTheWindowReleaseNothingTwice)
{
    const Graphic picture = loadPattern();
    ASSERT_NE(static_cast<KGraphicSDL*>(picture.get())->getSDLTexture(), nullptr);
    delete window;
    window = nullptr;
    EXPECT_EQ(static_cast<KGraphicSDL*>(picture.get())->getSDLTexture(), nullptr);
    EXPECT_EQ(picture->getWidth(), 0);
}

// A second load without freePicture is reported, and the new picture replaces the old one
// (whose texture is released).
TEST_F(GraphicTest, ReloadingReplacesThePicture)
{
    const Graphic picture = loadPattern();
    writeRgbaPng(folder + "small.png", 16, 8);
    LogCapture log;
    ASSERT_TRUE(picture->loadPicture((folder + "small.png").c_str()));
    EXPECT_TRUE(log.contains("loadPicture"));
    EXPECT_EQ(picture->getWidth(), 16);
    EXPECT_EQ(picture->getHeight(), 8);
}

} // namespace
