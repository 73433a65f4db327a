/*
 * Stores per-state tint colours, each converted by CellTiles::tint; a state outside
 * STATE_UP..STATE_DISABLED is ignored.
 */
#include "dozetintedbutton.h"

#include "dozecelltiles.h"

namespace DOZE {

void TintedButton::setColorAll(double r, double g, double b, double a)
{
    colours.fill(CellTiles::tint(r, g, b, a));
}

void TintedButton::setStateColor(int state, double r, double g, double b, double a)
{
    if (state >= STATE_UP && state <= STATE_DISABLED)
        colours[state] = CellTiles::tint(r, g, b, a);
}

} // namespace DOZE
