#ifndef COMICMOUSEOVER_H
#define COMICMOUSEOVER_H

#include <string>

class MouseOverTag;

// A hover region of a comic page, (x1, y1)-(x2, y2) in page pixels, with the text its tag
// shows at (tagX, tagY) from the page's corner.
class ComicMouseOver {
public:
    ComicMouseOver(std::string text, int x1, int y1, int x2, int y2, int tagX, int tagY);

    // x1 <= x < x2 and y1 <= y < y2, in page pixels.
    bool contains(int x, int y) const;
    // The page's top-left corner at (x, y) on the screen.
    void draw(int x, int y, MouseOverTag& tag, double opacity) const;

    const std::string& getText() const { return text; }

private:
    std::string text;
    int x1, y1, x2, y2;
    int tagX, tagY;
};

#endif
