/*
 * A HUD panel shows the last entity eaten: a spinning copy of its definition and its name on one
 * or two lines, on a background tinted from its effect colour. setEatenEntity fills the labels and
 * starts a slide-in, or chains one after a running slide-out. updateSelf counts the time shown,
 * slides the panel out after SHOW_TIME, turns the spin and puts the panel back at the bottom-left
 * without an on-screen joystick. draw shows nothing while two cameras are used.
 */
#include "eatendisplay.h"

#include <cmath>

#include "dozefont.h"
#include "dozefonts.h"
#include "dozeimagemaps.h"
#include "dozelabel.h"
#include "dozelanguages.h"
#include "dozemanager.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "dozetransition.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "gamewindow.h"
#include "options.h"

namespace {

// Angle used by both the slide-in and the slide-out.
constexpr double SLIDE_ANGLE = 270.0;
// Effective control method value compared in updateSelf for the on-screen joystick.
constexpr int ON_SCREEN_JOYSTICK = 3;

// A label of font slot 3 in the text box, in the names' colour.
void setUpLabel(DOZE::Label& label, int valign, int y)
{
    const DOZE::Colour& colour = EatenDisplay::NAME_COLOUR;
    label.setUseVirtCoordPos(false, false);
    label.setColour(colour.r, colour.g, colour.b, colour.a);
    label.setFont(DOZE::Fonts::instance()->getFont(3));
    label.setAlign(DOZE::Window::ALIGN_CENTRE, valign);
    label.setPixAlPos(0, y);
}

// Pixels of text in the label's font; 0 without a font.
int textWidth(const DOZE::Label& label, const std::string& text)
{
    const DOZE::Font* font = label.getFont();
    return font != nullptr ? font->getStringWidth(text) : 0;
}

} // namespace

// The names are drawn in opaque black.
const DOZE::Colour EatenDisplay::NAME_COLOUR(0.0f, 0.0f, 0.0f, 1.0f);

EatenDisplay::EatenDisplay(GameWindow* owner)
    : textBox(new DOZE::Window()), nameLabel(new DOZE::Label()), topLabel(new DOZE::Label()),
      bottomLabel(new DOZE::Label()), gameWindow(owner)
{
    // The panel starts hidden at the bottom-left safe corner and is first shown by setEatenEntity.
    setName("eatendisplay");
    setCellPair(DOZE::ImageMaps::instance()->getPair("eatendisplay_background"));
    setUseVirtCoordPos(false, false);
    setUseVirtCoordDim(false, false);
    setMouseMoveToTop(false);
    setOpacitySelf(1.0);
    setAlign(ALIGN_LEFT, ALIGN_BOTTOM);
    setPixAlPos(DOZE::Manager::getInGameSafeLeft(), DOZE::Manager::getInGameSafeBottom());
    setVisible(false);

    textBox->setUseVirtCoordPos(false, false);
    textBox->setUseVirtCoordDim(false, false);
    textBox->setAlign(ALIGN_LEFT, ALIGN_TOP);
    textBox->setPixAlPos(TEXT_BOX_X, TEXT_BOX_Y);
    textBox->setPixSize(TEXT_BOX_WIDTH, TEXT_BOX_HEIGHT);
    addWindow(textBox.get());

    // Vertical offsets depend on the font: 10 and 0 for the Japanese font, 12 and 2 for the
    // international font, otherwise 14 and 6.
    int nameY = 14;
    int lineY = 6;
    if (DOZE::Languages::instance()->useJapaneseFont()) {
        nameY = 10;
        lineY = 0;
    } else if (DOZE::Languages::instance()->useInternationalFont()) {
        nameY = 12;
        lineY = 2;
    }
    setUpLabel(*nameLabel, ALIGN_TOP, nameY);
    setUpLabel(*topLabel, ALIGN_TOP, lineY);
    setUpLabel(*bottomLabel, ALIGN_BOTTOM, lineY);
    textBox->addWindow(nameLabel.get());
    textBox->addWindow(topLabel.get());
    textBox->addWindow(bottomLabel.get());
}

EatenDisplay::~EatenDisplay()
{
    // Child windows are removed in reverse order of adding, before the owning members are
    // destroyed.
    textBox->removeWindow(bottomLabel.get());
    textBox->removeWindow(topLabel.get());
    textBox->removeWindow(nameLabel.get());
    removeWindow(textBox.get());
}

