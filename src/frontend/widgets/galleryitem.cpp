/*
 * Draws one gallery cell per frame. advanceMotion steps the grow and angle state by the frame time
 * and returns the picture's size and centre. draw then paints the eaten kind's entity twice, a
 * shadow copy and then the entity, with a caption. A kind with no count instead goes to
 * drawQuestionMark, which paints the question-mark image tinted in the kind's colour. Motion
 * advances only on frames where one of these paths gets as far as calling advanceMotion.
 */
#include "galleryitem.h"

#include "dozefont.h"
#include "dozefonts.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozetimer.h"
#include "dozevector2d.h"
#include "eatenentities.h"
#include "eatenentitydef.h"
#include "eatenentitydefs.h"
#include "elemententity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FONT_SLOT = 3;
constexpr double GROW_RATE = 10.0;
constexpr double REST_SIZE = 0.4;
constexpr double GROWN_EXTRA = 0.4;
constexpr double HOVER_TURN_RATE = 90.0;
constexpr double SHADOW_OFFSET = 5.0;
constexpr double CAPTION_SHOWN = 0.01;

double wrapDegrees(double angle) { return angle - std::floor(angle / 360.0) * 360.0; }

} // namespace

GalleryItem::GalleryItem(EntityNum* entityNum)
    : entityNum(entityNum)
    , questionMark(DOZE::ImageMaps::instance()->getPair("questionmark"))
{
    setFont(DOZE::Fonts::instance()->getFont(FONT_SLOT));
}

int GalleryItem::advanceMotion(int& centreX, int& centreY)
{
    const double dt = DOZE::Timer::dt;
    const bool hovered = isMouseOver();
    // Grow moves toward 1 while hovered and toward 0 otherwise, at 10 per second, clamped to [0,
    // 1]. For example, a frame with dt 0.02 adds 0.2.
    grow = std::clamp(grow + (hovered ? dt : -dt) * GROW_RATE, 0.0, 1.0);
    // For example, a 100-pixel cell at grow 0.5 gives 100 * (0.4 + 0.2) = 60 pixels.
    const int size = static_cast<int>(getPixWidth() * (REST_SIZE + GROWN_EXTRA * grow));
    if (hovered) {
        // Turns at 90 degrees per second, wrapped into [0, 360).
        angle = wrapDegrees(angle - HOVER_TURN_RATE * dt);
    } else {
        // Back upright the shorter way, faster the further it is turned.
        const double d = DOZE::angleDifference(0.0, angle);
        // The step grows with the distance d, plus a 10-degrees-per-second floor, so the last few
        // degrees still close quickly.
        angle = wrapDegrees(angle + dt * (d > 0 ? 5.0 * d + 10.0 : 5.0 * d - 10.0));
        // Within 1 degree of upright the angle snaps to 0, so it does not keep hunting around
        // zero.
        if (std::fabs(DOZE::angleDifference(0.0, angle)) < 1.0)
            angle = 0.0;
    }
    centreX = getLeft() + getPixWidth() / 2;
    centreY = getTop() + getPixHeight() / 2;
    return size;
}

void GalleryItem::draw()
{
    DOZE::Window::draw();
    if (entityNum == nullptr)
        return;
    // A count of 0 or less means the kind was never eaten, so the question mark is drawn instead.
    if (entityNum->num <= 0) {
        drawQuestionMark();
        return;
    }
    const boost::shared_ptr<EatenEntityDef> row = EatenEntityDefs::instance()->getDef(entityNum->index);
    // With no definition or no entity for the index, only the window is drawn and the motion does
    // not advance.
    if (!row || !row->getDef())
        return;
    ElementEntity& entity = *row->getDef();
    int cx = 0, cy = 0;
    const int size = advanceMotion(cx, cy);
    // Alpha runs from 75 % at rest to 100 % when fully grown, all scaled by the window's opacity.
    const double alpha = getOpacity() * (0.75 + 0.25 * grow);
    // The copy offset by 5 pixels right and down is drawn first, so the entity at the centre lands
    // over it.
    entity.drawToScreen(DOZE::Vector2d(cx + SHADOW_OFFSET, cy + SHADOW_OFFSET), angle, size, alpha, true);
    entity.drawToScreen(DOZE::Vector2d(cx, cy), angle, size, alpha, false);
    DOZE::Font* font = getFont();
    // The caption appears only once grow passes 0.01, and it fades in with grow.
    if (grow <= CAPTION_SHOWN || font == nullptr)
        return;
    font->setColour(0.21, 0.21, 0.27, grow);
    font->drawStringCentered(entity.getDisplayName(), cx, cx, cy + 40);
    const std::string eaten =
        DOZE::StringTable::instance()->getString("gallerynumeaten", DOZE::intToCommaString(entityNum->num));
    font->drawStringCentered(eaten, cx, cx, cy + 58);
}

void GalleryItem::drawQuestionMark()
{
    if (questionMark == nullptr || questionMark->imageMap == nullptr)
        return;
    DOZE::Colour tint(1.0f, 1.0f, 1.0f, 1.0f);
    // The tint stays white when the kind has no definition.
    const boost::shared_ptr<EatenEntityDef> row = EatenEntityDefs::instance()->getDef(entityNum->index);
    if (row && row->getDef())
        tint = row->getDef()->getFinalEffectColour();
    DOZE::ImageMap* map = questionMark->imageMap;
    questionMark->setCell();
    const int cw = map->getCellWidth();
    const int ch = map->getCellHeight();
    // Kept at least 1 so the scale never divides by zero. For example, a 64x48 cell at size 40
    // gives a scale of 0.625.
    const int largest = std::max(1, std::max(cw, ch));
    int cx = 0, cy = 0;
    const int size = advanceMotion(cx, cy);
    const float scale = static_cast<float>(size) / static_cast<float>(largest);
    const int x = cx - cw / 2;
    const int y = cy - ch / 2;
    // The shadow is half-transparent black, and its alpha argument is grow times opacity, so at
    // rest it is not visible.
    map->setBlitColour(0.0f, 0.0f, 0.0f, 0.5f);
    map->blitAlphaRectFx(x + static_cast<int>(SHADOW_OFFSET), y + static_cast<int>(SHADOW_OFFSET),
                         static_cast<float>(angle), scale, static_cast<float>(grow * getOpacity()), false, false);
    map->setBlitColour(tint.r, tint.g, tint.b, tint.a);
    map->blitAlphaRectFx(x, y, static_cast<float>(angle), scale,
                         static_cast<float>((0.75 + 0.25 * grow) * getOpacity()), false, false);
    // Resets the blit colour so later blits from the shared image map are not tinted.
    map->setBlitColourWhite();
    DOZE::Font* font = getFont();
    if (grow <= CAPTION_SHOWN || font == nullptr)
        return;
    font->setColour(0.0, 0.0, 0.0, grow);
    font->drawStringCentered(DOZE::StringTable::instance()->getString("galleryunknownitem"), cx, cx, cy + 45);
}
