#ifndef DECORATIONWINDOW_H
#define DECORATIONWINDOW_H

#include <array>
#include <memory>

#include "celloranimation.h"
#include "dozecolour.h"
#include "elementpropertieswindow.h"

class CellOrAnimationWindow;
class ColourPickerWindow;

namespace DOZE {
class CheckBox;
class TextButton;
class TextInput;
} // namespace DOZE

// A decoration's flips, its four clips (whole pixels cut from each side of its picture), its
// colour (through the colour dialog) and its picture, a named cell pair or an animation
// (through the cell-or-animation picker with Ok and Cancel). A choice made in a sub-dialog
// reaches the decoration only with this window's Ok; while a sub-dialog is open the preview
// shows its current choice. The two sub-dialogs stand on the host window.
class DecorationWindow : public ElementPropertiesWindow {
public:
    // Clip fields: left, top, right, bottom.
    enum Clip { CLIP_LEFT, CLIP_TOP, CLIP_RIGHT, CLIP_BOTTOM, NUM_CLIPS };

    explicit DecorationWindow(PropertyWindowHost* host);
    ~DecorationWindow() override;

    void updateSelf() override;
    void draw() override;
    void setElementVars(const boost::shared_ptr<Element>& copy) override;

    DOZE::CheckBox* getFlipXBox() const { return flipXBox; }
    DOZE::CheckBox* getFlipYBox() const { return flipYBox; }
    DOZE::TextInput* getClipField(int clip) const { return clipFields[clip]; }
    DOZE::TextButton* getColourButton() const { return colourButton; }
    DOZE::TextButton* getImageButton() const { return imageButton; }
    ColourPickerWindow* getColourDialog() const { return colourDialog.get(); }
    CellOrAnimationWindow* getPictureDialog() const { return pictureDialog.get(); }
    const DOZE::Colour& getColour() const { return colour; }
    const CellOrAnimation& getPicture() const { return picture; }

protected:
    void fillFrom(const boost::shared_ptr<Element>& source) override;
    void otherButtonReleased(DOZE::Button* button) override;

private:
    DOZE::CheckBox* flipXBox;
    DOZE::CheckBox* flipYBox;
    std::array<DOZE::TextInput*, NUM_CLIPS> clipFields{};
    DOZE::TextButton* colourButton;
    DOZE::TextButton* imageButton;
    DOZE::Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    CellOrAnimation picture;
    std::unique_ptr<CellOrAnimationWindow> pictureDialog;
    std::unique_ptr<ColourPickerWindow> colourDialog;
};

#endif
