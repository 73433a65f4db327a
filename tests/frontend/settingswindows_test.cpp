// The display, sound and controls settings windows, opened as the options window opens
// them and driven by clicks and drags.
#include "controlswindow.h"
#include "displaywindow.h"
#include "dozecheckbox.h"
#include "dozefont.h"
#include "dozegraphicbutton.h"
#include "dozelistbox.h"
#include "dozemanager.h"
#include "dozeslider.h"
#include "dozetextbutton.h"
#include "dozetransition.h"
#include "frontendfakes.h"
#include "frontendtest.h"
#include "introloop.h"
#include "notifyokwindow.h"
#include "options.h"
#include "soundwindow.h"

#include <gtest/gtest.h>

namespace {

using frontendtest::ProgramTest;

// Each test opens a settings window the way the options window does and drives it with clicks and
// drags. The saved 800 x 600 window with depth 32 is what the listed rows and expected selections
// below rely on.
class SettingsWindows : public ProgramTest {
protected:
    void prepareOptions() override
    {
        Options* options = Options::instance();
        options->setSaveWindowed(true);
        options->setSaveWidth(800);
        options->setSaveHeight(600);
        options->setSaveDepth(32);
    }

    DisplayWindow* openDisplay() { return dynamic_cast<DisplayWindow*>(open(DisplayWindow::NAME)); }

    // The middle of a row of the resolution list.
    void clickRow(const DOZE::ListBox& list, int row)
    {
        // With a font 20 pixels high, row 1 is clicked at top + 30, 20 pixels in from the left
        // edge.
        const int height = list.getFont()->getHeightPix();
        click(list.getLeft() + 20, list.getTop() + row * height + height / 2);
    }

    // The slider's thumb dragged to x.
    void dragThumb(const DOZE::Slider& slider, int x)
    {
        // From the thumb's centre to x at the same height, so only the horizontal position
        // changes.
        const DOZE::GraphicButton& thumb = *slider.getThumb();
        drag((thumb.getLeft() + thumb.getRight()) / 2, (thumb.getTop() + thumb.getBottom()) / 2, x,
             (thumb.getTop() + thumb.getBottom()) / 2);
    }

