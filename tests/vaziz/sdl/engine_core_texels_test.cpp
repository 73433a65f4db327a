// The blits of KGraphicSDL on the software renderer show the texels OpenGL shows: a picture
// whose texels carry their own position in their colour, drawn at its own size, scaled,
// flipped, turned, in a triangle strip, through the draw queue, through a render target, at a
// renderer scale (the letterboxed screen, also where SDL floors the letterbox) and reaching
// past the window, must show at each pixel the texel under that pixel's centre, each texel
// once at its own size. Fills and the clip cover the pixels whose centres they cover, with
// corners far off or not numbers too; a line with an end that is no point draws nothing, one
// with ends far off its near part. Filtered pictures whose texels do not land on whole
// pixels blend the texels around each pixel's centre as OpenGL does, stay smoothed while
// waiting in SDL's queue, and those of one or two texels read no byte past their texels.
#include "engine_core_fixture.h"
#include "engine_core_texelpicture.h"
#include "KDrawQueue.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KVertexList.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float W = TEXELS_ACROSS;
constexpr float H = TEXELS_DOWN;

// Where texel space lands in the game's pixels: x = a u + b v + c, y = d u + e v + f.
struct Placement {
    float a, b, c, d, e, f;
};

// The texels a picture is drawn from, in texels.
struct SourceBox {
    float u1, v1, u2, v2;
};
constexpr SourceBox WHOLE{0, 0, W, H};

// The game's size when the renderer scales it into the window (letterboxed), 0 for none.
struct GameSize {
    int width, height;
};

// A clip rectangle set through the window, in the game's pixels; none when empty.
struct ClipBox {
    int x1, y1, x2, y2;
};
constexpr ClipBox NO_CLIP{0, 0, 0, 0};

using Draw = std::function<void(KGraphic& picture)>;

struct TexelCase {
    const char* name;
    Draw draw;
    // Where each picture drawn lands, in drawing order.
    std::vector<Placement> placements;
    GameSize game;
    // Scaled by a fraction and cut: SDL stretches each piece with its own whole-pixel
    // rounding, so a texel's edges may lie this many pixels from OpenGL's across and down.
    float slack = 0;
    // Every texel OpenGL shows shows, and no other; not where texels smaller than a pixel
    // are turned or cut, where a texel hit by one pixel centre may lie half a pixel further.
    bool sameTexels = true;
    SourceBox source = WHOLE;
    ClipBox clip = NO_CLIP;
    // The picture's texels and the window's pixels; 0 for TEXELS_ACROSS x TEXELS_DOWN and the
    // fixture's window.
    GameSize picture{};
    GameSize window{};
};

// Named by its name: GoogleTest would print its bytes, padding and all, which valgrind takes
// for unset memory read (SmallFilteredPicturesReadOnlyTheirTexels).
void PrintTo(const TexelCase& drawn, std::ostream* out) { *out << drawn.name; }

void ownSizeAt(KGraphic& picture, short x, short y, bool flipX, bool flipY)
{
    picture.blitAlphaRect(0, 0, W, H, x, y, flipX, flipY);
}

// Where blitAlphaRectFxF lays the source: zoomed and turned by angle degrees (anticlockwise)
// about its centre, its top-left corner unturned at (x, y).
Placement turnedAt(float x, float y, float angle, float zoom, bool flipX = false,
                   bool flipY = false, const SourceBox& source = WHOLE)
{
    constexpr double DEGREES = 0.0174533;
    const double cosine = std::cos(-angle * DEGREES) * zoom;
    const double sine = std::sin(-angle * DEGREES) * zoom;
    const double middleU = (source.u1 + source.u2) / 2.0;
    const double middleV = (source.v1 + source.v2) / 2.0;
    const double halfW = (source.u2 - source.u1) / 2.0;
    const double halfH = (source.v2 - source.v1) / 2.0;
    Placement at{
        float(cosine), float(-sine),  float(x + halfW - cosine * middleU + sine * middleV),
        float(sine),   float(cosine), float(y + halfH - sine * middleU - cosine * middleV)};
    if (flipX) {
        at.c += at.a * (source.u1 + source.u2);
        at.f += at.d * (source.u1 + source.u2);
        at.a = -at.a;
        at.d = -at.d;
    }
    if (flipY) {
        at.c += at.b * (source.v1 + source.v2);
        at.f += at.e * (source.v1 + source.v2);
        at.b = -at.b;
        at.e = -at.e;
    }
    return at;
}

// Turned by other than quarter turns: SDL's filler puts a triangle's corners on whole pixels
// and their texture coordinates on whole texels, so the picture's edges and its texels' edges
// may lie up to half a pixel (or half a texel, when smaller) from OpenGL's along the
// picture's sides: up to 0.71 pixels across or down.
constexpr float TURNED_SLACK = 0.75f;

// Half a pixel, and a float's rounding of the judge's points.
constexpr float HALF_PIXEL = 0.5f + 1.0f / 32;
// A hair of a pixel: less than any edge moves between tests.
constexpr float ROW_TIE = 1.0f / 1024;

void turned(KGraphic& picture, float x, float y, float angle, float zoom, bool flipX = false,
            bool flipY = false)
{
    picture.blitAlphaRectFxF(0, 0, W, H, x, y, angle, zoom, 1, flipX, flipY);
}

// The whole picture as a triangle strip of width x height, each corner (top-left, top-right,
// bottom-left, bottom-right) showing the texel given.
void asStrip(KGraphic& picture, float width, float height,
             const std::array<std::array<float, 2>, 4>& texelAt, float a, float b, float c, float d,
             float e, float f)
{
    const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
    strip->setNumVertices(4);
    const float corners[4][2] = {{0, 0}, {width, 0}, {0, height}, {width, height}};
    for (int i = 0; i < 4; ++i) {
        strip->setVertexPos(i, corners[i][0], corners[i][1]);
        strip->setSource(i, &picture, texelAt[i][0], texelAt[i][1]);
        strip->setColour(i, 1, 1, 1, 1);
    }
    picture.blitTriStripMat(strip.get(), a, b, c, d, e, f);
}

