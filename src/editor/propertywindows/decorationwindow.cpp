/*
 * Builds the decoration properties window on the shared element-properties base: two flip boxes,
 * four clip fields, and buttons that open a picture picker and a colour picker. fillFrom loads an
 * element into the controls and into the held colour and picture. setElementVars writes them all
 * onto a clone, which the base uses both for the preview and for the Ok command. Sub-dialog
 * choices are taken into the held values only when updateSelf polls an Ok.
 */
#include "decorationwindow.h"

#include "celloranimationwindow.h"
#include "colourpickerwindow.h"
#include "dozecheckbox.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "elementdecoration.h"

namespace {

// The x position shared by every control in this window: flip boxes, clip labels and fields
// (through addField) and both buttons.
constexpr int LEFT = 10;
constexpr int BUTTON_WIDTH = 70;

// clang-format off
constexpr ElementPropertiesWindow::FieldRow CLIP_ROWS[DecorationWindow::NUM_CLIPS] = {
    {"Clip Left:",   85,  100, true, fieldvalues::NOT_NEGATIVE},
    {"Clip Top:",    125, 140, true, fieldvalues::NOT_NEGATIVE},
    {"Clip Right:",  165, 180, true, fieldvalues::NOT_NEGATIVE},
    {"Clip Bottom:", 205, 220, true, fieldvalues::NOT_NEGATIVE},
};
// clang-format on

} // namespace

DecorationWindow::DecorationWindow(PropertyWindowHost* host)
    : ElementPropertiesWindow(host, "Decoration Properties", "Decoration", "decorationproperties",
                              240, 400)
{
    flipXBox = kit.checkBox("FlipX", LEFT, 40, true);
    flipYBox = kit.checkBox("FlipY", LEFT, 65, true);
    // Fields are made in the order of the Clip enum, so clipFields[CLIP_LEFT] through
    // clipFields[CLIP_BOTTOM] line up with the rows of CLIP_ROWS; reordering either one alone
    // mixes up the sides.
    for (int i = 0; i < NUM_CLIPS; ++i)
        clipFields[i] = addField(CLIP_ROWS[i]);
    colourButton = kit.button("Colour", LEFT, 250, BUTTON_WIDTH);
    imageButton = kit.button("Image", LEFT, 275, BUTTON_WIDTH);
    // Both sub-dialogs are owned here, but placeSubDialog adds them to the host window and hides
    // them, so they sit outside this window's frame until a button opens them.
    pictureDialog = std::make_unique<CellOrAnimationWindow>();
    colourDialog = std::make_unique<ColourPickerWindow>();
    placeSubDialog(*pictureDialog);
    placeSubDialog(*colourDialog);
}

DecorationWindow::~DecorationWindow() = default;

void DecorationWindow::fillFrom(const boost::shared_ptr<Element>& source)
{
    const auto& decoration = static_cast<const ElementDecoration&>(*source);
    flipXBox->setSelected(decoration.getFlipX());
    flipYBox->setSelected(decoration.getFlipY());
    // Laid out in Clip enum order so each clip value lands in the field of the same index.
    const int clips[NUM_CLIPS] = {decoration.getClipLeft(), decoration.getClipTop(),
                                  decoration.getClipRight(), decoration.getClipBottom()};
    for (int i = 0; i < NUM_CLIPS; ++i)
        clipFields[i]->setText(DOZE::intToString(clips[i]));
    colour = decoration.getColour();
    picture = decoration.getCellOrAnimation();
}

void DecorationWindow::setElementVars(const boost::shared_ptr<Element>& copy)
{
    auto& decoration = static_cast<ElementDecoration&>(*copy);
    decoration.setFlipX(flipXBox->getSelected());
    decoration.setFlipY(flipYBox->getSelected());
    // Each clip is read back as a whole number; the fields were made with the NOT_NEGATIVE bound
    // from CLIP_ROWS.
    decoration.setClip(clipFields[CLIP_LEFT]->getTextInt(), clipFields[CLIP_TOP]->getTextInt(),
                       clipFields[CLIP_RIGHT]->getTextInt(), clipFields[CLIP_BOTTOM]->getTextInt());
    decoration.setColour(colour);
    decoration.setCellOrAnimation(picture);
}

void DecorationWindow::otherButtonReleased(DOZE::Button* button)
{
    // The dialog is preloaded with the window's held value, so a Cancel returns to exactly what
    // was there before it opened.
    if (button == imageButton) {
        pictureDialog->setVars(picture);
        openSubDialog(*pictureDialog);
    } else if (button == colourButton) {
        colourDialog->setVars(colour);
        openSubDialog(*colourDialog);
    }
}

void DecorationWindow::updateSelf()
{
    ElementPropertiesWindow::updateSelf();
    // pollSubDialog is true only for Ok, so only an Ok replaces the held picture or colour; a
    // Cancel just hides the dialog.
    if (pollSubDialog(*pictureDialog))
        picture = pictureDialog->getCellOrAnimation();
    if (pollSubDialog(*colourDialog))
        colour = colourDialog->getColour();
}

void DecorationWindow::draw()
{
    // The base draw previews by writing this window's values onto a clone, so the open dialogs'
    // live choices are swapped in only for that call and then restored; the held values change
    // only through updateSelf.
    const CellOrAnimation keptPicture = picture;
    const DOZE::Colour keptColour = colour;
    if (pictureDialog->isVisible())
        picture = pictureDialog->getCellOrAnimation();
    if (colourDialog->isVisible())
        colour = colourDialog->getColour();
    ElementPropertiesWindow::draw();
    picture = keptPicture;
    colour = keptColour;
}
