/*
 * Finds straight lines where SDL's software renderer draws differently from OpenGL by comparing
 * two pictures of the same screen, each three bytes a pixel, row by row. Each pixel is first
 * marked, either as black in software and lit in OpenGL or as a software colour outside the
 * colours OpenGL shows around it. Runs of at least MIN_DARK_LINE marked pixels are then collected
 * along every row and then every column. Each run gets its mean colour on both renderers before
 * describe turns the runs into text. darkLinesAgainstReference checks only software frames,
 * against a stored OpenGL picture.
 */
#include "darklines.h"

#include "KWindowSDL.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace screentest {

namespace {

// Lines described in full before the rest are only counted.
constexpr std::size_t DESCRIBED_LINES = 12;

// The pixel's first byte is at (y * width + x) * 3; with width 40, (3, 5) starts at byte 609.
// Converting y to size_t before multiplying keeps large pictures from overflowing int.
const unsigned char* pixelAt(const Pixels& pixels, int width, int x, int y)
{
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
}

// Every channel must be at most BLACK_CHANNEL, so (24,24,24) is black and (25,0,0) is not.
bool black(const unsigned char* p)
{
    return p[0] <= BLACK_CHANNEL && p[1] <= BLACK_CHANNEL && p[2] <= BLACK_CHANNEL;
}

// One channel at LIT_CHANNEL or above is enough, so the dark blue (0,0,88) counts as lit.
bool lit(const unsigned char* p)
{
    return p[0] >= LIT_CHANNEL || p[1] >= LIT_CHANNEL || p[2] >= LIT_CHANNEL;
}

// Each channel's mean is truncated by integer division. Sums are kept in long, and length is never
// 0 because findRuns records only runs of MIN_DARK_LINE or more.
Rgb meanAlong(const Pixels& pixels, int width, const DarkLine& line)
{
    long sum[3] = {0, 0, 0};
    for (int i = 0; i < line.length; ++i) {
        const unsigned char* p = line.column ? pixelAt(pixels, width, line.x, line.y + i)
                                             : pixelAt(pixels, width, line.x + i, line.y);
        for (int c = 0; c < 3; ++c)
            sum[c] += p[c];
    }
    return {static_cast<int>(sum[0] / line.length), static_cast<int>(sum[1] / line.length),
            static_cast<int>(sum[2] / line.length)};
}

// The pixels black in software and lit in opengl, row by row.
std::vector<unsigned char> darkPixels(const Pixels& software, const Pixels& opengl)
{
    // Holds one 0 or 1 per pixel at index y * width + x. Both pictures must be the same size,
    // which callers check with sameSize first.
    std::vector<unsigned char> dark(software.size() / 3);
    for (std::size_t i = 0; i < dark.size(); ++i)
        dark[i] = black(&software[i * 3]) && lit(&opengl[i * 3]);
    return dark;
}

// Whether each channel of the software pixel lies within UNLIKE_CHANNEL of that channel's range
// over OpenGL's pixel and its neighbours.
bool nearOpenGL(const Pixels& software, const Pixels& opengl, int width, int height, int x, int y)
{
    const unsigned char* shown = pixelAt(software, width, x, y);
    for (int c = 0; c < 3; ++c) {
        // Because low starts at 255 and high at 0, the first neighbour sets both. The window is
        // clipped at the edges, so a corner pixel looks at only four pixels.
        int low = 255, high = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
                const int channel = pixelAt(opengl, width, nx, ny)[c];
                low = std::min(low, channel);
                high = std::max(high, channel);
            }
        }
        // With OpenGL's red at 227 all around, a software red of 179 passes (227 - 48 = 179) and
        // 178 fails.
        if (shown[c] < low - UNLIKE_CHANNEL || shown[c] > high + UNLIKE_CHANNEL)
            return false;
    }
    return true;
}

// The pixels whose software colour lies outside OpenGL's colours around them, row by row.
std::vector<unsigned char> unlikePixels(const Pixels& software, const Pixels& opengl, int width,
                                        int height)
{
    std::vector<unsigned char> unlike(software.size() / 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            // Most pixels are the same on both: no need to look around them.
            const bool same = std::equal(&software[i * 3], &software[i * 3 + 3], &opengl[i * 3]);
            // Identical pixels are marked unlike only if the neighbourhood test also fails, and an
            // identical pixel always lies inside its own range.
            unlike[i] = !same && !nearOpenGL(software, opengl, width, height, x, y);
        }
    }
    return unlike;
}

