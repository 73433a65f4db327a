/*
 * Handles a hover region of a comic page. The region is a half-open rectangle test in page pixels.
 * Its draw outlines the region for debugging, then points the shared tag at this region's text and
 * position before drawing it.
 */
#include "comicmouseover.h"

#include "debugoutline.h"
#include "dozevector2d.h"
#include "mouseovertag.h"

ComicMouseOver::ComicMouseOver(std::string text, int x1, int y1, int x2, int y2, int tagX, int tagY)
    : text(std::move(text))
    , x1(x1)
    , y1(y1)
    , x2(x2)
    , y2(y2)
    , tagX(tagX)
    , tagY(tagY)
{
}

bool ComicMouseOver::contains(int x, int y) const { return x1 <= x && x < x2 && y1 <= y && y < y2; }

void ComicMouseOver::draw(int x, int y, MouseOverTag& tag, double opacity) const
{
    drawDebugOutline(x + x1, y + y1, x + x2, y + y2, 1, 0, 0);
    tag.setText(text);
    // The tag position is relative to the page corner, not to the region.
    tag.setDesiredScreenPos(DOZE::Vector2d(x + tagX, y + tagY));
    tag.update();
    tag.draw(static_cast<float>(opacity));
}
