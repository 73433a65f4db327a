#ifndef PICTURELABEL_H
#define PICTURELABEL_H

#include "screenbox.h"

#include <vector>

class DrawnPicture;

// A label that the data draws into a widget's picture (a button's letters in its cell), found
// on the picture drawn alone: the ground of each row is the colour most of the row's drawn
// pixels have, and the label's ink is every pixel that differs from it and lies between two
// pixels of that ground (the outline and the rounded ends lie outside them).
class PictureLabel {
public:
    explicit PictureLabel(const DrawnPicture& picture);

    bool inkAt(int x, int y) const;
    // The box around the ink; empty when the picture shows no label.
    const ScreenBox& inkBox() const { return box; }

private:
    ScreenBox area;
    ScreenBox box;
    // Row by row over area.
    std::vector<bool> ink;
};

#endif
