// Lines with ends far off: cut to a rectangle at the line's own points on its edge, the same
// whichever end comes first; and drawn on a real window through the renderer the run names
// (OpenGL, or SDL's software renderer), where a line lights the pixels its part near the
// window lights, whichever end comes first, with one end far off or both, along an axis and
// slanting, at the window's own size and scaled by a fraction; and filled shapes with far
// corners, which light what their part near the window lights.
#include "darklines.h"
#include "engine_core_farwindow.h"
#include "KGraphic.h"
#include "KLineCut.h"
#include "KPTK.h"
#include "KVertexList.h"
#include "screentest.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each line is cut as given and with its ends swapped: the ends come back in one order (the
// lesser x first), each where the line meets the rectangle's edge, or the line is refused.
TEST(LineCut, EndsOutsideMoveToTheLinesPointOnTheEdgeWhicheverComesFirst)
{
    constexpr float BIGGEST = std::numeric_limits<float>::max();
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    struct Cut {
        const char* name;
        std::array<float, 4> ends;
        bool kept;
        std::array<float, 4> cut;
    };
    const Cut cuts[] = {
        {"inside", {10, 20, 30, 40}, true, {10, 20, 30, 40}},
        {"down from 1e30", {30, 1e30f, 30, 50}, true, {30, 50, 30, 768}},
        {"across from 1e20", {1e20f, 100, 150, 100}, true, {150, 100, 1024, 100}},
        {"across, 1e20 both ways", {-1e20f, 100, 1e20f, 100}, true, {0, 100, 1024, 100}},
        {"slanting, 2^66 both ways",
         {-0x1p66f, -0x1p66f, 0x1p66f, 0x1p66f},
         true,
         {0, 0, 768, 768}},
        {"at a half, 2^70 one way, 2^64 the other",
         {-0x1p70f, -0x1p69f, 0x1p64f, 0x1p63f},
         true,
         {0, 0, 1024, 512}},
        {"at two, to 2^127", {5, 10, 0x1p126f, 0x1p127f}, true, {5, 10, 384, 768}},
        {"the largest floats both ways",
         {-BIGGEST, -BIGGEST, BIGGEST, BIGGEST},
         true,
         {0, 0, 768, 768}},
        {"through a corner only", {-0x1p66f, 0x1p66f, 0x1p66f, -0x1p66f}, true, {0, 0, 0, 0}},
        {"passing a corner by", {-100, 50, 50, -100}, false, {}},
        {"passing by, 2^66 both ways",
         {-0x1p66f, -0x1p66f + 0x1p43f, 0x1p66f, 0x1p66f + 0x1p43f},
         false,
         {}},
        {"beyond one side", {-5, 10, -1e30f, 20}, false, {}},
        {"an end not a number", {10, 20, NOT_A_NUMBER, 40}, false, {}},
        {"an end infinite", {10, 20, 30, INFINITY}, false, {}},
    };
    const SDL_FRect area{0, 0, 1024, 768};
    for (const Cut& line : cuts) {
        SCOPED_TRACE(line.name);
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(swapped ? "ends swapped" : "as given");
            const auto& [x1, y1, x2, y2] = line.ends;
            std::array<float, 4> got = swapped ? std::array<float, 4>{x2, y2, x1, y1} : line.ends;
            ASSERT_EQ(KLineCut::cut(got[0], got[1], got[2], got[3], area), line.kept);
            if (line.kept) {
                EXPECT_EQ(got, line.cut);
            }
        }
    }
}

