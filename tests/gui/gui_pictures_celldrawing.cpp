// Drawing image-map cells, read back from the frame: crop and flip placement, clipping,
// the choice of picture file and what a map without a picture draws.
#include "debugfile.h"
#include "dozeimagemap.h"
#include "gui_pictures_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DOZE;
using picturetest::Rgba;

namespace
{

constexpr Rgba BACKGROUND{0, 0, 0, 255};
constexpr uint8_t MARKER = 200;

class CellDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        folder = picturetest::makeTempFolder("celldrawing");
        ASSERT_TRUE(picturetest::writePng(folder + "atlas.png", 64, 64,
                                          picturetest::coordinatePicture(64, 64, MARKER)));
        atlas = std::make_unique<ImageMap>(folder, "atlas");
        atlas->setDim(64, 64);
        atlas->loadAllGraphics();
        ASSERT_TRUE(atlas->getLoaded());
        window.clear(0, 0, 0);
    }
    void TearDown() override { atlas.reset(); }

    // The texel drawn at (x, y), or (-1, -1) where nothing was drawn.
    std::pair<int, int> texelAt(int x, int y) const
    {
        const Rgba p = window.pixel(x, y);
        if (p.b != MARKER)
            return {-1, -1};
        return {p.r, p.g};
    }

    picturetest::TestWindow window;
    std::string folder;
    std::unique_ptr<ImageMap> atlas;
};

TEST_F(CellDrawing, IntegerPlacementMirrorsWithinTheUncroppedFrame)
{
    // The cell (10, 0)-(30, 20) lies at (5, 4) of a 40 x 40 frame; 41 wide for the odd case.
    atlas->addCell(10, 0, 30, 20, 5, 4, 40, 40);
    atlas->addCell(0, 0, 41, 10, 0, 0, -1, -1);
    const struct {
        const char* name;
        int cell;
        bool flipX;
        bool clip;
        int firstColumn, lastColumn; // painted screen columns
        int firstTexelX;             // texel in the first painted column
    } cases[] = {
        {"plain", 0, false, false, 65, 84, 10},
        {"mirrored", 0, true, false, 75, 94, 29},
        // Clip rectangle from x 70: the source loses the same five columns.
        {"clipped", 0, false, true, 70, 84, 15},
        {"clipped mirrored", 0, true, true, 75, 94, 29},
        // An uncropped cell of odd width mirrors in place.
        {"odd mirrored", 1, true, false, 60, 100, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.clear(0, 0, 0);
        atlas->setCell(c.cell);
        atlas->setClip(c.clip, 70, 0, 1000, 1000);
        atlas->setBlitColourWhite();
        atlas->blitAlphaRect(60, 50, c.flipX, false);
        const int row = c.cell == 0 ? 55 : 52;
        const std::vector<int> painted = window.paintedColumns(row, 0, 160, BACKGROUND);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front(), c.firstColumn);
        EXPECT_EQ(painted.back(), c.lastColumn);
        EXPECT_EQ(texelAt(c.firstColumn, row).first, c.firstTexelX);
    }
    // Rows: the crop offset puts the cell 4 pixels down.
    atlas->setClip(false, 0, 0, 0, 0);
    window.clear(0, 0, 0);
    atlas->setCell(0);
    atlas->blitAlphaRect(60, 50, false, false);
    // Filtering may blend the last row with its neighbour.
    EXPECT_EQ(texelAt(70, 53).second, -1);
    EXPECT_EQ(texelAt(70, 54).second, 0);
    EXPECT_NEAR(texelAt(70, 73).second, 19, 1);
    EXPECT_EQ(texelAt(70, 74).second, -1);
}

TEST_F(CellDrawing, ClipThatExcludesTheCellDrawsNothing)
{
    atlas->addCell(10, 0, 30, 20, 5, 4, 40, 40);
    atlas->setCell(0);
    atlas->setClip(true, 100, 0, 1000, 1000);
    atlas->blitAlphaRect(10, 10, false, false);
    atlas->blitAlphaRectFx(10, 10, 0, 1, 1, false, false);
    EXPECT_TRUE(window.paintedColumns(20, 0, 160, BACKGROUND).empty());
}