const TexelCase CASES[] = {
    {"own size",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, false, false); },
     {{1, 0, 10, 0, 1, 20}},
     {}},
    {"own size, flipped both ways",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, true, true); },
     {{-1, 0, 50, 0, -1, 50}},
     {}},
    {"zoomed 3x",
     [](KGraphic& p) { p.blitAlphaRectFxF(0, 0, W, H, 60, 30, 0, 3, 1); },
     {{3, 0, 20, 0, 3, 0}},
     {}},
    {"zoomed 2x across, 1x down",
     [](KGraphic& p) { p.blitAlphaRectFxFScale2(0, 0, W, H, 40, 40, 0, 2, 1, 1); },
     {{2, 0, 20, 0, 1, 40}},
     {}},
    {"stretched 3x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 5, 5, 125, 95); },
     {{3, 0, 5, 0, 3, 5}},
     {}},
    {"stretched, flipped across",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 5, 5, 85, 65, 1, 0, true); },
     {{-2, 0, 85, 0, 2, 5}},
     {}},
    {"matrix 2x",
     [](KGraphic& p) { p.blitAlphaRectFxFMat(0, 0, W, H, 2, 0, 7, 0, 2, 9, 1); },
     {{2, 0, 7, 0, 2, 9}},
     {}},
    {"arbitrary quad 2x",
     [](KGraphic& p) {
         p.blitArbitraryQuad(0, 0, W, 0, W, H, 0, H, 30, 10, 110, 10, 110, 70, 30, 70);
     },
     {{2, 0, 30, 0, 2, 10}},
     {}},
    {"matrix quad",
     [](KGraphic& p) {
         p.blitAlphaQuadFxFMat(0, 0, W, H, 1, 0, 0, 0, 1, 0, 12, 14, 52, 14, 52, 44, 12, 44, 1, 1,
                               1, 1);
     },
     {{1, 0, 12, 0, 1, 14}},
     {}},
    {"queued, own size and zoomed",
     [](KGraphic& p) {
         KDrawQueue::begin();
         p.blitAlphaRectFxF(0, 0, W, H, 90, 60, 0, 2, 1);
         ownSizeAt(p, 10, 20, false, false);
         KDrawQueue::end();
     },
     {{2, 0, 70, 0, 2, 45}, {1, 0, 10, 0, 1, 20}},
     {}},
    {"queued, overlapping",
     [](KGraphic& p) {
         KDrawQueue::begin();
         ownSizeAt(p, 10, 20, false, false);
         ownSizeAt(p, 30, 30, true, false);
         ownSizeAt(p, 50, 40, false, false);
         KDrawQueue::end();
     },
     {{1, 0, 10, 0, 1, 20}, {-1, 0, 70, 0, 1, 30}, {1, 0, 50, 0, 1, 40}},
     {}},
    {"own size, reaching past the window",
     [](KGraphic& p) { ownSizeAt(p, 140, 100, false, false); },
     {{1, 0, 140, 0, 1, 100}},
     {}},
    {"letterboxed, own size",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, false, false); },
     {{1, 0, 10, 0, 1, 20}},
     {100, 60}},
    {"stretched 5x, reaching past every side",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -23, -17, 177, 133); },
     {{5, 0, -23, 0, 5, -17}},
     {}},
    {"stretched 2.4x, reaching past the right and bottom",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 70, 50, 166, 122); },
     {{2.4f, 0, 70, 0, 2.4f, 50}},
     {},
     0.5f},
    {"stretched, flipped across, reaching past the left",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -30, 10, 50, 70, 1, 0, true); },
     {{-2, 0, 50, 0, 2, 10}},
     {}},
    {"letterboxed, stretched 2.4x, reaching past every side",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -15, -10, 81, 62); },
     {{2.4f, 0, -15, 0, 2.4f, -10}},
     {100, 60},
     0.5f},
    {"turned 90", [](KGraphic& p) { turned(p, 50, 40, 90, 1); }, {turnedAt(50, 40, 90, 1)}, {}},
    {"turned 180", [](KGraphic& p) { turned(p, 50, 40, 180, 1); }, {turnedAt(50, 40, 180, 1)}, {}},
    {"turned 270", [](KGraphic& p) { turned(p, 50, 40, 270, 1); }, {turnedAt(50, 40, 270, 1)}, {}},
    {"turned 90, zoomed 2x and flipped across",
     [](KGraphic& p) { turned(p, 60, 40, 90, 2, true); },
     {turnedAt(60, 40, 90, 2, true)},
     {}},
    {"turned 270, zoomed 2.5x, flipped down, reaching past the top",
     [](KGraphic& p) { turned(p, 60, -30, 270, 2.5f, false, true); },
     {turnedAt(60, -30, 270, 2.5f, false, true)},
     {},
     0.5f},
    {"turned 90 by a matrix",
     [](KGraphic& p) { p.blitAlphaRectFxFMat(0, 0, W, H, 0, -1, 70, 1, 0, 20, 1); },
     {{0, -1, 70, 1, 0, 20}},
     {}},
    {"arbitrary quad turned 90, stretched 2x",
     [](KGraphic& p) {
         p.blitArbitraryQuad(0, 0, W, 0, W, H, 0, H, 90, 10, 90, 90, 30, 90, 30, 10);
     },
     {{0, -2, 90, 2, 0, 10}},
     {}},
    {"queued, turned 90 and 270",
     [](KGraphic& p) {
         KDrawQueue::begin();
         turned(p, 10, 20, 90, 1);
         turned(p, 90, 50, 270, 1);
         KDrawQueue::end();
     },
     {turnedAt(10, 20, 90, 1), turnedAt(90, 50, 270, 1)},
     {}},
    {"triangle strip, flipped both ways",
     [](KGraphic& p) {
         asStrip(p, W, H, {{{W, H}, {0, H}, {W, 0}, {0, 0}}}, 1, 0, 10, 0, 1, 20);
     },
     {{-1, 0, 50, 0, -1, 50}},
     {}},
    {"triangle strip, turned 90 and zoomed 2x",
     [](KGraphic& p) {
         asStrip(p, H, W, {{{0, H}, {0, 0}, {W, H}, {W, 0}}}, 2, 0, 20, 0, 2, 10);
     },
     {{0, -2, 80, 2, 0, 10}},
     {}},
    {"letterboxed, flipped across",
     [](KGraphic& p) { ownSizeAt(p, 10, 20, true, false); },
     {{-1, 0, 50, 0, 1, 20}},
     {100, 60}},
    {"letterboxed, flipped both ways, zoomed 1.5x",
     [](KGraphic& p) { turned(p, 20, 10, 0, 1.5f, true, true); },
     {turnedAt(20, 10, 0, 1.5f, true, true)},
     {100, 60}},
    {"letterboxed, turned 90",
     [](KGraphic& p) { turned(p, 30, 10, 90, 1); },
     {turnedAt(30, 10, 90, 1)},
     {100, 60}},
    {"turned 30, zoomed 2x",
     [](KGraphic& p) { turned(p, 60, 45, 30, 2); },
     {turnedAt(60, 45, 30, 2)},
     {},
     TURNED_SLACK},
    {"turned 200, zoomed 2.2x and flipped across",
     [](KGraphic& p) { turned(p, 60, 45, 200, 2.2f, true); },
     {turnedAt(60, 45, 200, 2.2f, true)},
     {},
     TURNED_SLACK},
    {"turned 30",
     [](KGraphic& p) { turned(p, 50, 40, 30, 1); },
     {turnedAt(50, 40, 30, 1)},
     {},
     TURNED_SLACK,
     false},
    {"turned 117.3, zoomed 0.8x, reaching past the right",
     [](KGraphic& p) { turned(p, 130, 40, 117.3f, 0.8f); },
     {turnedAt(130, 40, 117.3f, 0.8f)},
     {},
     TURNED_SLACK,
     false},
    {"turned 251.6, zoomed 2.5x, reaching past every side",
     [](KGraphic& p) { turned(p, 30, 30, 251.6f, 2.5f); },
     {turnedAt(30, 30, 251.6f, 2.5f)},
     {},
     TURNED_SLACK,
     false},
    {"triangle strip, turned 40 and zoomed 1.5x",
     [](KGraphic& p) {
         asStrip(p, W, H, {{{0, 0}, {W, 0}, {0, H}, {W, H}}}, 1.5f * 0.766044f, -1.5f * 0.642788f,
                 60, 1.5f * 0.642788f, 1.5f * 0.766044f, 20);
     },
     {{1.5f * 0.766044f, -1.5f * 0.642788f, 60, 1.5f * 0.642788f, 1.5f * 0.766044f, 20}},
     {},
     TURNED_SLACK},
    {"letterboxed, turned 45",
     [](KGraphic& p) { turned(p, 30, 15, 45, 1); },
     {turnedAt(30, 15, 45, 1)},
     {100, 60},
     TURNED_SLACK},
    {"shrunk 4x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 20, 20, 30, 27.5f); },
     {{0.25f, 0, 20, 0, 0.25f, 20}},
     {}},
    {"shrunk 10x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 20, 20, 24, 23); },
     {{0.1f, 0, 20, 0, 0.1f, 20}},
     {}},
    {"shrunk 3x, flipped across",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 20, 20, 20 + W / 3, 30, 1, 0, true); },
     {{-1 / 3.0f, 0, 20 + W / 3, 0, 1 / 3.0f, 20}},
     {}},
    {"letterboxed, shrunk 4x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 20, 20, 30, 27.5f); },
     {{0.25f, 0, 20, 0, 0.25f, 20}},
     {100, 60}},
    // SDL samples each piece from whole texels: half a pixel of slack.
    {"shrunk 4x, reaching past the left and top",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, -3, -2, 7, 5.5f); },
     {{0.25f, 0, -3, 0, 0.25f, -2}},
     {},
     0.5f,
     false},
    {"fractional source, stretched 10x",
     [](KGraphic& p) { p.stretchAlphaRect(0.5f, 0, 12.5f, 10, 10, 10, 130, 110); },
     {{10, 0, 5, 0, 10, 10}},
     {},
     0,
     true,
     {0.5f, 0, 12.5f, 10}},
    {"fractional source, stretched 3x",
     [](KGraphic& p) { p.stretchAlphaRect(0.5f, 0.25f, 12.5f, 10.25f, 10, 10, 46, 40); },
     {{3, 0, 8.5f, 0, 3, 9.25f}},
     {},
     0,
     true,
     {0.5f, 0.25f, 12.5f, 10.25f}},
    {"letterboxed, fractional source, stretched 3x, flipped across",
     [](KGraphic& p) {
         p.stretchAlphaRect(0.5f, 0.25f, 12.5f, 10.25f, 10, 10, 46, 40, 1, 0, true);
     },
     {{-3, 0, 47.5f, 0, 3, 9.25f}},
     {100, 60},
     0.5f,
     true,
     {0.5f, 0.25f, 12.5f, 10.25f}},
    // SDL floors the letterbox: 800 units at a scale of 1.333 fill 1,066 pixels, not 1,067.
    {"letterboxed where SDL floors its width, a background stretched over the game",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, 640, 480, 0, 0, 800, 600); },
     {{1.25f, 0, 0, 0, 1.25f, 0}},
     {800, 600},
     0,
     true,
     {0, 0, 640, 480},
     NO_CLIP,
     {640, 480},
     {1280, 800}},
    // Under a clip rectangle at a fractional scale: SDL keeps the pixels from the scaled corner
    // floored to the scaled size floored, and the texels under them are OpenGL's.
    {"clipped at 1.25, zoomed 4x",
     [](KGraphic& p) { turned(p, 50.2f, 40.2f, 0, 4); },
     {turnedAt(50.2f, 40.2f, 0, 4)},
     {128, 96},
     0,
     true,
     WHOLE,
     {7, 9, 93, 71}},
    {"clipped at 1.25, stretched 2.4x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 2.2f, 3.2f, 98.2f, 75.2f); },
     {{2.4f, 0, 2.2f, 0, 2.4f, 3.2f}},
     {128, 96},
     0,
     true,
     WHOLE,
     {7, 9, 93, 71}},
    {"clipped at 1.5, zoomed 4x",
     [](KGraphic& p) { turned(p, 50.1f, 40.1f, 0, 4); },
     {turnedAt(50.1f, 40.1f, 0, 4)},
     {100, 80},
     0,
     true,
     WHOLE,
     {5, 7, 90, 72}},
    {"clipped at 1.5, stretched 2x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 3.1f, 4.1f, 83.1f, 64.1f); },
     {{2, 0, 3.1f, 0, 2, 4.1f}},
     {100, 80},
     0,
     true,
     WHOLE,
     {5, 7, 90, 72}},
    {"clipped at 1.6, zoomed 4x",
     [](KGraphic& p) { turned(p, 50.1f, 30.1f, 0, 4); },
     {turnedAt(50.1f, 30.1f, 0, 4)},
     {100, 60},
     0.5f,
     true,
     WHOLE,
     {3, 3, 90, 55}},
    {"clipped at 1.6, stretched 2.5x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 1.1f, 2.1f, 101.1f, 77.1f); },
     {{2.5f, 0, 1.1f, 0, 2.5f, 2.1f}},
     {100, 60},
     0,
     true,
     WHOLE,
     {3, 3, 90, 55}},
    // Quarter turns and flips at fractional scales: within half a pixel, as upright ones. Where
    // a texel's edge lies half a pixel from a pixel's centre, SDL's mirrored stretch may take
    // the texel past it.
    {"letterboxed at 1.25, turned 90, zoomed 2x",
     [](KGraphic& p) { turned(p, 50, 30, 90, 2); },
     {turnedAt(50, 30, 90, 2)},
     {128, 96},
     0.5f},
    {"letterboxed at 1.25, turned 90, flipped across",
     [](KGraphic& p) { turned(p, 20.3f, 10.2f, 90, 1, true); },
     {turnedAt(20.3f, 10.2f, 90, 1, true)},
     {128, 96},
     HALF_PIXEL},
    {"letterboxed at 1.25, turned 270, zoomed 1.2x",
     [](KGraphic& p) { turned(p, 20, 10.8f, 270, 1.2f); },
     {turnedAt(20, 10.8f, 270, 1.2f)},
     {128, 96},
     HALF_PIXEL},
    {"letterboxed at 1.5, turned 270, flipped across",
     [](KGraphic& p) { turned(p, 21.5f, 10, 270, 1, true); },
     {turnedAt(21.5f, 10, 270, 1, true)},
     {100, 80},
     HALF_PIXEL},
    {"letterboxed at 2.5, turned 270",
     [](KGraphic& p) { turned(p, 20, 10, 270, 1); },
     {turnedAt(20, 10, 270, 1)},
     {64, 48},
     HALF_PIXEL},
    {"letterboxed at 1.5, stretched 2x, flipped across",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 5.3f, 5.3f, 85.3f, 65.3f, 1, 0, true); },
     {{-2, 0, 85.3f, 0, 2, 5.3f}},
     {100, 80},
     0.5f},
    {"letterboxed at 2.5, stretched 1.5x, flipped both ways",
     [](KGraphic&
            p) { p.stretchAlphaRect(0, 0, W, H, 1.3f, 1.3f, 61.3f, 46.3f, 1, 0, true, true); },
     {{-1.5f, 0, 61.3f, 0, -1.5f, 46.3f}},
     {64, 48},
     0.5f},
    {"letterboxed at 3, stretched 1.2x, flipped across",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 2.2f, 1.2f, 50.2f, 37.2f, 1, 0, true); },
     {{-1.2f, 0, 50.2f, 0, 1.2f, 1.2f}},
     {53, 40},
     0.5f},
    // From a source cut inside texels: the texels at its edges as OpenGL shows them.
    {"turned 30, zoomed 16x, from a fractional source",
     [](KGraphic& p) { p.blitAlphaRectFxF(3.5f, 2.5f, 8.5f, 6.5f, 40, 25, 30, 16, 1); },
     {turnedAt(40, 25, 30, 16, false, false, {3.5f, 2.5f, 8.5f, 6.5f})},
     {},
     TURNED_SLACK,
     true,
     {3.5f, 2.5f, 8.5f, 6.5f}},
};

} // namespace

