#ifndef EDITORBUTTON_H
#define EDITORBUTTON_H

#include <array>
#include <string>

#include "dozetextbutton.h"

namespace DOZE {
class ImageMapCellPair;
}

// The editors' text button: the small skin drawn at the height the button is given (its
// picture stretched to it) instead of the skin's 36 pixels, with its label in the editors'
// font, so that rows of buttons as close as 20 pixels neither overlap nor cut their labels.
class EditorButton : public DOZE::TextButton {
public:
    EditorButton(int width, int height);

    // Keeps the height given.
    void setPixHeight(int height) override;
    // Shows the text, or where it is wider than the button its beginning, "..." and its end,
    // and then the whole text as the tooltip. Call once the button has its width.
    void setFittedText(const std::string& text);
    void draw() override;

private:
    // Left cap, fill and right cap of each state: up, down, over, disabled.
    std::array<std::array<const DOZE::ImageMapCellPair*, 3>, 4> cells{};
};

#endif
