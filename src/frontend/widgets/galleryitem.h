#ifndef GALLERYITEM_H
#define GALLERYITEM_H

#include "dozewindow.h"

struct EntityNum;

namespace DOZE {
class ImageMapCellPair;
}

// One cell of the entity gallery: an eaten kind's picture, turning while the pointer is
// over it, with its name and how many were eaten; a kind never eaten (count 0) shows a
// question mark in the kind's effect colour and "galleryunknownitem". Hovering grows the
// picture from 40 % to 80 % of the cell's width in 0.1 s and fades the caption in;
// leaving shrinks it and turns it back upright the shorter way. The motion advances in
// draw, by DOZE::Timer::dt, once per drawn frame.
class GalleryItem : public DOZE::Window {
public:
    // The tally row is not owned and must outlive the item.
    explicit GalleryItem(EntityNum* entityNum);
    ~GalleryItem() override = default;

    void draw() override;
    void drawQuestionMark();

    EntityNum* getEntityNum() const { return entityNum; }
    // 0 at rest, 1 fully grown.
    double getGrow() const { return grow; }
    // Degrees in [0, 360).
    double getAngle() const { return angle; }
    void setAngle(double degrees) { angle = degrees; }

private:
    // Advances grow and angle by one frame; the picture's size in pixels and its centre.
    int advanceMotion(int& centreX, int& centreY);

    EntityNum* entityNum;
    double grow = 0.0;
    double angle = 0.0;
    DOZE::ImageMapCellPair* questionMark;
};

#endif
