// The image-map catalogue: grids, cells, named cells, the placeholder and the needed flags.
#include "debugfile.h"
#include "debuglogtest.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeloadprogress.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "gui_pictures_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace DOZE;
using picturetest::makeTempFolder;
using picturetest::writeText;

namespace
{

const char* const CATALOGUE = R"(<imagemaps>
  <imagemap name="grid" width="256" height="128"><cellgrid width="64" height="64"/></imagemap>
  <imagemap name="grid5" width="256" height="128"><cellgrid width="64" height="64" number="5"/></imagemap>
  <imagemap name="padded" width="100" height="32"><cellgridpadded width="30" height="30"/></imagemap>
  <imagemap name="undeclared"><cellgrid width="16" height="16"/></imagemap>
  <imagemap name="damaged" width="64" height="5555555555555"><cellgrid width="16" height="16"/></imagemap>
  <imagemap name="cells" width="64" height="48">
    <cell name="plain" x1="0" y1="0" x2="10" y2="20"/>
    <cell name="cropped" x1="10" y1="0" x2="30" y2="20" cropoffsetx="5" cropoffsety="4" origwidth="40" origheight="40"/>
    <cell name="unsized" x1="0" y1="0" x2="8" y2="6" origwidth="0" origheight="-3"/>
    <cell name="shared" x1="0" y1="0" x2="4" y2="4"/>
    <cell name="cornerless" x1="1" y1="2" x2="3"/>
    <cellgrid width="0" height="5"/>
    <cellgrid height="5"/>
    <fullimagecell/>
  </imagemap>
  <imagemap name="mixed" width="64" height="32">
    <cellgrid width="32" height="32"/>
    <cell name="aftergrid" x1="1" y1="2" x2="3" y2="4"/>
    <fullimagecell/>
    <cell name="afterfull" x1="5" y1="6" x2="7" y2="8"/>
  </imagemap>
  <imagemap name="later" width="8" height="8"><cell name="shared" x1="4" y1="4" x2="8" y2="8"/></imagemap>
  <imagemap name="twice" width="8" height="8"><cell name="fromfirst" x1="0" y1="0" x2="8" y2="8"/></imagemap>
  <imagemap name="twice" width="16" height="16"><cell name="fromsecond" x1="0" y1="0" x2="16" y2="16"/></imagemap>
  <imagemap width="8" height="8"><cell name="inanamelessmap" x1="0" y1="0" x2="8" y2="8"/></imagemap>
  <note name="ignored"/>
</imagemaps>
)";

// Cells outside their map's picture (or, without a declared size, past the largest picture),
// with a crop frame past that, and a grid of cells larger than a picture, between good ones.
const char* const OUTSIDE_CATALOGUE = R"(<imagemaps>
  <imagemap name="outside" width="64" height="32">
    <cell name="wholepicture" x1="0" y1="0" x2="64" y2="32"/>
    <cell name="pastwidth" x1="0" y1="0" x2="65" y2="8"/>
    <cell name="negative" x1="0" y1="-1" x2="8" y2="8"/>
    <cell name="reversed" x1="9" y1="0" x2="8" y2="8"/>
    <cell name="overflowing" x1="-2147483648" y1="0" x2="2147483647" y2="8"/>
    <cell name="farcrop" x1="0" y1="0" x2="8" y2="8" cropoffsetx="2147483647"/>
    <cellgridpadded width="2147483647" height="8"/>
    <cell name="last" x1="60" y1="28" x2="64" y2="32"/>
  </imagemap>
  <imagemap name="outsideundeclared">
    <cell name="atthelimit" x1="0" y1="0" x2="16384" y2="1"/>
    <cell name="pastthelimit" x1="0" y1="0" x2="16385" y2="1"/>
  </imagemap>
  <note name="ignored"/>
</imagemaps>
)";

// The catalogue read both ways, which must agree: a plain file is scanned, each map making
// its cells at its first use; any other (here with an entity in a value) is read whole.
class ImageMapCatalogue : public ::testing::TestWithParam<bool> {
protected:
    static bool plain() { return !GetParam(); }
    virtual const char* catalogueText() const { return CATALOGUE; }
    void SetUp() override
    {
        Manager::finishedLoading = true;
        const std::string folder = makeTempFolder("imagemaps");
        std::string catalogue = catalogueText();
        if (!plain())
            catalogue.replace(catalogue.find("ignored"), 7, "not &amp; plain");
        ASSERT_TRUE(writeText(folder + "imagemaps.xml", catalogue));
        ImageMaps::setCataloguePath(folder + "imagemaps.xml");
        maps = ImageMaps::instance();
    }
    void TearDown() override
    {
        ImageMaps::deleteInstance();
        ImageMaps::setCataloguePath("");
    }

