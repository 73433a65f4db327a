/*
 * Checks how DisplayModes turns the modes reported by a FakeScreen into a full-screen list and a
 * windowed list, and how it judges a requested size and depth against those lists and the desktop.
 * DisplayModes is a singleton that reads the screen installed through ScreenInfo. Each fixture
 * test therefore rebuilds it through modesOf after installing its own screen. The last test calls
 * the static bounds check directly, with only a screen installed.
 */
#include <gtest/gtest.h>

#include <string>

#include "displaymodes.h"
#include "settingstestsupport.h"

namespace {

class DisplayModesTest : public ::testing::Test {
protected:
    // Drops both the singleton and the installed screen, so no later test inherits modes built
    // from this test's screen.
    void TearDown() override
    {
        DisplayModes::deleteInstance();
        ScreenInfo::install(nullptr);
    }

    // Deleting the old instance first makes instance() enumerate again, this time against the
    // given screen. The screen is passed by address and stays installed until TearDown clears it.
    static DisplayModes& modesOf(const FakeScreen& screen)
    {
        DisplayModes::deleteInstance();
        ScreenInfo::install(&screen);
        return *DisplayModes::instance();
    }
};

// One expected list entry: a size plus the depths it has gathered across all the reported modes of
// that size.
struct ListedMode {
    int width;
    int height;
    bool has16Bit;
    bool has32Bit;
};

// Order matters, since entries are compared by index. ASSERT_EQ on the sizes ends the check before
// the loop could index past the shorter list.
void expectModes(const std::vector<BrambleDisplayMode>& modes, const std::vector<ListedMode>& expected)
{
    ASSERT_EQ(modes.size(), expected.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modes[i].width, expected[i].width);
        EXPECT_EQ(modes[i].height, expected[i].height);
        EXPECT_EQ(modes[i].has16Bit, expected[i].has16Bit);
        EXPECT_EQ(modes[i].has32Bit, expected[i].has32Bit);
    }
}

// Sizes keep the order in which they first appear, and a later mode of a listed size only adds its
// depth. The windowed list needs 30 pixels of height to spare on this 1080-line desktop (1050
// fits, 1051 does not, as the bounds test shows), which is why 1920x1080 is full-screen only.
TEST_F(DisplayModesTest, EnumerationFillsBothListsByTheirRules)
{
    const FakeScreen screen(1920, 1080,
                            {{1024, 768, 32},
                             {640, 480, 32},   // too small for either list
                             {1024, 768, 16},  // same size: gains 16 bits
                             {1280, 720, 8},   // neither 16 nor 32 bits
                             {1920, 1080, 32}, // full screen only: no room for a title bar
                             {4096, 2160, 24}, // reported at 24 bits: not added
                             {800, 600, 16},
                             {1024, 768, 8}}); // a later odd depth changes nothing
    const DisplayModes& modes = modesOf(screen);
    expectModes(modes.getFullScreenModes(),
                {{1024, 768, true, true}, {1920, 1080, false, true}, {800, 600, true, false}});
    expectModes(modes.getWindowedModes(), {{1024, 768, true, true}, {800, 600, true, false}});
}

// A depth of -1 accepts a size at whichever depth it has. Depths 0 and 24 never match, whether or
// not the size is listed.
TEST_F(DisplayModesTest, LookUpByDepth)
{
    const FakeScreen screen(1920, 1080, {{1024, 768, 32}, {800, 600, 16}, {1280, 720, 32}, {1280, 720, 16}});
    const DisplayModes& modes = modesOf(screen);
    struct Case {
        int width;
        int height;
        int depth;
        bool windowed;
        bool valid;
    };
    // clang-format off
    const Case cases[] = {
        {1024, 768, 32, false, true},  {1024, 768, 16, false, false},
        {1024, 768, -1, true, true},   {800, 600, -1, true, true},
        {800, 600, 32, false, false},  {800, 600, 16, false, true},
        {1280, 720, 16, true, true},   {1280, 720, 24, false, false},
        {1280, 720, 0, false, false},  {1280, 720, 32, false, true},
        // Full screen at a size the display lacks, scaled to the desktop: any size a window
        // could take.
        {1600, 900, 32, false, true},  {1600, 900, -1, false, true},
        {1920, 1050, 16, false, true}, {1920, 1051, 32, false, false},
        {1921, 900, 32, false, false}, {1600, 900, 24, false, false},
        {640, 480, 32, false, false},  {4096, 2160, 32, false, false},
        // A window needs no listed mode, only room on the desktop below a title bar.
        {1600, 900, -1, true, true},   {1600, 900, 32, true, true},
        {1920, 1050, -1, true, true},  {1920, 1051, -1, true, false},
        {1600, 900, 24, true, false},  {640, 480, -1, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" +
                     std::to_string(c.depth));
        EXPECT_EQ(modes.isValidResolution(c.width, c.height, c.depth, c.windowed), c.valid);
    }
}

