// The generator's widget pictures and the colour plane of its JPEG pictures.
#include "assetwriter.h"
#include "catalogue.h"
#include "generators.h"
#include "imagemapsheet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

struct CellBox {
    int x1, y1, x2, y2;
};

// The named cells of one "imagemap" element of the catalogue, and its declared size.
struct MapEntry {
    int width = 0, height = 0;
    std::map<std::string, CellBox> cells;
};

// The value of attribute name in the tag text, or the empty string.
std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t from = tag.find(key);
    if (from == std::string::npos)
        return "";
    const size_t begin = from + key.size();
    return tag.substr(begin, tag.find('"', begin) - begin);
}

int intAttribute(const std::string& tag, const std::string& name)
{
    const std::string value = attribute(tag, name);
    return value.empty() ? -1 : std::stoi(value);
}

std::map<std::string, MapEntry> readMaps(const std::string& xml)
{
    std::map<std::string, MapEntry> maps;
    MapEntry* current = nullptr;
    for (size_t open = xml.find('<'); open != std::string::npos; open = xml.find('<', open + 1)) {
        const std::string tag = xml.substr(open, xml.find('>', open) - open);
        if (tag.rfind("<imagemap ", 0) == 0) {
            current = &maps[attribute(tag, "name")];
            current->width = intAttribute(tag, "width");
            current->height = intAttribute(tag, "height");
        } else if (tag.rfind("<cell ", 0) == 0 && current && !attribute(tag, "name").empty()) {
            current->cells[attribute(tag, "name")] = {
                intAttribute(tag, "x1"), intAttribute(tag, "y1"), intAttribute(tag, "x2"),
                intAttribute(tag, "y2")};
        }
    }
    return maps;
}

// Cells that the game's code asks for by name, with the least size each must have.
const struct {
    const char* name;
    int minWidth, minHeight;
} LOOKED_UP_CELLS[] = {
    {"gui_arrow_cursor", 32, 32},
    {"gui_small_window_bigtopleft", 16, 16},
    {"gui_small_window_midtopleft", 16, 16},
    {"gui_small_window_edge_top", 1, 10},
    {"gui_small_window_edge_left", 10, 1},
    {"gui_small_window_fill", 8, 8},
    {"gui_window_bigtopleft", 8, 8},
    {"groupbox_topleft", 14, 14},
    {"gui_groupbox_topleft", 10, 10},
    {"gui_slider_button_up", 8, 8},
    {"growthbar_progress_bar_middle", 1, 8},
    {"joystickoutline", 64, 64},
    {"joystickcenter", 32, 32},
};

TEST(DatagenGuiPictures, LookedUpCellsExistInsideTheirMap)
{
    const AssetWriter writer(testing::TempDir() + "datagen_catalogue");
    ASSERT_TRUE(generateGuiPictures(writer));
    const std::map<std::string, MapEntry> maps = readMaps(Catalogue::instance().imageMapsXml());
    for (const auto& wanted : LOOKED_UP_CELLS) {
        SCOPED_TRACE(wanted.name);
        bool found = false;
        for (const auto& [mapName, map] : maps) {
            const auto cell = map.cells.find(wanted.name);
            if (cell == map.cells.end())
                continue;
            found = true;
            const CellBox& box = cell->second;
            EXPECT_GE(box.x2 - box.x1, wanted.minWidth);
            EXPECT_GE(box.y2 - box.y1, wanted.minHeight);
            EXPECT_LE(box.x2, map.width);
            EXPECT_LE(box.y2, map.height);
        }
        EXPECT_TRUE(found);
    }
}

TEST(DatagenJpegColour, PixelsWithAlphaKeepTheirColour)
{
    const Rgba background{150, 156, 160, 255};
    const struct {
        Rgba pixel;
        bool keepsOwnColour;
    } CASES[] = {
        {{10, 20, 30, 0}, false},
        {{10, 20, 30, 1}, true},
        {{10, 20, 30, 128}, true},
        {{200, 40, 90, 255}, true},
    };
    for (const auto& test : CASES) {
        SCOPED_TRACE(static_cast<int>(test.pixel.a));
        Canvas picture(1, 1);
        picture.setPixel(0, 0, test.pixel);
        const Rgba expected = test.keepsOwnColour ? test.pixel : background;
        const Rgba colour = jpegColour(picture, background).pixel(0, 0);
        EXPECT_EQ(colour.r, expected.r);
        EXPECT_EQ(colour.g, expected.g);
        EXPECT_EQ(colour.b, expected.b);
        EXPECT_EQ(colour.a, 255);
    }
}

} // namespace
