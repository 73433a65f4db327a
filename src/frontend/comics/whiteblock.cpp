/*
 * Fills a white, opacity-faded rectangle whose page-pixel corners are shifted by the page's
 * on-screen origin.
 */
#include "whiteblock.h"

#include "dozemanager.h"
#include "dozeshapes.h"

WhiteBlock::WhiteBlock(int x1, int y1, int x2, int y2)
    : x1(x1)
    , y1(y1)
    , x2(x2)
    , y2(y2)
{
}

void WhiteBlock::draw(int x, int y, double opacity) const
{
    DOZE::Manager::endBatchDraws();
    DOZE::Shapes::instance()->drawFillRect(nullptr, x + x1, y + y1, x + x2, y + y2, 1, 1, 1, opacity);
}
