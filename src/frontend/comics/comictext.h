#ifndef COMICTEXT_H
#define COMICTEXT_H

#include <string>

// A text box of a comic page: the text word-wrapped in black, centred across and down in
// the rectangle (x1, y1)-(x2, y2) of page pixels, in font slot 3 (4 on a small screen).
class ComicText {
public:
    ComicText(std::string text, int x1, int y1, int x2, int y2);

    // The page's top-left corner at (x, y) on the screen.
    void draw(int x, int y, double opacity) const;

    const std::string& getText() const { return text; }
    int getX1() const { return x1; }
    int getY1() const { return y1; }
    int getX2() const { return x2; }
    int getY2() const { return y2; }

private:
    std::string text;
    int x1, y1, x2, y2;
};

#endif