// The runs of marked pixels along one row (column false) or column, steps pixels long.
void findRuns(const std::vector<unsigned char>& dark, int width, bool column, int index, int steps,
              std::vector<DarkLine>& lines)
{
    // A row starts at index * width and steps by 1, while a column starts at index and steps by
    // width.
    const std::size_t first = column ? index : static_cast<std::size_t>(index) * width;
    const std::size_t stride = column ? width : 1;
    int start = -1;
    // The extra step at i == steps counts as not dark, so a run that reaches the picture's edge is
    // still closed and recorded.
    for (int i = 0; i <= steps; ++i) {
        const bool isDark = i < steps && dark[first + i * stride] != 0;
        if (isDark && start < 0)
            start = i;
        // Execution goes on only when a run ended at i - 1: the pixel is not dark and a start is
        // set.
        if (isDark || start < 0)
            continue;
        // The run's length is i - start. For example, start 3 with i 33 gives a run of 30 pixels
        // from x 3, while shorter runs are dropped.
        if (i - start >= MIN_DARK_LINE)
            lines.push_back(
                {column, column ? index : start, column ? start : index, i - start, {}, {}});
        start = -1;
    }
}

// Formats the colour as, for example, "(0,0,88)".
std::string colour(const Rgb& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The runs of marked pixels in every row and column of the two pictures, with their colours.
std::vector<DarkLine> linesOf(const std::vector<unsigned char>& marked, const Pixels& software,
                              const Pixels& opengl, int width, int height)
{
    std::vector<DarkLine> lines;
    // All rows come before any column, which fixes describe's order. A block of marked pixels can
    // show up both in row runs and in column runs.
    for (int y = 0; y < height; ++y)
        findRuns(marked, width, false, y, width, lines);
    for (int x = 0; x < width; ++x)
        findRuns(marked, width, true, x, height, lines);
    // Colours are filled in only after every run is found.
    for (DarkLine& line : lines) {
        line.software = meanAlong(software, width, line);
        line.opengl = meanAlong(opengl, width, line);
    }
    return lines;
}

bool sameSize(const Pixels& software, const Pixels& opengl, int width, int height)
{
    // The expected size, width * height * 3, is computed in size_t.
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    return software.size() == size && opengl.size() == size;
}

} // namespace

std::vector<DarkLine> darkLines(const Pixels& software, const Pixels& opengl, int width, int height)
{
    // Mismatched sizes give no lines instead of indexing past the end of the shorter picture.
    if (!sameSize(software, opengl, width, height))
        return {};
    return linesOf(darkPixels(software, opengl), software, opengl, width, height);
}

std::vector<DarkLine> unlikeLines(const Pixels& software, const Pixels& opengl, int width,
                                  int height)
{
    if (!sameSize(software, opengl, width, height))
        return {};
    return linesOf(unlikePixels(software, opengl, width, height), software, opengl, width, height);
}

std::string describe(const std::vector<DarkLine>& lines)
{
    std::ostringstream text;
    // Only the first DESCRIBED_LINES runs are spelt out.
    for (std::size_t i = 0; i < lines.size() && i < DESCRIBED_LINES; ++i) {
        const DarkLine& line = lines[i];
        // first is the run's start along its direction. A row run from x 3 of length 30 prints "x
        // 3..32".
        const int first = line.column ? line.y : line.x;
        text << (line.column ? "column " : "row ") << (line.column ? line.x : line.y)
             << (line.column ? ", y " : ", x ") << first << ".." << first + line.length - 1 << " ("
             << line.length << " pixels): software " << colour(line.software) << ", OpenGL "
             << colour(line.opengl) << "\n";
    }
    // Fifteen lines, for example, end with "and 3 more".
    if (lines.size() > DESCRIBED_LINES)
        text << "and " << lines.size() - DESCRIBED_LINES << " more\n";
    return text.str();
}

std::string rendererName(KWindow* window)
{
    SDL_RendererInfo info{};
    // The window must be a KWindowSDL, since it is cast without a check.
    SDL_Renderer* renderer = static_cast<KWindowSDL*>(window)->getSDLRenderer();
    // With no renderer, or when SDL cannot report on it, the result is an empty name.
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0)
        return "";
    return info.name;
}

std::string darkLinesAgainstReference(const Pixels& frame, int width, int height,
                                      const std::string& referencePath,
                                      const std::string& frameRenderer)
{
    // The stored picture comes from OpenGL, so only a software frame is worth comparing, and it
    // goes in as the software picture.
    if (frameRenderer != "software")
        return "";
    int storedWidth = 0, storedHeight = 0;
    const Pixels reference = loadPicture(referencePath, storedWidth, storedHeight);
    // A stored picture of other dimensions gives an empty result instead of lines.
    if (storedWidth != width || storedHeight != height)
        return "";
    return describe(darkLines(frame, reference, width, height));
}

} // namespace screentest