    // On closing, the window stops being always active and slides away, while the options window
    // becomes active and uncovered again. The assertion returns from this helper only.
    void expectClosedToOptions(const DOZE::Window& window)
    {
        EXPECT_FALSE(window.isAlwaysActive());
        ASSERT_NE(window.getTransition(), nullptr);
        EXPECT_EQ(window.getTransition()->getType(), DOZE::Transition::SLIDE_TO);
        EXPECT_TRUE(frontendfakes::optionsWindow()->isAlwaysActive());
        EXPECT_FALSE(frontendfakes::optionsWindow()->covered);
    }
};

TEST_F(SettingsWindows, ShowingTheDisplayWindowListsTheModesAndCountsNoChange)
{
    DisplayWindow* display = openDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(frontendfakes::optionsWindow()->covered) << "covered once the window has arrived";
    const DOZE::ListBox* list = display->getResolutionList();
    // Two modes are listed, and the saved 800 x 600 selects row 0.
    ASSERT_EQ(list->getNumItems(), 2);
    EXPECT_EQ(list->getString(0), "800x600");
    EXPECT_EQ(list->getString(1), "1024x768");
    EXPECT_EQ(list->getSelected(), 0);
    EXPECT_FALSE(display->isRestartNeeded());
    EXPECT_FALSE(display->isLevelRestartNeeded());
    EXPECT_FALSE(display->getFullScreenCheckBox()->getSelected());
    EXPECT_FALSE(display->getColour32CheckBox()->isEnabled()) << "a window takes the desktop's depth";

    // OK without a change goes straight back to the options.
    clickCentre(*display->getOkButton());
    EXPECT_FALSE(display->getNotifyWindow()->isVisible());
    expectClosedToOptions(*display);
}

TEST_F(SettingsWindows, TheClosestSavedSizeIsChosenTheEarlierOnATie)
{
    DisplayWindow* display = openDisplay();
    // The distance is the width difference plus the height difference: 1000 x 700 gives 24 + 68.
    // On a tie, the earlier row wins. 640 x 480 is below both sizes and takes the nearer one, 800
    // x 600.
    const struct {
        int width, height, row;
    } cases[] = {
        {1000, 700, 1},     // 92 from 1024 x 768, 300 from 800 x 600
        {912, 684, 0},      // 196 from both
        {1024, 768, 1},     // listed
        {640, 480, 0},
    };
    Options* options = Options::instance();
    for (const auto& c : cases) {
        options->setSaveWidth(c.width);
        options->setSaveHeight(c.height);
        // Rebuilds the list from the saved size that was just set.
        display->repopulateDisplayModeListBox(true);
        EXPECT_EQ(display->getResolutionList()->getSelected(), c.row) << c.width << " x " << c.height;
    }
}

TEST_F(SettingsWindows, TheColourBoxFollowsTheDepthsOfTheMode)
{
    DisplayWindow* display = openDisplay();
    // Full screen is ticked first, because a window keeps the colour box disabled.
    display->getFullScreenCheckBox()->setSelected(true);
    // These three modes become rows 2 to 4, after the two that are already listed.
    display->addDisplayModes({{640, 480, true, false}, {640, 400, false, true}, {720, 400, true, true}});
    DOZE::CheckBox* colour = display->getColour32CheckBox();
    DOZE::ListBox* list = display->getResolutionList();
    // With only the first flag, the box is disabled and unticked. With only the second, it is
    // disabled and ticked. With both, it is enabled and keeps the tick it had before.
    const struct {
        int row;
        bool tickedBefore, enabled, ticked;
    } cases[] = {
        {2, true, false, false}, {3, false, false, true}, {4, true, true, true}, {4, false, true, false},
    };
    for (const auto& c : cases) {
        // Row 0 is selected first, so that each case's row is a real change of selection and meets
        // the tick set just before it.
        list->setSelected(0);
        colour->setSelected(c.tickedBefore);
        list->setSelected(c.row);
        EXPECT_EQ(colour->isEnabled(), c.enabled) << "row " << c.row;
        EXPECT_EQ(colour->getSelected(), c.ticked) << "row " << c.row;
    }
}

TEST_F(SettingsWindows, OkNamesTheRestartThatTheChangesNeed)
{
    struct Case {
        bool highDetail, vsync;
        const char* notice;
    };
    // High detail alone needs only a level restart. With vsync as well, the notice asks for a
    // restart of the game.
    const Case cases[] = {
        {true, false, "The change takes effect when a level starts."},
        {true, true, "The new display settings take effect when you start the game again."},
    };
    for (const Case& c : cases) {
        DisplayWindow* display = openDisplay();
        if (c.highDetail)
            clickCentre(*display->getHighDetailCheckBox());
        if (c.vsync)
            clickCentre(*display->getVSyncCheckBox());
        clickCentre(*display->getOkButton());
        NotifyOkWindow* notice = display->getNotifyWindow();
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->getLabelText(), c.notice);
        // The display window stays always active until its notice's OK is clicked.
        EXPECT_TRUE(display->isAlwaysActive()) << "the notice holds the window";
        clickCentre(*notice->getOkButton());
        EXPECT_FALSE(notice->isVisible());
        expectClosedToOptions(*display);
        // The slide away finishes before the next case opens the window again.
        settle(*display);
    }
    EXPECT_TRUE(Options::instance()->getSaveVSync());
}

TEST_F(SettingsWindows, TheHorizontalSplitKeepsItsTickWhileDisabled)
{
    DisplayWindow* display = openDisplay();
    // Split screen is turned on, then horizontal split is ticked, then split screen is turned off
    // again.
    clickCentre(*display->getSplitScreenCheckBox());
    clickCentre(*display->getHorizontalSplitCheckBox());
    clickCentre(*display->getSplitScreenCheckBox());
    EXPECT_FALSE(display->getHorizontalSplitCheckBox()->isEnabled());
    EXPECT_TRUE(display->getHorizontalSplitCheckBox()->getSelected());
    clickCentre(*display->getOkButton());
    // The split change needs a level restart, and the horizontal tick is saved even though its box
    // is disabled.
    EXPECT_TRUE(display->isLevelRestartNeeded());
    EXPECT_FALSE(Options::instance()->getSaveSplitScreen());
    EXPECT_TRUE(Options::instance()->getSaveSplitScreenHorizontal());
}

