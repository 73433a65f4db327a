// The gallery item's motion, the hover tag's size and its place on the screen, the loading
// message's singleton and the hover caption of an image button.
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "eatenentitydefs.h"
#include "eatenentities.h"
#include "frontendtest.h"
#include "galleryitem.h"
#include "graphicbuttonhovertext.h"
#include "loadingdisplay.h"
#include "mouseovertag.h"
#include "screentest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using frontendtest::ProgramTest;

// Each test's widgets are placed in screen pixels and handed to the manager, while the fixture
// keeps ownership until TearDown.
class Widgets : public ProgramTest {
protected:
    // Turning off virtual coordinates on both axes makes x, y, width and height plain screen
    // pixels, so a widget added at 100, 100 with size 120 covers 100 to 220 on each axis. The
    // manager gets the raw pointer and the fixture keeps the owner. One update() lets the widget
    // take its place before the first frame. The returned pointer stays valid until TearDown.
    template <class W>
    W* add(std::unique_ptr<W> widget, int x, int y, int width, int height)
    {
        W* raw = widget.get();
        raw->setUseVirtCoordPos(false, false);
        raw->setUseVirtCoordDim(false, false);
        raw->setPixAlPos(x, y);
        raw->setPixSize(width, height);
        DOZE::Manager::instance()->addWindow(raw);
        owned.push_back(std::move(widget));
        raw->update();
        return raw;
    }
    void TearDown() override
    {
        // Every widget leaves the manager before clear() frees it, so the manager never holds a
        // freed window; the base teardown runs only after that.
        for (auto& widget : owned)
            DOZE::Manager::instance()->removeWindow(widget.get());
        owned.clear();
        ProgramTest::TearDown();
    }
    std::vector<std::unique_ptr<DOZE::Window>> owned;
};

// The pointer at 700, 500 lies outside the item's 100 to 220 box, so the item is not hovered and
// only turns back upright.
TEST_F(Widgets, AGalleryItemTurnsBackUprightTheShorterWay)
{
    EntityNum unknown{0, 0};
    GalleryItem* item = add(std::make_unique<GalleryItem>(&unknown), 100, 100, 120, 120);
    item->setAngle(350.0);
    frame(700, 500, false);
    EXPECT_GT(item->getAngle(), 350.0) << "forward through 360";
    frames(60);
    EXPECT_EQ(item->getAngle(), 0.0);
    EXPECT_EQ(item->getGrow(), 0.0);

    // Hovered: grown in 0.1 s (seven steps of 0.016 s), turning the other way.
    frame(160, 160, false);
    // The pointer at 160, 160 lies inside the box, so the item counts as hovered.
    frames(7);
    EXPECT_EQ(item->getGrow(), 1.0);
    EXPECT_GT(item->getAngle(), 180.0);
    // Moving the pointer off again must shrink the item back within the same seven steps.
    frame(700, 500, false);
    frames(7);
    EXPECT_EQ(item->getGrow(), 0.0);
}

TEST_F(Widgets, AnEatenKindShowsItsPictureAndGrowsUnderThePointer)
{
    // With no definitions there is no picture to draw, and the item would stay still.
    if (EatenEntityDefs::instance()->getNumDefs() == 0)
        GTEST_SKIP() << "the definition tables declare no tally rows yet";
    EntityNum eaten{0, 1234567};
    GalleryItem* item = add(std::make_unique<GalleryItem>(&eaten), 100, 100, 120, 120);
    frame(700, 500, false);
    // This unhovered frame is the baseline that the hovered frame is compared with.
    const screentest::Pixels empty = screentest::readFrame(DOZE::Manager::instance()->getWindow(), 800, 600);
    frame(160, 160, false);
    frames(7);
    EXPECT_EQ(item->getGrow(), 1.0);
    DOZE::Manager::instance()->draw();
    const screentest::Pixels shown = screentest::readFrame(DOZE::Manager::instance()->getWindow(), 800, 600);
    // The rectangle is the item's own box (100 + 120 = 220), so only pixels inside it count.
    EXPECT_GT(screentest::differingPixels(shown, empty, 800, {100, 100, 220, 220}), 100) << "the picture grew";
}