// Each line is drawn as given and with its ends swapped, and must light what its near part
// lights (its ends outside the window, within the window's size of it, where no cut is made).
// Slanting lines run at slopes whole pixel steps keep, their far ends exactly on them.
TEST_F(FarLineWindow, FarEndsInEitherOrderShowTheNearPart)
{
    struct Line {
        const char* name;
        std::array<float, 4> far, near;
    };
    const Line lines[] = {
        {"down from 1e30", {30, 1e30f, 30, 50}, {30, 1000, 30, 50}},
        {"up to -1e30", {30, -1e30f, 30, 50}, {30, -400, 30, 50}},
        {"across from 1e20", {1e20f, 100, 150, 100}, {1300, 100, 150, 100}},
        {"across from -3e19", {-3e19f, 100, 150, 100}, {-500, 100, 150, 100}},
        {"across the window, 1e20 both ways", {-1e20f, 100, 1e20f, 100}, {-500, 100, 1300, 100}},
        {"down the window, 3e38 both ways", {200, -3e38f, 200, 3e38f}, {200, -400, 200, 1000}},
        {"slanting, to 2^66", {10, 10, 0x1p66f, 0x1p66f}, {10, 10, 1100, 1100}},
        {"slanting at two, to 2^127", {5, 10, 0x1p126f, 0x1p127f}, {5, 10, 550, 1100}},
        {"slanting, 2^66 both ways",
         {-0x1p66f, -0x1p66f, 0x1p66f, 0x1p66f},
         {-400, -400, 1100, 1100}},
        {"slanting at a half, 2^70 one way, 2^64 the other",
         {-0x1p70f, -0x1p69f, 0x1p64f, 0x1p63f},
         {-600, -300, 1400, 700}},
    };
    for (const Screen& screen : SCREENS) {
        open(screen);
        for (const Line& line : lines) {
            SCOPED_TRACE(std::string(line.name) + ", " + screen.name + ", " + rendererName);
            const auto& [x1, y1, x2, y2] = line.far;
            const std::vector<Uint8> near =
                drawn(line.near[0], line.near[1], line.near[2], line.near[3]);
            ASSERT_NE(std::count(near.begin(), near.end(), 255), 0) << "the near part shows";
            for (const bool swapped : {false, true}) {
                SCOPED_TRACE(swapped ? "ends swapped" : "as given");
                const std::vector<Uint8> far =
                    swapped ? drawn(x2, y2, x1, y1) : drawn(x1, y1, x2, y2);
                int unlike = 0;
                for (size_t i = 0; i < far.size(); ++i)
                    unlike += far[i] != near[i];
                EXPECT_EQ(unlike, 0) << "pixels unlike the near part's";
            }
        }
    }
}