TEST_F(SettingsWindows, FullScreenSwitchesAtOnceOnlyForTheCurrentSize)
{
    DisplayWindow* display = openDisplay();
    Options* options = Options::instance();
    // Another size: saved for the next start.
    clickRow(*display->getResolutionList(), 1);
    // Row 1 is 1024 x 768, which is not the size in use.
    ASSERT_EQ(display->getResolutionList()->getSelected(), 1);
    clickCentre(*display->getFullScreenCheckBox());
    // The running options stay windowed, while the saved ones take full screen and the width 1024.
    EXPECT_TRUE(display->isRestartNeeded());
    EXPECT_TRUE(options->getWindowed());
    EXPECT_FALSE(options->getSaveWindowed());
    EXPECT_EQ(options->getSaveWidth(), 1024);

    // Back to a window, the size the program runs in: at once.
    clickRow(*display->getResolutionList(), 0);
    clickCentre(*display->getFullScreenCheckBox());
    EXPECT_TRUE(options->getSaveWindowed());
    // Full screen again at the current size; the pointer is not moved after the switch,
    // since the offscreen window changes its size.
    const DOZE::CheckBox& box = *display->getFullScreenCheckBox();
    // The click is made as three frames at one point: up, down, up.
    const int x = (box.getLeft() + box.getRight()) / 2;
    const int y = (box.getTop() + box.getBottom()) / 2;
    frame(x, y, false);
    frame(x, y, true);
    frame(x, y, false);
    EXPECT_FALSE(options->getWindowed()) << "switched to full screen at once";
    EXPECT_FALSE(DOZE::Manager::instance()->getWindowed());
    // The saved width is the current 800 again.
    EXPECT_EQ(options->getSaveWidth(), 800);
}

TEST_F(SettingsWindows, TheMusicFollowsItsSliderAndTheEffectsWaitForOk)
{
    Options* options = Options::instance();
    options->setMusicVolume(0.5);
    options->setSoundEffectVolume(0.5);
    auto* sound = dynamic_cast<SoundWindow*>(open(SoundWindow::NAME));
    ASSERT_NE(sound, nullptr);
    EXPECT_DOUBLE_EQ(sound->getMusicSlider()->getSliderValue(), 0.5);

    // Dragging to x 0, past the left end, clamps the value at 0, and it takes effect at once in
    // both the options and the intro music.
    dragThumb(*sound->getMusicSlider(), 0);
    EXPECT_DOUBLE_EQ(options->getMusicVolume(), 0.0) << "dragged beyond the end";
    EXPECT_DOUBLE_EQ(IntroLoop::instance()->getMusicVolume(), 0.0);
    // x 799 is past the right end, so the slider reads 1.0, but the saved effects volume changes
    // only at OK.
    dragThumb(*sound->getEffectsSlider(), 799);
    EXPECT_DOUBLE_EQ(sound->getEffectsSlider()->getSliderValue(), 1.0);
    EXPECT_DOUBLE_EQ(options->getSoundEffectVolume(), 0.5) << "not before OK";
    clickCentre(*sound->getOkButton());
    EXPECT_DOUBLE_EQ(options->getSoundEffectVolume(), 1.0);
    expectClosedToOptions(*sound);
    settle(*sound);

    // Showing again takes the options' values, not the thumbs'.
    options->setMusicVolume(0.25);
    // The music volume set while the window was closed is what the slider shows when it reopens.
    open(SoundWindow::NAME);
    EXPECT_DOUBLE_EQ(sound->getMusicSlider()->getSliderValue(), 0.25);
}

TEST_F(SettingsWindows, ClickToGoGreysTheSensitivityAndOkStoresBoth)
{
    Options* options = Options::instance();
    // The joystick method leaves click-to-go unticked and the sensitivity slider enabled.
    options->setControlMethod(Options::CONTROL_PHYSICAL_JOYSTICK);
    options->setMouseSensitivity(0.3);
    auto* controls = dynamic_cast<ControlsWindow*>(open(ControlsWindow::NAME));
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(controls->getClickToGoCheckBox()->getSelected());
    EXPECT_TRUE(controls->getSensitivitySlider()->isEnabled());

    clickCentre(*controls->getClickToGoCheckBox());
    EXPECT_TRUE(controls->getClickToGoCheckBox()->getSelected());
    EXPECT_FALSE(controls->getSensitivitySlider()->isEnabled());
    dragThumb(*controls->getSensitivitySlider(), 799);
    EXPECT_DOUBLE_EQ(controls->getSensitivitySlider()->getSliderValue(), 0.3) << "a disabled slider stays";
    EXPECT_EQ(options->getControlMethod(), Options::CONTROL_PHYSICAL_JOYSTICK) << "nothing before OK";
    clickCentre(*controls->getOkButton());
    // OK turns the ticked box into CONTROL_TOUCH and keeps the sensitivity unchanged.
    EXPECT_EQ(options->getControlMethod(), Options::CONTROL_TOUCH);
    EXPECT_DOUBLE_EQ(options->getMouseSensitivity(), 0.3);
    settle(*controls);

    open(ControlsWindow::NAME);
    // Unticking the box then stores CONTROL_MOUSE_KEYBOARD, not the joystick method the test began
    // with.
    clickCentre(*controls->getClickToGoCheckBox());
    EXPECT_TRUE(controls->getSensitivitySlider()->isEnabled());
    clickCentre(*controls->getOkButton());
    EXPECT_EQ(options->getControlMethod(), Options::CONTROL_MOUSE_KEYBOARD);
}

} // namespace