TEST_F(Widgets, AnEatenKindWithoutATallyRowDrawsNothing)
{
    EntityNum missing{100000, 3};
    GalleryItem* item = add(std::make_unique<GalleryItem>(&missing), 100, 100, 120, 120);
    // Without a picture, neither the grow nor this 90-degree angle may change under the pointer.
    item->setAngle(90.0);
    frame(160, 160, false);
    frames(5);
    EXPECT_EQ(item->getGrow(), 0.0) << "no motion without a picture";
    EXPECT_EQ(item->getAngle(), 90.0);
}

TEST_F(Widgets, TheTagKeepsToTheScreen)
{
    MouseOverTag tag(nullptr);
    EXPECT_EQ(tag.getWidth(), 57);
    EXPECT_EQ(tag.getHeight(), 22);
    ASSERT_TRUE(tag.hasFramePieces()) << "the demo data has the frame's cells";
    tag.setDesiredScreenPos(DOZE::Vector2d(400, 300));
    // A new tag is hidden, so draw must leave both drawn edges at 0.
    tag.draw(1.0f);
    EXPECT_EQ(tag.getDrawnLeft(), 0) << "a hidden tag draws nothing";
    EXPECT_EQ(tag.getDrawnRight(), 0);

    tag.setVisible(true);
    // Targets at or beyond the left edge start the top-left piece at 0; at or beyond the
    // right edge the bottom-right piece ends at the screen's width.
    for (const double x : {0.0, -50.0}) {
        tag.setDesiredScreenPos(DOZE::Vector2d(x, 300));
        tag.draw(1.0f);
        EXPECT_EQ(tag.getDrawnLeft(), 0) << x;
    }
    for (const double x : {800.0, 900.0}) {
        tag.setDesiredScreenPos(DOZE::Vector2d(x, 300));
        tag.draw(1.0f);
        EXPECT_EQ(tag.getDrawnRight(), 800) << x;
    }
    // In the middle it is centred on its point.
    tag.setDesiredScreenPos(DOZE::Vector2d(400, 300));
    tag.draw(1.0f);
    EXPECT_NEAR((tag.getDrawnLeft() + tag.getDrawnRight()) / 2.0, 400.0, 8.0);
}

TEST_F(Widgets, LoadingDisplayComesAndGoes)
{
    // Calling deleteInstance a second time, with no instance left, must be harmless; after a
    // delete, instance() must make a new one.
    LoadingDisplay::deleteInstance();
    EXPECT_FALSE(LoadingDisplay::instanceExists());
    LoadingDisplay::deleteInstance();
    LoadingDisplay* first = LoadingDisplay::instance();
    EXPECT_EQ(LoadingDisplay::instance(), first);
    LoadingDisplay::deleteInstance();
    EXPECT_FALSE(LoadingDisplay::instanceExists());
    EXPECT_NE(LoadingDisplay::instance(), nullptr);
}

TEST_F(Widgets, TheHoverCaptionShowsOnlyOverAnEnabledButton)
{
    // The same graphic serves all four button states; at 300, 300 with size 64, the button's
    // centre is 332, 332.
    auto make = [this](const std::string& caption) {
        auto button = std::make_unique<GraphicButtonHoverText>();
        button->setGraphic("big_arrow_button_right", "big_arrow_button_right", "big_arrow_button_right",
                           "big_arrow_button_right");
        button->setHoverText(caption);
        return add(std::move(button), 300, 300, 64, 64);
    };
    // An empty caption gives the baseline band to compare against.
    GraphicButtonHoverText* plain = make("");
    // The band above the button, with the pointer over it.
    auto bandWhileHovered = [&]() {
        frame(332, 332, false);
        frames(2);
        DOZE::Manager::instance()->draw();
        const screentest::Pixels pixels = screentest::readFrame(DOZE::Manager::instance()->getWindow(), 800, 600);
        return screentest::Pixels(pixels.begin() + 260 * 800 * 3, pixels.begin() + 300 * 800 * 3);
    };
    const screentest::Pixels withoutCaption = bandWhileHovered();
    plain->setHoverText("Lab");
    const screentest::Pixels withCaption = bandWhileHovered();
    EXPECT_GT(screentest::differingPixels(withCaption, withoutCaption, 800, {0, 0, 800, 40}), 20);
    // A disabled button must draw the band exactly as the baseline, even with a caption set.
    plain->disable();
    const screentest::Pixels disabled = bandWhileHovered();
    EXPECT_EQ(screentest::differingPixels(disabled, withoutCaption, 800, {0, 0, 800, 40}), 0);
}

} // namespace