// A filled shape with corners far off lights what the same shape cut by hand near the window
// lights (its corners some 300 units off the largest screen, on whole output pixels at each
// scale), at far corners of 2^20, 2^40 and 2^100 units. Its edges through the window run at
// slopes whose lines miss every pixel centre. Quads are filled by drawArbitraryQuad, triangles
// (and their near parts) by a vertex list showing one texel of a white picture.
TEST_F(FarLineWindow, FilledShapesWithFarCornersShowTheirNearPart)
{
    enum class Fill { QUAD, TRIANGLE };
    struct Shape {
        const char* name;
        Fill fill;
        // The corners in order around the shape, of far off (f: the far size).
        std::function<std::vector<SDL_FPoint>(float f)> far;
        std::array<SDL_FPoint, 4> near;
    };
    const Shape shapes[] = {
        {"slanted quad, one corner in, the others below right",
         Fill::QUAD,
         [](float f) {
             return std::vector<SDL_FPoint>{{512, 256}, {2 * f, f}, {2 * f, 2 * f}, {512, 2 * f}};
         },
         {{{512, 256}, {1320, 660}, {1320, 1104}, {512, 1104}}}},
        {"slanted quad, one corner in, the others above left",
         Fill::QUAD,
         [](float f) {
             return std::vector<SDL_FPoint>{
                 {512, 256}, {512, -2 * f}, {-2 * f, -2 * f}, {-2 * f, -f}};
         },
         {{{512, 256}, {512, -312}, {-312, -312}, {-312, -156}}}},
        {"diamond around the window",
         Fill::QUAD,
         [](float f) {
             return std::vector<SDL_FPoint>{{0, -f}, {f, 0}, {0, f}, {-f, 0}};
         },
         {{{-312, -312}, {1320, -312}, {1320, 1104}, {-312, 1104}}}},
        {"triangle, one corner in",
         Fill::TRIANGLE,
         [](float f) {
             return std::vector<SDL_FPoint>{{512, 256}, {f, f / 2}, {512, f}};
         },
         {{{512, 256}, {1320, 660}, {1320, 1104}, {512, 1104}}}},
        {"triangle across the window, corners on both sides",
         Fill::TRIANGLE,
         [](float f) {
             return std::vector<SDL_FPoint>{{-f, -2 * f}, {f, 2 * f}, {-f, 2 * f}};
         },
         {{{-156, -312}, {552, 1104}, {-312, 1104}, {-312, -312}}}},
    };
    const unsigned int white[4] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    const auto fill = [&](Fill kind, const std::vector<SDL_FPoint>& corners) {
        return [&white, kind, corners](KGraphic& pen) {
            if (kind == Fill::QUAD && corners.size() == 4) {
                pen.drawArbitraryQuad(corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                                      corners[2].x, corners[2].y, corners[3].x, corners[3].y, 1, 1,
                                      1, 1);
                return;
            }
            // A convex shape as a strip: its corners taken from both ends in turn.
            ASSERT_TRUE(pen.makePictureFromArray(white, 2, 2));
            const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
            const int count = static_cast<int>(corners.size());
            strip->setNumVertices(count);
            for (int i = 0; i < count; ++i) {
                const int corner = i % 2 == 0 ? i / 2 : count - 1 - i / 2;
                strip->setVertexPos(i, corners[corner].x, corners[corner].y);
                strip->setSource(i, &pen, 0.5f, 0.5f);
                strip->setColour(i, 1, 1, 1, 1);
            }
            pen.blitTriStripMat(strip.get(), 1, 0, 0, 0, 1, 0);
        };
    };
    for (const Screen& screen : SCREENS) {
        open(screen);
        for (const Shape& shape : shapes) {
            const std::vector<SDL_FPoint> nearCorners(shape.near.begin(), shape.near.end());
            const std::vector<Uint8> near = drawnBy(fill(shape.fill, nearCorners));
            for (const float far : {0x1p20f, 0x1p40f, 0x1p100f}) {
                SCOPED_TRACE(std::string(shape.name) + ", far at 2^" +
                             std::to_string(std::ilogb(far)) + ", " + screen.name + ", " +
                             rendererName);
                ASSERT_NE(std::count(near.begin(), near.end(), 255), 0) << "the near part shows";
                const std::vector<Uint8> drawnFar = drawnBy(fill(shape.fill, shape.far(far)));
                if (drawnFar != near && rendererName == "software" && screen.gameWidth > 0) {
                    // SDL's software filler takes corners on whole output pixels: scaled by a
                    // fraction, an edge cut off the window moves by a fraction of a pixel, and
                    // is judged as the software renderer's screens are.
                    EXPECT_EQ(screentest::describe(screentest::unlikeLines(
                                  asRgb(drawnFar), asRgb(near), width, height)),
                              "");
                    continue;
                }
                int unlike = 0;
                for (size_t i = 0; i < drawnFar.size(); ++i)
                    unlike += drawnFar[i] != near[i];
                EXPECT_EQ(unlike, 0) << "pixels unlike the near part's, of "
                                     << std::count(near.begin(), near.end(), 255) << " lit";
            }
        }
    }
}

// A corner of a quad: where it lies (of the far size f), its colour and its texel.
struct QuadCorner {
    std::function<SDL_FPoint(float f)> at;
    std::array<float, 4> colour;
    SDL_FPoint texel;
};