TEST_F(CellDrawing, PlainAndCentredFloatBlitsDrawNothing)
{
    atlas->addCell(0, 0, 40, 40, 0, 0, -1, -1);
    atlas->setCell(0);
    atlas->blitAlphaPlain(10, 10, 1.0f, false, false);
    atlas->blitAlphaFloatWithCenter(60.0, 60.0, 20.0, 20.0, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(window.paintedColumns(20, 0, 160, BACKGROUND).empty());
    EXPECT_TRUE(window.paintedColumns(60, 0, 160, BACKGROUND).empty());
    atlas->blitAlphaRect(10, 10, false, false); // the same cell does draw
    EXPECT_FALSE(window.paintedColumns(20, 0, 160, BACKGROUND).empty());
}

TEST_F(CellDrawing, FloatPlacementPutsTheChosenFramePointOnTheTarget)
{
    atlas->addCell(0, 0, 40, 40, 0, 0, -1, -1); // uncropped 40 x 40
    atlas->addCell(5, 4, 25, 24, 5, 4, 40, 40); // its middle, cropped
    atlas->addCell(0, 0, 41, 10, 0, 0, -1, -1); // odd width: integer half 20
    enum Draw { CENTRE, TOP_LEFT, CLIP_LEFT_10 };
    const struct {
        const char* name;
        int cell;
        Draw draw;
        bool flipX;
        int row;
        int firstColumn, lastColumn;
        int firstTexelX;
    } cases[] = {
        {"centre", 0, CENTRE, false, 60, 60, 99, 0},
        {"cropped centre", 1, CENTRE, false, 60, 65, 84, 5},
        {"top left", 0, TOP_LEFT, false, 60, 80, 119, 0},
        // The strip that is trimmed away leaves the rest where it was.
        {"clip source", 0, CLIP_LEFT_10, false, 60, 70, 99, 10},
        {"clip source mirrored", 0, CLIP_LEFT_10, true, 60, 60, 89, 39},
        // Mirroring about the integer centre moves an odd cell by one pixel.
        {"odd", 2, CENTRE, false, 58, 60, 100, 0},
        {"odd mirrored", 2, CENTRE, true, 58, 59, 99, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.clear(0, 0, 0);
        atlas->setCell(c.cell);
        atlas->setBlitColourWhite();
        switch (c.draw) {
        case CENTRE:
            atlas->blitAlphaFxFCenter(80, 60, 0, 1, 1, c.flipX, false);
            break;
        case TOP_LEFT:
            atlas->blitAlphaFxFTopLeft(80, 60, 0, 1, 1, c.flipX, false);
            break;
        case CLIP_LEFT_10:
            atlas->blitAlphaFxFCenterClipSource(80, 60, 0, 1, 1, c.flipX, false, 10, 0, 0, 0);
            break;
        }
        const std::vector<int> painted = window.paintedColumns(c.row, 0, 160, BACKGROUND);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.front(), c.firstColumn);
        EXPECT_EQ(painted.back(), c.lastColumn);
        EXPECT_EQ(texelAt(c.firstColumn, c.row).first, c.firstTexelX);
    }
}

TEST_F(CellDrawing, RotationTurnsAboutTheUncroppedCentre)
{
    // A quarter turn of the cropped middle piece about the frame's centre (80, 60): the
    // piece's top-left texel moves from above-left of the centre to below-left.
    atlas->addCell(5, 4, 25, 24, 5, 4, 40, 40);
    atlas->setCell(0);
    atlas->setBlitColourWhite();
    atlas->blitAlphaFxFCenter(80, 60, 90, 1, 1, false, false);
    const auto texel = texelAt(66, 73);
    EXPECT_NEAR(texel.first, 6, 1);
    EXPECT_NEAR(texel.second, 5, 1);
    EXPECT_EQ(texelAt(66, 47).first, -1);
}

TEST_F(CellDrawing, NullPieceAndMissingPicturesDrawNothing)
{
    atlas->addCell(0, 0, 40, 40, 0, 0, -1, -1);
    atlas->setNullPiece(true);
    atlas->setCell(0);
    atlas->blitAlphaRect(10, 10, false, false);
    atlas->blitAlphaFxFCenter(80, 60, 0, 1, 1, false, false);

    // A file that is not a picture, and no file at all.
    ASSERT_TRUE(picturetest::writeText(folder + "broken.png", "not a picture"));
    for (const char* name : {"broken", "absent"}) {
        SCOPED_TRACE(name);
        ImageMap map(folder, name);
        map.loadAllGraphics();
        map.addCell(0, 0, 16, 16, 0, 0, -1, -1);
        map.setCell(0);
        map.setBlitColourWhite();
        map.setAdditiveBlending();
        map.blitAlphaRect(10, 10, false, false);
        map.blitAlphaFxFCenter(80, 60, 0, 1, 1, false, false);
        map.stretchAlphaRect(0, 0, 160, 120, 0, 1, false, false);
    }
    EXPECT_TRUE(window.paintedColumns(20, 0, 160, BACKGROUND).empty());
    EXPECT_TRUE(window.paintedColumns(60, 0, 160, BACKGROUND).empty());
    const std::string log = picturetest::readText(DebugFile::instance()->getPath());
    EXPECT_NE(log.find("Loading " + folder + "broken.png\n*** ERROR ***\n"), std::string::npos);
    EXPECT_NE(log.find("No picture for image map absent"), std::string::npos);
}

struct PictureFiles {
    const char* name;
    bool png, jpg, maskPng, maskJpg;
    Rgba left, right;        // drawn colours, left and right half of the cell
    const char* loadingLine; // after "Loading " + folder
};

TEST(PictureChoice, PngBeforeJpegAndJpegWithItsMask)
{
    picturetest::TestWindow window;
    ASSERT_TRUE(window.isOpen());
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const PictureFiles cases[] = {
        {"both", true, true, false, false, red, red, "ui.png\n"},
        // The PNG mask wins over the JPEG one; its black half makes the picture transparent.
        {"masked", false, true, true, true, blue, BACKGROUND, "ui.jpg and %uimask.png\n"},
        {"unmasked", false, true, false, false, blue, blue, "ui.jpg\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = picturetest::makeTempFolder(std::string("choice_") + c.name);
        const std::vector<uint32_t> white = picturetest::solidPicture(32, 32, {255, 255, 255, 255});
        std::vector<uint32_t> halfMask = white;
        for (int y = 0; y < 32; ++y)
            for (int x = 16; x < 32; ++x)
                halfMask[static_cast<size_t>(y * 32 + x)] = 0xff000000u;
        const struct {
            bool wanted;
            const char* file;
            bool png;
            std::vector<uint32_t> pixels;
        } files[] = {
            {c.png, "ui.png", true, picturetest::solidPicture(32, 32, red)},
            {c.jpg, "ui.jpg", false, picturetest::solidPicture(32, 32, blue)},
            {c.maskPng, "uimask.png", true, halfMask},
            {c.maskJpg, "uimask.jpg", false, white},
        };
        for (const auto& file : files) {
            if (!file.wanted)
                continue;
            const std::string path = folder + file.file;
            ASSERT_TRUE(file.png ? picturetest::writePng(path, 32, 32, file.pixels)
                                 : picturetest::writeJpg(path, 32, 32, file.pixels));
        }
        ImageMap map(folder, "ui");
        map.loadAllGraphics();
        map.addFullImageCell();
        map.setCell(0);
        map.setBlitColourWhite();
        window.clear(0, 0, 0);
        map.blitAlphaRect(10, 10, false, false);
        for (const auto& [x, expected] : {std::pair{14, c.left}, std::pair{36, c.right}}) {
            const Rgba p = window.pixel(x, 20);
            EXPECT_NEAR(p.r, expected.r, 8) << "x " << x;
            EXPECT_NEAR(p.g, expected.g, 8) << "x " << x;
            EXPECT_NEAR(p.b, expected.b, 8) << "x " << x;
        }
        std::string line = "Loading " + folder + c.loadingLine;
        const size_t folderMark = line.find('%');
        if (folderMark != std::string::npos)
            line.replace(folderMark, 1, folder);
        const std::string log = picturetest::readText(DebugFile::instance()->getPath());
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
}

} // namespace
