#ifndef SPLASHADLAYOUT_H
#define SPLASHADLAYOUT_H

namespace DOZE {
struct SplashAdsButtonDefinition;
}

// Where the advertisement window draws its picture and puts its click areas: the picture
// keeps its aspect, fills 98% of the screen in its limiting direction and is centred; a
// click area given in picture pixels lands on the same part of the picture at any scale.
class SplashAdLayout {
public:
    // A rectangle in window pixels.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static constexpr float FILL = 0.98f;

    // Sizes in pixels; a picture without area gets scale 0 and an empty rectangle.
    SplashAdLayout(int screenWidth, int screenHeight, float pictureWidth, float pictureHeight);

    float getScale() const { return scale; }
    // The picture's drawn rectangle.
    float getX1() const { return x1; }
    float getY1() const { return y1; }
    float getX2() const { return x2; }
    float getY2() const { return y2; }

    // The click area of a definition, rounded to whole pixels. Areas far off the screen are
    // pulled in to a few screens away and reversed corners give an empty area, so that any
    // numbers the list holds make a rectangle of ints.
    Rect placeButton(const DOZE::SplashAdsButtonDefinition& definition) const;

private:
    float scale = 0.0f;
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    // How far from the screen an area may lie.
    double reach = 0.0;
};

#endif
