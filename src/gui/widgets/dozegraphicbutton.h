#ifndef DOZE_GRAPHICBUTTON_H
#define DOZE_GRAPHICBUTTON_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dozecolour.h"
#include "dozetintedbutton.h"

namespace DOZE {

class ImageMap;
class ImageMapCellPair;

// A button drawn from one image-map cell per state, tinted with a colour per state.
// While the window's natural-size flag is set the button takes the size of its current
// state's cell (so it follows cells of different sizes); given a pixel size it stretches
// every state's cell over it. A state without a picture draws nothing.
class GraphicButton : public TintedButton {
public:
    GraphicButton();
    ~GraphicButton() override;

    void updateSelf() override;
    void draw() override;

    // Cells of one map by index; the button owns the four pairs it makes.
    void setGraphic(ImageMap* imageMap, int up, int down, int over, int disabled);
    // Named cells of the image-map registry (not owned); unknown names give no picture.
    void setGraphic(const std::string& up, const std::string& down, const std::string& over,
                    const std::string& disabled);
    // Offset of the picture while the button is down, pixels.
    void setShiftOnDown(int x, int y);
    // The picture of the current state with its cell selected and its tint set; null for a
    // state without a picture.
    ImageMap* getCurrentCell();

private:
    void setCells(ImageMapCellPair* up, ImageMapCellPair* down, ImageMapCellPair* over,
                  ImageMapCellPair* disabled);
    void sizeToCurrentCell();

    // Indexed by state: up, down, over, disabled.
    std::array<ImageMapCellPair*, 4> cells{};
    std::vector<std::unique_ptr<ImageMapCellPair>> ownedCells;
    int shiftOnDownX = 0, shiftOnDownY = 0;
};

} // namespace DOZE

#endif
