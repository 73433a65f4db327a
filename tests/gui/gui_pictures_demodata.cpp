// The generated demo data: every picture name that the built parts and the widgets use is
// in the catalogue, every map's picture loads and matches its declared size, and the
// animation definitions find their cells.
#include "debugfile.h"
#include "dozeanimationdef.h"
#include "dozeanimationdefs.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "gui_pictures_support.h"

#include <gtest/gtest.h>

using namespace DOZE;

namespace
{

// The cell names that the widgets and the game's pictures look up.
const char* const CELL_NAMES[] = {
    // Mouse cursors
    "gui_arrow_cursor",
    "gui_hand_cursor",
    "gui_carret_cursor",
    // Text buttons, normal and small skins
    "gui_button_left",
    "gui_button_fill",
    "gui_button_right",
    "gui_small_button_up_left",
    "gui_small_button_up_fill",
    "gui_small_button_up_right",
    "gui_small_button_down_left",
    "gui_small_button_down_fill",
    "gui_small_button_down_right",
    "gui_small_button_over_left",
    "gui_small_button_over_fill",
    "gui_small_button_over_right",
    // Dialog frames
    "gui_small_window_bigtopleft",
    "gui_small_window_midtopleft",
    "gui_small_window_edge_top",
    "gui_small_window_edge_left",
    "gui_small_window_fill",
    "gui_window_bigtopleft",
    "rivet_blue",
    // Group boxes
    "groupbox_topleft",
    "groupbox_topright",
    "groupbox_bottomright",
    "groupbox_bottomleft",
    "groupbox_top",
    "groupbox_right",
    "groupbox_bottom",
    "groupbox_left",
    "gui_groupbox_topleft",
    "gui_groupbox_topright",
    "gui_groupbox_bottomright",
    "gui_groupbox_bottomleft",
    "gui_groupbox_top",
    "gui_groupbox_right",
    "gui_groupbox_bottom",
    "gui_groupbox_left",
    "gui_groupbox_fill",
    // Sliders
    "gui_small_slider_button_up",
    "gui_small_slider_button_down",
    "gui_small_slider_button_over",
    "gui_slider_button_up",
    "gui_small_slider_left",
    "gui_small_slider_middle",
    "gui_small_slider_right",
    "gui_slider_left",
    "gui_slider_middle",
    "gui_slider_right",
    // Scroll arrows
    "gui_up_scroll_up",
    "gui_up_scroll_down",
    "gui_down_scroll_up",
    "gui_down_scroll_down",
    "gui_left_scroll_up",
    "gui_left_scroll_down",
    "gui_right_scroll_up",
    "gui_right_scroll_down",
    // Check boxes
    "gui_checkbox_up",
    "gui_checkbox_over",
    "gui_checkbox_selected",
    "gui_checkbox_up_big",
    "gui_checkbox_selected_big",
    // Growth bar
    "growthbar_progress_bar_left",
    "growthbar_progress_bar_middle",
    "growthbar_progress_bar_right",
    // The goo's picture
    "goohead",
    "gooeyes",
    "goopupils",
    "0null",
};

const char* const ANIMATION_NAMES[] = {"goo", "eyelid"};

TEST(DemoData, EveryNamedPictureExistsAndLoads)
{
    picturetest::TestWindow window;
    ASSERT_TRUE(window.isOpen());
    ImageMaps* maps = ImageMaps::instance();
    for (const char* name : CELL_NAMES) {
        SCOPED_TRACE(name);
        const ImageMapCellPair* pair = maps->getPair(name);
        ASSERT_NE(pair, nullptr);
        EXPECT_NE(pair->imageMap->getCell(pair->cell), nullptr);
    }
    // Load every map: each picture must exist, decode and have the size the catalogue gives,
    // so that every cell lies inside it.
    maps->setAllNeeded(true);
    maps->loadUnloadNeeded();
    for (const char* name : CELL_NAMES) {
        SCOPED_TRACE(name);
        ImageMap* map = maps->getPair(name)->imageMap;
        if (map == ImageMaps::get(ImageMaps::NULL_PIECE_NAME))
            continue;
        ASSERT_TRUE(map->getLoaded());
        const int declaredWidth = map->getWidth(), declaredHeight = map->getHeight();
        map->calcWidthHeight();
        EXPECT_EQ(map->getWidth(), declaredWidth);
        EXPECT_EQ(map->getHeight(), declaredHeight);
        const Cell& cell = *map->getCell(maps->getPair(name)->cell);
        EXPECT_LE(cell.x2, map->getWidth());
        EXPECT_LE(cell.y2, map->getHeight());
    }

    AnimationDefs* animations = AnimationDefs::instance();
    for (const char* name : ANIMATION_NAMES) {
        SCOPED_TRACE(name);
        const AnimationDef* definition = animations->get(name);
        ASSERT_NE(definition, nullptr);
        ASSERT_GT(definition->getNumFrames(), 0);
        for (int i = 0; i < definition->getNumFrames(); ++i) {
            const AnimationFrame& frame = *definition->getFrame(i);
            ASSERT_NE(frame.imageMap, nullptr);
            EXPECT_NE(frame.imageMap->getCell(frame.cell), nullptr);
        }
    }
    AnimationDefs::deleteInstance();

    const std::string log = picturetest::readText(DebugFile::instance()->getPath());
    EXPECT_EQ(log.find("*** ERROR"), std::string::npos) << log;
}

} // namespace
