// The colour dialog driven on the offscreen program: typing, dragging the hue strip and the
// saturation-brightness square, its answers, and the two areas as drawn.
#include "colourpickerwindow.h"
#include "dialogkit_testsupport.h"
#include "dozemanager.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "screentest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

class ColourPicker : public dialogkittest::EditorWindowTest {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        auto window = std::make_unique<ColourPickerWindow>();
        window->setFullScreenContains(true);
        picker = show(std::move(window));
        // Several tests rely on this colour: field 0 reads 0.2 and field 3 reads 0.8, its
        // brightness is its largest component, 0.6, and setting red and green to 0 leaves pure
        // blue.
        picker->setVars(DOZE::Colour(0.2f, 0.4f, 0.6f, 0.8f));
        frames(1);
    }

    // A point in the dialog's own pixels on the screen.
    int screenX(int x) const { return picker->getLeft() + x; }
    int screenY(int y) const { return picker->getTop() + y; }

    // Press at a dialog point, drag to another, release there.
    void dragIn(int fromX, int fromY, int toX, int toY)
    {
        drag(screenX(fromX), screenY(fromY), screenX(toX), screenY(toY));
    }

    ColourPickerWindow* picker = nullptr;
};

// A field shows the six-decimal form cut at its end where it would not fit the box.
void expectCutForm(const DOZE::TextInput& field, const std::string& sixDecimals)
{
    // The field must show a non-empty prefix of the six-decimal text, exactly what
    // cutOffOutsideText keeps of it.
    const std::string shown = field.getText();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(sixDecimals.compare(0, shown.size(), shown), 0) << shown;
    EXPECT_EQ(shown, field.cutOffOutsideText(sixDecimals));
}

TEST_F(ColourPicker, SetVarsWritesSixDecimalsAndKeepsTheColoursHsv)
{
    expectCutForm(*picker->getField(0), "0.200000");
    expectCutForm(*picker->getField(3), "0.800000");
    const DOZE::Colour colour = picker->getColour();
    EXPECT_FLOAT_EQ(colour.g, 0.4f);
    // The expected hue comes from the same red, green and blue with alpha 1; brightness is the HSV
    // value, max(0.2, 0.4, 0.6) = 0.6.
    EXPECT_NEAR(picker->getHue(), DOZE::Colour(0.2f, 0.4f, 0.6f, 1.0f).getHue(), 1e-5);
    EXPECT_NEAR(picker->getBrightness(), 0.6f, 1e-5);
    EXPECT_FALSE(picker->getOkPressed());
    EXPECT_FALSE(picker->getCancelPressed());
}

TEST_F(ColourPicker, TypedComponentsStayAsTypedAndReadBackClamped)
{
    struct Case {
        const char* typed;
        float read;
    };
    // The text stays as typed while getColour clamps to 0..1, and text that reads as no number,
    // such as "" or ".", gives 0.
    const Case cases[] = {{"1.5", 1.0f}, {"-0.25", 0.0f}, {"0.75", 0.75f}, {"", 0.0f}, {".", 0.0f}};
    for (const Case& c : cases) {
        typeInto(*picker->getField(0), c.typed);
        EXPECT_EQ(picker->getField(0)->getText(), c.typed);
        EXPECT_FLOAT_EQ(picker->getColour().r, c.read) << c.typed;
    }
}

TEST_F(ColourPicker, HueStripRunsFromOneAtTheTopToZeroAtTheBottomAndClampsOutside)
{
    const int middleX = (ColourPickerWindow::STRIP.left + ColourPickerWindow::STRIP.right) / 2;
    const int top = ColourPickerWindow::STRIP.top;
    const int height = ColourPickerWindow::STRIP.bottom - top;
    struct Case {
        int toY;
        float hue;
    };
    // Hue is 1 at the strip's top and 0 at its bottom: a quarter of the way down gives 1 - 1/4 =
    // 0.75, and points 40 pixels above or below the strip clamp to 1 and 0.
    const Case cases[] = {{top + height / 4, 0.75f}, {top - 40, 1.0f}, {top + height + 40, 0.0f}};
    for (const Case& c : cases) {
        // Each case restarts from red with full saturation and brightness and alpha 0.5, so the
        // dragged hue shows in the colour and any change to alpha would show too.
        picker->setVars(DOZE::Colour(1.0f, 0.0f, 0.0f, 0.5f));
        dragIn(middleX, top + height / 2, middleX, c.toY);
        EXPECT_NEAR(picker->getHue(), c.hue, 1e-5) << c.toY;
        const DOZE::Colour colour = picker->getColour();
        // Hue 1 and hue 0 are both red, and the colour's own getHue reports 0 for it; the 0.01
        // margin allows for digits the fields cut off.
        EXPECT_NEAR(colour.getHue(), c.hue == 1.0f ? 0.0f : c.hue, 0.01) << c.toY;
        EXPECT_FLOAT_EQ(colour.a, 0.5f) << "dragging never changes alpha";
    }
}

TEST_F(ColourPicker, SquareSetsSaturationAndBrightnessWithTheKeptHue)
{
    const ColourPickerWindow::Area square = ColourPickerWindow::SQUARE;
    const int x = square.left + (square.right - square.left) / 2;
    const int y = square.top + (square.bottom - square.top) / 4;
    // The press lands 10 pixels inside, and the drag ends at half the width and a quarter of the
    // height. Saturation runs from 0 to 1 left to right and brightness from 1 to 0 top to bottom,
    // giving 0.5 and 0.75.
    dragIn(x + 10, y + 10, x, y);
    EXPECT_NEAR(picker->getSaturation(), 0.5f, 1e-5);
    EXPECT_NEAR(picker->getBrightness(), 0.75f, 1e-5);
    // The fields keep what fits of six decimals, so the colour reads back that closely.
    const DOZE::Colour colour = picker->getColour();
    EXPECT_NEAR(colour.getSaturation(), 0.5f, 0.02);
    EXPECT_NEAR(colour.getBrightness(), 0.75f, 0.01);
}

