/*
 * Builds a horizontal slider from a thumb button over a three-part track, with optional labels
 * above the track's ends, holding a value clamped to 0..1. The slider type picks a skin that sets
 * the height and the pictures. Dragging the thumb or the slider itself sets the value from the
 * pointer's x. Each update places the thumb from the value, matches the thumb's enabled state, and
 * tells the listener once per change.
 */
#include "dozeslider.h"

#include <cstdlib>

#include "dozecelltiles.h"
#include "dozecolour.h"
#include "dozefont.h"
#include "dozefonts.h"
#include "dozegraphicbutton.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozemath.h"

namespace DOZE {

namespace {

struct Skin {
    int height;
    const char* thumbUp;
    const char* thumbDown;
    const char* thumbOver;
    const char* thumbDisabled;
    float thumbDisabledAlpha;
    const char* trackLeft;
    const char* trackMiddle;
    const char* trackRight;
};

// Index 0 is the small skin and index 1 the big one; every type other than BIG takes the small
// skin.
const Skin SKINS[] = {
    // SMALL
    {24, "gui_small_slider_button_up", "gui_small_slider_button_down",
     "gui_small_slider_button_over", "gui_small_slider_button_up", 1.0f,
     "gui_small_slider_left", "gui_small_slider_middle", "gui_small_slider_right"},
    // BIG
    {88, "gui_slider_button_up", "gui_slider_button_up", "gui_slider_button_up",
     "gui_slider_button_up", 0.75f, "gui_slider_left", "gui_slider_middle", "gui_slider_right"},
};

constexpr int DEFAULT_WIDTH = 100;
// The thumb sits this far below the slider's middle.
constexpr int THUMB_DROP = 6;
constexpr int LABEL_FONT = 3;
constexpr int LABEL_INSET = 3;
constexpr double LABEL_ALPHA = 0.8;
constexpr double DISABLED_ALPHA = 0.5;
// The tiled middle of the track is clipped only along the track.
constexpr int TRACK_CLIP_BOTTOM = 10000;

// The default Colour, used as the tint for every track picture.
const Colour WHITE;

} // namespace

Slider::Slider(int sliderType) : sliderType(sliderType), thumb(std::make_unique<GraphicButton>())
{
    const Skin& skin = SKINS[sliderType == BIG ? 1 : 0];
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setPixSize(DEFAULT_WIDTH, skin.height);
    thumb->setGraphic(skin.thumbUp, skin.thumbDown, skin.thumbOver, skin.thumbDisabled);
    thumb->setDisabledColor(1.0, 1.0, 1.0, skin.thumbDisabledAlpha);
    const ImageMaps* maps = ImageMaps::instance();
    trackLeft = maps->getPair(skin.trackLeft);
    trackMiddle = maps->getPair(skin.trackMiddle);
    trackRight = maps->getPair(skin.trackRight);
    thumb->setDragButton(true);
    addWindow(thumb.get());
    thumb->setListener(this);
}

Slider::~Slider()
{
    removeWindow(thumb.get());
}

void Slider::setLowHighTextLabels(const std::string& low, const std::string& high)
{
    lowLabel = low;
    highLabel = high;
}

void Slider::disable()
{
    enabled = false;
}

void Slider::enable()
{
    enabled = true;
}

void Slider::setSliderValue(double newValue)
{
    value = newValue;
    clampDouble(value, 0.0, 1.0);
}

int Slider::getTravel() const
{
    // Travel is the range of the thumb's left edge: the width less the thumb and both pads.
    // Example: width 100 with a 24-pixel thumb leaves 76 minus both pads.
    return getPixWidth() - (thumb->getPixWidth() + RIGHT_PAD + LEFT_PAD);
}

int Slider::getRightWithPad() const
{
    return getPixWidth() - (thumb->getPixWidth() + RIGHT_PAD);
}

int Slider::getSliderButtonLeftMost() const
{
    // Screen x of the thumb's centre at value 0; the next method gives it at value 1.
    return thumb->getPixWidth() / 2 + getLeft() + LEFT_PAD;
}

int Slider::getSliderButtonRightMost() const
{
    return thumb->getPixWidth() / 2 + getLeft() + getRightWithPad();
}

double Slider::buttonPosToValue(int x) const
{
    // Inverse of the thumb placement in updateSelf: a left edge of LEFT_PAD maps to 0, and
    // LEFT_PAD plus the travel maps to 1.
    return static_cast<double>(x - LEFT_PAD) / getTravel();
}

void Slider::buttonPressed(Button* button)
{
    if (button != thumb.get() || !Manager::instanceExists())
        return;
    const Manager* manager = Manager::instance();
    // The grab offset keeps the pointer on the same spot of the thumb while dragging. valueAtPress
    // is what a cancelled drag returns to.
    grabOffsetX = manager->getMouseX() - thumb->getLeft();
    grabOffsetY = manager->getMouseY() - thumb->getTop();
    valueAtPress = buttonPosToValue(thumb->getPixPosX());
}

void Slider::buttonDragged(int x, int y, Button* button)
{
    if (button != thumb.get())
        return;
    // A y of CANCEL_DISTANCE or more in either direction restores the value at the press.
    // Otherwise x less the grab offset is taken as the thumb's new left edge.
    if (std::abs(y) >= CANCEL_DISTANCE)
        value = valueAtPress;
    else
        value = buttonPosToValue(x - grabOffsetX);
    clampDouble(value, 0.0, 1.0);
}

void Slider::messageMouseDrag(int x, int y, int button, bool moved)
{
    if (enabled) {
        // A drag on the slider itself centres the thumb under the pointer; only an enabled slider
        // responds.
        value = buttonPosToValue(pixParToCurX(x) - thumb->getPixWidth() / 2);
        clampDouble(value, 0.0, 1.0);
    }
    Window::messageMouseDrag(x, y, button, moved);
}

void Slider::updateSelf()
{
    // Centred vertically, then moved THUMB_DROP pixels lower.
    thumb->setPixAlPosY(getPixHeight() / 2 - thumb->getPixHeight() / 2 + THUMB_DROP);
    // Any difference counts, a value that is not a number included.
    if (!(value == reportedValue)) {
        // The listener hears of a change during update, so several changes within one frame give a
        // single call.
        reportedValue = value;
        if (listener)
            listener->sliderValueChanged(this);
    }
    // Example: a travel of 60 and a value of 0.5 put the thumb's left edge at LEFT_PAD + 30.
    thumb->setPixAlPosX(LEFT_PAD + roundToInt(getTravel() * value));
    // Toggles the thumb only when its state differs from the slider's.
    if (enabled != thumb->isEnabled()) {
        if (enabled)
            thumb->enable();
        else
            thumb->disable();
    }
    Window::updateSelf();
}

int Slider::getTrackTop() const
{
    // Centres the track vertically, using the right end's height.
    return getTop() + getPixHeight() / 2 - CellTiles::height(trackRight) / 2;
}

int Slider::getLabelTop() const
{
    return getTrackTop() - Fonts::instance()->getFont(LABEL_FONT)->getHeightPix();
}

CellTiles::Clip Slider::getLowLabelArea() const
{
    const Font* font = Fonts::instance()->getFont(LABEL_FONT);
    const int left = getLeft() + LABEL_INSET;
    return {left, getLabelTop(), left + font->getStringWidth(lowLabel), getTrackTop()};
}

CellTiles::Clip Slider::getHighLabelArea() const
{
    const Font* font = Fonts::instance()->getFont(LABEL_FONT);
    const int right = getRight() - LABEL_INSET;
    return {right - font->getStringWidth(highLabel), getLabelTop(), right, getTrackTop()};
}

void Slider::draw()
{
    // A disabled slider draws its track and labels at DISABLED_ALPHA of the opacity; the thumb's
    // own disabled look comes from its skin.
    const double enabledFactor = enabled ? 1.0 : DISABLED_ALPHA;
    const float alpha = static_cast<float>(getOpacity() * enabledFactor);
    const int left = getLeft();
    const int right = getRight();
    const int y = getTrackTop();

    CellTiles::blit(trackLeft, left, y, WHITE, alpha);
    const int middleLeft = left + CellTiles::width(trackLeft);
    const int middleRight = right - CellTiles::width(trackRight);
    // The middle is tiled across between the two ends and clipped to that span, so the last tile
    // cannot overrun the right end.
    CellTiles::tile(trackMiddle, middleLeft, y, CellTiles::ACROSS, middleRight - middleLeft,
                    {middleLeft, 0, middleRight, TRACK_CLIP_BOTTOM}, WHITE, alpha);
    CellTiles::blit(trackRight, middleRight, y, WHITE, alpha);

    Font* font = Fonts::instance()->getFont(LABEL_FONT);
    const int labelY = getLabelTop();
    // The labels use the manager's text colour, faded by LABEL_ALPHA, the disabled factor and the
    // opacity.
    font->setColour(Manager::textColourR, Manager::textColourG, Manager::textColourB,
                    Manager::textColourA * LABEL_ALPHA * enabledFactor * getOpacity());
    if (!lowLabel.empty())
        font->drawStringFromLeft(lowLabel, left + LABEL_INSET, labelY);
    if (!highLabel.empty())
        font->drawStringFromRight(highLabel, right - LABEL_INSET, labelY);
    Window::draw();
}

} // namespace DOZE