// The empty mode list leaves only the fallback entry, which is 1024x768 on this desktop. All later
// entries come from addDisplay.
TEST_F(DisplayModesTest, ListsStopAtOneHundredSizes)
{
    const FakeScreen screen(4096, 2160, {});
    DisplayModes& modes = modesOf(screen);
    for (int i = 0; i < 120; ++i) {
        modes.addDisplay(false, 800 + i, 600, 16);
    }
    EXPECT_EQ(modes.getFullScreenModes().size(), 100u); // the fallback mode and 99 added
    const std::vector<BrambleDisplayMode>& list = modes.getFullScreenModes();
    // The calls add widths 800 upward, so the 99th one added is 800 + 98 = 898, and 899 is the
    // first width turned away.
    EXPECT_TRUE(DisplayModes::isValidResolution(898, 600, 16, list));
    EXPECT_FALSE(DisplayModes::isValidResolution(899, 600, 16, list));
    // A listed size still gains a depth once the list is full.
    modes.addDisplay(false, 850, 600, 32);
    // Width 850 was listed before the cap was reached, so its new 32-bit depth is recorded. Width
    // 950 never got in.
    EXPECT_TRUE(DisplayModes::isValidResolution(850, 600, 32, list));
    EXPECT_FALSE(DisplayModes::isValidResolution(950, 600, 16, list));
}

// When no reported mode qualifies, the full-screen list holds one 32-bit entry: 1024x768 if the
// desktop is at least that large in both dimensions, otherwise 800x600. The windowed list stays
// empty. The 1920x700 case shows that the height alone can force the smaller size.
TEST_F(DisplayModesTest, FallbackModeFollowsTheDesktop)
{
    struct Case {
        int desktopWidth;
        int desktopHeight;
        int width;
        int height;
    };
    const Case cases[] = {{1024, 768, 1024, 768}, {1023, 768, 800, 600}, {1920, 700, 800, 600}};
    for (const Case& c : cases) {
        const FakeScreen screen(c.desktopWidth, c.desktopHeight, {{640, 480, 32}});
        const DisplayModes& modes = modesOf(screen);
        expectModes(modes.getFullScreenModes(), {{c.width, c.height, false, true}});
        EXPECT_TRUE(modes.getWindowedModes().empty());
    }
}

// Full-screen sizes must lie between 800x600 and 4096x2160 inclusive. Windowed sizes must fit
// within the desktop width and within its height less 30.
TEST(DisplayModesRules, ValidDisplayResolutionBounds)
{
    const FakeScreen screen(1920, 1080, {});
    ScreenInfo::install(&screen);
    struct Case {
        int width;
        int height;
        bool windowed;
        bool valid;
    };
    const Case cases[] = {
        {800, 600, false, true},       {4096, 2160, false, true},
        {799, 600, false, false},      {4096, 2161, false, false},
        {800, 599, false, false},      {4097, 2160, false, false},
        {1920, 1050, true, true},      {1920, 1051, true, false},
        {1921, 600, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(DisplayModes::validDisplayResolution(c.width, c.height, c.windowed, 1, 1),
                  c.valid);
    }
    // This is a plain TEST with no fixture TearDown, so it uninstalls the screen itself.
    ScreenInfo::install(nullptr);
}

} // namespace
