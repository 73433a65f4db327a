/*
 * Builds a check box from Button: the box cell follows the button state, while the check value
 * lives in the box's own `selected` flag rather than in Button's toggle. The check box registers
 * itself as the button's listener. It flips the flag on each release, including a key press, and
 * forwards the events to the owner's listener. updateSelf sizes the window from the box cell and
 * the label, and draw lays out box, mark and label from the same placeLabel that getLabelArea
 * uses.
 */
#include "dozecheckbox.h"

#include <algorithm>

#include "dozefont.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozemath.h"

namespace DOZE {

namespace {

// Holds the names of the image-map cells for the box in each button state and for the mark, plus
// the font index passed to setFont.
struct Style {
    const char* up;
    const char* down;
    const char* over;
    const char* mark;
    int font;
};

// The small style shows its over cell for down as well; the big style uses one cell for all three
// states.
const Style SMALL_STYLE = {"gui_checkbox_up", "gui_checkbox_over", "gui_checkbox_over",
                           "gui_checkbox_selected", 3};
const Style BIG_STYLE = {"gui_checkbox_up_big", "gui_checkbox_up_big", "gui_checkbox_up_big",
                         "gui_checkbox_selected_big", 2};

// This factor applies to the mark and the label colour of a disabled box, not to the box or the
// shadow.
constexpr float DISABLED_ALPHA = 0.5f;

} // namespace

CheckBox::CheckBox(int style)
    : style(style), textColour(Manager::textColourR, Manager::textColourG, Manager::textColourB,
                               Manager::textColourA)
{
    const Style& look = style == STYLE_SMALL ? SMALL_STYLE : BIG_STYLE;
    const ImageMaps* maps = ImageMaps::instance();
    boxCells = {maps->getPair(look.up), maps->getPair(look.down), maps->getPair(look.over)};
    markCell = maps->getPair(look.mark);
    setFont(look.font);
    // The call is qualified so that it reaches Button's listener slot; the override would store
    // this in ownerListener instead.
    Button::setListener(this);
}

CheckBox::~CheckBox() = default;

bool CheckBox::getSelected() const
{
    return selected;
}

void CheckBox::setSelected(bool isSelected)
{
    selected = isSelected;
}

void CheckBox::setListener(Listener* newListener)
{
    ownerListener = newListener;
}

void CheckBox::buttonReleased(Button* button)
{
    // The flag is flipped before forwarding, so the owner's buttonReleased already reads the new
    // value.
    flipBool(selected);
    if (ownerListener)
        ownerListener->buttonReleased(button);
}

void CheckBox::buttonPressed(Button* button)
{
    if (ownerListener)
        ownerListener->buttonPressed(button);
}

void CheckBox::buttonRepeat(Button* button)
{
    if (ownerListener)
        ownerListener->buttonRepeat(button);
}

const ImageMapCellPair* CheckBox::boxCell() const
{
    const int state = getState();
    // States 0 (up) and 1 (down) index their own cell; over and disabled both take index 2.
    return boxCells[state == STATE_UP || state == STATE_DOWN ? state : STATE_OVER];
}

ImageMap* CheckBox::setCurrentCell()
{
    const ImageMapCellPair* pair = boxCell();
    if (!pair || !pair->imageMap)
        return nullptr;
    pair->setCell();
    return pair->imageMap;
}

void CheckBox::updateSelf()
{
    Button::updateSelf();
    const ImageMap* box = setCurrentCell();
    const int cellWidth = box ? box->getCellWidth() : 0;
    const int cellHeight = box ? box->getCellHeight() : 0;
    const Font* font = getFont();
    // Example: a 60-pixel label with a 16-pixel box cell gives a width of 60 + 16 + 4 = 80.
    setPixWidth(font->getStringWidth(text) + cellWidth + GAP);
    setPixHeight(std::max(font->getHeightPix(), cellHeight));
}

CheckBox::LabelPlace CheckBox::placeLabel() const
{
    const int cellWidth = CellTiles::width(boxCell());
    const int middleY = (getTop() + getBottom()) / 2;
    // Example: top 100, bottom 120 and a 14-pixel font put the label's top at 110 - 7 - 1 = 102.
    return {getLeft() + cellWidth + GAP, middleY - getFont()->getHeightPix() / 2 - 1};
}

CellTiles::Clip CheckBox::getLabelArea() const
{
    const LabelPlace label = placeLabel();
    const Font* font = getFont();
    return {label.x, label.y, label.x + font->getStringWidth(text), label.y + font->getHeightPix()};
}

void CheckBox::draw()
{
    const int left = getLeft();
    const int middleY = (getTop() + getBottom()) / 2;
    const float opacity = static_cast<float>(getOpacity());
    const float disabledFactor = isEnabled() ? 1.0f : DISABLED_ALPHA;

    if (ImageMap* box = setCurrentCell()) {
        // The box is centred on the window's middle row, and the mark is drawn at the same corner,
        // so both cells share one position.
        const int boxY = middleY - box->getCellHeight() / 2;
        box->setBlitColourWhite();
        box->blitAlphaRectFx(left, boxY, 0.0f, 1.0f, opacity, false, false);
        if (selected && markCell && markCell->imageMap) {
            markCell->setCell();
            markCell->imageMap->setBlitColourWhite();
            markCell->imageMap->blitAlphaRectFx(left, boxY, 0.0f, 1.0f,
                                                opacity * disabledFactor, false, false);
        }
    }

    Font* font = getFont();
    const LabelPlace label = placeLabel();
    if (hasShadow) {
        font->setColour(shadowColour.r, shadowColour.g, shadowColour.b,
                        shadowColour.a * opacity);
        font->drawStringFromLeft(text, label.x + 1, label.y + 1);
    }
    const Colour colour(textColour.r, textColour.g, textColour.b, textColour.a * disabledFactor);
    // The lambda draws the label shifted by each offset that TextOutline hands it.
    outline.draw(*font, colour, opacity, [&](int dx, int dy) {
        font->drawStringFromLeft(text, label.x + dx, label.y + dy);
    });
    Window::draw();
    Manager::endBatchDraws();
}

} // namespace DOZE
