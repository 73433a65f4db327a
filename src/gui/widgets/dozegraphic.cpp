/*
 * Draws one image-map cell as a window, tinted with a stored colour and faded by the window's
 * opacity. The setters record the map and cell and then resize through calcNaturalDimensions,
 * which updateSelf repeats on each update, so a window whose natural-size flag is set keeps the
 * cell's size; draw selects the cell, clears any clip and sets the tint before it blits or
 * stretches.
 */
#include "dozegraphic.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"

namespace DOZE {

void Graphic::setColour(float r, float g, float b, float a)
{
    colourR = r;
    colourG = g;
    colourB = b;
    colourA = a;
}

void Graphic::setCellPair(ImageMapCellPair* pair)
{
    imageMap = pair != nullptr ? pair->imageMap : nullptr;
    cell = pair != nullptr ? pair->cell : -1;
    calcNaturalDimensions();
}

void Graphic::setGraphic(ImageMap* map, int cellIndex)
{
    imageMap = map;
    cell = cellIndex;
    calcNaturalDimensions();
}

void Graphic::calcNaturalDimensions()
{
    // Without a map there is nothing to measure, and a window whose size an owner has set keeps
    // that size.
    if (!getNaturalSize() || imageMap == nullptr)
        return;
    // The map reports the size of its selected cell, so the cell is chosen before width and height
    // are read.
    imageMap->setCell(cell);
    setPixWidth(imageMap->getCellWidth());
    setPixHeight(imageMap->getCellHeight());
    // The flag is set again after the size calls, so the next update measures the cell again.
    setNaturalSize(true);
}

void Graphic::updateSelf()
{
    Window::updateSelf();
    calcNaturalDimensions();
}

void Graphic::draw()
{
    if (imageMap == nullptr)
        return;
    // Cell, clip and tint are all state of the map, which other windows may also draw from, so all
    // three are set before each blit.
    imageMap->setCell(cell);
    imageMap->setClip(false, 0, 0, 0, 0);
    imageMap->setBlitColour(colourR, colourG, colourB, colourA);
    if (imageMap->getLoaded()) {
        const float alpha = static_cast<float>(getOpacity());
        if (getNaturalSize())
            imageMap->blitAlphaRectFx(getLeft(), getTop(), 0.0f, 1.0f, alpha, false, false);
        else
            imageMap->stretchAlphaRect(getLeft(), getTop(), getRight(), getBottom(), 0.0f, alpha,
                                       false, false);
    }
    // Children draw after the cell, so they lie on top of it.
    Window::draw();
}

} // namespace DOZE
