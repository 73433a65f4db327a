#ifndef DOZE_SLIDER_H
#define DOZE_SLIDER_H

#include <memory>
#include <string>

#include "dozecelltiles.h"
#include "dozelistener.h"
#include "dozewindow.h"

namespace DOZE {

class GraphicButton;
class ImageMapCellPair;

// Chooses a value from 0 to 1 by dragging a thumb along a track, or by dragging on the
// track (the thumb's centre jumps under the pointer). Dragging the thumb 1001 pixels or
// more above or below the slider cancels the drag back to the value at the press. Any
// change of the value, dragged or set by the program, is reported through
// sliderValueChanged at the next update. The slider is sized in pixels; the owner may
// change its width (100 by default).
//
// The thumb's left edge lies at left pad + value × travel, with
// travel = width - (thumb width + right pad + left pad).
class Slider : public Window, public Listener {
public:
    enum SLIDER_TYPE { SMALL = 0, BIG = 1 };
    static constexpr int LEFT_PAD = 5;
    // Negative: the thumb travels 6 pixels past the point where it would meet the right end.
    static constexpr int RIGHT_PAD = -6;
    // A drag this far above or below the slider returns to the value at the press.
    static constexpr int CANCEL_DISTANCE = 1001;

    explicit Slider(int sliderType);
    ~Slider() override;

    void updateSelf() override;
    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void buttonPressed(Button* button) override;
    void buttonDragged(int x, int y, Button* button) override;

    // Labels drawn above the two ends of the track.
    virtual void setLowHighTextLabels(const std::string& low, const std::string& high);
    const std::string& getLowLabel() const { return lowLabel; }
    const std::string& getHighLabel() const { return highLabel; }
    // Where each end label is drawn, screen pixels (as wide as its text).
    CellTiles::Clip getLowLabelArea() const;
    CellTiles::Clip getHighLabelArea() const;
    // The thumb follows at the next update.
    virtual void disable();
    virtual void enable();

    // Clamped to 0..1; reported at the next update.
    void setSliderValue(double value);
    double getSliderValue() const { return value; }
    void setListener(Listener* newListener) { listener = newListener; }
    bool isEnabled() const { return enabled; }
    int getSliderType() const { return sliderType; }
    GraphicButton* getThumb() const { return thumb.get(); }
    int getLeftWithPad() const { return LEFT_PAD; }
    int getRightWithPad() const;
    // Screen x of the thumb's centre at value 0 and at value 1.
    int getSliderButtonLeftMost() const;
    int getSliderButtonRightMost() const;
    // The value that puts the thumb's left edge at x (slider pixels), unclamped.
    double buttonPosToValue(int x) const;
    // Pixels of thumb travel from value 0 to value 1.
    int getTravel() const;

private:
    // Screen y of the track's top, and of the end labels' top.
    int getTrackTop() const;
    int getLabelTop() const;

    int sliderType;
    std::unique_ptr<GraphicButton> thumb;
    const ImageMapCellPair* trackLeft = nullptr;
    const ImageMapCellPair* trackMiddle = nullptr;
    const ImageMapCellPair* trackRight = nullptr;
    int grabOffsetX = 0, grabOffsetY = 0;
    double valueAtPress = 0.0;
    double value = 0.5;
    double reportedValue = 0.5;
    bool enabled = true;
    std::string lowLabel, highLabel;
    Listener* listener = nullptr;
};

} // namespace DOZE

#endif
