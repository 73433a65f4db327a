// Shapes with a corner far off (between 65,535 and 3.4e38 units), drawn on OpenGL and on SDL's
// software renderer in one run, at the window's own size and scaled by 1.25 and 1.333: quads,
// kites and darts filled with one colour and with a picture, and vertex lists showing a
// picture. The software renderer's picture of each is judged against OpenGL's as its screens
// are: no run of pixels left black where OpenGL lights them, and none in a colour that OpenGL
// shows nowhere within a pixel.
#include "darklines.h"
#include "engine_core_farwindow.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KVertexList.h"
#include "screentest.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A picture of TEXELS x TEXELS, drawn unsmoothed, whose neighbouring texels differ by 85
// levels or more in red across and in green down (blue keeps it off black).
constexpr int TEXELS = 16;

std::vector<unsigned int> scrambledTexels()
{
    std::vector<unsigned int> texels(TEXELS * TEXELS);
    for (unsigned int v = 0; v < TEXELS; ++v) {
        for (unsigned int u = 0; u < TEXELS; ++u)
            texels[v * TEXELS + u] =
                (u * 5 & 15) * 17 | (v * 7 & 15) * 17 << 8 | 128u << 16 | 0xffu << 24;
    }
    return texels;
}

enum class Kind { QUAD, LIST };

struct Shape {
    std::string name;
    Kind kind;
    bool textured;
    // A quad's corners in order around it (drawn with the picture's corners in the same
    // order); a list's vertices, drawn as a strip, with their texels.
    std::vector<SDL_FPoint> corners;
    std::vector<SDL_FPoint> texels;
};

// The shapes of the random table, from a fixed seed: each has one corner far off in a random
// direction, its distance spread evenly over the exponents from 65,535 to 3.4e38, and its
// other corners about the window.
class RandomShapes {
public:
    std::vector<Shape> make()
    {
        std::vector<Shape> shapes;
        for (int i = 0; i < QUADS; ++i) {
            std::vector<SDL_FPoint> corners{nearPoint(), nearPoint(), nearPoint()};
            const SDL_FPoint far = farFrom(corners[0]);
            corners.insert(corners.begin() + int(draw() * 4), far);
            shapes.push_back({"quad " + std::to_string(i), Kind::QUAD, i % 2 == 1, corners, {}});
        }
        // A kite's far corner and the one opposite lie on its axis, the other two either side
        // of it; a dart's opposite corner lies between them and the far one.
        for (const bool dart : {false, true}) {
            for (int i = 0; i < KITES; ++i) {
                const SDL_FPoint middle = nearPoint();
                const double angle = between(0, 2 * M_PI);
                const double along = between(30, 200) * (dart ? 1 : -1);
                const double across = between(30, 200);
                const double c = std::cos(angle);
                const double s = std::sin(angle);
                const auto at = [&](double a, double b) {
                    return SDL_FPoint{float(middle.x + a * c - b * s),
                                      float(middle.y + a * s + b * c)};
                };
                std::vector<SDL_FPoint> corners{farFrom(middle, angle), at(0, across), at(along, 0),
                                                at(0, -across)};
                std::rotate(corners.begin(), corners.begin() + int(draw() * 4), corners.end());
                shapes.push_back({std::string(dart ? "dart " : "kite ") + std::to_string(i),
                                  Kind::QUAD,
                                  i % 2 == 1,
                                  corners,
                                  {}});
            }
        }
        for (int i = 0; i < LISTS; ++i) {
            const int count = 4;
            const int far = int(draw() * count);
            Shape list{"vertex list " + std::to_string(i), Kind::LIST, true, {}, {}};
            for (int k = 0; k < count; ++k) {
                list.corners.push_back(
                    k == far ? farFrom(list.corners.empty() ? nearPoint() : list.corners[0])
                             : nearPoint());
                list.texels.push_back(
                    {float(TEXELS * (k / 2) / (count / 2 - 1)), float(k % 2 * TEXELS)});
            }
            shapes.push_back(list);
        }
        return shapes;
    }

private:
    static constexpr int QUADS = 24;
    static constexpr int KITES = 12;
    static constexpr int LISTS = 12;

