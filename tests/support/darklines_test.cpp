// The judges of lines on small pictures. Of lines that the software renderer leaves dark: a
// seam as long as MIN_DARK_LINE counts wherever it runs, a shorter one, a shade lighter than
// black, or a line dark on both renderers does not. Of lines in colours OpenGL shows nowhere
// near: a row of texels in another texel's colour or a line left out counts, an edge a pixel
// apart, a smoothed edge or a slight shade does not.
#include "darklines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screentest::Pixels;

constexpr int WIDTH = 40;
constexpr int HEIGHT = 30;
const screentest::Rgb PANEL{227, 229, 239};
const screentest::Rgb BAND{202, 96, 3};
const screentest::Rgb DARK_BLUE{0, 0, 88};
const screentest::Rgb BLACK{0, 0, 0};

Pixels filled(const screentest::Rgb& colour)
{
    Pixels pixels;
    for (int i = 0; i < WIDTH * HEIGHT; ++i)
        pixels.insert(pixels.end(),
                      {static_cast<unsigned char>(colour.r), static_cast<unsigned char>(colour.g),
                       static_cast<unsigned char>(colour.b)});
    return pixels;
}

// A line of length pixels from (x, y), down or across, painted in the colour.
struct Stroke {
    bool column;
    int x, y, length;
    screentest::Rgb colour;
};

void paint(Pixels& pixels, const Stroke& stroke)
{
    for (int i = 0; i < stroke.length; ++i) {
        const int x = stroke.column ? stroke.x : stroke.x + i;
        const int y = stroke.column ? stroke.y + i : stroke.y;
        unsigned char* p = &pixels[(static_cast<std::size_t>(y) * WIDTH + x) * 3];
        p[0] = static_cast<unsigned char>(stroke.colour.r);
        p[1] = static_cast<unsigned char>(stroke.colour.g);
        p[2] = static_cast<unsigned char>(stroke.colour.b);
    }
}

struct Case {
    const char* name;
    screentest::Rgb background; // both pictures
    std::vector<Stroke> software, opengl;
    const char* expected; // describe()'s text
};

using Judge = std::vector<screentest::DarkLine> (*)(const Pixels& software, const Pixels& opengl,
                                                    int width, int height);

void expectJudged(const Case& c, Judge judge)
{
    SCOPED_TRACE(c.name);
    Pixels software = filled(c.background);
    Pixels opengl = filled(c.background);
    for (const Stroke& stroke : c.software)
        paint(software, stroke);
    for (const Stroke& stroke : c.opengl)
        paint(opengl, stroke);
    EXPECT_EQ(screentest::describe(judge(software, opengl, WIDTH, HEIGHT)), c.expected);
}

TEST(DarkLines, FindsLongRunsBlackOnSoftwareAndLitOnOpenGLOnly)
{
    const int M = screentest::MIN_DARK_LINE;
    // clang-format off
    const Case cases[] = {
        {"a seam along a row", PANEL, {{false, 3, 5, 30, BLACK}}, {},
         "row 5, x 3..32 (30 pixels): software (0,0,0), OpenGL (227,229,239)\n"},
        {"a seam down a column at the edge", BAND, {{true, 0, 0, HEIGHT, BLACK}}, {},
         "column 0, y 0..29 (30 pixels): software (0,0,0), OpenGL (202,96,3)\n"},
        {"the shortest line", PANEL, {{true, 9, 2, M, BLACK}}, {},
         "column 9, y 2..9 (8 pixels): software (0,0,0), OpenGL (227,229,239)\n"},
        {"over a dark blue that OpenGL draws", DARK_BLUE, {{false, 0, 0, WIDTH, BLACK}}, {},
         "row 0, x 0..39 (40 pixels): software (0,0,0), OpenGL (0,0,88)\n"},
        {"a glyph's stroke", PANEL, {{false, 3, 5, M - 1, BLACK}}, {}, ""},
        {"a shade from black", PANEL, {{false, 3, 5, 30, {screentest::BLACK_CHANNEL + 1, 0, 0}}},
         {}, ""},
        {"dark on both", PANEL, {{false, 3, 5, 30, BLACK}}, {{false, 3, 5, 30, {40, 40, 40}}}, ""},
    };
    // clang-format on
    for (const Case& c : cases)
        expectJudged(c, screentest::darkLines);
}

TEST(UnlikeLines, FindsLongRunsInColoursOpenGLShowsNowhereNear)
{
    const int M = screentest::MIN_DARK_LINE;
    const int shade = screentest::UNLIKE_CHANNEL;
    const screentest::Rgb DARK_TEXEL{110, 51, 1};
    const screentest::Rgb BLEND{160, 160, 170};
    // clang-format off
    const Case cases[] = {
        {"a row of texels in another's colour", BAND, {{false, 3, 5, 16, DARK_TEXEL}}, {},
         "row 5, x 3..18 (16 pixels): software (110,51,1), OpenGL (202,96,3)\n"},
        {"a line left out", PANEL, {{true, 9, 2, 20, BLACK}}, {},
         "column 9, y 2..21 (20 pixels): software (0,0,0), OpenGL (227,229,239)\n"},
        {"the shortest line", BAND, {{false, 0, 29, M, DARK_TEXEL}}, {},
         "row 29, x 0..7 (8 pixels): software (110,51,1), OpenGL (202,96,3)\n"},
        {"a shorter one", BAND, {{false, 3, 5, M - 1, DARK_TEXEL}}, {}, ""},
        {"an edge a row apart", PANEL, {{false, 3, 6, 30, BLACK}}, {{false, 3, 5, 30, BLACK}}, ""},
        {"an edge a column apart", PANEL, {{true, 8, 0, HEIGHT, BLACK}}, {{true, 9, 0, HEIGHT, BLACK}},
         ""},
        {"an edge OpenGL smooths", PANEL, {{false, 3, 5, 30, BLEND}},
         {{false, 3, 4, 30, BLACK}, {false, 3, 5, 30, BLEND}}, ""},
        {"a blend where OpenGL's edge is sharp", PANEL, {{false, 3, 5, 30, BLEND}},
         {{false, 3, 4, 30, BLACK}}, ""},
        {"a slight shade", PANEL, {{false, 3, 5, 30, {227 - shade, 229 - shade, 239 - shade}}}, {},
         ""},
        {"a shade past it", PANEL,
         {{false, 3, 5, 30, {227 - shade - 1, 229, 239}}}, {},
         "row 5, x 3..32 (30 pixels): software (178,229,239), OpenGL (227,229,239)\n"},
    };
    // clang-format on
    for (const Case& c : cases)
        expectJudged(c, screentest::unlikeLines);
}

} // namespace