    ImageMaps* maps = nullptr;
    // The loaders step the manager's loading bar, as at start-up.
    DOZE::ScopedService<DOZE::LoadProgress> loadBar{Manager::loadBar()};
};

struct Rect {
    int x1, y1, x2, y2;
};

TEST_P(ImageMapCatalogue, GridsCutTheDeclaredSizeRowByRow)
{
    const struct {
        const char* map;
        int cells;
        int index;
        Rect rect;
    } cases[] = {
        // 256 x 128 in 64-pixel cells: indices 0..3 on the top row, 4..7 below.
        {"grid", 8, 0, {0, 0, 64, 64}},
        {"grid", 8, 3, {192, 0, 256, 64}},
        {"grid", 8, 4, {0, 64, 64, 128}},
        {"grid", 8, 7, {192, 64, 256, 128}},
        {"grid5", 5, 4, {0, 64, 64, 128}},
        // 32-pixel slots with a 1-pixel border: 100 / 32 = 3 columns.
        {"padded", 3, 0, {1, 1, 31, 31}},
        {"padded", 3, 2, {65, 1, 95, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " cell " + std::to_string(c.index));
        ImageMap* map = ImageMaps::get(c.map);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getNumCells(), c.cells);
        const Cell* cell = map->getCell(c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->x1, c.rect.x1);
        EXPECT_EQ(cell->y1, c.rect.y1);
        EXPECT_EQ(cell->x2, c.rect.x2);
        EXPECT_EQ(cell->y2, c.rect.y2);
        EXPECT_EQ(cell->origWidth, c.rect.x2 - c.rect.x1);
    }
    EXPECT_EQ(ImageMaps::get("undeclared")->getNumCells(), 0);
    EXPECT_EQ(ImageMaps::get("damaged")->getNumCells(), 16384)
        << "a damaged size makes no endless grid";
    EXPECT_EQ(ImageMaps::get("grid")->getCell(8), nullptr);
}

