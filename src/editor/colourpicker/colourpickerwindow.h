#ifndef COLOURPICKERWINDOW_H
#define COLOURPICKERWINDOW_H

#include <array>

#include "answerdialog.h"
#include "dozecolour.h"

// The property windows' colour dialog: the colour as four numbers from 0 to 1 (R, G, B, A)
// typed into fields, or chosen by dragging in two areas of the dialog, a
// saturation-brightness square (saturation 0..1 left to right, brightness 1..0 top to
// bottom, drawn in the kept hue) and a hue strip (hue 1..0 top to bottom), each drawn with
// a mark at the kept values. The dialog keeps its own hue, saturation
// and brightness so that a grey or black colour does not lose the hue in use. Dragging never
// changes alpha. The owner loads a colour with setVars, shows the dialog, polls the answer
// flags (AnswerDialog) and reads getColour, also while it is shown for a preview.
class ColourPickerWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "colourpicker";
    static constexpr int WIDTH = 430;
    static constexpr int HEIGHT = 420;
    // Dialog pixels: left, top, right, bottom.
    struct Area {
        int left, top, right, bottom;
        // Strictly inside on all four sides.
        bool containsStrictly(int x, int y) const
        {
            return left < x && x < right && top < y && y < bottom;
        }
    };
    static constexpr Area SQUARE{20, 60, 276, 316};
    static constexpr Area STRIP{280, 60, 300, 316};

    ColourPickerWindow();
    ~ColourPickerWindow() override;

    void draw() override;
    void messageMouseDrag(int x, int y, int button, bool moved) override;
    void messageMousePressed(int x, int y, int button) override;
    void messageMouseReleased(int x, int y, int button) override;
    void messageMouseReleasedOut(int x, int y, int button) override;
    void textChanged(DOZE::TextInput* input) override;

    // Loads a colour: hue, saturation and brightness start at 1, the fields show the
    // colour, the kept values follow it, and the answer flags clear.
    void setVars(const DOZE::Colour& colour);
    // The four fields read as numbers, each clamped to 0..1.
    DOZE::Colour getColour() const;
    // Writes the four components with six decimals (the fields cut what does not fit).
    void setColour(const DOZE::Colour& colour);
    // The kept hue, saturation and brightness from the fields: the hue only when neither
    // saturation nor brightness is zero, the saturation only when brightness is not zero.
    void setColourCursorAndTexture();

    float getHue() const { return hue; }
    float getSaturation() const { return saturation; }
    float getBrightness() const { return brightness; }
    DOZE::TextInput* getField(int component) const { return fields[component]; }

private:
    void endDrags();

    std::array<DOZE::TextInput*, 4> fields{};
    bool draggingSquare = false;
    bool draggingStrip = false;
    float hue = 1.0f;
    float saturation = 1.0f;
    float brightness = 1.0f;
};

#endif
