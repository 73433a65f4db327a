#ifndef GRAPHICBUTTONHOVERTEXT_H
#define GRAPHICBUTTONHOVERTEXT_H

#include "dozegraphicbutton.h"

#include <string>

// An image button that writes its caption just above itself (white, with a black shadow one
// pixel down and right, font slot 2) while the pointer is over it or it is held down. With
// an empty caption it draws like a plain image button.
class GraphicButtonHoverText : public DOZE::GraphicButton {
public:
    GraphicButtonHoverText() = default;
    ~GraphicButtonHoverText() override = default;

    void draw() override;
    virtual void setHoverText(const std::string& text) { hoverText = text; }
    const std::string& getHoverText() const { return hoverText; }

private:
    std::string hoverText;
};

#endif
