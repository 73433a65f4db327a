#ifndef DEBUGOUTLINE_H
#define DEBUGOUTLINE_H

// In the developer's debug-draw mode (the cheats' flag), outlines the rectangle between the
// two corners (screen pixels) in that colour; nothing otherwise.
void drawDebugOutline(int x1, int y1, int x2, int y2, double r, double g, double b);

#endif
