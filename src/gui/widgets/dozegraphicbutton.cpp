/*
 * Draws a button from the cell of its current state, tinted with that state's colour and shifted
 * while down. Cells come as four pairs, either made and owned here from one map and four indexes,
 * or borrowed by name from the image-map registry. setCells stores them in state order and resizes
 * at once, and updateSelf resizes again on each update, so a natural-size button follows cells of
 * differing sizes as its state changes.
 */
#include "dozegraphicbutton.h"

#include "dozecelltiles.h"
#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"

namespace DOZE {

GraphicButton::GraphicButton() = default;

GraphicButton::~GraphicButton() = default;

void GraphicButton::setCells(ImageMapCellPair* up, ImageMapCellPair* down,
                             ImageMapCellPair* over, ImageMapCellPair* disabled)
{
    cells = {up, down, over, disabled};
    sizeToCurrentCell();
}

void GraphicButton::setGraphic(ImageMap* imageMap, int up, int down, int over, int disabled)
{
    // The pairs are built in a local vector and moved in whole, so ownedCells holds all four
    // before setCells stores their pointers.
    std::vector<std::unique_ptr<ImageMapCellPair>> made;
    for (int cell : {up, down, over, disabled})
        made.push_back(std::make_unique<ImageMapCellPair>(imageMap, cell));
    ownedCells = std::move(made);
    setCells(ownedCells[0].get(), ownedCells[1].get(), ownedCells[2].get(), ownedCells[3].get());
}

void GraphicButton::setGraphic(const std::string& up, const std::string& down,
                               const std::string& over, const std::string& disabled)
{
    const ImageMaps* maps = ImageMaps::instance();
    setCells(maps->getPair(up), maps->getPair(down), maps->getPair(over),
             maps->getPair(disabled));
    // The registry's pairs are stored first and only then are the owned pairs freed, so the array
    // never points at freed pairs.
    ownedCells.clear();
}

void GraphicButton::setShiftOnDown(int x, int y)
{
    shiftOnDownX = x;
    shiftOnDownY = y;
}

ImageMap* GraphicButton::getCurrentCell()
{
    const int state = getState();
    // The state is used directly as the index into both cells and colours, so any state outside up
    // to disabled gives no picture.
    if (state < STATE_UP || state > STATE_DISABLED)
        return nullptr;
    const ImageMapCellPair* pair = cells[state];
    if (!pair || !pair->imageMap)
        return nullptr;
    // The cell is selected and the tint set here, so callers get a map ready to measure or blit.
    pair->setCell();
    const Colour& tint = colours[state];
    pair->imageMap->setBlitColour(tint.r, tint.g, tint.b, tint.a);
    return pair->imageMap;
}

void GraphicButton::sizeToCurrentCell()
{
    // Only a natural-size button with an up cell is sized, and the size comes from the current
    // state's cell, so a larger down cell grows the button while it is pressed.
    if (!getNaturalSize() || !cells[STATE_UP])
        return;
    const ImageMap* map = getCurrentCell();
    if (!map)
        return;
    setPixWidth(map->getCellWidth());
    setPixHeight(map->getCellHeight());
    setNaturalSize(true);
}

void GraphicButton::updateSelf()
{
    Button::updateSelf();
    sizeToCurrentCell();
}

void GraphicButton::draw()
{
    ImageMap* map = getCurrentCell();
    if (map) {
        // For example a shift of (1, 1) moves the picture one pixel right and down while pressed;
        // the window and its children stay put.
        const bool down = getState() == STATE_DOWN;
        const int dx = down ? shiftOnDownX : 0;
        const int dy = down ? shiftOnDownY : 0;
        const float alpha = static_cast<float>(getOpacity());
        if (getNaturalSize())
            map->blitAlphaRectFx(getLeft() + dx, getTop() + dy, 0.0f, 1.0f, alpha, false, false);
        else
            map->stretchAlphaRect(static_cast<float>(getLeft() + dx),
                                  static_cast<float>(getTop() + dy),
                                  static_cast<float>(getRight() + dx),
                                  static_cast<float>(getBottom() + dy), 0.0f, alpha, false,
                                  false);
    }
    Window::draw();
}

} // namespace DOZE