// A line's ends, in the game's pixels.
struct LineCase {
    const char* name;
    float x1, y1, x2, y2;
};

class TexelWindow : public EngineWindowTest {
protected:
    // Opens the window anew at width x height.
    void reopen(const GameSize& size)
    {
        delete window;
        window = openEngineWindow(size.width, size.height);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = window->getSDLRenderer();
        windowWidth = gameWidth = areaWidth = size.width;
        windowHeight = gameHeight = areaHeight = size.height;
    }

    // The scale and offset of the game's pixels in the window, as SDL letterboxes them: on
    // whole pixels, floored.
    void letterbox(const GameSize& game)
    {
        if (game.width == 0)
            return;
        gameWidth = game.width;
        gameHeight = game.height;
        ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, game.width, game.height), 0);
        scale = std::min(float(windowWidth) / game.width, float(windowHeight) / game.height);
        areaWidth = int(std::floor(game.width * scale));
        areaHeight = int(std::floor(game.height * scale));
        offsetX = (windowWidth - areaWidth) / 2;
        offsetY = (windowHeight - areaHeight) / 2;
    }

    // The window's pixels with the line drawn in white on black, in a game of the given size
    // (none: the window's own).
    std::vector<Uint8> lineDrawn(const LineCase& line, const GameSize& game)
    {
        if (game.width > 0)
            SDL_RenderSetLogicalSize(renderer, game.width, game.height);
        clearWindow();
        const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
        pen->drawLine(line.x1, line.y1, line.x2, line.y2, 1, 1, 1, 1);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        return readWindow();
    }

    // The texture coordinates (in texels) at the centre of window pixel (x, y); false where
    // the letterbox's pixels or the picture do not cover that centre.
    bool textureAt(const Placement& at, float x, float y, float& u, float& v,
                   const SourceBox& source) const
    {
        const float areaX = x + 0.5f - offsetX;
        const float areaY = y + 0.5f - offsetY;
        if (!(areaX >= 0 && areaX < areaWidth && areaY >= 0 && areaY < areaHeight))
            return false;
        // The texel coordinates at a point of the letterbox.
        const auto texelsAt = [&](float pointX, float pointY, float& texelU, float& texelV) {
            const float pictureX = pointX / scale - at.c;
            const float pictureY = pointY / scale - at.f;
            const float det = at.a * at.e - at.b * at.d;
            texelU = (at.e * pictureX - at.b * pictureY) / det;
            texelV = (at.a * pictureY - at.d * pictureX) / det;
        };
        // A centre on a row edge of the window lies in the shape above it, as on OpenGL: it is
        // judged a hair higher.
        float coverU = 0;
        float coverV = 0;
        texelsAt(areaX, areaY - ROW_TIE, coverU, coverV);
        if (!(coverU >= source.u1 && coverU < source.u2 && coverV >= source.v1 &&
              coverV < source.v2))
            return false;
        texelsAt(areaX, areaY, u, v);
        return true;
    }

    // The texel under the centre of window pixel (x, y), as OpenGL samples it; false where the
    // letterbox's pixels or the picture do not cover that centre.
    bool texelAt(const Placement& at, float x, float y, int& u, int& v,
                 const SourceBox& source = WHOLE) const
    {
        float texelU = 0;
        float texelV = 0;
        if (!textureAt(at, x, y, texelU, texelV, source))
            return false;
        // A centre on a texel's edge (a picture shrunk 10x) takes the texel after it; one on
        // the source's edge (a row of the window taken from above) shows its edge texel.
        u = std::clamp(int(std::floor(texelU + tie)), int(std::floor(source.u1)),
                       int(std::ceil(source.u2)) - 1);
        v = std::clamp(int(std::floor(texelV + tie)), int(std::floor(source.v1)),
                       int(std::ceil(source.v2)) - 1);
        return true;
    }

    // The picture of those texels (smoothed or not) drawn on a cleared window under the clip,
    // and the window's pixels read back, bars and all.
    void drawInWindow(const std::vector<unsigned int>& texels, const GameSize& size, bool smoothed,
                      const ClipBox& clip, const Draw& draw, std::vector<Uint8>& pixels)
    {
        const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
        ASSERT_TRUE(picture->makePictureFromArray(texels.data(), size.width, size.height));
        picture->setTextureQuality(smoothed);
        clearWindow();
        window->setClipRect(clip.x2 > clip.x1, clip.x1, clip.y1, clip.x2, clip.y2);
        draw(*picture);
        window->setClipRect(false, 0, 0, 0, 0);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        readPixels(renderer, windowWidth, windowHeight, pixels);
    }

    // Whether SDL keeps window pixel (x, y) under the clip rectangle: it hands both renderers
    // the rectangle's corner and size each scaled and floored.
    bool keptByClip(const ClipBox& clip, int x, int y) const
    {
        if (clip.x2 <= clip.x1)
            return true;
        const auto kept = [this](int from, int to, int offset, int pixel) {
            const int first = offset + int(std::floor(double(from) * scale));
            return pixel >= first && pixel < first + int(std::floor(double(to - from) * scale));
        };
        return kept(clip.x1, clip.x2, offsetX, x) && kept(clip.y1, clip.y2, offsetY, y);
    }

    float scale = 1.0f;
    // Added to a texel coordinate before it is cut to a whole texel.
    float tie = 0;
    int windowWidth = WIDTH;
    int windowHeight = HEIGHT;
    int gameWidth = WIDTH;
    int gameHeight = HEIGHT;
    // The letterbox's pixels.
    int areaWidth = WIDTH;
    int areaHeight = HEIGHT;
    int offsetX = 0;
    int offsetY = 0;
};

