#ifndef WHITEBLOCK_H
#define WHITEBLOCK_H

// A white rectangle over a comic page, (x1, y1)-(x2, y2) in page pixels, under the page's
// texts.
class WhiteBlock {
public:
    WhiteBlock(int x1, int y1, int x2, int y2);

    // The page's top-left corner at (x, y) on the screen.
    void draw(int x, int y, double opacity) const;

    int getX1() const { return x1; }
    int getY1() const { return y1; }
    int getX2() const { return x2; }
    int getY2() const { return y2; }

private:
    int x1, y1, x2, y2;
};

#endif
