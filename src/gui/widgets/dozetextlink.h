#ifndef DOZE_TEXTLINK_H
#define DOZE_TEXTLINK_H

#include <string>

#include "dozebutton.h"
#include "dozecolour.h"

namespace DOZE {

class ImageMapCellPair;

// A button meant as a clickable line of text with a bullet picture and hover and press
// backgrounds. It draws the background of the over and down states and the bullet; the
// text, its per-state formatting, size limits and padding are kept for the owner but no
// text picture is made from them.
class TextLink : public Button {
public:
    // Two formatting strings per state (kept, not interpreted).
    struct Formatting {
        std::string first, second;
    };

    TextLink();
    ~TextLink() override;

    void draw() override;
    // The state alone changes nothing of the link's picture.
    void buttonStateChanged() override {}

    void setText(const std::string& newText) { text = newText; }
    const std::string& getText() const { return text; }
    void setUpFormatting(const std::string& a, const std::string& b) { up = {a, b}; }
    void setOverFormatting(const std::string& a, const std::string& b) { over = {a, b}; }
    void setDownFormatting(const std::string& a, const std::string& b) { down = {a, b}; }
    void setDisabledFormatting(const std::string& a, const std::string& b) { disabled = {a, b}; }
    void setMaxWidth(int width) { maxWidth = width; }
    void setDefaultTextColour(float r, float g, float b, float a);
    // Stored as top, bottom, left, right from the arguments (second, fourth, first, third).
    void setPadText(int left, int top, int right, int bottom);
    // The bullet picture, drawn at (x, y) from the link's top-left.
    void setBulletPoint(const std::string& cellName, int first, int x, int y);
    // Shift of the bullet and the background while pressed.
    void setDownOffset(int x, int y);
    void setOverBackgroundColour(float r, float g, float b, float a);
    void setDownBackgroundColour(float r, float g, float b, float a);
    // Store the size and give it to the window.
    void setForcePixWidth(int width);
    void setForcePixHeight(int height);
    // The text picture is not produced; these do nothing.
    void varsAreSet() {}
    void generateTextGraphic() {}

private:
    std::string text;
    Formatting up, over, down, disabled;
    bool bulletPointSet = false;
    int bulletFirst = 0, bulletX = 0, bulletY = 0;
    const ImageMapCellPair* bulletCell = nullptr;
    int downOffsetX = 0, downOffsetY = 0;
    Colour defaultTextColour{0.0f, 0.0f, 0.0f, 1.0f};
    Colour overBackgroundColour{0.0f, 0.0f, 0.0f, 0.0f};
    Colour downBackgroundColour{0.0f, 0.0f, 0.0f, 0.0f};
    int maxWidth = 100;
    int forcePixWidth = -1, forcePixHeight = -1;
    int padTop = 0, padBottom = 0, padLeft = 0, padRight = 0;
};

} // namespace DOZE

#endif
