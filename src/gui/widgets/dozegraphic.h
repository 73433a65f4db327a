#ifndef DOZE_GRAPHIC_H
#define DOZE_GRAPHIC_H

#include "dozewindow.h"

namespace DOZE {

class ImageMap;
class ImageMapCellPair;

// A window showing one image-map cell in a colour. While its size has not been set it
// follows the cell's uncropped size; once an owner sets a size, the cell is stretched over
// the window. Owns nothing: the image map belongs to the registry.
class Graphic : public Window {
public:
    Graphic() = default;
    ~Graphic() override = default;

    void setColour(float r, float g, float b, float a);
    // The pair's map and cell; null clears the picture.
    void setCellPair(ImageMapCellPair* pair);
    void setGraphic(ImageMap* map, int cellIndex);
    ImageMap* getImageMap() const { return imageMap; }
    int getCell() const { return cell; }
    // Takes the cell's uncropped size while the natural-size flag is set.
    void calcNaturalDimensions();

    void updateSelf() override;
    // Nothing at all (children included) without an image map; only the children while
    // the texture is not loaded.
    void draw() override;

private:
    ImageMap* imageMap = nullptr;
    int cell = -1;
    float colourR = 1.0f, colourG = 1.0f, colourB = 1.0f, colourA = 1.0f;
};

} // namespace DOZE

#endif
