#ifndef TEXTCONTRAST_H
#define TEXTCONTRAST_H

#include "screenbox.h"

#include <functional>

class DrawnPicture;

// How well a text reads on the screen as drawn: the ratio (as web pages measure contrast) of
// its ink, the pixels drawn for it within inkBox (isInk says which), to the pixels under it
// between its strokes (those within inkBox that neither are ink nor touch it). The ink's colour is
// that of its strokes, not of their soft edges; nearly all of the pixels around it (all but the
// tenth that differs least from it) must reach the ratio. 0 when there is no ink or nothing around
// it on the screen, and when the screen does not show the ink as alone draws it (the widget drawn
// by itself with its text) where alone covers it fully: the text lies under something else, or was
// drawn elsewhere.
double textContrast(const DrawnPicture& screen, const DrawnPicture& alone, const ScreenBox& inkBox,
                    const std::function<bool(int x, int y)>& isInk);

// How well an outlined text reads against its outline on the screen as drawn: its glyphs (what
// glyphs, the text drawn alone without its outline, covers within inkBox) against the pixels
// right around their strokes (beside a pixel that the glyphs cover at least half, and not touched
// by them), measured as textContrast measures a text against what is around it. A text whose
// outline does not surround its glyphs (a shadow on one side, an outline drawn over) reads against
// what shows through there. 0 when there are no glyphs, and when the screen does not show the text
// as alone (drawn by itself with its outline) draws it.
double outlinedTextContrast(const DrawnPicture& screen, const DrawnPicture& alone,
                            const DrawnPicture& glyphs, const ScreenBox& inkBox);

#endif
