// Shapes that SDL 2.26's software renderer cannot take as they come: pictures far larger than
// the game drawn at a renderer scale, texture coordinates past the picture's far edges, and
// coordinates far beyond the screen or an int. Whatever KGraphicSDL makes of them, nothing
// crashes, no sanitizer reports, and the window shows only the picture's own texels on the
// black background (a texel read from outside the texture shows another colour).
#include "engine_core_fixture.h"
#include "engine_core_texelpicture.h"
#include "KDrawQueue.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KVertexList.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The game's logical size; the window is this times the renderer's scale, as full screen on
// the desktop makes it.
constexpr int GAME_WIDTH = 500;
constexpr int GAME_HEIGHT = 375;

struct Scale {
    const char* name;
    int windowWidth, windowHeight;
};

const Scale SCALES[] = {{"1", 500, 375}, {"1_6", 800, 600}, {"2", 1000, 750}};

// A shape's corners, top-left, top-right, bottom-left, bottom-right: each at (x, y) in the game
// and showing the picture's point (u, v), in texels.
struct Corner {
    float x, y, u, v;
};
using Corners = std::array<Corner, 4>;

enum class Operation { STRETCH, ARBITRARY_QUAD, TRIANGLE_STRIP, TURNED_BLIT };

const Operation OPERATIONS[] = {Operation::STRETCH, Operation::ARBITRARY_QUAD,
                                Operation::TRIANGLE_STRIP, Operation::TURNED_BLIT};

const char* nameOf(Operation operation)
{
    switch (operation) {
    case Operation::STRETCH:
        return "stretchAlphaRect";
    case Operation::ARBITRARY_QUAD:
        return "blitArbitraryQuad";
    case Operation::TRIANGLE_STRIP:
        return "blitTriStripMat";
    case Operation::TURNED_BLIT:
        return "blitAlphaRectFxF";
    }
    return "?";
}

// Draws the shape: the stretch takes its top-left and bottom-right corners; the turned blit the
// picture's rectangle between the texels of those corners, zoomed and turned by angle degrees
// about its centre, its top-left corner unturned at the first corner.
void drawShape(KGraphic& picture, Operation operation, const Corners& c, float angle = 0,
               float zoom = 1)
{
    switch (operation) {
    case Operation::STRETCH:
        picture.stretchAlphaRect(c[0].u, c[0].v, c[3].u, c[3].v, c[0].x, c[0].y, c[3].x, c[3].y);
        break;
    case Operation::ARBITRARY_QUAD:
        picture.blitArbitraryQuad(c[0].u, c[0].v, c[1].u, c[1].v, c[3].u, c[3].v, c[2].u, c[2].v,
                                  c[0].x, c[0].y, c[1].x, c[1].y, c[3].x, c[3].y, c[2].x, c[2].y);
        break;
    case Operation::TRIANGLE_STRIP: {
        const std::unique_ptr<KVertexList> strip(KPTK::createKVertexList());
        strip->setNumVertices(4);
        for (int i = 0; i < 4; ++i) {
            strip->setVertexPos(i, c[i].x, c[i].y);
            strip->setSource(i, &picture, c[i].u, c[i].v);
            strip->setColour(i, 1, 1, 1, 1);
        }
        picture.blitTriStripMat(strip.get(), 1, 0, 0, 0, 1, 0);
        break;
    }
    case Operation::TURNED_BLIT:
        picture.blitAlphaRectFxF(c[0].u, c[0].v, c[3].u, c[3].v, c[0].x, c[0].y, angle, zoom, 1);
        break;
    }
}

std::unique_ptr<KGraphic> pictureOf(const std::vector<unsigned int>& texels, int across, int down)
{
    std::unique_ptr<KGraphic> picture(KPTK::createKGraphic());
    if (!picture->makePictureFromArray(texels.data(), across, down))
        return nullptr;
    picture->setTextureQuality(false);
    return picture;
}

std::unique_ptr<KGraphic> positionPictureOf(int across, int down)
{
    return pictureOf(positionPicture(across, down), across, down);
}

// What the window shows of a picture of across x down texels on the black background.
struct Shown {
    int texels = 0;  // pixels that show a texel
    int foreign = 0; // pixels of colours neither the background nor any texel has
    std::string firstForeign;
};

