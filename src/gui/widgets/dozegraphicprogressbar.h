#ifndef DOZE_GRAPHICPROGRESSBAR_H
#define DOZE_GRAPHICPROGRESSBAR_H

#include <string>

#include "dozecolour.h"
#include "dozeprogressbar.h"

namespace DOZE {

class ImageMapCellPair;

// A progress bar drawn from image-map cells: a background row across the window and a bar
// row as long as the displayed ratio, each a left end, a repeated middle and a right end,
// tinted by its colour. Unknown or empty cell names leave a piece out, and a row missing
// any piece is not drawn. The HUD's growth bar is one.
class GraphicProgressBar : public ProgressBar {
public:
    // Bar row cells, background row cells, and the bar row's placement in the window: its
    // offset and the adjustment of its full width.
    GraphicProgressBar(const std::string& barLeft, const std::string& barMiddle,
                       const std::string& barRight, const std::string& backLeft,
                       const std::string& backMiddle, const std::string& backRight,
                       int barOffsetX, int barOffsetY, int barWidthAdjustment);
    ~GraphicProgressBar() override;

    void draw() override;
    // The window's width less the bar's x offset, plus the width adjustment.
    int getMaxBarWidth() const override;
    virtual void setBarColour(float r, float g, float b, float a);
    virtual void setBackColour(float r, float g, float b, float a);

    // One row from x1 to x2 at y. A row shorter than its two ends shows the facing parts of
    // the ends, each losing half the shortfall, and no middle.
    void drawGraphicBar(int x1, int x2, int y, const ImageMapCellPair* left,
                        const ImageMapCellPair* middle, const ImageMapCellPair* right, float r,
                        float g, float b, float a);

private:
    const ImageMapCellPair* barLeft;
    const ImageMapCellPair* barMiddle;
    const ImageMapCellPair* barRight;
    const ImageMapCellPair* backLeft;
    const ImageMapCellPair* backMiddle;
    const ImageMapCellPair* backRight;
    Colour barColour;
    Colour backColour;
    int barOffsetX, barOffsetY, barWidthAdjustment;
};

} // namespace DOZE

#endif