void EatenDisplay::setEatenEntity(const boost::shared_ptr<ElementEntity>& entity)
{
    // A null entity leaves the panel as it is.
    if (!entity) {
        return;
    }
    const boost::shared_ptr<ElementEntity> definition =
        ElementEntityDefs::instance()->getDef(entity->getName());
    // A clone of the entity's definition is drawn, not the entity; with no definition only the
    // name is shown.
    shownEntity = definition ? boost::dynamic_pointer_cast<ElementEntity>(definition->clone())
                             : boost::shared_ptr<ElementEntity>();
    timeShown = 0.0;
    entityColour = entity->getColour();
    effectColour = entity->getFinalEffectColour();
    if (shownEntity) {
        shownEntity->setColour(entityColour);
    }

    const std::string& name = entity->getDisplayName();
    const std::string::size_type space = name.find(' ');
    // A name too wide for one line is split at its first space, so "big red ant" becomes "big" and
    // "red ant"; without a space it stays on one line. If either half is still too wide, both
    // lines get custom kerning one below the font's.
    if (textWidth(*nameLabel, name) > ONE_LINE_WIDTH && space != std::string::npos) {
        const std::string first = name.substr(0, space);
        const std::string rest = name.substr(space + 1);
        const bool fits = textWidth(*topLabel, first) <= ONE_LINE_WIDTH &&
                          textWidth(*bottomLabel, rest) <= ONE_LINE_WIDTH;
        const float kerning =
            topLabel->getFont() != nullptr ? topLabel->getFont()->getKerning() - 1.0f : 0.0f;
        topLabel->setCustomKerning(!fits, kerning);
        bottomLabel->setCustomKerning(!fits, kerning);
        topLabel->setText(first);
        bottomLabel->setText(rest);
        nameLabel->setText("");
    } else {
        nameLabel->setText(name);
        topLabel->setText("");
        bottomLabel->setText("");
    }

    // No transition and hidden starts a slide-in; already visible only swaps the content; a
    // running slide-out gets a slide-in queued behind it; a running slide-in is left alone.
    const DOZE::Transition* running = getTransition();
    if (running == nullptr) {
        if (!isVisible()) {
            slideIn();
        }
    } else if (running->isOut()) {
        DOZE::Transition* out = getTransition();
        out->setNextTransition(makeInTransition());
        out->setNextWindow(this);
    }
}

DOZE::Transition* EatenDisplay::makeInTransition()
{
    return DOZE::Transition::create(DOZE::Transition::SLIDE_FROM, SLIDE_TIME, SLIDE_ANGLE,
                                    DOZE::Transition::OPACITY_FADE_IN);
}

void EatenDisplay::slideIn() { setTransition(makeInTransition()); }

void EatenDisplay::slideOut()
{
    setTransition(DOZE::Transition::create(DOZE::Transition::SLIDE_TO, SLIDE_TIME, SLIDE_ANGLE,
                                           DOZE::Transition::OPACITY_FADE_OUT));
}

void EatenDisplay::updateSelf()
{
    DOZE::Graphic::updateSelf();
    // Without an on-screen joystick the panel always keeps to the bottom-left corner.
    const bool joystick = Options::instance()->getEffectiveControlMethod() == ON_SCREEN_JOYSTICK &&
                          gameWindow != nullptr && gameWindow->getVirtualJoystick() != nullptr;
    if (!joystick && getHalign() == ALIGN_RIGHT) {
        setAlign(ALIGN_LEFT, getValign());
        setPixAlPos(DOZE::Manager::getInGameSafeLeft(), DOZE::Manager::getInGameSafeBottom());
    }
    // The shown time and the spin stand still while the game is paused.
    if (gameWindow != nullptr && gameWindow->isPaused()) {
        return;
    }
    const double step = DOZE::Timer::dt;
    timeShown += step;
    // A slide-out starts only when no other transition is running.
    if (timeShown > SHOW_TIME && isVisible() && getTransition() == nullptr) {
        slideOut();
    }
    spinAngle -= SPIN_SPEED * step;
    // Wraps the angle into 0 to 360; -10 becomes 350.
    spinAngle -= 360.0 * std::floor(spinAngle / 360.0);
}

DOZE::Colour EatenDisplay::panelTint(const DOZE::Colour& effect)
{
    double h = 0.0, s = 0.0, v = 0.0;
    DOZE::RGBToHSV(effect.r, effect.g, effect.b, h, s, v);
    // Saturation is capped at 0.3 and value kept at least 0.7, so the tint stays pale and light.
    DOZE::clampDouble(s, 0.0, 0.3);
    DOZE::clampDouble(v, 0.7, 1.0);
    double r = 1.0, g = 1.0, b = 1.0;
    DOZE::HSVToRGB(h, s, v, r, g, b);
    return DOZE::Colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1.0f);
}

bool EatenDisplay::twoCameras() const
{
    return gameWindow != nullptr && gameWindow->getNumCameras() == 2;
}

BoxExtents EatenDisplay::getRestingBox() const
{
    const int width = gameWindow != nullptr ? gameWindow->getPixWidth() : DOZE::Manager::currentScreenWidth();
    const int height = gameWindow != nullptr ? gameWindow->getPixHeight() : DOZE::Manager::currentScreenHeight();
    const double left =
        getHalign() == ALIGN_RIGHT ? width - getPixAlPosX() - getPixWidth() : getPixAlPosX();
    // The bottom-aligned position is turned into a top-down coordinate: height 768 and position 10
    // give a bottom of 758.
    const double bottom = height - getPixAlPosY();
    return {left, bottom - getPixHeight(), left + getPixWidth(), bottom};
}

void EatenDisplay::draw()
{
    if (twoCameras()) {
        return;
    }
    const DOZE::Colour tint = panelTint(effectColour);
    setColour(tint.r, tint.g, tint.b, 1.0f);
    DOZE::Graphic::draw();
    if (shownEntity) {
        // The entity is drawn 30 pixels in from the panel's top-left, at the current spin and
        // opacity, no larger than MAX_DISP_SIZE.
        shownEntity->drawToScreen(DOZE::Vector2d(getLeft() + 30, getTop() + 30), spinAngle,
                                  MAX_DISP_SIZE, getOpacity(), false);
    }
}

std::string EatenDisplay::getNameText() const { return nameLabel->getText(); }
std::string EatenDisplay::getTopText() const { return topLabel->getText(); }
std::string EatenDisplay::getBottomText() const { return bottomLabel->getText(); }
