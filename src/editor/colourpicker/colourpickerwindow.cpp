/*
 * Shows a colour as four number fields (R, G, B, A, each 0 to 1) beside a saturation-brightness
 * square and a hue strip, which draw paints cell by cell. The fields hold the colour; hue,
 * saturation and brightness are kept apart so the marks stay put where the fields cannot give
 * them, such as the hue of a grey. Pressing inside the strip or square starts a drag that writes
 * new values into the fields, and either kind of release ends it. Typing in a field reruns
 * setColourCursorAndTexture to move the marks.
 */
#include "colourpickerwindow.h"

#include <algorithm>
#include <utility>

#include "dozemath.h"
#include "dozeshapes.h"
#include "dozetext.h"
#include "dozetextinput.h"

namespace {

constexpr const char* COMPONENT_NAMES[] = {"R", "G", "B", "A"};
constexpr int LABEL_X = 320;
constexpr int FIELD_X = 340;
constexpr int FIRST_ROW_Y = 60;
constexpr int ROW_STEP = 25;
constexpr int FIELD_WIDTH = 70;
// The areas are drawn in cells of this many pixels, each in the colour at its centre.
constexpr int CELL = 8;
constexpr float MARK_HALF = 3.0f;

AnswerDialog::Answers pickerAnswers()
{
    AnswerDialog::Answers answers;
    answers.fromBottom = 10;
    return answers;
}

float clamped01(float value)
{
    DOZE::clampFloat(value, 0.0f, 1.0f);
    return value;
}

} // namespace

ColourPickerWindow::ColourPickerWindow()
    : AnswerDialog("Colour", NAME, WIDTH, HEIGHT, pickerAnswers())
{
    // Every field starts at "1.0", so the colour begins as opaque white.
    for (int i = 0; i < 4; ++i) {
        const int y = FIRST_ROW_Y + ROW_STEP * i;
        kit.label(COMPONENT_NAMES[i], LABEL_X, y);
        fields[i] = kit.number({COMPONENT_NAMES[i], false, fieldvalues::FROM_0_TO_1}, FIELD_X, y,
                               FIELD_WIDTH);
        fields[i]->setText("1.0");
    }
}

ColourPickerWindow::~ColourPickerWindow() = default;

void ColourPickerWindow::draw()
{
    AnswerDialog::draw();
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    // The window's opacity is applied to everything drawn here.
    const float alpha = static_cast<float>(getOpacity());
    const int left = getLeft();
    const int top = getTop();
    // A cell of the area from (x, y), width wide, one cell high, cut at the area's edges.
    const auto fill = [&](const Area& area, int x, int y, int width, const DOZE::Colour& c) {
        shapes->drawFillRect(nullptr, left + area.left + x, top + area.top + y,
                             left + std::min(area.left + x + width, area.right),
                             top + std::min(area.top + y + CELL, area.bottom), c.r, c.g, c.b,
                             alpha);
    };
    const int squareWidth = SQUARE.right - SQUARE.left;
    const int squareHeight = SQUARE.bottom - SQUARE.top;
    const int stripHeight = STRIP.bottom - STRIP.top;
    DOZE::Colour c;
    for (int y = 0; y < squareHeight; y += CELL) {
        // Brightness at the cell's centre, highest at the top; in a square 64 high the first row's
        // centre at 4 gives 1 - 4 / 64 = 0.9375.
        const float v = 1.0f - (y + CELL * 0.5f) / squareHeight;
        for (int x = 0; x < squareWidth; x += CELL) {
            c.setHSV(hue, (x + CELL * 0.5f) / squareWidth, v, 1.0f);
            fill(SQUARE, x, y, CELL, c);
        }
    }
    for (int y = 0; y < stripHeight; y += CELL) {
        // Hue runs from near 1 at the top to near 0 at the bottom, the same mapping hueY and the
        // strip drag use.
        c.setHSV(1.0f - (y + CELL * 0.5f) / stripHeight, 1.0f, 1.0f, 1.0f);
        fill(STRIP, 0, y, STRIP.right - STRIP.left, c);
    }
    // The marks: a small box at the kept saturation and brightness, a bar at the kept hue,
    // each black inside white so that it shows on any colour.
    const float markX = left + SQUARE.left + saturation * squareWidth;
    const float markY = top + SQUARE.top + (1.0f - brightness) * squareHeight;
    const float hueY = top + STRIP.top + (1.0f - hue) * stripHeight;
    // Two passes: white rectangles grown by one pixel, then black at the exact size drawn over
    // them.
    for (const auto& [grow, shade] : {std::pair{1.0f, 1.0f}, std::pair{0.0f, 0.0f}}) {
        shapes->drawRectEdge(nullptr, markX - MARK_HALF - grow, markY - MARK_HALF - grow,
                             markX + MARK_HALF + grow, markY + MARK_HALF + grow, shade, shade,
                             shade, alpha);
        shapes->drawRectEdge(nullptr, left + STRIP.left - grow, hueY - 1.0f - grow,
                             left + STRIP.right + grow, hueY + 1.0f + grow, shade, shade, shade,
                             alpha);
    }
}

