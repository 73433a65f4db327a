// The generator's widget and front-end pictures and its chunked images.
#include "assetwriter.h"
#include "canvas.h"
#include "catalogue.h"
#include "chunkedimagefile.h"
#include "generators.h"
#include "imagemapsheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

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

// A cell that the game's code asks for by name, with the least size it must have.
struct WantedCell {
    const char* name;
    int minWidth, minHeight;
};

const WantedCell LOOKED_UP_CELLS[] = {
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
    {"joystickoutline", 64, 64},
    {"joystickcenter", 32, 32},
};

// The front end's and the HUD's cells, as large as the boxes their screens lay out over them.
const WantedCell FRONT_END_CELLS[] = {
    {"gzguipause", 36, 36},               // its round hit area: centre (18, 18), radius 19
    {"timer", 90, 36},                    // the time's box
    {"eatendisplay_background", 230, 56}, // the name's box at (60, 8), 170 x 48
    {"growthbar_back", 226, 30},          // the size strip, 226 x 16, and the bar at y 30
    {"growthbar_countdown", 266, 74}, // the count's box, 88 x 74, the strip at (63, 7), 203 wide
    {"growthbar_progress_bar_middle", 1, 8},
    {"gzguibuttonlevelscreenipad", 40, 40},
    {"medalgoldsmall", 16, 16},
    {"medalgold", 64, 64},
    {"helperarrow", 6, 4}, // turned about a point 5 pixels in from its tail
};

// Every wanted cell lies inside one of the maps that the catalogue lists.
void expectCellsInsideTheirMaps(const WantedCell* begin, const WantedCell* end)
{
    const std::map<std::string, MapEntry> maps = readMaps(Catalogue::instance().imageMapsXml());
    for (const WantedCell* wanted = begin; wanted != end; ++wanted) {
        SCOPED_TRACE(wanted->name);
        bool found = false;
        for (const auto& [mapName, map] : maps) {
            const auto cell = map.cells.find(wanted->name);
            if (cell == map.cells.end())
                continue;
            found = true;
            const CellBox& box = cell->second;
            EXPECT_GE(box.x2 - box.x1, wanted->minWidth);
            EXPECT_GE(box.y2 - box.y1, wanted->minHeight);
            EXPECT_LE(box.x2, map.width);
            EXPECT_LE(box.y2, map.height);
        }
        EXPECT_TRUE(found);
    }
}

TEST(DatagenGuiPictures, LookedUpCellsExistInsideTheirMap)
{
    const AssetWriter writer(testing::TempDir() + "datagen_catalogue");
    ASSERT_TRUE(generateGuiPictures(writer));
    expectCellsInsideTheirMaps(std::begin(LOOKED_UP_CELLS), std::end(LOOKED_UP_CELLS));
}

TEST(DatagenFrontEndPictures, CellsAreAsLargeAsTheirScreensLayThemOut)
{
    const AssetWriter writer(testing::TempDir() + "datagen_catalogue");
    ASSERT_TRUE(generateFrontEndPictures(writer));
    expectCellsInsideTheirMaps(std::begin(FRONT_END_CELLS), std::end(FRONT_END_CELLS));
}

// Pictures that a frame draws together, each group on one sheet so that they go out in one
// draw call: the goo with the creatures of the test levels, and the HUD's growth panel with
// its bar.
const std::vector<std::vector<std::string>> SHARED_SHEETS = {
    {"mouse", "rock", "goo_body_0", "goo_body_3", "goohead", "gooeyes", "goopupils",
     "goo_eyelid_0"},
    {"growthbar_back", "growthbar_countdown", "growthbar_progress_bar_left",
     "growthbar_progress_bar_middle", "growthbar_progress_bar_right"},
};

TEST(DatagenSheets, PicturesDrawnTogetherShareOneSheet)
{
    const AssetWriter writer(testing::TempDir() + "datagen_catalogue");
    ASSERT_TRUE(generateGuiPictures(writer));
    ASSERT_TRUE(generateFrontEndPictures(writer));
    ASSERT_TRUE(generateCreaturePictures(writer));
    const std::map<std::string, MapEntry> maps = readMaps(Catalogue::instance().imageMapsXml());
    auto mapOf = [&](const std::string& cell) {
        std::string holder;
        for (const auto& [mapName, map] : maps)
            holder = map.cells.count(cell) != 0 ? mapName : holder;
        return holder;
    };
    for (const std::vector<std::string>& group : SHARED_SHEETS) {
        const std::string sheet = mapOf(group.front());
        ASSERT_FALSE(sheet.empty()) << group.front();
        for (const std::string& cell : group)
            EXPECT_EQ(mapOf(cell), sheet) << cell;
    }
}

