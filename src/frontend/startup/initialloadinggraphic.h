#ifndef INITIALLOADINGGRAPHIC_H
#define INITIALLOADINGGRAPHIC_H

#include <memory>
#include <string>

namespace DOZE {
class Font;
}

// The line of text above the start-up loading bar ("startgameloading" of the string
// table, in the title font). Exists only during start-up. Singleton.
class InitialLoadingGraphic {
public:
    static constexpr int BOTTOM_GAP = 84;

    static InitialLoadingGraphic* instance();
    static void deleteInstance();
    static bool instanceExists() { return pinstance != nullptr; }

    InitialLoadingGraphic(const InitialLoadingGraphic&) = delete;
    InitialLoadingGraphic& operator=(const InitialLoadingGraphic&) = delete;

    // The text centred on the screen's middle column, its top 84 pixels above the bottom;
    // nothing without a font.
    void draw(float r, float g, float b);

    const std::string& getText() const { return text; }

private:
    InitialLoadingGraphic();
    ~InitialLoadingGraphic();

    static InitialLoadingGraphic* pinstance;

    std::string text;
    std::unique_ptr<DOZE::Font> font;
};

#endif
