/*
 * Declares the circle shape, whose centre and radius are plain fields that the readers, writers,
 * measures and drawing work from.
 */
#ifndef SHAPEDEFCIRCLE_H
#define SHAPEDEFCIRCLE_H

#include "shapedef.h"

// A circle collision shape. Records: XML "x", "y", "radius"; binary three doubles
// x, y, radius (24 bytes); export "posx", "posy", "radius".
class ShapeDefCircle : public ShapeDef {
public:
    // This is also the radius of a new circle and of an XML record that has none.
    static constexpr double DEFAULT_RADIUS = 10.0;

    ShapeDefCircle() = default;
    // clone() copies through this constructor, so a clone carries the same centre and radius.
    ShapeDefCircle(const ShapeDefCircle& other) = default;

    static std::string getStaticTypeName() { return "circle"; }
    int getType() const override { return TYPE_CIRCLE; }
    std::string getTypeName() const override { return getStaticTypeName(); }

    // A missing "x" or "y" reads as 0 and a missing "radius" as 10.
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) const override;
    void readBinary(DOZE::BinaryFile& file) override;
    void writeBinary(DOZE::BinaryFile& file) const override;
    void writeFlashXML(DOZE::XmlElement& element) const override;

    // These bound the unturned circle: centre (5, 5) with radius 10 spans -5 to 15 on both axes.
    double getExtentX1() const override { return centre.x - radius; }
    double getExtentY1() const override { return centre.y - radius; }
    double getExtentX2() const override { return centre.x + radius; }
    double getExtentY2() const override { return centre.y + radius; }
    void getMinPointY(DOZE::Vector2d& out) const override;
    void getMaxPointY(DOZE::Vector2d& out) const override;
    void getEdgesRotatedCoords(double angle, bool flip, DOZE::Vector2d& minY, DOZE::Vector2d& maxY,
                               double& maxX) const override;
    void rescale(double ox, double oy, double s) override;
    void draw(SpriteToScreen* view, DOZE::Vector2d pos, double angle, double scale, bool flip,
              DOZE::Colour colour, bool filled) const override;
    boost::shared_ptr<ShapeDef> clone() const override;
    // Eight points around the rim.
    void appendOutlinePoints(std::vector<DOZE::Vector2d>& out) const override;
    void addToBody(PhysicsBodyDef& body, double scale, bool flip) const override;

    // The setters store values as given, with no check.
    void setCenter(DOZE::Vector2d c) { centre = c; }
    DOZE::Vector2d getCenter() const { return centre; }
    void setRadius(double r) { radius = r; }
    double getRadius() const { return radius; }

private:
    // This is (0, 0) until it is set or read.
    DOZE::Vector2d centre;
    // rescale scales this, and the owner's scale applies to it only when the circle is drawn or
    // becomes a fixture.
    double radius = DEFAULT_RADIUS;
};

#endif