// A picture already on the sheet is placed once: the cells showing it share its place.
TEST(DatagenSheets, APictureAddedAgainSharesItsPlace)
{
    Canvas dot(12, 12);
    dot.fillCircle(6, 6, 4, {200, 40, 40, 255});
    Canvas ring(12, 12);
    ring.outlineCircle(6, 6, 4, 2, {40, 200, 40, 255});
    ImageMapSheet sheet = ImageMapSheet::packed("alike", 64);
    sheet.addCell("dot", dot);
    sheet.addCell("ring", ring);
    sheet.addCell("dot_again", dot);
    sheet.addCell("dot_trimmed", dot, true);
    EXPECT_TRUE(sheet.addCellSharingPicture("dot_shared", dot));
    EXPECT_TRUE(sheet.addCellSharingPicture("dot_trimmed_shared", dot, true));
    EXPECT_FALSE(sheet.addCellSharingPicture("not_there", Canvas(12, 12, {1, 2, 3, 255})));
    EXPECT_EQ(sheet.placedPictureCount(), 3);

    const MapEntry map = readMaps(sheet.catalogueEntry()).at("alike");
    ASSERT_EQ(map.cells.size(), 6u);
    const auto samePlace = [&map](const std::string& a, const std::string& b) {
        const CellBox& x = map.cells.at(a);
        const CellBox& y = map.cells.at(b);
        return x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2;
    };
    EXPECT_TRUE(samePlace("dot", "dot_again"));
    EXPECT_TRUE(samePlace("dot", "dot_shared"));
    EXPECT_TRUE(samePlace("dot_trimmed", "dot_trimmed_shared"));
    EXPECT_FALSE(samePlace("dot", "ring"));
    EXPECT_FALSE(samePlace("dot", "dot_trimmed"));
}

// A picture of an odd size is cut into tiles of at most the tile size that cover it exactly
// once, each in a file of its own beside the description.
TEST(DatagenChunkedImage, TilesCoverThePictureOnce)
{
    const std::string folder = testing::TempDir() + "datagen_chunks/";
    const AssetWriter writer(folder);
    const int width = 2 * CHUNK_TILE + 37, height = CHUNK_TILE + 5;
    ASSERT_TRUE(writeChunkedImage(writer, "logos2/sample", Canvas(width, height)));
    std::ifstream in(folder + "graphics/logos2/sample.xml");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(xml.empty());
    std::vector<int> covered(static_cast<size_t>(width) * height, 0);
    std::string file;
    int chunks = 0;
    for (size_t open = xml.find('<'); open != std::string::npos; open = xml.find('<', open + 1)) {
        const std::string tag = xml.substr(open, xml.find('>', open) - open);
        if (tag.rfind("<chunkedimage ", 0) == 0) {
            EXPECT_EQ(intAttribute(tag, "width"), width);
            EXPECT_EQ(intAttribute(tag, "height"), height);
        } else if (tag.rfind("<file ", 0) == 0) {
            file = attribute(tag, "name");
            EXPECT_TRUE(std::filesystem::exists(folder + "graphics/logos2/" + file + ".png"))
                << file;
        } else if (tag.rfind("<chunk ", 0) == 0) {
            ++chunks;
            const int w = intAttribute(tag, "srcX2") - intAttribute(tag, "srcX1");
            const int h = intAttribute(tag, "srcY2") - intAttribute(tag, "srcY1");
            const int x0 = intAttribute(tag, "dstX"), y0 = intAttribute(tag, "dstY");
            EXPECT_LE(w, CHUNK_TILE) << file;
            EXPECT_LE(h, CHUNK_TILE) << file;
            for (int y = std::max(0, y0); y < std::min(height, y0 + h); ++y)
                for (int x = std::max(0, x0); x < std::min(width, x0 + w); ++x)
                    ++covered[static_cast<size_t>(y) * width + x];
        }
    }
    EXPECT_EQ(chunks, 6);
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(covered.size()));
}

} // namespace
