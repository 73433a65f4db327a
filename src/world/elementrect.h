#ifndef ELEMENTRECT_H
#define ELEMENTRECT_H

#include "element.h"

// An element that is an upright rectangle of width x height centred on its position:
// the base of walls, paths and goo start points. It never turns, is always updated (with
// nothing to do) and is never swept out of the engine.
class ElementRect : public Element {
public:
    static constexpr double DEFAULT_SIZE = 50.0;
    // The size a record without "width" or "height" reads as.
    static constexpr double MISSING_SIZE = 10.0;

    DOZE::Vector2d getPos() const override { return position; }
    void setPos(DOZE::Vector2d pos) override { position = pos; }
    double getAngle() const override { return 0.0; }
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    virtual void setWidth(double w) { width = w; }
    virtual void setHeight(double h) { height = h; }

    double getExtentX1() const override { return position.x - width / 2; }
    double getExtentX2() const override { return position.x + width / 2; }
    double getExtentY1() const override { return position.y - height / 2; }
    double getExtentY2() const override { return position.y + height / 2; }
    double getExtentCenterX() const override { return position.x; }
    double getExtentCenterY() const override { return position.y; }
    double getExtentBigDim() const override;
    double getDiameter() const override;
    double getRadius() const override { return getDiameter() / 2; }
    double getBiggerDim() const override;
    bool getRemoveFromEngine() const override { return false; }
    void update() override {}

protected:
    ElementRect() = default;
    ElementRect(const ElementRect& other) = default;

    // "posx", "posy" (0 when missing), "width", "height" (MISSING_SIZE when missing,
    // through setWidth and setHeight).
    void readPlacementXML(DOZE::XmlElement& element);
    void writePlacementXML(DOZE::XmlElement& element) const;
    // Four doubles: x, y, width, height.
    void readPlacementBinary(DOZE::BinaryFile& file);
    void writePlacementBinary(DOZE::BinaryFile& file) const;
    // The rectangle filled in the debug grey.
    void drawDebugRect(SpriteToScreen* view) const;

    DOZE::Vector2d position;
    double width = DEFAULT_SIZE;
    double height = DEFAULT_SIZE;
};

#endif