    // 0 up to 1, the same on every standard library.
    double draw() { return generator() / 4294967296.0; }
    double between(double low, double high) { return low + (high - low) * draw(); }
    SDL_FPoint nearPoint() { return {float(between(-60, 560)), float(between(-60, 420))}; }
    SDL_FPoint farFrom(SDL_FPoint from) { return farFrom(from, between(0, 2 * M_PI)); }
    SDL_FPoint farFrom(SDL_FPoint from, double angle)
    {
        const double distance = std::exp(between(std::log(65535.0), std::log(3.4e38)));
        return {float(from.x + distance * std::cos(angle)),
                float(from.y + distance * std::sin(angle))};
    }

    std::mt19937 generator{20261217};
};

// At the window's size, and scaled by 1.25 and 1.333 (letterboxed): small windows, for many
// pictures.
const Screen SMALL_SCREENS[] = {{"640 x 480", 640, 480, 0, 0},
                                {"512 x 384 in 640 x 512", 640, 512, 512, 384},
                                {"480 x 360 in 768 x 480", 768, 480, 480, 360}};

class FarShapes : public FarLineWindow {
protected:
    // The window's pixels as RGB with the shape drawn on black.
    screentest::Pixels picture(const Shape& shape)
    {
        return rgbPictureBy([&](KGraphic& pen) {
            const std::vector<SDL_FPoint>& p = shape.corners;
            if (shape.kind == Kind::QUAD && !shape.textured) {
                pen.drawArbitraryQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x,
                                      p[3].y, 1, 1, 1, 1);
                return;
            }
            ASSERT_TRUE(pen.makePictureFromArray(texels.data(), TEXELS, TEXELS));
            pen.setTextureQuality(false);
            if (shape.kind == Kind::QUAD) {
                const float n = TEXELS;
                pen.blitArbitraryQuad(0, 0, n, 0, n, n, 0, n, p[0].x, p[0].y, p[1].x, p[1].y,
                                      p[2].x, p[2].y, p[3].x, p[3].y);
                return;
            }
            const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
            strip->setNumVertices(int(p.size()));
            for (int i = 0; i < int(p.size()); ++i) {
                strip->setVertexPos(i, p[i].x, p[i].y);
                strip->setSource(i, &pen, shape.texels[i].x, shape.texels[i].y);
                strip->setColour(i, 1, 1, 1, 1);
            }
            pen.blitTriStripMat(strip.get(), 1, 0, 0, 0, 1, 0);
        });
    }

    // Draws the shapes on each screen, all on OpenGL first, and judges software's pictures
    // against OpenGL's.
    void judge(const std::vector<Shape>& shapes)
    {
        for (const Screen& screen : SMALL_SCREENS) {
            open(screen, "opengl");
            ASSERT_EQ(rendererName, "opengl");
            std::vector<screentest::Pixels> opengl;
            for (const Shape& shape : shapes)
                opengl.push_back(picture(shape));
            open(screen, "software");
            ASSERT_EQ(rendererName, "software");
            size_t shown = 0;
            for (size_t i = 0; i < shapes.size(); ++i) {
                const Shape& shape = shapes[i];
                SCOPED_TRACE(shape.name + (shape.textured ? ", textured, " : ", plain, ") +
                             screen.name);
                const screentest::Pixels software = picture(shape);
                const screentest::Pixels& expected = opengl[i];
                int lit = 0;
                int unlike = 0;
                for (size_t p = 0; p < software.size(); p += 3) {
                    lit += expected[p] != 0 || expected[p + 1] != 0 || expected[p + 2] != 0;
                    unlike += !std::equal(&software[p], &software[p] + 3, &expected[p]);
                }
                shown += lit > 0;
                EXPECT_EQ(screentest::describe(
                              screentest::unlikeLines(software, expected, width, height)),
                          "")
                    << unlike << " pixels unlike OpenGL's, of " << lit << " lit";
            }
            EXPECT_GE(shown * 10, shapes.size() * 9) << "shapes that OpenGL shows";
        }
    }

    const std::vector<unsigned int> texels = scrambledTexels();
};

// A quad with three corners about the window and the fourth 1e12 units to the right, whose
// texture coordinates at the window's edge lie within a float's rounding of the picture's edge.
TEST_F(FarShapes, QuadReachingFarRightShowsAsOnOpenGL)
{
    const std::vector<SDL_FPoint> corners{{100, 100}, {300, 100}, {300, 300}, {1e12f, 300}};
    judge({{"the quad to 1e12", Kind::QUAD, false, corners, {}},
           {"the quad to 1e12", Kind::QUAD, true, corners, {}}});
}

TEST_F(FarShapes, RandomFarShapesShowAsOnOpenGL) { judge(RandomShapes().make()); }

} // namespace

int main(int argc, char** argv)
{
    screentest::requireDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
