#ifndef SHAPEDEFS_H
#define SHAPEDEFS_H

#include <boost/container/small_vector.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "dozevector2d.h"
#include "shapedef.h"

class Element;
class b2Body;
class b2World;

// The collision outline of one entity definition or one wall: shapes in order, plus an
// optional small-scale polygon that stands in for all of them when the owner is small.
// Entity copies share their definition's set.
//
// XML: one "shape" child ("type" and the shape's record) per shape, then "smallshape" when
// there is one. Binary: int count, count x (type name, shape record), boolean, then the
// small shape's type name and record when the boolean is 1. Unknown type names are skipped
// (an unknown binary record ends the read, since its length is unknown); no stored count is
// trusted past the end of the file.
class ShapeDefs {
public:
    // Fewer points than this make no small shape reduction necessary.
    static constexpr int MAX_SMALL_SHAPE_POINTS = 7;
    // Arguments of createB2Body, after the shapes' owner.
    struct BodyOptions {
        DOZE::Vector2d position; // sprite units
        double angle = 0.0;      // degrees
        bool flip = false;
        double linearDamping = 0.0;
        double angularDamping = 0.0;
        double scale = 1.0;
        bool useSmallShape = false;
        bool sensorCopies = false;
        bool isStatic = false;
    };

    // Walls mostly have one shape: a set of up to two keeps them without an allocation.
    using ShapeList = boost::container::small_vector<boost::shared_ptr<ShapeDef>, 2>;

    ShapeDefs() = default;
    ShapeDefs(const ShapeDefs&) = delete;
    ShapeDefs& operator=(const ShapeDefs&) = delete;

    const ShapeList& getShapes() const { return shapes; }
    void addShape(const boost::shared_ptr<ShapeDef>& shape) { shapes.push_back(shape); }
    // Empties the set, its small shape too.
    void clearShapes()
    {
        shapes.clear();
        smallShape.reset();
    }
    // Keeps the order of the others; an index out of range changes nothing.
    void removeShape(int index);
    const boost::shared_ptr<ShapeDef>& getSmallShape() const { return smallShape; }
    void setSmallShape(const boost::shared_ptr<ShapeDef>& shape) { smallShape = shape; }

    // Reading appends to the shapes already there.
    void readXML(DOZE::XmlElement& element);
    void writeXML(DOZE::XmlElement& element) const;
    void readBinary(DOZE::BinaryFile& file);
    void writeBinary(DOZE::BinaryFile& file) const;
    // "circle" / "rotrect" children with each shape's export record; no small shape.
    void writeFlashXML(DOZE::XmlElement& element) const;

    // Rebuilds the small shape: the convex outline of every shape's points, farthest from
    // the middle first, reduced to MAX_SMALL_SHAPE_POINTS by dropping the flattest vertex.
    // Fewer than two shapes, or points that all lie at one spot, give none.
    void generateSmallScale();

    // Builds the owner's body in the world: only the small shape with useSmallShape when
    // there is one, else every shape. The body's user data is a weak reference to owner,
    // freed by PhysicsAdapter::destroyBody.
    b2Body* createB2Body(b2World& world, boost::weak_ptr<Element> owner,
                         const BodyOptions& options) const;

    // The outline across a heading: the points farthest to either side and the reach; all
    // zero without shapes.
    void getEdges(double angle, bool flip, DOZE::Vector2d& minY, DOZE::Vector2d& maxY,
                  double& maxX) const;
    void getMinPointY(DOZE::Vector2d& out) const;
    void getMaxPointY(DOZE::Vector2d& out) const;

private:
    ShapeList shapes;
    boost::shared_ptr<ShapeDef> smallShape;
};

#endif
