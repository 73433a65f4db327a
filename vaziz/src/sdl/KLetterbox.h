#ifndef KLETTERBOX_H
#define KLETTERBOX_H

// Where a game picture of fixed size lands when an area of another size shows it whole:
// scaled by one factor on both axes, centred, with bars on the two sides that are left
// over. The rule is the SDL renderer's for a logical size (letterbox mode), so that drawing,
// the pointer and the bars agree.
class KLetterbox {
public:
    // The picture of gameWidth x gameHeight fitted into areaWidth x areaHeight (pixels of the
    // area); sizes below 1 count as 1.
    static KLetterbox fit(long areaWidth, long areaHeight, long gameWidth, long gameHeight);

    // The picture's rectangle in area pixels and the area pixels per game pixel.
    int getX() const { return x; }
    int getY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    float getScale() const { return scale; }
    // True when the picture fills the whole area (no bars).
    bool fillsArea() const;

    // An area point to the game pixel under it; points on the bars fall outside the game.
    long toGameX(int areaX) const;
    long toGameY(int areaY) const;
    // The area point at the centre of a game pixel.
    int toAreaX(long gameX) const;
    int toAreaY(long gameY) const;

private:
    int areaWidth = 1, areaHeight = 1;
    int x = 0, y = 0;
    int width = 1, height = 1;
    float scale = 1.0f;
};

#endif