TEST_P(ImageMapCatalogue, CellsKeepTheirUncroppedFrame)
{
    const struct {
        const char* name;
        int origWidth, origHeight;
        double halfWidth, halfHeight;
        float topLeftX, topLeftY, centreShiftX, centreShiftY;
    } cases[] = {
        {"plain", 10, 20, 5, 10, -5, -10, 0, 0},
        // A 20 x 20 piece at (5, 4) of a 40 x 40 frame.
        {"cropped", 40, 40, 20, 20, 5 - 20, 4 - 20, 20 - 10 - 5, 20 - 10 - 4},
        // Uncropped sizes of 0 or less mean the rectangle's own.
        {"unsized", 8, 6, 4, 3, -4, -3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMapCellPair* pair = maps->getPair(c.name);
        ASSERT_NE(pair, nullptr);
        pair->setCell();
        EXPECT_EQ(pair->imageMap->getCellWidth(), c.origWidth);
        EXPECT_EQ(pair->imageMap->getCellHeight(), c.origHeight);
        EXPECT_EQ(pair->imageMap->getCellHalfIntOrigWidth(), c.halfWidth);
        EXPECT_EQ(pair->imageMap->getCellHalfIntOrigHeight(), c.halfHeight);
        const Cell& cell = *pair->imageMap->getCell(pair->cell);
        EXPECT_FLOAT_EQ(cell.topLeftX, c.topLeftX);
        EXPECT_FLOAT_EQ(cell.topLeftY, c.topLeftY);
        EXPECT_FLOAT_EQ(cell.centreShiftX, c.centreShiftX);
        EXPECT_FLOAT_EQ(cell.centreShiftY, c.centreShiftY);
    }
    // The four good cells and the full-image cell; malformed elements add nothing.
    ImageMap* cells = ImageMaps::get("cells");
    ASSERT_EQ(cells->getNumCells(), 5);
    const Cell* full = cells->getCell(4);
    EXPECT_EQ(full->x2, 64);
    EXPECT_EQ(full->y2, 48);
    EXPECT_FALSE(maps->pairExists("cornerless"));
}

TEST_P(ImageMapCatalogue, NamesAreGlobalAndLaterEntriesReplaceEarlierOnes)
{
    // A later cell of another map takes the name over.
    EXPECT_EQ(maps->getPair("shared")->imageMap, ImageMaps::get("later"));
    // The second "twice" replaced the first, and the first one's named cells went with it
    // instead of pointing at a deleted map.
    ImageMap* twice = ImageMaps::get("twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->getWidth(), 16);
    EXPECT_FALSE(maps->pairExists("fromfirst"));
    EXPECT_EQ(maps->getPair("fromsecond")->imageMap, twice);
    // A map without a name is skipped whole.
    EXPECT_FALSE(maps->pairExists("inanamelessmap"));
}

TEST_P(ImageMapCatalogue, LookupsAnswerWithoutAdding)
{
    ImageMap* cells = ImageMaps::get("cells");
    ImageMapCellPair* cropped = maps->getPair("cropped");
    EXPECT_EQ(maps->getPairFromImageAndCell(cells, 1), cropped);
    EXPECT_EQ(maps->getPairFromImageAndCell(cells, 4), nullptr);
    EXPECT_EQ(maps->getPairName(cropped), "cropped");
    EXPECT_EQ(maps->getName(cells), "cells");
    EXPECT_EQ(ImageMaps::get("nowhere"), nullptr);
    EXPECT_EQ((*maps)["nowhere"], nullptr);
    EXPECT_EQ(maps->getPair("nowhere"), nullptr);
    EXPECT_EQ(maps->getName(nullptr), "");
    EXPECT_EQ(ImageMaps::get("nowhere"), nullptr);
    // The miss is written down for whoever supplies the data.
    const std::string log = picturetest::readText(DebugFile::instance()->getPath());
    EXPECT_NE(log.find("No image cell named nowhere"), std::string::npos);
}

// A picture drawn every frame asks for its missing cell every frame: the debug file notes each
// missing name once.
TEST_P(ImageMapCatalogue, AMissingCellIsNotedOncePerNameOverManyFrames)
{
    const auto notes = [](const std::string& name) {
        const std::string log = picturetest::readText(DebugFile::instance()->getPath());
        const std::string line = "No image cell named " + name + "\n";
        int count = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        return count;
    };
    const std::string names[] = {"shadowcircle_missing", "shadowrect_missing"};
    const int before[] = {notes(names[0]), notes(names[1])};
    constexpr int FRAMES = 120;
    for (int frame = 0; frame < FRAMES; ++frame)
        for (const std::string& name : names)
            EXPECT_EQ(maps->getPair(name), nullptr);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(notes(names[i]) - before[i], 1) << names[i];
}

TEST_P(ImageMapCatalogue, PlaceholderExistsAsMapAndCell)
{
    ImageMap* placeholder = ImageMaps::get(ImageMaps::NULL_PIECE_NAME);
    ASSERT_NE(placeholder, nullptr);
    ImageMapCellPair* pair = maps->getPair(ImageMaps::NULL_PIECE_NAME);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->imageMap, placeholder);
    EXPECT_EQ(pair->cell, 0);
    pair->setCell();
    EXPECT_EQ(placeholder->getCellWidth(), 10);
    EXPECT_EQ(placeholder->getCellHeight(), 10);
}

TEST_P(ImageMapCatalogue, NeededFlagsAndLoadBarSteps)
{
    ImageMap* grid = ImageMaps::get("grid");
    grid->setAlwaysNeeded(true);
    grid->setNeeded(false);
    EXPECT_TRUE(grid->getNeeded());

    maps->setAllNeeded(false);
    ImageMaps::get("cells")->setNeeded(true);
    Manager::finishedLoading = false;
    const int before = Manager::loadedChunks;
    maps->loadUnloadNeeded();
    Manager::finishedLoading = true;
    // One step per map (in the pass that handles it) and one at the end. The catalogue
    // names nine maps ("twice" once) and the placeholder is added.
    EXPECT_EQ(Manager::loadedChunks - before, 9 + 1 + 1);
}

TEST_P(ImageMapCatalogue, NamedCellsCountTheGridsAndFullImageCellsBeforeThem)
{
    ImageMap* mixed = ImageMaps::get("mixed");
    ASSERT_NE(mixed, nullptr);
    const struct {
        const char* name;
        int index;
        Rect rect;
    } cases[] = {
        {"aftergrid", 2, {1, 2, 3, 4}},
        {"afterfull", 4, {5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImageMapCellPair* pair = maps->getPair(c.name);
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->imageMap, mixed);
        EXPECT_EQ(pair->cell, c.index);
        const Cell* cell = mixed->getCell(pair->cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->x1, c.rect.x1);
        EXPECT_EQ(cell->y1, c.rect.y1);
        EXPECT_EQ(cell->x2, c.rect.x2);
        EXPECT_EQ(cell->y2, c.rect.y2);
    }
    ASSERT_EQ(mixed->getNumCells(), 5);
    EXPECT_EQ(mixed->getCell(3)->x2, 64) << "the full-image cell";
    EXPECT_EQ(maps->getPairFromImageAndCell(mixed, 4), maps->getPair("afterfull"));
}

// A scanned map is known, with its size, before anything of it is read; it makes its cells
// (and writes what they log) at the first use of its cells, and they are the catalogue's
// whatever its size became since.
TEST_P(ImageMapCatalogue, AMapMakesItsCellsAtItsFirstUse)
{
    const auto cutLines = [] {
        return debuglogtest::countLines("Image map damaged: a grid of more than 16384 cells is cut there");
    };
    const int before = cutLines();
    ImageMap* damaged = ImageMaps::get("damaged");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->getWidth(), 64);
    EXPECT_EQ(cutLines(), before);
    EXPECT_EQ(damaged->getNumCells(), 16384);
    EXPECT_EQ(cutLines(), before + (plain() ? 1 : 0));
    EXPECT_EQ(damaged->getNumCells(), 16384);
    EXPECT_EQ(cutLines(), before + (plain() ? 1 : 0)) << "read once";

    ImageMap* grid = ImageMaps::get("grid");
    grid->setDim(512, 512);
    EXPECT_EQ(grid->getNumCells(), 8);
    grid->cellGrid(256, 256, -1);
    ASSERT_EQ(grid->getNumCells(), 12) << "added after the catalogue's cells";
    EXPECT_EQ(grid->getCell(8)->x2, 256);
}

// A cell outside its map's picture, with a crop frame past the largest picture, or a grid of
// cells larger than a picture is refused when the catalogue is read, with a line naming the
// catalogue and the child: their sizes would overflow. The cells after it keep their places.
class ImageMapCatalogueOutside : public ImageMapCatalogue {
protected:
    const char* catalogueText() const override { return OUTSIDE_CATALOGUE; }
};

TEST_P(ImageMapCatalogueOutside, CellsOutsideTheirPictureAreRefusedWhenRead)
{
    const std::string lines[] = {
        "imagemaps.xml: image map outside, child 1 (cell \"pastwidth\") lies outside its picture; skipped",
        "imagemaps.xml: image map outside, child 6 (cellgridpadded) lies outside its picture; skipped",
    };
    ImageMaps::deleteInstance();
    std::vector<int> before;
    for (const std::string& line : lines)
        before.push_back(debuglogtest::countLines(line));
    maps = ImageMaps::instance();

    ImageMap* outside = ImageMaps::get("outside");
    ASSERT_NE(outside, nullptr);
    ASSERT_EQ(outside->getNumCells(), 2);
    EXPECT_EQ(outside->getCell(1)->x1, 60);
    EXPECT_EQ(maps->getPairFromImageAndCell(outside, 1), maps->getPair("last"));
    ImageMap* undeclared = ImageMaps::get("outsideundeclared");
    ASSERT_NE(undeclared, nullptr);
    EXPECT_EQ(undeclared->getNumCells(), 1);
    const struct {
        const char* name;
        bool kept;
    } cells[] = {{"wholepicture", true}, {"pastwidth", false},   {"negative", false},
                 {"reversed", false},    {"overflowing", false}, {"farcrop", false},
                 {"last", true},         {"atthelimit", true},   {"pastthelimit", false}};
    for (const auto& cell : cells)
        EXPECT_EQ(maps->pairExists(cell.name), cell.kept) << cell.name;
    for (std::size_t i = 0; i < std::size(lines); ++i)
        EXPECT_EQ(debuglogtest::countLines(lines[i]), before[i] + 1)
            << lines[i] << ": once, when the catalogue was read";
}

std::string formName(const ::testing::TestParamInfo<bool>& form)
{
    return form.param ? "ReadWhole" : "Scanned";
}

INSTANTIATE_TEST_SUITE_P(Forms, ImageMapCatalogue, ::testing::Values(false, true), formName);
INSTANTIATE_TEST_SUITE_P(Forms, ImageMapCatalogueOutside, ::testing::Values(false, true), formName);

TEST(ImageMapCatalogueFile, MissingCatalogueLeavesTheRegistryEmpty)
{
    Manager::finishedLoading = true;
    ImageMaps::setCataloguePath(makeTempFolder("nocatalogue") + "imagemaps.xml");
    ImageMaps* maps = ImageMaps::instance();
    EXPECT_EQ(ImageMaps::get(ImageMaps::NULL_PIECE_NAME), nullptr);
    EXPECT_FALSE(maps->pairExists(ImageMaps::NULL_PIECE_NAME));
    ImageMaps::deleteInstance();
    ImageMaps::setCataloguePath("");
}

} // namespace