Shown judge(const std::vector<Uint8>& pixels, int width, int across, int down)
{
    // Which reds and greens texels have, looked up: a window has many pixels.
    bool red[256];
    bool green[256];
    for (int value = 0; value < 256; ++value) {
        const Uint8 withRed[3] = {Uint8(value), 0, PICTURE_BLUE};
        const Uint8 withGreen[3] = {0, Uint8(value), PICTURE_BLUE};
        red[value] = isTexelColour(withRed, across, down);
        green[value] = isTexelColour(withGreen, across, down);
    }
    Shown shown;
    const Uint8* const end = pixels.data() + pixels.size();
    for (const Uint8* rgb = pixels.data(); rgb + 3 < end; rgb += 4) {
        if (rgb[2] == PICTURE_BLUE && red[rgb[0]] && green[rgb[1]]) {
            ++shown.texels;
        } else if (rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) {
            if (shown.foreign++ == 0) {
                const size_t pixel = (rgb - pixels.data()) / 4;
                std::ostringstream first;
                first << "(" << pixel % width << "," << pixel / width << ") shows " << int(rgb[0])
                      << "," << int(rgb[1]) << "," << int(rgb[2]);
                shown.firstForeign = first.str();
            }
        }
    }
    return shown;
}

std::string describe(const Shown& shown)
{
    if (shown.foreign == 0)
        return "";
    return std::to_string(shown.foreign) + " pixels of colours no texel has, the first " +
           shown.firstForeign;
}

// The game drawn at a renderer scale, on SDL's software renderer in a window of its own.
class ScaledGame {
public:
    explicit ScaledGame(const Scale& scale)
        : window(openEngineWindow(scale.windowWidth, scale.windowHeight)), width(scale.windowWidth),
          height(scale.windowHeight)
    {
        if (window) {
            renderer = window->getSDLRenderer();
            SDL_RenderSetLogicalSize(renderer, GAME_WIDTH, GAME_HEIGHT);
        }
    }
    ~ScaledGame()
    {
        delete window;
        SDL_Quit();
    }
    ScaledGame(const ScaledGame&) = delete;
    ScaledGame& operator=(const ScaledGame&) = delete;

    bool isOpen() const { return window != nullptr; }

    void clear()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }

    Shown shown(int across, int down)
    {
        // Read in window pixels, the whole of it.
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        readPixels(renderer, width, height, pixels);
        SDL_RenderSetLogicalSize(renderer, GAME_WIDTH, GAME_HEIGHT);
        return judge(pixels, width, across, down);
    }

private:
    KWindowSDL* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width, height;
    std::vector<Uint8> pixels;
};

// ---- Pictures far larger than the game, drawn at a renderer scale.

struct LargeShape {
    std::string name;
    Operation operation;
    Corners corners;
    float angle, zoom;
};

// On a picture of side x side texels: turned over 0.9 to 2 times the game's width, centred on
// it, and quads of the whole picture reaching past every side of the game.
std::vector<LargeShape> largeShapes(int side)
{
    const float s = float(side);
    std::vector<LargeShape> shapes;
    for (const float angle : {7.0f, 30.0f, 45.0f}) {
        for (const float over : {0.9f, 2.0f}) {
            const float x = GAME_WIDTH / 2.0f - s / 2;
            const float y = GAME_HEIGHT / 2.0f - s / 2;
            std::ostringstream name;
            name << "turned " << angle << " over " << over << "x the game";
            shapes.push_back({name.str(),
                              Operation::TURNED_BLIT,
                              {{{x, y, 0, 0}, {x, y, s, 0}, {x, y, 0, s}, {x, y, s, s}}},
                              angle,
                              over * GAME_WIDTH / s});
        }
    }
    shapes.push_back({"on a quad past every side",
                      Operation::ARBITRARY_QUAD,
                      {{{-40, -30, 0, 0}, {560, -10, s, 0}, {-20, 400, 0, s}, {530, 420, s, s}}},
                      0,
                      1});
    shapes.push_back({"on a turned, skewed quad",
                      Operation::ARBITRARY_QUAD,
                      {{{-200, 120, 0, 0}, {320, -260, s, 0}, {160, 560, 0, s}, {760, 200, s, s}}},
                      0,
                      1});
    return shapes;
}