void ColourPickerWindow::messageMousePressed(int x, int y, int button)
{
    DOZE::FancyWindow::messageMousePressed(x, y, button);
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    // Strict containment, so a press on an area's edge starts no drag.
    if (STRIP.containsStrictly(localX, localY))
        draggingStrip = true;
    if (SQUARE.containsStrictly(localX, localY))
        draggingSquare = true;
}

void ColourPickerWindow::messageMouseDrag(int x, int y, int button, bool moved)
{
    DOZE::FancyWindow::messageMouseDrag(x, y, button, moved);
    const int localX = pixParToCurX(x);
    const int localY = pixParToCurY(y);
    if (draggingStrip) {
        // The vertical position becomes the hue, top 1 and bottom 0; clamping keeps drags beyond
        // the strip in range.
        const float h = clamped01(1.0f - static_cast<float>(localY - STRIP.top) /
                                             static_cast<float>(STRIP.bottom - STRIP.top));
        // Saturation, brightness and alpha come from the fields' current colour, so only the hue
        // changes.
        DOZE::Colour colour = getColour();
        colour.setHSV(h, colour.getSaturation(), colour.getBrightness(), colour.a);
        setColour(colour);
        // Stored after setColour because a colour with no saturation or brightness loses its hue
        // in the fields.
        hue = h;
    }
    if (draggingSquare) {
        const float s = clamped01(static_cast<float>(localX - SQUARE.left) /
                                  static_cast<float>(SQUARE.right - SQUARE.left));
        const float v = clamped01(1.0f - static_cast<float>(localY - SQUARE.top) /
                                             static_cast<float>(SQUARE.bottom - SQUARE.top));
        DOZE::Colour colour = getColour();
        // Uses the kept hue, not the colour's own, so dragging to grey or black and back keeps the
        // hue.
        colour.setHSV(hue, s, v, colour.a);
        saturation = s;
        brightness = v;
        setColour(colour);
    }
}

void ColourPickerWindow::messageMouseReleased(int x, int y, int button)
{
    DOZE::Window::messageMouseReleased(x, y, button);
    // Every release, inside or outside, ends both drags.
    endDrags();
}

void ColourPickerWindow::messageMouseReleasedOut(int x, int y, int button)
{
    DOZE::Window::messageMouseReleasedOut(x, y, button);
    endDrags();
}

void ColourPickerWindow::endDrags()
{
    draggingSquare = false;
    draggingStrip = false;
}

void ColourPickerWindow::textChanged(DOZE::TextInput*) { setColourCursorAndTexture(); }

void ColourPickerWindow::setVars(const DOZE::Colour& colour)
{
    // Reset to 1 first because setColourCursorAndTexture keeps these where the colour cannot give
    // them: black (0, 0, 0) ends with hue 1, saturation 1 and brightness 0; a grey of 0.5 ends
    // with hue 1, saturation 0 and brightness 0.5.
    hue = 1.0f;
    saturation = 1.0f;
    brightness = 1.0f;
    setColour(colour);
    setColourCursorAndTexture();
    clearAnswers();
}

DOZE::Colour ColourPickerWindow::getColour() const
{
    // Rebuilt from the fields on every call; the fields are the only store of the colour.
    return DOZE::Colour(static_cast<float>(fields[0]->getTextDouble()),
                        static_cast<float>(fields[1]->getTextDouble()),
                        static_cast<float>(fields[2]->getTextDouble()),
                        static_cast<float>(fields[3]->getTextDouble()));
}

void ColourPickerWindow::setColour(const DOZE::Colour& colour)
{
    const float components[] = {colour.r, colour.g, colour.b, colour.a};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(DOZE::doubleToString(components[i]));
}

void ColourPickerWindow::setColourCursorAndTexture()
{
    const DOZE::Colour colour = getColour();
    const float v = colour.getBrightness();
    const float s = colour.getSaturation();
    const bool darkZero = DOZE::floatEqual(v, 0.0f);
    // Hue only when there is both brightness and saturation, since a grey has none; saturation
    // only when not black.
    if (!darkZero && !DOZE::floatEqual(s, 0.0f))
        hue = colour.getHue();
    if (!darkZero)
        saturation = s;
    brightness = v;
}