class TexelTest : public TexelWindow, public ::testing::WithParamInterface<TexelCase> {};

TEST_P(TexelTest, EveryPixelShowsTheTexelUnderItsCentre)
{
    const TexelCase& drawn = GetParam();
    if (drawn.window.width > 0)
        reopen(drawn.window);
    letterbox(drawn.game);
    // Where no slack is allowed, a float's rounding must not move a centre off a texel's edge.
    tie = drawn.slack == 0 ? 1.0f / 1024 : 0;
    const GameSize size =
        drawn.picture.width > 0 ? drawn.picture : GameSize{TEXELS_ACROSS, TEXELS_DOWN};
    const std::vector<unsigned int> texels = positionPicture(size.width, size.height);
    const ClipBox& clip = drawn.clip;
    std::vector<Uint8> pixels;
    ASSERT_NO_FATAL_FAILURE(drawInWindow(texels, size, false, clip, drawn.draw, pixels));

    // The colour OpenGL gives the point (x, y) of the window: the texel under it or black.
    const auto openGLAt = [&](float x, float y) {
        int u = 0;
        int v = 0;
        bool covered = false;
        for (const Placement& at : drawn.placements) {
            int atU = 0;
            int atV = 0;
            if (texelAt(at, x, y, atU, atV, drawn.source)) {
                covered = true;
                u = atU;
                v = atV;
            }
        }
        return covered ? std::array<int, 3>{u % TEXELS_ACROSS * RED_STEP,
                                            v % TEXELS_DOWN * GREEN_STEP, PICTURE_BLUE}
                       : std::array<int, 3>{0, 0, 0};
    };
    const auto describe = [](const std::array<int, 3>& colour) {
        if (colour[2] == 0)
            return std::string("background");
        return "texel " + std::to_string(colour[0] / RED_STEP) + "," +
               std::to_string(colour[1] / GREEN_STEP);
    };
    // Points within the slack across and down, a quarter of it apart.
    std::vector<float> near{0};
    for (int step = 1; step <= 4 && drawn.slack > 0; ++step) {
        near.push_back(drawn.slack * step / 4);
        near.push_back(-drawn.slack * step / 4);
    }
    // Colours, named at the end: a window may have a million pixels.
    std::set<std::array<int, 3>> wanted;
    std::set<std::array<int, 3>> shown;
    int wrong = 0;
    std::ostringstream firstWrong;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const Uint8* bytes = &pixels[(size_t(y) * windowWidth + x) * 4];
            const std::array<int, 3> got{bytes[0], bytes[1], bytes[2]};
            const bool kept = keptByClip(clip, x, y);
            const std::array<int, 3> want = kept ? openGLAt(x, y) : std::array<int, 3>{0, 0, 0};
            wanted.insert(want);
            shown.insert(got);
            bool close = !kept && got == want;
            for (float dx : near) {
                for (float dy : near)
                    close = close || (kept && got == openGLAt(x + dx, y + dy));
            }
            if (close)
                continue;
            if (++wrong <= 5)
                firstWrong << " (" << x << "," << y << "): " << describe(got) << " for "
                           << describe(want);
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike OpenGL's, the first:" << firstWrong.str();
    if (drawn.sameTexels) {
        std::ostringstream differ;
        for (const std::array<int, 3>& texel : wanted)
            differ << (shown.count(texel) ? "" : " missing " + describe(texel));
        for (const std::array<int, 3>& texel : shown)
            differ << (wanted.count(texel) ? "" : " extra " + describe(texel));
        EXPECT_EQ(differ.str(), "") << "texels shown";
    }
}

