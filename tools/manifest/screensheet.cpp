// Writes a contact sheet of the start-up as the program shows it on the demo data: each logo
// page and then the main menu, at half size under their names, for a look by eye. Runs in
// the programs' folder, beside the assets.
#include "assetwriter.h"
#include "canvas.h"
#include "canvastext.h"
#include "contenttools.h"
#include "dozemanager.h"
#include "headlessvideo.h"
#include "KWindowSDL.h"
#include "palette.h"
#include "screenwalk.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tiles fill each row left to right, this many to a row.
constexpr int COLUMNS = 3;
// Pixels around each tile's contents and between a label and its shot.
constexpr int PADDING = 12;
constexpr int LABEL_SCALE = 2;

// The frame on the renderer, halved: each pixel the mean of four.
Canvas halvedFrame()
{
    // Reads the whole screen at the manager's size, then averages each two-by-two block; an odd
    // width or height drops its last column or row, so 801 by 600 gives 400 by 300.
    const int width = DOZE::Manager::currentScreenWidth(),
              height = DOZE::Manager::currentScreenHeight();
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    const SDL_Rect area{0, 0, width, height};
    auto* window = static_cast<KWindowSDL*>(DOZE::Manager::instance()->getWindow());
    SDL_RenderReadPixels(window->getSDLRenderer(), &area, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                         width * 4);
    Canvas half(width / 2, height / 2);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] +=
                            rgba[((static_cast<size_t>(2 * y + dy) * width) + 2 * x + dx) * 4 + c];
            // The mean truncates: 10, 11, 11 and 11 sum to 43, giving 10.
            half.setPixel(x, y,
                          Rgba{static_cast<uint8_t>(sum[0] / 4), static_cast<uint8_t>(sum[1] / 4),
                               static_cast<uint8_t>(sum[2] / 4), 255});
        }
    return half;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <sheet file> <private home folder>\n", argv[0]);
        return 2;
    }
    contenttools::useHomeFolder(argv[2]);
    if (!startHeadlessVideo())
        return 1;
    std::vector<std::pair<std::string, Canvas>> shots;
    // Each screen the walk tells of is captured before its frame is presented; the listener writes
    // into shots by reference, so it is cleared once the walk ends.
    screenwalk::setShownListener(
        [&](const std::string& screen) { shots.emplace_back(screen, halvedFrame()); });
    screenwalk::walkStartUp();
    screenwalk::setShownListener(nullptr);
    // The shots are held as canvases already, so video can close before the sheet is built.
    SDL_Quit();
    if (shots.empty()) {
        std::fprintf(stderr, "screensheet: no screen was shown\n");
        return 1;
    }
    // Every tile takes the largest shot's width and height, so shots of any size line up in one
    // grid.
    int tileWidth = 0, tileHeight = 0;
    for (const auto& [name, shot] : shots) {
        tileWidth = std::max(tileWidth, shot.width());
        tileHeight = std::max(tileHeight, shot.height());
    }
    // One line of text at the label scale, plus padding between the name and its shot.
    const int labelHeight = canvastext::height("A", LABEL_SCALE) + PADDING;
    tileWidth += 2 * PADDING;
    tileHeight += labelHeight + 2 * PADDING;
    const int count = static_cast<int>(shots.size());
    // Columns are capped by the count and rows round up: 5 shots give 3 columns and 2 rows, 2
    // shots give 2 columns and 1 row.
    const int columns = std::min(COLUMNS, count), rows = (count + COLUMNS - 1) / COLUMNS;
    Canvas sheet(columns * tileWidth, rows * tileHeight, palette::MIST);
    for (int i = 0; i < count; ++i) {
        // Shot i lies in column i % 3 and row i / 3, inset by the padding; shot 4 is column 1, row
        // 1.
        const int x = (i % COLUMNS) * tileWidth + PADDING, y = (i / COLUMNS) * tileHeight + PADDING;
        canvastext::draw(sheet, x, y, shots[static_cast<size_t>(i)].first, palette::INK,
                         LABEL_SCALE);
        sheet.paste(shots[static_cast<size_t>(i)].second, x, y + labelHeight);
    }
    const std::filesystem::path file(argv[1]);
    // The sheet goes into the given file's folder under its file name, and the tool exits 1 when
    // the write fails.
    return AssetWriter(file.parent_path().string()).writePng(file.filename().string(), sheet) ? 0
                                                                                              : 1;
}