// In a child process: draws each shape on the picture at the scale and ends the child with 0
// when each time the window shows only the picture's texels and the background, and something
// of the picture; otherwise with 1. Standard error names the shapes as they are drawn, so a
// crash names its shape.
[[noreturn]] void drawLargeShapesAndExit(const Scale& scale, int side,
                                         const std::vector<unsigned int>& texels)
{
    int status = 1;
    {
        ScaledGame game(scale);
        const std::unique_ptr<KGraphic> picture =
            game.isOpen() ? pictureOf(texels, side, side) : nullptr;
        if (!picture)
            std::fprintf(stderr, "no window or picture: %s\n", SDL_GetError());
        else
            status = 0;
        for (const LargeShape& shape : picture ? largeShapes(side) : std::vector<LargeShape>()) {
            std::fprintf(stderr, "%s: ", shape.name.c_str());
            game.clear();
            drawShape(*picture, shape.operation, shape.corners, shape.angle, shape.zoom);
            const Shown shown = game.shown(side, side);
            const std::string fault = shown.foreign > 0   ? describe(shown)
                                      : shown.texels == 0 ? "nothing of the picture shows"
                                                          : "";
            std::fprintf(stderr, "%s\n", fault.empty() ? "shown" : fault.c_str());
            status |= fault.empty() ? 0 : 1;
        }
    }
    _exit(status);
}

class ScaledLargePictureTest : public ::testing::TestWithParam<int> {};

TEST_P(ScaledLargePictureTest, TurnedAndSkewedAtEachScaleShowOnlyItsTexels)
{
    // At each scale in a child of its own, so that a crash inside SDL fails only its scale.
    ASSERT_EQ(SDL_WasInit(0), 0u);
    const int side = GetParam();
    const std::vector<unsigned int> texels = positionPicture(side, side);
    for (const Scale& scale : SCALES) {
        EXPECT_EXIT(drawLargeShapesAndExit(scale, side, texels), ::testing::ExitedWithCode(0), "")
            << "at the scale " << scale.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sides, ScaledLargePictureTest, ::testing::Values(1024, 2048),
                         [](const ::testing::TestParamInfo<int>& tested) {
                             return std::to_string(tested.param) + "px";
                         });

std::string scaleName(const ::testing::TestParamInfo<Scale>& info)
{
    return std::string("scale_") + info.param.name;
}

// ---- Texture coordinates past the picture's far edges.

class PastTheEdgeTest : public EngineWindowTest {};

TEST_F(PastTheEdgeTest, StripShowsOnlyTexelsWhereItLies)
{
    // A strip over a 40 x 5 picture whose triangles reach past its right and bottom edges: a
    // triangle given the coordinate 1.0 at all three corners makes SDL's filler read the
    // column past the last (the next row's first texel) and the row past the last (outside
    // the pixels).
    constexpr int ACROSS = 40;
    constexpr int DOWN = 5;
    const Corners strip{{{83.6082f, 44.8735f, 40.7124f, 4.33199f},
                         {80.7214f, 71.3863f, 15.6634f, 4.9904f},
                         {95.2117f, 66.6242f, 49.75f, 6.48152f},
                         {80.2336f, 51.3728f, 1.17108f, -1.36316f}}};
    const std::unique_ptr<KGraphic> picture = positionPictureOf(ACROSS, DOWN);
    ASSERT_TRUE(picture);
    clearWindow();
    drawShape(*picture, Operation::TRIANGLE_STRIP, strip);
    const std::vector<Uint8> pixels = readWindow();
    const Shown shown = judge(pixels, WIDTH, ACROSS, DOWN);
    EXPECT_EQ(describe(shown), "");

    // Every pixel whose centre lies a pixel inside either triangle shows a texel.
    const auto inside = [](const Corner& a, const Corner& b, const Corner& c, float x, float y) {
        const auto side = [x, y](const Corner& p, const Corner& q) {
            const float length = std::hypot(q.x - p.x, q.y - p.y);
            return ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)) / length;
        };
        const float ab = side(a, b);
        const float bc = side(b, c);
        const float ca = side(c, a);
        return (ab > 1 && bc > 1 && ca > 1) || (ab < -1 && bc < -1 && ca < -1);
    };
    int inner = 0;
    int blank = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const float cx = x + 0.5f;
            const float cy = y + 0.5f;
            if (!inside(strip[0], strip[1], strip[2], cx, cy) &&
                !inside(strip[1], strip[3], strip[2], cx, cy))
                continue;
            ++inner;
            blank += !isTexelColour(&pixels[(size_t(y) * WIDTH + x) * 4], ACROSS, DOWN);
        }
    }
    EXPECT_GT(inner, 0);
    EXPECT_EQ(blank, 0) << "of " << inner << " pixels inside the strip";
}

// ---- Coordinates far off: past an int, past where a float holds whole numbers, the largest
// floats, infinite and not a number.

const float FAR_VALUES[] = {3e9f,
                            -3e9f,
                            3e38f,
                            -3e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};

// The picture at twice its size in the middle of the window.
const Corners PLAIN{{{40, 30, 0, 0},
                     {120, 30, TEXELS_ACROSS, 0},
                     {40, 90, 0, TEXELS_DOWN},
                     {120, 90, TEXELS_ACROSS, TEXELS_DOWN}}};