// Filtered pictures whose texels do not land on whole pixels: each pixel blends the four
// texels around its centre as OpenGL does, the texture's edge texels repeated past its edges
// and texels beside the part drawn taken too, at fractional renderer scales, enlarged, shrunk,
// flipped, turned, from a part of the picture and under a clip.
struct FilteredCase {
    const char* name;
    Draw draw;
    Placement at;
    GameSize game;
    SourceBox source = WHOLE;
    ClipBox clip = NO_CLIP;
};

void PrintTo(const FilteredCase& drawn, std::ostream* out) { *out << drawn.name; }

const FilteredCase FILTERED_CASES[] = {
    {"letterboxed at 1.25, at its own size",
     [](KGraphic& p) { ownSizeAt(p, 7, 5, false, false); },
     {1, 0, 7, 0, 1, 5},
     {128, 96}},
    {"enlarged 2.3x at a fractional place",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 10.3f, 6.6f, 102.3f, 75.6f); },
     {2.3f, 0, 10.3f, 0, 2.3f, 6.6f},
     {}},
    {"letterboxed at 1.25, shrunk to 0.6x",
     [](KGraphic& p) { p.stretchAlphaRect(0, 0, W, H, 20, 10, 44, 28); },
     {0.6f, 0, 20, 0, 0.6f, 10},
     {128, 96}},
    {"letterboxed at 1.25, flipped both ways",
     [](KGraphic& p) { ownSizeAt(p, 9, 6, true, true); },
     {-1, 0, 9 + W, 0, -1, 6 + H},
     {128, 96}},
    // Off the pixels' centres: a turn's sine is not quite 0, which would tip a tie.
    {"letterboxed at 1.5, turned 90",
     [](KGraphic& p) { turned(p, 30.2f, 20.2f, 90, 1); },
     turnedAt(30.2f, 20.2f, 90, 1),
     {100, 80}},
    {"letterboxed at 1.25, a part of the picture",
     [](KGraphic& p) { p.blitAlphaRect(5, 4, 25, 19, 13, 11); },
     {1, 0, 8, 0, 1, 7},
     {128, 96},
     {5, 4, 25, 19}},
    {"letterboxed at 1.6, under a clip",
     [](KGraphic& p) { ownSizeAt(p, 6, 5, false, false); },
     {1, 0, 6, 0, 1, 5},
     {100, 75},
     WHOLE,
     {10, 9, 40, 26}},
};

// A picture of texels unlike their neighbours, opaque.
std::vector<unsigned int> scatteredPicture()
{
    std::vector<unsigned int> texels(size_t(TEXELS_ACROSS) * TEXELS_DOWN);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xff000000u | ((unsigned(i) * 2654435761u) >> 8 & 0xffffffu);
    return texels;
}

// A texel's channel (0 red, 1 green, 2 blue), clamped to the picture.
int channelAt(const std::vector<unsigned int>& texels, int u, int v, int channel)
{
    u = std::clamp(u, 0, TEXELS_ACROSS - 1);
    v = std::clamp(v, 0, TEXELS_DOWN - 1);
    return int(texels[size_t(v) * TEXELS_ACROSS + u] >> (8 * channel) & 0xffu);
}

// OpenGL's linear sample at texture coordinates (u, v), in texels.
std::array<int, 3> linearSample(const std::vector<unsigned int>& texels, float u, float v)
{
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    const int left = int(std::floor(x));
    const int top = int(std::floor(y));
    const float across = x - left;
    const float down = y - top;
    std::array<int, 3> colour{};
    for (int c = 0; c < 3; ++c) {
        const float upper = channelAt(texels, left, top, c) * (1 - across) +
                            channelAt(texels, left + 1, top, c) * across;
        const float lower = channelAt(texels, left, top + 1, c) * (1 - across) +
                            channelAt(texels, left + 1, top + 1, c) * across;
        colour[c] = int(std::lround(upper * (1 - down) + lower * down));
    }
    return colour;
}

class FilteredTest : public TexelWindow, public ::testing::WithParamInterface<FilteredCase> {};

