/*
 * Outlines a screen rectangle with four lines in the given colour, but only while the cheats
 * object exists and has debug drawing on.
 */
#include "debugoutline.h"

#include "cheats.h"
#include "dozeshapes.h"

void drawDebugOutline(int x1, int y1, int x2, int y2, double r, double g, double b)
{
    if (g_cheats == nullptr || !g_cheats->getShowDebugDraw())
        return;
    const int corners[][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    DOZE::Shapes* shapes = DOZE::Shapes::instance();
    for (int i = 0; i < 4; ++i) {
        const int* from = corners[i];
        // Index 3 wraps to corner 0, which closes the outline.
        const int* to = corners[(i + 1) % 4];
        shapes->drawLine(nullptr, from[0], from[1], to[0], to[1], r, g, b, 1.0);
    }
}
