// Sprites drawn through a world-to-screen transform, read back from the frame: size modes,
// flips of sprite and frame, the shadow and colour locking.
#include "dozeanimation.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemaps.h"
#include "dozecolour.h"
#include "dozeimagemap.h"
#include "dozesprite.h"
#include "gui_pictures_support.h"
#include "spritetoscreen.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DOZE;
using picturetest::Rgba;

namespace
{

// Written into the blue channel of every atlas pixel, so a read-back pixel with this blue came
// from the picture and its red gives the source x.
constexpr uint8_t MARKER = 200;
constexpr Rgba BLACK{0, 0, 0, 255};

// Each test gets a freshly written 96 x 64 coordinate picture loaded as an image map, with cell 0
// of 80 x 20 and cell 1 of 31 x 9, a black frame, and a view of two screen pixels per unit.
class SpriteDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.isOpen());
        const std::string folder = picturetest::makeTempFolder("sprites");
        ASSERT_TRUE(picturetest::writePng(folder + "atlas.png", 96, 64,
                                          picturetest::coordinatePicture(96, 64, MARKER)));
        atlas = std::make_unique<ImageMap>(folder, "atlas");
        atlas->loadAllGraphics();
        ASSERT_TRUE(atlas->getLoaded());
        atlas->addCell(0, 0, 80, 20, 0, 0, -1, -1); // 0: 80 x 20
        atlas->addCell(0, 0, 31, 9, 0, 0, -1, -1);  // 1: odd sizes
        window.clear(0, 0, 0);
        // Two screen pixels per sprite unit.
        view.set(0, 0, 80, 60, 0, 0, 160, 120);
    }

    // Ignores alpha and compares only colour with black, across the whole 160-pixel width.
    std::vector<int> painted(int row) const { return window.paintedColumns(row, 0, 160, BLACK); }
    // Gives -1 where the pixel is not from the atlas, for example the black background.
    int texelXAt(int x, int y) const
    {
        const Rgba p = window.pixel(x, y);
        return p.b == MARKER ? p.r : -1;
    }

    picturetest::TestWindow window;
    std::unique_ptr<ImageMap> atlas;
    SpriteToScreen view;
};

