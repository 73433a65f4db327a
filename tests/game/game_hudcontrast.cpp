// The eaten display's names against the panel picture of the demo data: wherever a name
// may be drawn (the panel's text box), under every tint the panel takes for an eaten
// creature, the names' colour stands out from the picture by at least the contrast that
// normal text needs to be read (relative luminance as web pages measure it).
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "contrastratio.h"
#include "dozecell.h"
#include "dozecolour.h"
#include "dozeimagemap.h"
#include "dozepathnames.h"
#include "eatendisplay.h"

namespace {

// Each channel of the creatures' effect colours is swept in this many steps.
constexpr int EFFECT_STEPS = 10;

// The tints the panel takes, by the game's own rule, over a grid of effect colours.
std::vector<DOZE::Colour> panelTints()
{
    std::vector<DOZE::Colour> tints;
    for (int r = 0; r <= EFFECT_STEPS; ++r)
        for (int g = 0; g <= EFFECT_STEPS; ++g)
            for (int b = 0; b <= EFFECT_STEPS; ++b)
                tints.push_back(EatenDisplay::panelTint(DOZE::Colour(
                    static_cast<float>(r) / EFFECT_STEPS, static_cast<float>(g) / EFFECT_STEPS,
                    static_cast<float>(b) / EFFECT_STEPS, 1.0f)));
    return tints;
}

// The picture of an image map, RGBA rows; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Picture readPicture(const std::string& path)
{
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels != nullptr) {
        picture.rgba.assign(pixels,
                            pixels + static_cast<size_t>(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

// The panel's pixel at (x, y) of the cell as drawn (uncropped), clear outside the cropped
// rectangle; channels 0 to 1.
DOZE::Colour cellPixel(const Picture& picture, const DOZE::Cell& cell, int x, int y)
{
    const int mapX = cell.x1 + x - cell.cropOffsetX;
    const int mapY = cell.y1 + y - cell.cropOffsetY;
    if (mapX < cell.x1 || mapX >= cell.x2 || mapY < cell.y1 || mapY >= cell.y2)
        return DOZE::Colour(0.0f, 0.0f, 0.0f, 0.0f);
    const unsigned char* p = &picture.rgba[(static_cast<size_t>(mapY) * picture.width + mapX) * 4];
    return DOZE::Colour(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

TEST(EatenDisplayContrast, TheNamesStandOutFromThePanelUnderEveryTint)
{
    const EatenDisplay display(nullptr);
    const DOZE::ImageMap* map = display.getImageMap();
    ASSERT_NE(map, nullptr) << "the demo data has no picture for the eaten display";
    const DOZE::Cell* cell = map->getCell(display.getCell());
    ASSERT_NE(cell, nullptr);
    const std::string path =
        DOZE::Pathnames::instance()->getGraphics() + map->getFilename() + ".png";
    const Picture picture = readPicture(path);
    ASSERT_FALSE(picture.rgba.empty()) << "cannot read " << path;
    ASSERT_LE(cell->x2, picture.width);
    ASSERT_LE(cell->y2, picture.height);
    ASSERT_LE(EatenDisplay::TEXT_BOX_X + EatenDisplay::TEXT_BOX_WIDTH, cell->origWidth);
    ASSERT_LE(EatenDisplay::TEXT_BOX_Y + EatenDisplay::TEXT_BOX_HEIGHT, cell->origHeight);

    // The text box's distinct colours, each with the first place it shows.
    std::map<std::array<float, 4>, std::pair<int, int>> colours;
    for (int y = EatenDisplay::TEXT_BOX_Y;
         y < EatenDisplay::TEXT_BOX_Y + EatenDisplay::TEXT_BOX_HEIGHT; ++y)
        for (int x = EatenDisplay::TEXT_BOX_X;
             x < EatenDisplay::TEXT_BOX_X + EatenDisplay::TEXT_BOX_WIDTH; ++x) {
            const DOZE::Colour pixel = cellPixel(picture, *cell, x, y);
            colours.emplace(std::array<float, 4>{pixel.r, pixel.g, pixel.b, pixel.a},
                            std::make_pair(x, y));
        }
    const DOZE::Colour& name = EatenDisplay::NAME_COLOUR;
    const double nameLuminance = contrastratio::luminance(name.r, name.g, name.b);
    double least = 1e9;
    std::pair<int, int> leastAt;
    for (const DOZE::Colour& tint : panelTints())
        for (const auto& entry : colours) {
            const std::array<float, 4>& pixel = entry.first;
            // What shows through a clear pixel is unknown: at worst the name's own colour.
            const auto shown = [&pixel](int channel, float tinted, float own) {
                return pixel[channel] * tinted * pixel[3] + own * (1.0f - pixel[3]);
            };
            const double seen = contrastratio::ratio(
                nameLuminance,
                contrastratio::luminance(shown(0, tint.r, name.r), shown(1, tint.g, name.g),
                                         shown(2, tint.b, name.b)));
            if (seen < least) {
                least = seen;
                leastAt = entry.second;
            }
        }
    EXPECT_GE(least, contrastratio::NORMAL_TEXT)
        << "at (" << leastAt.first << ", " << leastAt.second << ") of the panel's picture " << path
        << " the names stand out only " << least << " to 1";
    std::printf("least contrast of the names: %.2f to 1\n", least);
}

} // namespace
