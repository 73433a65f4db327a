/*
 * Draws a text button from the small skin's three-part cells, stretched to any width and height,
 * with its label in the editors' font. The constructor looks up the left, fill and right cell pair
 * of each state once; draw then picks the current state's row and tint and lays the caps at the
 * edges with the fill between.
 */
#include "editorbutton.h"

#include <algorithm>
#include <string>

#include "dozecelltiles.h"
#include "dozefont.h"
#include "dozeimagemap.h"
#include "dozeimagemaps.h"
#include "dozetextfit.h"
#include "editorlook.h"

namespace {

// The small skin's cells by state (up, down, over, disabled), each left, fill and right.
const char* const STATE_NAMES[4] = {"up", "down", "over", "up"};
const char* const PART_NAMES[3] = {"left", "fill", "right"};
// Room kept on each side of a fitted text.
constexpr int TEXT_MARGIN = 3;

} // namespace

EditorButton::EditorButton(int width, int height) : DOZE::TextButton(SMALL)
{
    // Disabled reads the "up" cells (STATE_NAMES), so it differs from up only by its own tint in
    // colours.
    for (std::size_t state = 0; state < cells.size(); ++state)
        for (std::size_t part = 0; part < cells[state].size(); ++part)
            cells[state][part] = DOZE::ImageMaps::instance()->getPair(
                std::string("gui_small_button_") + STATE_NAMES[state] + "_" + PART_NAMES[part]);
    setFont(editorlook::FONT);
    setPixSize(width, height);
}

// Goes straight to DOZE::Button's version, past TextButton's own.
void EditorButton::setPixHeight(int height) { DOZE::Button::setPixHeight(height); }

void EditorButton::setFittedText(const std::string& text)
{
    const DOZE::Font* font = getFont();
    // The room is the width less TEXT_MARGIN on each side: a 100 pixel button fits its text into
    // 94. With no font the text is shown as given.
    const std::string shown =
        font != nullptr ? DOZE::TextFit::shortened(*font, text, getPixWidth() - 2 * TEXT_MARGIN)
                        : text;
    setText(shown);
    // The tooltip is on, holding the full text, only when the shown text was shortened.
    setTooltip(shown != text, shown != text ? text : std::string());
}

void EditorButton::draw()
{
    const int state = getState();
    // An unknown state draws no picture, only the label and the children.
    if (state >= STATE_UP && state <= STATE_DISABLED) {
        const DOZE::Colour& tint = colours[static_cast<std::size_t>(state)];
        const auto& parts = cells[static_cast<std::size_t>(state)];
        const int capLeft = DOZE::CellTiles::width(parts[0]);
        const int capRight = DOZE::CellTiles::width(parts[2]);
        // Caps no wider than half the button each, so that a narrow button keeps its ends.
        const int half = getPixWidth() / 2;
        const int xs[4] = {getLeft(), getLeft() + std::min(capLeft, half),
                           getRight() - std::min(capRight, half), getRight()};
        // The button's opacity times the tint's alpha goes to the blit; the blit colour itself
        // keeps alpha 1.
        const float alpha = static_cast<float>(getOpacity() * tint.a);
        for (std::size_t part = 0; part < parts.size(); ++part) {
            DOZE::ImageMap* map = DOZE::CellTiles::select(parts[part]);
            // A part whose span is empty is skipped. Example: 30 pixels wide with 20 pixel caps
            // gives half 15, so xs is left, left+15, right-15, right and the fill has no width.
            if (map == nullptr || xs[part + 1] <= xs[part])
                continue;
            map->setClip(false, 0, 0, 0, 0);
            map->setBlitColour(tint.r, tint.g, tint.b, 1.0f);
            map->stretchAlphaRect(static_cast<float>(xs[part]), static_cast<float>(getTop()),
                                  static_cast<float>(xs[part + 1]),
                                  static_cast<float>(getBottom()), 0.0f, alpha, false, false);
        }
    }
    // A pressed button draws its label in the down colour; any other state passes a default
    // Colour.
    drawLabel(state == STATE_DOWN ? colours[STATE_DOWN] : DOZE::Colour());
    DOZE::Window::draw();
}
