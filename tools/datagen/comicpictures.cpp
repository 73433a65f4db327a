#include "assetwriter.h"
#include "canvas.h"
#include "chunkedimagefile.h"
#include "generators.h"
#include "imagemapsheet.h"
#include "palette.h"

#include <cmath>
#include <string>

// The demo comic: three pages of a 1024 x 768 comic (two before the laboratory level, one
// after it), and the comic window's pictures on the map "comics": its continue button, the
// red pointer arrow, the hover tag's frame pieces and the gallery's question mark.

namespace
{

using namespace palette;

constexpr int PAGE_WIDTH = 1024;
constexpr int PAGE_HEIGHT = 768;
constexpr int GUTTER = 16;
constexpr Rgba BENCH{150, 110, 80, 255};
constexpr Rgba TAG_EDGE{120, 100, 70, 255};
constexpr Rgba TAG_FILL{233, 225, 196, 255};

// A panel: a framed box with a sky-to-mist background and a floor band.
void drawPanel(Canvas& page, int x, int y, int w, int h, Rgba sky)
{
    page.fillRect(x - 4, y - 4, w + 8, h + 8, INK);
    page.verticalGradient(x, y, w, h, sky, MIST);
    page.fillRect(x, y + h * 3 / 4, w, h / 4, SLATE);
}

void drawGoo(Canvas& page, double cx, double cy, double radius)
{
    page.fillCircle(cx + radius * 0.1, cy + radius * 0.15, radius, withAlpha(INK, 90));
    page.fillCircle(cx, cy, radius, GOO);
    page.fillCircle(cx - radius * 0.3, cy - radius * 0.3, radius * 0.25, PAPER);
    page.fillCircle(cx + radius * 0.3, cy - radius * 0.3, radius * 0.25, PAPER);
    page.fillCircle(cx - radius * 0.25, cy - radius * 0.28, radius * 0.1, INK);
    page.fillCircle(cx + radius * 0.35, cy - radius * 0.28, radius * 0.1, INK);
}

void drawFlask(Canvas& page, double x, double floorY, double size, Rgba liquid)
{
    page.fillRect(static_cast<int>(x - size * 0.15), static_cast<int>(floorY - size * 1.4),
                  static_cast<int>(size * 0.3), static_cast<int>(size * 0.6), MIST);
    page.fillCircle(x, floorY - size * 0.5, size * 0.5, MIST);
    page.fillCircle(x, floorY - size * 0.45, size * 0.42, liquid);
}

// Page 1: the bench with flasks, and a drop of goo on it.
Canvas startPageOne()
{
    Canvas page(PAGE_WIDTH, PAGE_HEIGHT, PAPER);
    const int half = (PAGE_WIDTH - 3 * GUTTER) / 2;
    const int h = PAGE_HEIGHT - 2 * GUTTER - 120;
    drawPanel(page, GUTTER, GUTTER, half, h, SKY);
    drawPanel(page, 2 * GUTTER + half, GUTTER, half, h, SKY);
    const int floorY = GUTTER + h * 3 / 4;
    page.fillRect(GUTTER + 40, floorY - 20, half - 80, 20, BENCH);
    drawFlask(page, GUTTER + 120, floorY - 20, 70, LEAF);
    drawFlask(page, GUTTER + 300, floorY - 20, 55, BERRY);
    drawGoo(page, GUTTER + 220, floorY - 32, 12);
    page.fillRect(2 * GUTTER + half + 40, floorY - 20, half - 80, 20, BENCH);
    drawGoo(page, 2 * GUTTER + half + half / 2.0, floorY - 60, 40);
    return page;
}

// Page 2: the goo, grown, beside the broken flasks.
Canvas startPageTwo()
{
    Canvas page(PAGE_WIDTH, PAGE_HEIGHT, PAPER);
    const int w = PAGE_WIDTH - 2 * GUTTER;
    const int h = PAGE_HEIGHT - 2 * GUTTER - 120;
    drawPanel(page, GUTTER, GUTTER, w, h, mix(SKY, ACCENT, 0.3));
    const int floorY = GUTTER + h * 3 / 4;
    for (int i = 0; i < 5; ++i)
        drawFlask(page, 140 + i * 60, floorY, 30, i % 2 == 0 ? LEAF : BERRY);
    drawGoo(page, PAGE_WIDTH * 0.65, floorY - 110, 110);
    return page;
}

// The end page: the goo outside, under a big sky.
Canvas endPage()
{
    Canvas page(PAGE_WIDTH, PAGE_HEIGHT, PAPER);
    drawPanel(page, GUTTER, GUTTER + 120, PAGE_WIDTH - 2 * GUTTER, PAGE_HEIGHT - 2 * GUTTER - 120, SKY);
    page.fillCircle(PAGE_WIDTH * 0.8, 260, 60, ACCENT);
    drawGoo(page, PAGE_WIDTH * 0.4, PAGE_HEIGHT * 0.62, 150);
    return page;
}

Canvas continueButton()
{
    Canvas button(64, 64);
    button.fillCircle(33, 34, 29, withAlpha(INK, 90));
    button.fillCircle(32, 32, 29, INK);
    button.fillCircle(32, 32, 26, ACCENT);
    button.fillPolygon({22, 18, 46, 32, 22, 46}, PAPER);
    return button;
}

Canvas pointerArrow()
{
    // White, so that the window's red tint shows as red.
    Canvas arrow(48, 32);
    arrow.fillPolygon({2, 11, 30, 11, 30, 2, 46, 16, 30, 30, 30, 21, 2, 21}, PAPER);
    return arrow;
}

Canvas questionMark()
{
    // White, so that the gallery's tint gives it the kind's colour.
    Canvas mark(64, 64);
    const double hook[] = {20, 20, 24, 12, 32, 9, 40, 12, 44, 20, 40, 28, 32, 33, 32, 44};
    for (int i = 0; i + 3 < 16; i += 2)
        mark.drawLine(hook[i], hook[i + 1], hook[i + 2], hook[i + 3], 6, PAPER);
    mark.fillCircle(32, 54, 4.5, PAPER);
    return mark;
}

// The hover tag's frame: corners and edges, 8 x 8 each, cut from one framed square.
void addTagFrame(ImageMapSheet& sheet)
{
    constexpr int PIECE = 8;
    Canvas frame(3 * PIECE, 3 * PIECE, TAG_FILL);
    frame.outlineRoundedRect(1, 1, 3 * PIECE - 2, 3 * PIECE - 2, 4, 2, TAG_EDGE);
    const struct {
        const char* name;
        int column, row;
    } PIECES[] = {
        {"mouseovertag_topleft", 0, 0},     {"mouseovertag_top", 1, 0},        {"mouseovertag_topright", 2, 0},
        {"mouseovertag_right", 2, 1},       {"mouseovertag_bottomright", 2, 2}, {"mouseovertag_bottom", 1, 2},
        {"mouseovertag_bottomleft", 0, 2},  {"mouseovertag_left", 0, 1},
    };
    for (const auto& piece : PIECES)
        sheet.addCell(piece.name, frame.region(piece.column * PIECE, piece.row * PIECE, PIECE, PIECE));
}

} // namespace

bool generateComicPictures(const AssetWriter& writer)
{
    const struct {
        const char* name;
        Canvas (*paint)();
    } PAGES[] = {{"comic_lab_start1", startPageOne},
                 {"comic_lab_start2", startPageTwo},
                 {"comic_lab_end", endPage}};
    // Each page whole, and as the chunked image that the comic scripts show.
    bool ok = true;
    for (const auto& page : PAGES) {
        const Canvas picture = page.paint();
        ok = writer.writePng(std::string("graphics/") + page.name + ".png", picture) && ok;
        ok = writeChunkedImage(writer, page.name, picture) && ok;
    }

    ImageMapSheet sheet = ImageMapSheet::packed("comics", 256);
    sheet.setAlwaysNeeded(true);
    sheet.addCell("big_arrow_button_right", continueButton());
    sheet.addCell("tutorial_arrow", pointerArrow());
    sheet.addCell("questionmark", questionMark());
    addTagFrame(sheet);
    return sheet.writePng(writer) && ok;
}