// The plain shape with a far value in its coordinates.
struct FarPart {
    const char* name;
    Corners (*place)(Corners corners, float value);
};

// clang-format off
const FarPart FAR_PARTS[] = {
    {"the bottom right corner", [](Corners c, float f) { c[3].x = c[3].y = f; return c; }},
    {"the top left corner's x", [](Corners c, float f) { c[0].x = f; return c; }},
    {"the left side both ways", [](Corners c, float f) { c[0].y = -f; c[2].y = f; return c; }},
    {"opposite corners", [](Corners c, float f) { c[0].x = c[0].y = -f; c[3].x = c[3].y = f; return c; }},
    {"the bottom right texel", [](Corners c, float f) { c[3].u = c[3].v = f; return c; }},
    {"the top right texel's u", [](Corners c, float f) { c[1].u = f; return c; }},
    {"opposite texels", [](Corners c, float f) { c[0].u = c[0].v = -f; c[3].u = c[3].v = f; return c; }},
};
// clang-format on

// The box around where the shape lies; the whole plane when a corner is not a number.
struct Box {
    float x1, y1, x2, y2;
    // Whether some of the pixel lies in the box.
    bool touches(int x, int y) const { return x + 1 >= x1 && x <= x2 && y + 1 >= y1 && y <= y2; }
};

Box boxOf(Operation operation, const Corners& c, float angle, float zoom)
{
    std::vector<std::array<double, 2>> points;
    if (operation == Operation::TURNED_BLIT) {
        const double halfWidth = (double(c[3].u) - c[0].u) / 2;
        const double halfHeight = (double(c[3].v) - c[0].v) / 2;
        constexpr double RADIANS_PER_DEGREE = 3.14159265358979 / 180;
        const double cosine = std::cos(-angle * RADIANS_PER_DEGREE) * zoom;
        const double sine = std::sin(-angle * RADIANS_PER_DEGREE) * zoom;
        for (const double x : {-halfWidth, halfWidth}) {
            for (const double y : {-halfHeight, halfHeight}) {
                points.push_back({c[0].x + halfWidth + cosine * x - sine * y,
                                  c[0].y + halfHeight + sine * x + cosine * y});
            }
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            if (operation != Operation::STRETCH || i == 0 || i == 3)
                points.push_back({c[i].x, c[i].y});
        }
    }
    const float all = std::numeric_limits<float>::infinity();
    Box box{all, all, -all, -all};
    for (const auto& point : points) {
        if (std::isnan(point[0]) || std::isnan(point[1]))
            return {-all, -all, all, all};
        box = {std::min(box.x1, float(point[0])), std::min(box.y1, float(point[1])),
               std::max(box.x2, float(point[0])), std::max(box.y2, float(point[1]))};
    }
    return box;
}

class FarCoordinatesTest : public EngineWindowTest {
protected:
    static constexpr float ANGLE = 30;
    static constexpr float ZOOM = 2;

    // Draws the shape, queued or not, and expects only texels, and only on the shape's box.
    void drawAndJudge(KGraphic& picture, Operation operation, const Corners& corners,
                      const std::string& drawn, bool queued)
    {
        clearWindow();
        if (queued)
            KDrawQueue::begin();
        drawShape(picture, operation, corners, ANGLE, ZOOM);
        if (queued)
            KDrawQueue::end();
        const std::vector<Uint8> pixels = readWindow();
        const Box box = boxOf(operation, corners, ANGLE, ZOOM);
        int outside = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x)
                outside += !box.touches(x, y) && pixels[(size_t(y) * WIDTH + x) * 4 + 2] != 0;
        }
        const std::string how = drawn + (queued ? ", queued" : "");
        EXPECT_EQ(describe(judge(pixels, WIDTH, TEXELS_ACROSS, TEXELS_DOWN)), "") << how;
        EXPECT_EQ(outside, 0) << "pixels drawn off the shape, " << how;
    }
};

TEST_F(FarCoordinatesTest, DrawOnlyTexelsWhereTheShapeLies)
{
    const std::unique_ptr<KGraphic> picture = positionPictureOf(TEXELS_ACROSS, TEXELS_DOWN);
    ASSERT_TRUE(picture);
    for (const Operation operation : OPERATIONS) {
        for (const FarPart& part : FAR_PARTS) {
            for (const float value : FAR_VALUES) {
                std::ostringstream drawn;
                drawn << nameOf(operation) << ", " << part.name << " at " << value;
                const Corners corners = part.place(PLAIN, value);
                drawAndJudge(*picture, operation, corners, drawn.str(), false);
                drawAndJudge(*picture, operation, corners, drawn.str(), true);
            }
        }
    }
}

