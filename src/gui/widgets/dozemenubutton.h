#ifndef DOZE_MENUBUTTON_H
#define DOZE_MENUBUTTON_H

#include <array>
#include <string>

#include "dozebutton.h"
#include "dozecolour.h"

namespace DOZE {

// A flat, coloured text button of the editors' menus: a back colour, a two-pixel edge and
// the text, per state, with an optional check mark hanging before the text. With auto
// size on, setting the text or the check sizes the button to its text and check mark plus
// 20 pixels, one font height high.
class MenuButton : public Button {
public:
    static constexpr int TEXT_INSET = 10;
    static constexpr int WIDTH_MARGIN = 20;

    MenuButton();
    ~MenuButton() override;

    void draw() override;

    void setText(const std::string& newText);
    const std::string& getText() const { return text; }
    void setChecked(bool on);
    bool getChecked() const { return checked; }
    // Takes effect at the next setText or setChecked.
    void setAutoSize(bool on) { autoSize = on; }
    // Text TEXT_INSET pixels from the left edge; false centres it.
    void setLeftAlign(bool on) { leftAlign = on; }
    void setUpBackColour(float r, float g, float b, float a);
    void setUpEdgeColour(float r, float g, float b, float a);
    void setUpTextColour(float r, float g, float b, float a);
    void setDownBackColour(float r, float g, float b, float a);
    void setDownEdgeColour(float r, float g, float b, float a);
    void setDownTextColour(float r, float g, float b, float a);
    void setOverBackColour(float r, float g, float b, float a);
    void setOverEdgeColour(float r, float g, float b, float a);
    void setOverTextColour(float r, float g, float b, float a);
    void setDisabledBackColour(float r, float g, float b, float a);
    void setDisabledEdgeColour(float r, float g, float b, float a);
    void setDisabledTextColour(float r, float g, float b, float a);
    // The text followed by the check mark, plus WIDTH_MARGIN, checked or not.
    int getNaturalButtonWidth() const;
    void calcAutoSize();

private:
    struct Look {
        Colour back, edge, text;
    };

    std::string text;
    bool checked = false;
    std::string checkMark = "-";
    bool autoSize = true;
    bool leftAlign = true;
    // Indexed by state: up, down, over, disabled.
    std::array<Look, 4> looks;
};

} // namespace DOZE

#endif