TEST_F(SpriteDrawing, SizeModes)
{
    const struct {
        const char* name;
        double width;     // sprite units, for the width mode
        double drawScale; // 0: not used
        bool natural;
        int paintedWidth; // screen pixels
    } cases[] = {
        // 20 units at 2 pixels per unit: the 80-pixel cell at zoom 0.5.
        {"width", 20, 0, false, 40},
        {"draw scale", 10, 0.25, false, 40},
        {"natural", 20, 0, true, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.clear(0, 0, 0);
        Sprite sprite;
        sprite.setImageMap(atlas.get());
        sprite.setPos(Vector2d(40, 30));
        sprite.setWidth(c.width);
        if (c.drawScale > 0)
            sprite.setScaleDraw(c.drawScale);
        sprite.setNaturalSize(c.natural);
        sprite.draw(&view);
        const std::vector<int> columns = painted(60);
        ASSERT_FALSE(columns.empty());
        // Allows one pixel either way for rounding at the edges.
        EXPECT_NEAR(static_cast<int>(columns.size()), c.paintedWidth, 1);
        // Centred on the sprite's position, (80, 60) on screen.
        EXPECT_NEAR(columns.front() + columns.back(), 2 * 80 - 1, 2);
    }
}

TEST_F(SpriteDrawing, SpriteAndFrameFlipsCombine)
{
    const struct {
        const char* name;
        bool frameFlip, spriteFlip;
        bool mirrored; // texel 0 on the right
    } cases[] = {
        {"neither", false, false, false},
        {"frame", true, false, true},
        {"sprite", false, true, true},
        // Both: drawn unflipped, the centre mirrored twice back to a quarter.
        {"both", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationDef flipped;
        flipped.setCustomCenterX(0.25);
        // The case's frameFlip is passed as the frame's horizontal flip flag.
        flipped.addFrame(atlas.get(), 0, 1, c.frameFlip, false, 0, 0, 0, 1, 1, false, false, false,
                         -1);
        flipped.normalizeTimes();
        window.clear(0, 0, 0);
        Sprite sprite;
        sprite.setNaturalSize(true);
        sprite.setPos(Vector2d(40, 30));
        sprite.setFlip(c.spriteFlip, false);
        sprite.playAnimation(&flipped, 1.0, nullptr);
        sprite.draw(&view);
        const std::vector<int> columns = painted(60);
        // At natural size the 80-pixel cell covers exactly 80 columns, so front() is the sprite's
        // left edge.
        ASSERT_EQ(columns.size(), 80u);
        const int leftTexel = texelXAt(columns.front(), 60);
        EXPECT_NEAR(leftTexel, c.mirrored ? 79 : 0, 1);
        // Mirrored or not, the centre point (a quarter across the picture) stays on the
        // sprite's position.
        EXPECT_NEAR(texelXAt(80, 60), 20, 1);
    }
}

TEST_F(SpriteDrawing, ShadowTakesAShareOfTheAlpha)
{
    // Sprite alpha 0.8 and frame opacity 0.5: the black shadow is drawn at 0.8 × 0.5 × 0.35.
    AnimationDef definition;
    definition.addFrame(atlas.get(), 0, 1, false, false, 0, 0, 0, 1, 0.5f, false, false, false, -1);
    definition.normalizeTimes();
    window.clear(255, 255, 255);
    Sprite sprite;
    sprite.setNaturalSize(true);
    sprite.setPos(Vector2d(40, 15));
    sprite.setBlitColour(1, 1, 1, 0.8f);
    // The shadow offset of 50 shows up as 50 screen pixels below the sprite's screen position of y
    // 30.
    sprite.setShadow(true, 0, 50);
    sprite.playAnimation(&definition, 1.0, nullptr);
    sprite.draw(&view);
    const Rgba shadow = window.pixel(80, 30 + 50);
    // The alpha is 0.8 × 0.5 × 0.35 = 0.14, so black over white leaves 255 × 0.86 ≈ 219.
    EXPECT_NEAR(shadow.r, 255 * (1 - 0.8 * 0.5 * 0.35), 3);
    // The shadow is grey: black blended evenly over the white frame.
    EXPECT_NEAR(shadow.g, shadow.r, 1);
}

TEST(SpriteColour, LockingKeepsTheColourButNotTheAlpha)
{
    Sprite sprite;
    sprite.setBlitColour(0.2f, 0.3f, 0.4f, 1);
    sprite.setLockColour(true);
    // While locked, only the alpha of this call is taken; red, green and blue stay 0.2, 0.3, 0.4.
    sprite.setBlitColour(0, 0, 0, 0.5f);
    float r, g, b, a;
    sprite.getBlitColour(r, g, b, a);
    EXPECT_FLOAT_EQ(r, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.4f);
    EXPECT_FLOAT_EQ(a, 0.5f);

    // Forcing a colour: a locked sprite ends as it was, an unlocked one keeps the new colour.
    SpriteToScreen view;
    view.set(0, 0, 10, 10, 0, 0, 10, 10);
    sprite.drawForceColour(&view, Colour(1, 0, 0, 1));
    sprite.getBlitColour(r, g, b, a);
    EXPECT_FLOAT_EQ(r, 0.2f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_TRUE(sprite.getLockColour());
    sprite.setLockColour(false);
    sprite.drawForceColour(&view, Colour(1, 0, 0, 1));
    sprite.getBlitColour(r, g, b, a);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(a, 1);
}

TEST_F(SpriteDrawing, ExtentsAndCopies)
{
    Sprite sprite;
    sprite.setImageMap(atlas.get());
    sprite.setCell(1);
    // Cell 1 is 31 x 9, and the extents come out at half the size with the fraction dropped: 31
    // gives −15 and 15, and 9 gives −4.
    EXPECT_EQ(sprite.getNaturalExtentX1(), -15);
    EXPECT_EQ(sprite.getNaturalExtentX2(), 15);
    EXPECT_EQ(sprite.getNaturalExtentY1(), -4);
    EXPECT_EQ(sprite.getLargestSourceWidth(), 31);
    EXPECT_EQ(sprite.getAnimSpeedMult(), 1.0);

    AnimationDef definition;
    // The 4 passed last comes back as the sprite's priority.
    definition.addFrame(atlas.get(), 0, 1, false, false, 0, 0, 0, 1, 1, false, false, false, 4);
    // The definition's extent replaces the cell's, so X2 reads 5 after the animation is played.
    definition.setExtent(-3, 5, -7, 9);
    definition.normalizeTimes();
    sprite.playAnimation(&definition, 2.0, nullptr);
    // The copy gets its own animation object, distinct from the original's, that still points at
    // the same definition.
    const Sprite copy(sprite);
    ASSERT_NE(copy.getAnimation(), nullptr);
    EXPECT_NE(copy.getAnimation(), sprite.getAnimation());
    EXPECT_EQ(copy.getAnimation()->getAnimationDef(), &definition);
    EXPECT_EQ(copy.getAnimSpeedMult(), 2.0);
    EXPECT_EQ(copy.getPriority(), 4);
    EXPECT_EQ(copy.getNaturalExtentX2(), 5);
    // The frame uses cell 0, whose source is 80 pixels wide.
    EXPECT_EQ(copy.getLargestSourceWidth(), 80);
    ImageMap* map = nullptr;
    int cell = -1;
    // The flags start true so that the false read back must come from the call.
    bool flipX = true, flipY = true;
    copy.getImageMapAndCell(map, cell, flipX, flipY);
    EXPECT_EQ(map, atlas.get());
    EXPECT_EQ(cell, 0);
    EXPECT_FALSE(flipX);
}

TEST(SpriteNaming, CellOrAnimationNamesWhatIsShown)
{
    picturetest::TestWindow window;
    // Points the catalogue at a file inside a freshly emptied folder.
    ImageMaps::setCataloguePath(picturetest::makeTempFolder("naming") + "none.xml");
    auto map = std::make_unique<ImageMap>(picturetest::makeTempFolder("naming-map"), "naming");
    map->addCell(0, 0, 8, 8, 0, 0, -1, -1);
    map->addCell(8, 0, 8, 8, 0, 0, -1, -1);
    ImageMap* registered = map.get();
    ImageMaps::instance()->addImageMap(std::move(map));
    // Only cell 1 gets a registered name. Cell 0 stays unnamed and reads back as an empty pair
    // name.
    ImageMaps::instance()->addPair("namedcell", registered, 1);

    Sprite named;
    named.setImageMap(registered);
    named.setCell(1);
    EXPECT_EQ(named.getCellOrAnimation().getType(), CellOrAnimation::CELL_PAIR);
    EXPECT_EQ(named.getCellOrAnimation().getCellPairName(), "namedcell");

    Sprite unnamed;
    unnamed.setImageMap(registered);
    unnamed.setCell(0);
    EXPECT_EQ(unnamed.getCellOrAnimation().getType(), CellOrAnimation::CELL_PAIR);
    EXPECT_EQ(unnamed.getCellOrAnimation().getCellPairName(), "");

    AnimationDefs::instance()->addAnimation("wobble");
    Sprite animated;
    animated.playAnimation(AnimationDefs::get("wobble"), 1.0, nullptr);
    EXPECT_EQ(animated.getCellOrAnimation().getType(), CellOrAnimation::ANIMATION_DEF);
    EXPECT_EQ(animated.getCellOrAnimation().getAnimationDefName(), "wobble");

    EXPECT_EQ(Sprite().getCellOrAnimation().getType(), CellOrAnimation::NONE);
    // The definition was added to a shared registry and is removed here. The image maps go when
    // the TestWindow is destroyed.
    AnimationDefs::deleteInstance();
}

} // namespace