TEST_F(ColourPicker, BlackTypedKeepsTheHueForTheSquare)
{
    // With red and green at 0, the blue of 0.6 remains, a pure blue of hue 2/3.
    typeInto(*picker->getField(0), "0");
    typeInto(*picker->getField(1), "0");
    const float hueBefore = picker->getHue();
    EXPECT_NEAR(hueBefore, 2.0f / 3.0f, 1e-5) << "pure blue";
    // Black carries no hue of its own in RGB, yet the picker keeps 2/3, so a drag to the square's
    // top right gives full saturation and brightness in that hue.
    typeInto(*picker->getField(2), "0");
    EXPECT_NEAR(picker->getHue(), hueBefore, 1e-6);
    EXPECT_NEAR(picker->getBrightness(), 0.0f, 1e-6);
    const ColourPickerWindow::Area square = ColourPickerWindow::SQUARE;
    dragIn(square.left + 100, square.top + 100, square.right - 1, square.top + 1);
    EXPECT_NEAR(picker->getColour().getHue(), hueBefore, 0.01);
}

TEST_F(ColourPicker, APressOnABorderStartsNoDrag)
{
    const ColourPickerWindow::Area strip = ColourPickerWindow::STRIP;
    const std::string before = picker->getField(0)->getText();
    // The first press lies on the strip's left edge and the second on its bottom edge; neither may
    // change the hue, so field 0 keeps its text.
    dragIn(strip.left, strip.top + 50, strip.left, strip.top + 200);
    dragIn(strip.left + 5, strip.bottom, strip.left + 5, strip.top + 20);
    EXPECT_EQ(picker->getField(0)->getText(), before);
}

TEST_F(ColourPicker, TheFirstAnswerStandsUntilTheNextSetVars)
{
    // Cancel comes first, so the later OK is ignored until setVars clears the answer.
    clickCentre(*picker->getCancelButton());
    clickCentre(*picker->getOkButton());
    EXPECT_TRUE(picker->getCancelPressed());
    EXPECT_FALSE(picker->getOkPressed());
    picker->setVars(DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(picker->getCancelPressed());
    clickCentre(*picker->getOkButton());
    EXPECT_TRUE(picker->getOkPressed());
}

// The square shows the kept hue from white (top left) to the pure hue (top right) and black
// (bottom), the strip every hue from top to bottom: a user sees where to drag.
TEST_F(ColourPicker, TheSquareAndTheStripAreDrawnInTheirColours)
{
    // Pure blue makes the square's top right (0, 0, 255).
    picker->setVars(DOZE::Colour(0.0f, 0.0f, 1.0f, 1.0f));
    frames(1);
    DOZE::Manager::instance()->draw();
    const screentest::Pixels frame =
        screentest::readFrame(DOZE::Manager::instance()->getWindow(), SCREEN_WIDTH, SCREEN_HEIGHT);
    const auto pixel = [&](int x, int y) {
        // The index treats the frame as rows of SCREEN_WIDTH pixels of three bytes each, in the
        // same top-down rows as screenY: pixel (2, 1) on a 640-wide screen starts at (1 * 640 + 2)
        // * 3 = 1926.
        const std::size_t at =
            (static_cast<std::size_t>(screenY(y)) * SCREEN_WIDTH + screenX(x)) * 3;
        return std::array<int, 3>{frame[at], frame[at + 1], frame[at + 2]};
    };
    const ColourPickerWindow::Area square = ColourPickerWindow::SQUARE;
    const ColourPickerWindow::Area strip = ColourPickerWindow::STRIP;
    const int stripMiddle = (strip.left + strip.right) / 2;
    const int stripHeight = strip.bottom - strip.top;
    // Strip points follow hue = 1 - fraction down: two thirds down is hue 1/3, green, and five
    // sixths down is hue 1/6, yellow. A first channel of -1 marks a point with no exact colour.
    const struct {
        const char* what;
        int x, y;
        std::array<int, 3> colour;
    } cases[] = {
        {"the square's top left: white", square.left + 12, square.top + 12, {255, 255, 255}},
        {"the square's top right: the hue", square.right - 12, square.top + 12, {0, 0, 255}},
        {"the square's bottom: black", (square.left + square.right) / 2, square.bottom - 4, {0, 0, 0}},
        {"the strip at hue 1/3: green", stripMiddle, strip.top + stripHeight * 2 / 3, {0, 255, 0}},
        {"the strip at hue 1/6: yellow", stripMiddle, strip.top + stripHeight * 5 / 6, {255, 255, 0}},
        {"beside the areas: the dialog's fill", square.left + 5, square.bottom + 30, {-1, -1, -1}},
    };
    // Each channel may differ from its expected value by up to 40.
    constexpr int NEAR = 40;
    for (const auto& c : cases) {
        const std::array<int, 3> drawn = pixel(c.x, c.y);
        if (c.colour[0] < 0) {
            // The dialog's fill is only checked to be light, with the three channels summing above
            // 450.
            EXPECT_GT(drawn[0] + drawn[1] + drawn[2], 3 * 150) << c.what << ": a light fill";
            continue;
        }
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(drawn[channel], c.colour[channel], NEAR) << c.what << ", channel " << channel;
    }
}

} // namespace
