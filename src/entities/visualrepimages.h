#ifndef VISUALREPIMAGES_H
#define VISUALREPIMAGES_H

#include <string>

#include "visualrepsprites.h"

// A picture of still image cells, drawn in the order added, with an optional small-size
// cell. Cells are named image-map cell pairs; a name that no pair has adds nothing.
class VisualRepImages : public VisualRepSprites {
public:
    VisualRepImages() = default;
    VisualRepImages(const VisualRepImages&) = default;
    ~VisualRepImages() override = default;

    VisualRep* clone() const override { return new VisualRepImages(*this); }
    int getVisualRepType() const override { return KIND_IMAGES; }

    virtual void addImage(const std::string& pairName);
    // The sprite keeps this colour's red, green and blue; later tints change its alpha only.
    virtual void addImageLockColour(const std::string& pairName, const DOZE::Colour& colour);
    virtual void setMiniImage(double threshold, const std::string& pairName);

    // Half the full cell sizes, rounded outward, over the sprites.
    int getNaturalExtentX1() const override;
    int getNaturalExtentX2() const override;
    int getNaturalExtentY1() const override;
    int getNaturalExtentY2() const override;

    std::string getOneNeededImage() const override;
    bool doneAnimation() const override { return false; }
    void update(ElementEntity* entity) override;
    void draw(SpriteToScreen* view) override;

private:
    // The largest half cell size, rounded up, over the sprites; -NO_EXTENT without any.
    int largestHalfCell(bool widths) const;
};

#endif
