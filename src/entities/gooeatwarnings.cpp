/*
 * Collects the positions of entities near the first camera each frame. For each one it draws a
 * warning picture where the line from the view's centre to that entity leaves the view. The
 * picture fades with how far beyond the edge the entity lies and is kept inside the screen
 * margins. add fills the list, clear empties it, and draw turns each entry into a marker through
 * placeMarker.
 */
#include "gooeatwarnings.h"

#include <algorithm>

#include "dozedebugoutput.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "elemententity.h"
#include "options.h"
#include "playgoos.h"
#include "spritecamera.h"
#include "spritetoscreen.h"

namespace {

const char* const PICTURE_NAME = "deadlywarning";

} // namespace

GooEatWarnings::GooEatWarnings(const PlayGoos* played) : goos(played)
{
    picture = DOZE::ImageMaps::instance()->getPair(PICTURE_NAME);
    if (!picture) {
        DOZE::debugOutput(std::string("GooEatWarnings: no picture \"") + PICTURE_NAME + "\", markers are not drawn");
    }
}

void GooEatWarnings::add(const ElementEntity* entity)
{
    // Without the goos or a first camera, nothing is recorded.
    const SpriteCamera* camera = goos ? goos->getSpriteCamera(0) : nullptr;
    if (camera && (entity->getPos() - camera->getPos()).getLength() < RECORD_DISTANCE) {
        warnings.push_back(WarningEntity{entity->getPos()});
    }
}

bool GooEatWarnings::placeMarker(const SpriteToScreen& view, const DOZE::Vector2d& pos, int width, int height,
                                 int gameWidth, int gameHeight, Marker& marker)
{
    const double left = view.getSpriteLeft();
    const double right = view.getSpriteRight();
    const double top = view.getSpriteTop();
    const double bottom = view.getSpriteBottom();
    const DOZE::Vector2d centre((left + right) * 0.5, (top + bottom) * 0.5);
    // The edges in the order they are tried: top, bottom, left, right.
    const double edges[4][4] = {
        {left, top, right, top}, {left, bottom, right, bottom}, {left, top, left, bottom}, {right, top, right, bottom}};
    DOZE::Vector2d crossing;
    bool crosses = false;
    // Stops at the first edge that the segment from the centre to the entity crosses; a position
    // inside the view crosses none.
    for (const auto& edge : edges) {
        if (DOZE::lineSegmentIntersectPoint(centre.x, centre.y, pos.x, pos.y, edge[0], edge[1], edge[2], edge[3],
                                            crossing.x, crossing.y)) {
            crosses = true;
            break;
        }
    }
    if (!crosses) {
        return false;
    }
    const double beyond = (pos - crossing).getLength();
    // Opacity rises over the first 50 units beyond the edge and falls back over the next 800. For
    // example, 25 units gives 0.5, 450 gives 1 − 400/800 = 0.5, and 850 or more gives 0.
    marker.opacity = beyond < FADE_IN ? beyond / FADE_IN : std::clamp(1.0 - (beyond - FADE_IN) / FADE_OUT, 0.0, 1.0);
    // Centres the picture on the crossing point, then clamps its top-left corner so the whole
    // picture stays inside the margins. The max runs first, so on a screen narrower than the
    // picture plus its margins, the min wins.
    int x = static_cast<int>(view.spriteToScreenX(crossing.x)) - width / 2;
    int y = static_cast<int>(view.spriteToScreenY(crossing.y)) - height / 2;
    x = std::max(x, MARGIN_X);
    y = std::max(y, MARGIN_Y);
    x = std::min(x, gameWidth - MARGIN_X - width);
    y = std::min(y, gameHeight - MARGIN_Y - height);
    marker.x = x;
    marker.y = y;
    return true;
}

void GooEatWarnings::draw(const SpriteToScreen* view) const
{
    if (!picture || !picture->imageMap || !view || !g_options) {
        return;
    }
    DOZE::ImageMap& map = *picture->imageMap;
    for (const WarningEntity& warning : warnings) {
        picture->setCell();
        Marker marker;
        if (!placeMarker(*view, warning.pos, map.getCellWidth(), map.getCellHeight(), g_options->getGameWidth(),
                         g_options->getGameHeight(), marker)) {
            continue;
        }
        map.setBlitColourWhite();
        map.blitAlphaFxFTopLeft(static_cast<float>(marker.x), static_cast<float>(marker.y), 0.0f, 1.0f,
                                static_cast<float>(marker.opacity), false, false);
    }
}