// ---- Random shapes.

// A seeded run of random shapes over the game: positions on and around it and now and then far
// off, texture coordinates inside and past the picture's edges, sizes from a few pixels to
// several times the game, turned by any angle, through every operation, some of them queued.
class RandomShapes {
public:
    explicit RandomShapes(unsigned seed) : random(seed) {}

    float between(float low, float high)
    {
        return std::uniform_real_distribution<float>(low, high)(random);
    }
    // Spread evenly over the orders of magnitude from low to high.
    float spread(float low, float high) { return std::exp(between(std::log(low), std::log(high))); }
    bool chance(float p) { return between(0, 1) < p; }
    int upTo(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    Corners corners(int across, int down)
    {
        const float x = between(-0.5f, 1.5f) * GAME_WIDTH;
        const float y = between(-0.5f, 1.5f) * GAME_HEIGHT;
        const float halfWidth = spread(2, 600);
        const float halfHeight = halfWidth * spread(0.3f, 3);
        const float turn = between(0, 6.2832f);
        const float u1 = between(-0.5f, 1.2f) * across;
        const float v1 = between(-0.5f, 1.2f) * down;
        const float u2 = u1 + between(-1.5f, 1.5f) * across;
        const float v2 = v1 + between(-1.5f, 1.5f) * down;
        const float skew = chance(0.5f) ? 0.4f : 0;
        Corners c;
        const float sides[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            const float dx = sides[i][0] * halfWidth + between(-skew, skew) * halfWidth;
            const float dy = sides[i][1] * halfHeight + between(-skew, skew) * halfHeight;
            c[i] = {x + dx * std::cos(turn) - dy * std::sin(turn),
                    y + dx * std::sin(turn) + dy * std::cos(turn), sides[i][0] < 0 ? u1 : u2,
                    sides[i][1] < 0 ? v1 : v2};
        }
        // Now and then one coordinate far off.
        if (chance(0.1f)) {
            Corner& corner = c[upTo(4)];
            float* coordinate[4] = {&corner.x, &corner.y, &corner.u, &corner.v};
            *coordinate[upTo(4)] = FAR_VALUES[upTo(std::size(FAR_VALUES))];
        }
        return c;
    }

private:
    std::mt19937 random;
};

constexpr unsigned RANDOM_SEED = 20261216;
constexpr int RANDOM_SHAPES = 3000;
// Shapes drawn between two looks at the window.
constexpr int SHAPES_PER_LOOK = 30;

class RandomShapesTest : public ::testing::TestWithParam<Scale> {};

TEST_P(RandomShapesTest, ShowOnlyTexels)
{
    ScaledGame game(GetParam());
    ASSERT_TRUE(game.isOpen()) << SDL_GetError();
    struct Picture {
        int across, down;
        std::unique_ptr<KGraphic> graphic;
    };
    Picture pictures[] = {{TEXELS_ACROSS, TEXELS_DOWN, nullptr}, {1024, 1024, nullptr}};
    for (Picture& picture : pictures) {
        picture.graphic = positionPictureOf(picture.across, picture.down);
        ASSERT_TRUE(picture.graphic);
    }
    RandomShapes shapes(RANDOM_SEED);
    for (int look = 0; look < RANDOM_SHAPES / SHAPES_PER_LOOK; ++look) {
        // The smaller picture's texels are among the larger one's.
        const Picture& picture = pictures[look % 2];
        game.clear();
        for (int drawn = 0; drawn < SHAPES_PER_LOOK;) {
            const bool queued = shapes.chance(0.25f);
            const int count = queued ? 1 + shapes.upTo(5) : 1;
            if (queued)
                KDrawQueue::begin();
            for (int i = 0; i < count; ++i, ++drawn) {
                const Corners corners = shapes.corners(picture.across, picture.down);
                drawShape(*picture.graphic, OPERATIONS[shapes.upTo(std::size(OPERATIONS))], corners,
                          shapes.between(0, 360), shapes.spread(0.05f, 8));
            }
            if (queued)
                KDrawQueue::end();
        }
        const Shown shown = game.shown(pictures[1].across, pictures[1].down);
        ASSERT_EQ(describe(shown), "") << "after the shapes " << look * SHAPES_PER_LOOK << " to "
                                       << (look + 1) * SHAPES_PER_LOOK - 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RandomShapesTest, ::testing::ValuesIn(SCALES), scaleName);

} // namespace
