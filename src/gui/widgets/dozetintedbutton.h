#ifndef DOZE_TINTEDBUTTON_H
#define DOZE_TINTEDBUTTON_H

#include <array>

#include "dozebutton.h"
#include "dozecolour.h"

namespace DOZE {

// A button whose picture is tinted with a colour per state (up, down, over, disabled);
// white until set. Colour channels are 0..1 and clamped so.
class TintedButton : public Button {
public:
    void setUpColor(double r, double g, double b, double a) { setStateColor(STATE_UP, r, g, b, a); }
    void setDownColor(double r, double g, double b, double a)
    {
        setStateColor(STATE_DOWN, r, g, b, a);
    }
    void setOverColor(double r, double g, double b, double a)
    {
        setStateColor(STATE_OVER, r, g, b, a);
    }
    void setDisabledColor(double r, double g, double b, double a)
    {
        setStateColor(STATE_DISABLED, r, g, b, a);
    }
    // Every state at once.
    void setColorAll(double r, double g, double b, double a);

protected:
    void setStateColor(int state, double r, double g, double b, double a);

    // Indexed by state.
    std::array<Colour, 4> colours;
};

} // namespace DOZE

#endif