TEST_P(FilteredTest, EveryPixelBlendsTheTexelsAroundItsCentre)
{
    // Weights kept to 8 bits on either side.
    constexpr int ROUNDING = 2;
    const FilteredCase& drawn = GetParam();
    letterbox(drawn.game);
    const std::vector<unsigned int> texels = scatteredPicture();
    const ClipBox& clip = drawn.clip;
    std::vector<Uint8> pixels;
    ASSERT_NO_FATAL_FAILURE(
        drawInWindow(texels, {TEXELS_ACROSS, TEXELS_DOWN}, true, clip, drawn.draw, pixels));
    int wrong = 0;
    std::ostringstream firstWrong;
    for (int y = 0; y < windowHeight; ++y) {
        for (int x = 0; x < windowWidth; ++x) {
            const Uint8* got = &pixels[(size_t(y) * windowWidth + x) * 4];
            float u = 0;
            float v = 0;
            const bool covered = keptByClip(clip, x, y) &&
                                 textureAt(drawn.at, float(x), float(y), u, v, drawn.source);
            const std::array<int, 3> want =
                covered ? linearSample(texels, u, v) : std::array<int, 3>{0, 0, 0};
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(got[c] - want[c]) <= ROUNDING;
            if (!close && ++wrong <= 5)
                firstWrong << " (" << x << "," << y << "): (" << int(got[0]) << "," << int(got[1])
                           << "," << int(got[2]) << ") for (" << want[0] << "," << want[1] << ","
                           << want[2] << ")";
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike OpenGL's, the first:" << firstWrong.str();
}

// Drawn into a render target and the target drawn to the window: the texels land where
// OpenGL puts them, once each.
struct TargetCase {
    const char* name;
    int width, height;
    Draw intoTarget;
    Draw targetToWindow;
    // The picture's texels in the window.
    Placement at;
};

void PrintTo(const TargetCase& drawn, std::ostream* out) { *out << drawn.name; }

Placement flippedInTarget(const Placement& in, float x, float y, float width, float height)
{
    return {-in.a, -in.b, x + width - in.c, -in.d, -in.e, y + height - in.f};
}

const TargetCase TARGET_CASES[] = {
    {"own size",
     TEXELS_ACROSS,
     TEXELS_DOWN,
     [](KGraphic& p) { p.blitAlphaRect(0, 0, W, H, 0, 0, false, false); },
     [](KGraphic& t) { t.blitAlphaRect(0, 0, W, H, 10, 20, false, false); },
     {1, 0, 10, 0, 1, 20}},
    {"turned 90 in the target, the target flipped both ways", TEXELS_DOWN, TEXELS_ACROSS,
     [](KGraphic& p) { turned(p, -5, 5, 90, 1); },
     [](KGraphic& t) { t.blitAlphaRect(0, 0, H, W, 10, 20, true, true); },
     flippedInTarget(turnedAt(-5, 5, 90, 1), 10, 20, H, W)},
};

class RenderTargetTest : public TexelWindow, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RenderTargetTest, KeepsEveryTexel)
{
    const TargetCase& drawn = GetParam();
    const std::vector<unsigned int> texels = positionPicture();
    const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    ASSERT_TRUE(picture->makePictureFromArray(texels.data(), TEXELS_ACROSS, TEXELS_DOWN));
    picture->setTextureQuality(false);
    const std::unique_ptr<KGraphic> target(KPTK::createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(drawn.width, drawn.height));
    target->setTextureQuality(false);
    target->beginRenderToTarget();
    drawn.intoTarget(*picture);
    target->endRenderToTarget();
    clearWindow();
    drawn.targetToWindow(*target);
    const std::vector<Uint8> pixels = readWindow();
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const Uint8* got = &pixels[(size_t(y) * WIDTH + x) * 4];
            int u = 0;
            int v = 0;
            if (texelAt(drawn.at, x, y, u, v))
                wrong +=
                    got[0] != u * RED_STEP || got[1] != v * GREEN_STEP || got[2] != PICTURE_BLUE;
            else
                wrong += got[2] != 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Filtered pictures of one and two texels, stretched by fractions, reaching past the window,
// turned a quarter, translucent and into a render target: SDL 2.26's linear scaler reads the
// texel after a source one texel across, past a picture's last column, weighted 0, so only a
// memory checker sees it. The drawing runs under valgrind in a build without sanitizers (the
// player's build runs this test again); a sanitized program cannot run there.
constexpr char UNDER_VALGRIND[] = "GOO_UNDER_VALGRIND";

void drawSmallFilteredPictures(KWindowSDL& window)
{
    const unsigned int texels[] = {0xff2040c0u, 0xff60a010u, 0xff0080ffu, 0xffff8000u};
    const GameSize sizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    const std::unique_ptr<KGraphic> target(KPTK::createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(64, 64));
    for (const GameSize& size : sizes) {
        const std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
        ASSERT_TRUE(picture->makePictureFromArray(texels, size.width, size.height));
        const float w = float(size.width);
        const float h = float(size.height);
        for (const bool intoTarget : {false, true}) {
            if (intoTarget)
                target->beginRenderToTarget();
            picture->stretchAlphaRect(0, 0, w, h, 10.3f, 20.6f, 97.7f, 61.2f);
            picture->stretchAlphaRect(0, 0, w, h, 130.4f, 90.2f, 171.5f, 133.8f, 0.5f);
            picture->blitAlphaRectFxF(0, 0, w, h, 40, 70, 90, 13.7f, 1);
            picture->stretchAlphaRect(0, 0, w, h, 60.5f, 5, 20.5f, 45, 1, 0, true);
            if (intoTarget)
                target->endRenderToTarget();
        }
    }
    window.flipBackBuffer();
}

TEST_F(TexelWindow, SmallFilteredPicturesReadOnlyTheirTexels)
{
    if (std::getenv(UNDER_VALGRIND)) {
        drawSmallFilteredPictures(*window);
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "valgrind runs only a program built without sanitizers";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "valgrind runs only a program built without sanitizers";
#endif
#endif
    // Without its debugging information, which the compiler writes in a form that Debian's
    // valgrind cannot read; the symbols stay.
    const std::string folder = std::getenv("TMPDIR");
    const std::string program = folder + "/engine_core_texels";
    const std::string log = folder + "/valgrind.log";
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string command =
        "objcopy --strip-debug " + std::filesystem::read_symlink("/proc/self/exe").string() + " " +
        program + " && " + UNDER_VALGRIND + "=1 valgrind -q --error-exitcode=97 --log-file=" + log +
        " " + program + " --gtest_filter=" + test->test_suite_name() + "." + test->name() +
        " >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream reported(log);
    const std::string errors((std::istreambuf_iterator<char>(reported)),
                             std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 127)
        << "no objcopy or valgrind: " << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
}

// A smoothed copy that SDL scales itself (a render target's, flipped) still waits in SDL's queue
// when the same picture's sampling changes: a copy of one of its texels, stretched, drawn with
// nearest sampling, or the picture's quality turned off and a copy drawn so. It stays smoothed,
// as when it is drawn alone.
TEST_F(TexelWindow, QueuedSmoothedCopiesStaySmoothed)
{
    enum class Then { NOTHING, TEXEL_COPY, QUALITY_OFF };
    constexpr int SIDE = 2;
    const std::unique_ptr<KGraphic> target(KPTK::createKGraphic());
    ASSERT_TRUE(target->makeRenderTarget(SIDE, SIDE));
    target->setTextureQuality(true);
    target->beginRenderToTarget();
    const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
    pen->drawRect(0, 0, 1, 1, 1, 0, 0, 1);
    pen->drawRect(1, 0, 2, 1, 0, 1, 0, 1);
    pen->drawRect(0, 1, 1, 2, 0, 0, 1, 1);
    pen->drawRect(1, 1, 2, 2, 1, 1, 1, 1);
    target->endRenderToTarget();
    // The flipped copy covers x 10..69, y 10..69; the texel's copy lies beside it.
    constexpr int FROM = 10;
    constexpr int TO = 70;
    const auto drawn = [&](Then then) {
        clearWindow();
        target->setTextureQuality(true);
        target->stretchAlphaRect(0, 0, SIDE, SIDE, FROM, FROM, TO, TO, 1, 0, true);
        if (then == Then::TEXEL_COPY)
            target->stretchAlphaRect(0, 0, 1, 1, 90, FROM, 130, 50);
        if (then == Then::QUALITY_OFF) {
            target->setTextureQuality(false);
            target->stretchAlphaRect(0, 0, SIDE, SIDE, 90, FROM, 150, TO);
        }
        return readWindow();
    };
    const std::vector<Uint8> alone = drawn(Then::NOTHING);
    for (const Then then : {Then::TEXEL_COPY, Then::QUALITY_OFF}) {
        const std::vector<Uint8> queued = drawn(then);
        std::set<std::array<int, 3>> colours;
        int unlike = 0;
        for (int y = FROM; y < TO; ++y) {
            for (int x = FROM; x < TO; ++x) {
                const size_t at = (size_t(y) * WIDTH + x) * 4;
                colours.insert({alone[at], alone[at + 1], alone[at + 2]});
                unlike += !std::equal(&alone[at], &alone[at + 3], &queued[at]);
            }
        }
        // Smoothed, the four texels blend into many colours.
        EXPECT_GT(colours.size(), 100u);
        EXPECT_EQ(unlike, 0) << "pixels unlike the copy drawn alone, then " << int(then);
    }
}

// Filled rectangles cover the pixels whose centres they cover, as OpenGL fills them, and an
// empty one covers none; under the clip rectangle, those whose centres lie inside it too.
struct FillCase {
    std::string name;
    float x1, y1, x2, y2;
    GameSize game;
    // The clip rectangle's corners, when one is set.
    std::optional<std::array<float, 4>> clip = std::nullopt;
};

void PrintTo(const FillCase& fill, std::ostream* out) { *out << fill.name; }

constexpr float INFINITE = std::numeric_limits<float>::infinity();
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// Corners beyond an int, beyond where a float holds whole numbers, infinite and not numbers,
// at the renderer scales 1.25 and 2: as a fill's corners, and as the clip's over a fill of the
// whole game. The clip's near corners lie on whole pixels at both scales.
std::vector<FillCase> fillCases()
{
    std::vector<FillCase> cases = {
        {"plain", 10, 20, 50, 45, {}},
        {"no height", 10, 20, 50, 20, {}},
        {"no width", 30, 10, 30, 90, {}},
        {"corners swapped", 50, 45, 10, 20, {}},
        {"letterboxed", 10, 20, 20, 30, {100, 60}},
        {"letterboxed, no height", 10, 20, 60, 20, {100, 60}},
        {"letterboxed, one pixel", 7, 9, 8, 10, {100, 60}},
    };
    struct Far {
        const char* name;
        std::array<float, 4> corners;
    };
    const Far farCorners[] = {
        {"6e8 off either way", {-6e8f, -6e8f, 6e8f, 6e8f}},
        {"3e9 off either way", {-3e9f, -3e9f, 3e9f, 3e9f}},
        {"to 1e30", {8, 16, 1e30f, 1e30f}},
        {"from -1e30", {-1e30f, -1e30f, 40, 32}},
        {"infinite either way", {-INFINITE, -INFINITE, INFINITE, INFINITE}},
        {"to infinity", {8, 16, INFINITE, INFINITE}},
        {"not a number", {NOT_A_NUMBER, 16, 40, 32}},
        {"not a number far down", {8, 16, 40, NOT_A_NUMBER}},
    };
    const std::pair<const char*, GameSize> scales[] = {{"at 1.25", {128, 96}}, {"at 2", {80, 60}}};
    for (const auto& [scaleName, game] : scales) {
        for (const Far& far : farCorners) {
            const auto [x1, y1, x2, y2] = far.corners;
            cases.push_back({std::string("corners ") + far.name + ", " + scaleName, x1, y1, x2, y2,
                             game, std::nullopt});
            cases.push_back({std::string("clip ") + far.name + ", " + scaleName, 0, 0,
                             float(game.width), float(game.height), game, far.corners});
        }
    }
    return cases;
}

class FillTest : public TexelWindow, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, CoversThePixelsWhoseCentresLieInside)
{
    const FillCase& fill = GetParam();
    letterbox(fill.game);
    clearWindow();
    if (fill.clip) {
        const auto [x1, y1, x2, y2] = *fill.clip;
        window->setClipRect(true, x1, y1, x2, y2);
    }
    const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
    pen->drawRect(fill.x1, fill.y1, fill.x2, fill.y2, 1, 1, 1, 1);
    window->setClipRect(false, 0, 0, 1, 1);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    const std::vector<Uint8> pixels = readWindow();
    // The fill's corners through the world view, the identity: 0 times an infinity is not a
    // number, as it is in OpenGL's matrices.
    const auto viewed = [](float x, float y) {
        return std::array<float, 2>{1 * x + 0 * y, 0 * x + 1 * y};
    };
    const auto [x1, y1] = viewed(fill.x1, fill.y1);
    const auto [x2, y2] = viewed(fill.x2, fill.y2);
    // Nothing lies between corners that are not numbers.
    const auto between = [](float x, float y, float cx1, float cy1, float cx2, float cy2) {
        const bool numbers =
            !std::isnan(cx1) && !std::isnan(cy1) && !std::isnan(cx2) && !std::isnan(cy2);
        return numbers && x >= std::min(cx1, cx2) && x < std::max(cx1, cx2) &&
               y >= std::min(cy1, cy2) && y < std::max(cy1, cy2);
    };
    int wrong = 0;
    std::ostringstream firstWrong;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const float areaX = x + 0.5f - offsetX;
            const float areaY = y + 0.5f - offsetY;
            const float gameX = areaX / scale;
            const float gameY = areaY / scale;
            // A centre on a row edge lies in the fill above it (see texelAt).
            const float fillY = (areaY - ROW_TIE) / scale;
            const bool inside =
                between(areaX, areaY, 0, 0, float(areaWidth), float(areaHeight)) &&
                between(gameX, fillY, x1, y1, x2, y2) &&
                (!fill.clip || between(gameX, gameY, (*fill.clip)[0], (*fill.clip)[1],
                                       (*fill.clip)[2], (*fill.clip)[3]));
            const bool filled = pixels[(size_t(y) * WIDTH + x) * 4] == 255;
            if (inside != filled && ++wrong <= 5)
                firstWrong << " (" << x << "," << y << ")" << (filled ? " filled" : " empty");
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike OpenGL's, the first:" << firstWrong.str();
}

// Lines along an axis, which SDL hands both renderers as rectangles from corner to corner
// inclusive: the software renderer fills the pixels OpenGL fills for them, at fractional
// scales where it would round the rectangles apart.
TEST_F(TexelWindow, LinesAlongAnAxisCoverWhatOpenGLCovers)
{
    const LineCase lines[] = {
        {"across", 3, 10, 40, 10},   {"across, drawn backwards", 40, 14, 3, 14},
        {"down", 10, 2, 10, 33},     {"down, drawn backwards", 12, 33, 12, 2},
        {"a point", 20, 21, 20, 21}, {"across, on a row's edge", 5, 6, 30, 6},
    };
    const std::pair<const char*, GameSize> scales[] = {{"at 1.25", {128, 96}},
                                                       {"at 1.5", {100, 80}}};
    for (const auto& [scaleName, game] : scales) {
        letterbox(game);
        for (const LineCase& line : lines) {
            SCOPED_TRACE(std::string(line.name) + ", " + scaleName);
            const std::vector<Uint8> pixels = lineDrawn(line, game);
            const float left = std::min(line.x1, line.x2);
            const float top = std::min(line.y1, line.y2);
            const float right = std::max(line.x1, line.x2) + 1;
            const float bottom = std::max(line.y1, line.y2) + 1;
            int wrong = 0;
            for (int y = 0; y < HEIGHT; ++y) {
                for (int x = 0; x < WIDTH; ++x) {
                    // A centre on a row edge lies in the line above it (see texelAt).
                    const float gameX = (x + 0.5f - offsetX) / scale;
                    const float gameY = (y + 0.5f - offsetY - ROW_TIE) / scale;
                    const bool inside =
                        gameX >= left && gameX < right && gameY >= top && gameY < bottom;
                    wrong += inside != (pixels[(size_t(y) * WIDTH + x) * 4] == 255);
                }
            }
            EXPECT_EQ(wrong, 0) << "pixels unlike OpenGL's";
        }
    }
}

// A line with an end that is not a number or infinite draws nothing, along an axis (which the
// software renderer fills as a rectangle) and across, on the window and letterboxed.
TEST_F(TexelWindow, LinesWithAnEndNoPointDrawNothing)
{
    const LineCase lines[] = {
        {"down, first end not a number", 10, NOT_A_NUMBER, 10, 50},
        {"down, last end not a number", 10, 20, 10, NOT_A_NUMBER},
        {"across, first end not a number", NOT_A_NUMBER, 20, 50, 20},
        {"across, last end not a number", 10, 20, NOT_A_NUMBER, 20},
        {"down from minus infinity", 10, -INFINITE, 10, 50},
        {"across to infinity", 10, 20, INFINITE, 20},
        {"down at infinity", INFINITE, 20, INFINITE, 50},
        {"slanting, an end not a number", 10, 20, NOT_A_NUMBER, 50},
        {"slanting, an end not a number down", 10, 20, 60, NOT_A_NUMBER},
        {"slanting to infinity", 10, 20, INFINITE, 50},
        {"slanting from minus infinity", -INFINITE, -INFINITE, 60, 50},
    };
    const std::pair<const char*, GameSize> scales[] = {{"at 1", {}}, {"at 1.25", {128, 96}}};
    for (const auto& [scaleName, game] : scales) {
        for (const LineCase& line : lines) {
            SCOPED_TRACE(std::string(line.name) + ", " + scaleName);
            const std::vector<Uint8> pixels = lineDrawn(line, game);
            int lit = 0;
            for (size_t i = 0; i < pixels.size(); i += 4)
                lit += pixels[i] != 0;
            EXPECT_EQ(lit, 0) << "pixels drawn";
        }
    }
}

// A line with ends far off shows the pixels of its part near the window: SDL turns its ends
// into ints and steps along all of it. Along an axis, slanting (at slopes whole pixel steps
// keep), and one that passes the window by.
TEST_F(TexelWindow, FarLinesShowTheirNearPart)
{
    struct Pair {
        const char* name;
        std::array<float, 4> far, near;
    };
    const Pair lines[] = {
        {"across, to 3e9", {10, 20, 3e9f, 20}, {10, 20, 400, 20}},
        {"down, from -1e30", {30, -1e30f, 30, 50}, {30, -200, 30, 50}},
        {"slanting, to 1e9", {10, 20, 1e9f, 20 + 5e8f}, {10, 20, 410, 220}},
        {"slanting, from -2e9", {-2e9f + 10, -2e9f + 20, 10, 20}, {-390, -380, 10, 20}},
        {"slanting, 4e9 both ways", {-4e9f, -4e9f, 4e9f, 4e9f}, {-300, -300, 400, 400}},
        {"slanting, passing by", {-1e9f, -3e9f, 1e9f, -1e9f}, {0, 0, 0, 0}},
    };
    const std::pair<const char*, GameSize> scales[] = {{"at 1", {}}, {"at 1.25", {128, 96}}};
    for (const auto& [scaleName, size] : scales) {
        const GameSize game = size;
        for (const Pair& line : lines) {
            SCOPED_TRACE(std::string(line.name) + ", " + scaleName);
            const auto drawn = [&](const std::array<float, 4>& ends) {
                if (game.width > 0)
                    SDL_RenderSetLogicalSize(renderer, game.width, game.height);
                clearWindow();
                const std::unique_ptr<KGraphic> pen(KPTK::createKGraphic());
                // Nothing drawn for the line that passes by.
                const float alpha = ends == std::array<float, 4>{} ? 0 : 1;
                pen->drawLine(ends[0], ends[1], ends[2], ends[3], 1, 1, 1, alpha);
                SDL_RenderSetLogicalSize(renderer, 0, 0);
                return readWindow();
            };
            const std::vector<Uint8> far = drawn(line.far);
            const std::vector<Uint8> near = drawn(line.near);
            int unlike = 0;
            for (size_t i = 0; i < far.size(); i += 4)
                unlike += far[i] != near[i];
            EXPECT_EQ(unlike, 0) << "pixels unlike the near part's";
        }
    }
}

// The case's name as a test name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Draws, TexelTest, ::testing::ValuesIn(CASES), caseName<TexelCase>);
INSTANTIATE_TEST_SUITE_P(Filtered, FilteredTest, ::testing::ValuesIn(FILTERED_CASES),
                         caseName<FilteredCase>);
INSTANTIATE_TEST_SUITE_P(Fills, FillTest, ::testing::ValuesIn(fillCases()), caseName<FillCase>);
INSTANTIATE_TEST_SUITE_P(Targets, RenderTargetTest, ::testing::ValuesIn(TARGET_CASES),
                         caseName<TargetCase>);
