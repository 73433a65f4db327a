#ifndef ELEMENTPOSITION_H
#define ELEMENTPOSITION_H

#include "element.h"

// A bare point. Searches use one at the origin as the owner of a temporary polygon so that
// the polygon stays in world coordinates. It never enters a layer; its extents are the
// point itself.
class ElementPosition : public Element {
public:
    ElementPosition() = default;
    ElementPosition(const ElementPosition& other) = default;

    std::string getDebugName() override { return "Position"; }
    DOZE::Vector2d getPos() const override { return position; }
    void setPos(DOZE::Vector2d pos) override { position = pos; }
    double getAngle() const override { return 0.0; }
    double getWidth() const override { return 1.0; }
    double getHeight() const override { return 1.0; }
    void calcOtherVars() override {}
    double getExtentX1() const override { return position.x; }
    double getExtentX2() const override { return position.x; }
    double getExtentY1() const override { return position.y; }
    double getExtentY2() const override { return position.y; }
    double getExtentCenterX() const override { return position.x; }
    double getExtentCenterY() const override { return position.y; }
    double getExtentBigDim() const override { return 1.0; }
    double getDiameter() const override { return 2.0; }
    double getRadius() const override { return 1.0; }
    double getBiggerDim() const override { return 1.0; }
    int getElementType() const override { return TYPE_POSITION; }
    bool getRemoveFromEngine() const override { return false; }
    void update() override {}
    void draw(SpriteToScreen*) override {}
    boost::shared_ptr<Element> clone() override;

private:
    DOZE::Vector2d position;
};

#endif
