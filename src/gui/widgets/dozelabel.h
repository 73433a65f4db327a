#ifndef DOZE_LABEL_H
#define DOZE_LABEL_H

#include <string>

#include "dozecolour.h"
#include "dozetextoutline.h"
#include "dozewindow.h"

namespace DOZE {

// One line of text in the window's font. The label is always sized in pixels to its text
// (set at every update, whatever size was given), can draw a shadow copy behind the text or
// an outline all round it, and can use a kerning of its own. The text's alpha is the
// window's own opacity. Given a largest width, a longer text (a long name) is shown
// shortened with an ellipsis.
class Label : public Window {
public:
    // Default text and shadow colours of the manager; opacity = the manager's text alpha.
    Label();
    ~Label() override;

    void updateSelf() override;
    // Both dimensions always stay in pixels; the arguments are ignored.
    void setUseVirtCoordDim(bool width, bool height) override;
    void draw() override;

    void setText(const std::string& newText) { text = newText; }
    const std::string& getText() const { return text; }
    // The widest the label grows; 0 (as made): as wide as its text.
    void setMaxWidth(int pixels) { maxWidth = pixels; }
    // The text as drawn: shortened to the largest width.
    std::string getShownText() const;
    // a becomes the window's own opacity.
    void setColour(double r, double g, double b, double a);
    // Shadow on or off, and its offset from the text in pixels.
    void setShadow(bool on, int x, int y);
    void setShadowColour(double r, double g, double b, double a);
    // Drawn over the shadow, when there is one.
    void setOutline(const TextOutline& newOutline) { outline = newOutline; }
    const TextOutline& getOutline() const { return outline; }
    void setCustomKerning(bool on, float newKerning);
    // Width of the shown text in the window's font, with the label's kerning.
    int getTextWidth() const;

private:
    // Runs f with the label's own kerning on the window's font when custom kerning is on.
    template <class F>
    void withKerning(F f) const;

    std::string text;
    double colourR, colourG, colourB;
    bool shadow = false;
    int shadowX = 1, shadowY = 1;
    Colour shadowColour;
    TextOutline outline;
    bool customKerning = false;
    float kerning = 0.0f;
    int maxWidth = 0;
};

} // namespace DOZE

#endif
