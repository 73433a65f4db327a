#ifndef DOZE_CHECKBOX_H
#define DOZE_CHECKBOX_H

#include <array>
#include <string>

#include "dozebutton.h"
#include "dozecelltiles.h"
#include "dozecolour.h"
#include "dozelistener.h"
#include "dozetextoutline.h"

namespace DOZE {

class ImageMap;
class ImageMapCellPair;

// A button with a box picture, a check mark drawn over it while selected, and a label
// beside it. Every release flips the check state and is then passed on (with the press
// and the repeats) to the owner's listener, which reads the new state with getSelected.
// The check box sizes itself to its picture and label at every update.
class CheckBox : public Button, public Listener {
public:
    // Style 1: small pictures and font (the editors); any other: big (the settings).
    enum { STYLE_SMALL = 1 };
    static constexpr int GAP = 4;

    explicit CheckBox(int style);
    ~CheckBox() override;

    void updateSelf() override;
    void draw() override;
    bool getSelected() const override;
    // Tells nobody.
    void setSelected(bool isSelected) override;
    // The owner's listener; the check box itself stays the button's listener.
    void setListener(Listener* newListener) override;

    void buttonReleased(Button* button) override;
    void buttonPressed(Button* button) override;
    void buttonRepeat(Button* button) override;

    void setText(const std::string& newText) { text = newText; }
    const std::string& getText() const { return text; }
    void setColour(float r, float g, float b, float a) { textColour.setColour(r, g, b, a); }
    void setShadowColour(float r, float g, float b, float a) { shadowColour.setColour(r, g, b, a); }
    void setHasShadow(bool on) { hasShadow = on; }
    // Drawn over the shadow, when there is one.
    void setOutline(const TextOutline& newOutline) { outline = newOutline; }
    const TextOutline& getOutline() const { return outline; }
    // Where the label's text is drawn, beside the box: its width and the font's height.
    CellTiles::Clip getLabelArea() const;
    // Selects the box cell for the button state (disabled shows the over cell) and returns
    // its image map; null when the style's picture is missing.
    ImageMap* setCurrentCell();
    int getStyle() const { return style; }

private:
    // The top-left corner of the label's text and the shadow's one pixel right and below it.
    struct LabelPlace {
        int x, y;
    };
    LabelPlace placeLabel() const;
    // The box cell of the button state; null when the style's picture is missing.
    const ImageMapCellPair* boxCell() const;

    int style;
    // Box cells of the states up, down and over.
    std::array<const ImageMapCellPair*, 3> boxCells{};
    const ImageMapCellPair* markCell = nullptr;
    Colour textColour;
    bool hasShadow = false;
    Colour shadowColour{0.0f, 0.0f, 0.0f, 0.7f};
    TextOutline outline;
    bool selected = false;
    Listener* ownerListener = nullptr;
    std::string text;
};

} // namespace DOZE

#endif
