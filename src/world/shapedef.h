#ifndef SHAPEDEF_H
#define SHAPEDEF_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "dozevector2d.h"

class SpriteToScreen;
struct PhysicsBodyDef;

namespace DOZE {
class BinaryFile;
class XmlElement;
} // namespace DOZE

// One collision shape, a circle or a convex polygon, in the owner's local frame before its
// scale: sprite units, y down. The owner's position, angle (degrees), scale and vertical
// flip are applied only when the shape is drawn or becomes a fixture. Walls and entities
// use their width as the scale, so their coordinates are fractions of the width.
class ShapeDef {
public:
    enum Type { TYPE_CIRCLE = 0, TYPE_POLY = 1 };

    ShapeDef() = default;
    ShapeDef(const ShapeDef&) = default;
    ShapeDef& operator=(const ShapeDef&) = delete;
    virtual ~ShapeDef() = default;

    // "circle" gives a default circle, "poly" an empty polygon, any other name nothing.
    static boost::shared_ptr<ShapeDef> createShape(const std::string& typeName);

    virtual int getType() const = 0;
    virtual std::string getTypeName() const = 0;

    // Records: the shape's own XML element, its binary record and the export form.
    // Nothing happens on an invalid element.
    virtual void readXML(DOZE::XmlElement& element) = 0;
    virtual void writeXML(DOZE::XmlElement& element) const = 0;
    virtual void readBinary(DOZE::BinaryFile& file) = 0;
    virtual void writeBinary(DOZE::BinaryFile& file) const = 0;
    virtual void writeFlashXML(DOZE::XmlElement& element) const = 0;

    virtual double getExtentX1() const = 0;
    virtual double getExtentY1() const = 0;
    virtual double getExtentX2() const = 0;
    virtual double getExtentY2() const = 0;
    // The topmost / bottommost point.
    virtual void getMinPointY(DOZE::Vector2d& out) const = 0;
    virtual void getMaxPointY(DOZE::Vector2d& out) const = 0;
    // Extremes in the frame turned by angle (after the flip): minY / maxY the points with
    // the smallest / largest y, maxX the largest x. Polygons only replace what they beat.
    virtual void getEdgesRotatedCoords(double angle, bool flip, DOZE::Vector2d& minY,
                                       DOZE::Vector2d& maxY, double& maxX) const = 0;
    // Every point becomes (point + (ox, oy)) x s.
    virtual void rescale(double ox, double oy, double s) = 0;
    virtual void draw(SpriteToScreen* view, DOZE::Vector2d pos, double angle, double scale,
                      bool flip, DOZE::Colour colour, bool filled) const = 0;
    virtual boost::shared_ptr<ShapeDef> clone() const = 0;

    // The points that stand for the shape in a small-scale outline.
    virtual void appendOutlinePoints(std::vector<DOZE::Vector2d>& out) const = 0;
    // Adds this shape, scaled and flipped, to a body definition of the physics adapter.
    virtual void addToBody(PhysicsBodyDef& body, double scale, bool flip) const = 0;

protected:
    // A local point placed as draw() places it.
    static DOZE::Vector2d place(DOZE::Vector2d local, DOZE::Vector2d pos, double angle,
                                double scale, bool flip);
    // A local point in the frame measured by getEdgesRotatedCoords.
    static DOZE::Vector2d turnForEdges(DOZE::Vector2d local, double angle, bool flip);
};

#endif