// Quads with corners far off, drawn with those corners just inside the far bound (65,536
// units, where nothing is cut) and just past it (cut to it), each by KGraphic's quad call and
// as a vertex list of the two triangles SDL makes of a quad (top-left, top-right, bottom-left
// and top-right, bottom-right, bottom-left): all four show the same pixels. Such a quad is
// not a parallelogram, so the diagonal it is split along shows: a concave one's outline, the
// colour in a quad of one colour a corner and a textured one's texels.
TEST_F(FarLineWindow, QuadsEachSideOfTheFarBoundShowSdlsTwoTriangles)
{
    const float inside = 65536.0f;
    const float past = std::nextafter(inside, HUGE_VALF);
    enum class Fill { WHITE, COLOURS, TEXELS };
    struct Quad {
        const char* name;
        Fill fill;
        std::array<QuadCorner, 4> corners; // in order around: top-left, top-right, bottom-right,
                                           // bottom-left
    };
    const std::array<float, 4> white{1, 1, 1, 1};
    const auto at = [](float x, float y) {
        return [x, y](float f) { return SDL_FPoint{x * f, y * f}; };
    };
    const auto near = [](float x, float y) { return [x, y](float) { return SDL_FPoint{x, y}; }; };
    const Quad quads[] = {
        {"concave, its inner corner in the window",
         Fill::WHITE,
         {{{at(-1, -1), white, {}},
           {at(1, -1), white, {}},
           {at(1, 1), white, {}},
           {near(300.3f, 200.6f), white, {}}}}},
        {"a colour a corner, around the window",
         Fill::COLOURS,
         {{{at(-1, -1), {1, 0, 0, 1}, {}},
           {at(1, -0.25f), {0, 1, 0, 1}, {}},
           {at(0.5f, 1), {0, 0, 1, 1}, {}},
           {at(-0.75f, 0.5f), {1, 1, 1, 1}, {}}}}},
        {"a colour a corner, one corner in the window",
         Fill::COLOURS,
         {{{near(400.3f, 300.6f), {1, 0, 0.2f, 1}, {}},
           {at(1, -0.5f), {0, 1, 0.8f, 1}, {}},
           {at(0.75f, 1), {0.1f, 0.3f, 1, 1}, {}},
           {at(-0.6f, 0.9f), {1, 0.9f, 0, 1}, {}}}}},
        {"textured kite, around the window",
         Fill::TEXELS,
         {{{at(-1, -1), white, {0, 0}},
           {at(1, -0.25f), white, {256, 0}},
           {at(0.5f, 1), white, {256, 256}},
           {at(-0.75f, 0.5f), white, {0, 256}}}}},
    };
    // A picture of 256 x 256 texels, each of its own colour, drawn unsmoothed.
    std::vector<unsigned int> texels(256 * 256);
    for (unsigned int y = 0; y < 256; ++y) {
        for (unsigned int x = 0; x < 256; ++x)
            texels[y * 256 + x] = x | y << 8 | ((x * 7 + y * 13) & 255) << 16 | 0xffu << 24;
    }
    const unsigned int whiteTexels[4] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    const auto picture = [&](KGraphic& pen, Fill fill) {
        return fill == Fill::TEXELS ? pen.makePictureFromArray(texels.data(), 256, 256, false)
                                    : pen.makePictureFromArray(whiteTexels, 2, 2, false);
    };
    const auto asQuad = [&](const Quad& quad, float f) {
        return [&, f](KGraphic& pen) {
            SDL_FPoint p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = quad.corners[i].at(f);
            const auto& [c1, c2, c3, c4] = quad.corners;
            if (quad.fill == Fill::TEXELS) {
                ASSERT_TRUE(picture(pen, quad.fill));
                pen.blitArbitraryQuad(c1.texel.x, c1.texel.y, c2.texel.x, c2.texel.y, c3.texel.x,
                                      c3.texel.y, c4.texel.x, c4.texel.y, p[0].x, p[0].y, p[1].x,
                                      p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
                return;
            }
            pen.drawArbitraryQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y,
                                  c1.colour[0], c1.colour[1], c1.colour[2], c1.colour[3],
                                  c2.colour[0], c2.colour[1], c2.colour[2], c2.colour[3],
                                  c3.colour[0], c3.colour[1], c3.colour[2], c3.colour[3],
                                  c4.colour[0], c4.colour[1], c4.colour[2], c4.colour[3]);
        };
    };
    const auto asTriangles = [&](const Quad& quad, float f) {
        return [&, f](KGraphic& pen) {
            ASSERT_TRUE(picture(pen, quad.fill));
            const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
            strip->setNumVertices(4);
            // A strip of top-left, top-right, bottom-left, bottom-right: SDL's two triangles.
            const int cornerOf[4] = {0, 1, 3, 2};
            for (int i = 0; i < 4; ++i) {
                const QuadCorner& corner = quad.corners[cornerOf[i]];
                const SDL_FPoint p = corner.at(f);
                strip->setVertexPos(i, p.x, p.y);
                const bool textured = quad.fill == Fill::TEXELS;
                strip->setSource(i, &pen, textured ? corner.texel.x : 1,
                                 textured ? corner.texel.y : 1);
                const auto& [r, g, b, a] = corner.colour;
                strip->setColour(i, r, g, b, a);
            }
            pen.blitTriStripMat(strip.get(), 1, 0, 0, 0, 1, 0);
        };
    };
    for (const Screen& screen : SCREENS) {
        open(screen);
        for (const Quad& quad : quads) {
            SCOPED_TRACE(std::string(quad.name) + ", " + screen.name + ", " + rendererName);
            const std::vector<Uint8> trianglesInside = pictureBy(asTriangles(quad, inside));
            const std::vector<Uint8> trianglesPast = pictureBy(asTriangles(quad, past));
            int lit = 0;
            for (size_t i = 0; i < trianglesInside.size(); i += 4) {
                lit += trianglesInside[i] != 0 || trianglesInside[i + 1] != 0 ||
                       trianglesInside[i + 2] != 0;
            }
            ASSERT_GT(lit, width * height / 10) << "the quad shows";
            // SDL's software filler takes a whole texel at each corner of a triangle: with 512
            // pixels a texel, a texel's edge moves with the corners the window cuts (see the
            // README). There the quad is judged against the triangles drawn alike.
            const bool texelsMove = quad.fill == Fill::TEXELS && rendererName == "software";
            const std::vector<Uint8> quadInside = pictureBy(asQuad(quad, inside));
            const std::vector<Uint8> quadPast = pictureBy(asQuad(quad, past));
            struct Pair {
                const char* name;
                const std::vector<Uint8>& drawn;
                const std::vector<Uint8>& expected;
            };
            std::vector<Pair> pairs{
                {"quad inside the bound", quadInside, trianglesInside},
                {"quad past the bound", quadPast, texelsMove ? trianglesPast : trianglesInside}};
            if (!texelsMove)
                pairs.push_back({"triangles past the bound", trianglesPast, trianglesInside});
            for (const Pair& pair : pairs) {
                SCOPED_TRACE(pair.name);
                const std::vector<Uint8>& drawn = pair.drawn;
                const std::vector<Uint8>& expected = pair.expected;
                int unlike = 0;
                int levels = 0;
                for (size_t i = 0; i < drawn.size(); i += 4) {
                    int most = 0;
                    for (int k = 0; k < 3; ++k)
                        most = std::max(most, std::abs(drawn[i + k] - expected[i + k]));
                    unlike += most != 0;
                    levels = std::max(levels, most);
                }
                // OpenGL's own rounding: Mesa, given the quad past the bound uncut, shows up to
                // 0.05 % of its pixels a level off its picture inside the bound (a corner moved
                // by a float's step). The wrong diagonal moves colours by many levels; colours
                // rounded at points cut near the window, by one on a tenth of the pixels.
                EXPECT_LE(levels, 1) << unlike << " pixels unlike SDL's two triangles inside "
                                     << "the bound, of " << lit << " lit";
                EXPECT_LE(unlike, lit / 1000) << "pixels a level off, of " << lit << " lit";
            }
        }
    }
}

// Pictures magnified past the window, their edges in it: every pixel whose centre lies a
// pixel or more inside the picture is lit, every one as far outside it black (SDL's software
// filler puts the edges on whole pixels). Each is drawn as a quad of its corners in order
// around (a, b, c, d: the picture's top-left, top-right, bottom-right, bottom-left) and the
// window shows a sliver of its texels: the part across a texel's edge shows too.
TEST_F(FarLineWindow, MagnifiedPicturesShowEveryPartInTheWindow)
{
    struct Magnified {
        const char* name;
        int texels; // across and down
        std::array<SDL_FPoint, 4> corners;
    };
    // A square of side s whose top edge runs through p at the angle given (degrees).
    const auto turned = [](SDL_FPoint p, double degrees, double side) {
        const double c = std::cos(degrees * M_PI / 180);
        const double s = std::sin(degrees * M_PI / 180);
        const auto at = [&](double along, double down) {
            return SDL_FPoint{float(p.x + along * c - down * s), float(p.y + along * s + down * c)};
        };
        return std::array<SDL_FPoint, 4>{at(-side / 2, 0), at(side / 2, 0), at(side / 2, side),
                                         at(-side / 2, side)};
    };
    const Magnified pictures[] = {
        {"4 x 4 magnified a million times, its right and bottom edges in the window",
         4,
         {{{600.3f - 4e6f, 400.6f - 4e6f},
           {600.3f, 400.6f - 4e6f},
           {600.3f, 400.6f},
           {600.3f - 4e6f, 400.6f}}}},
        {"16 x 16 turned by 30 degrees, 8e6 across, its top edge in the window", 16,
         turned({400.3f, 300.7f}, 30, 8e6)},
        {"16 x 16 turned by -20 degrees, 1.6e7 across, its top edge in the window", 16,
         turned({300.6f, 500.2f}, -20, 1.6e7)},
    };
    for (const Screen& screen : SCREENS) {
        open(screen);
        // The game's units on the window; pixels are read from the viewport's corner.
        float scale = 1;
        SDL_RenderGetScale(renderer, &scale, &scale);
        SDL_Rect viewport{};
        SDL_RenderGetViewport(renderer, &viewport);
        for (const Magnified& picture : pictures) {
            SCOPED_TRACE(std::string(picture.name) + ", " + screen.name + ", " + rendererName);
            std::vector<unsigned int> texels(size_t(picture.texels) * picture.texels);
            for (size_t i = 0; i < texels.size(); ++i)
                texels[i] = 0xff204080u + unsigned(i) * 0x010305u;
            const std::array<SDL_FPoint, 4>& at = picture.corners;
            const std::vector<Uint8> drawn = pictureBy([&](KGraphic& pen) {
                ASSERT_TRUE(
                    pen.makePictureFromArray(texels.data(), picture.texels, picture.texels, false));
                const float n = float(picture.texels);
                pen.blitArbitraryQuad(0, 0, n, 0, n, n, 0, n, at[0].x, at[0].y, at[1].x, at[1].y,
                                      at[2].x, at[2].y, at[3].x, at[3].y);
            });
            // How far a point lies inside the picture, in output pixels (negative: outside).
            const auto depth = [&](double x, double y) {
                double least = HUGE_VAL;
                for (int i = 0; i < 4; ++i) {
                    const SDL_FPoint& p = picture.corners[i];
                    const SDL_FPoint& q = picture.corners[(i + 1) % 4];
                    const double ex = (double(q.x) - p.x) * scale;
                    const double ey = (double(q.y) - p.y) * scale;
                    const double px = x - p.x * scale;
                    const double py = y - p.y * scale;
                    least = std::min(least, (ex * py - ey * px) / std::hypot(ex, ey));
                }
                return least;
            };
            int inside = 0;
            int dark = 0;
            int stray = 0;
            // The pixels of the game, off the bands.
            for (int y = 0; y < std::min(height, int(viewport.h * scale)); ++y) {
                for (int x = 0; x < std::min(width, int(viewport.w * scale)); ++x) {
                    const size_t i = (size_t(y) * width + x) * 4;
                    const bool lit = drawn[i] != 0 || drawn[i + 1] != 0 || drawn[i + 2] != 0;
                    const double in = depth(x + 0.5, y + 0.5);
                    inside += in >= 1;
                    dark += in >= 1 && !lit;
                    stray += in <= -1 && lit;
                }
            }
            ASSERT_GT(inside, width * height / 10) << "the picture covers part of the window";
            EXPECT_EQ(dark, 0) << "pixels inside left dark, of " << inside;
            EXPECT_EQ(stray, 0) << "pixels outside lit";
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
