#ifndef SHAPEDEFCONPOLY_H
#define SHAPEDEFCONPOLY_H

#include <vector>

#include "shapedef.h"

// A convex polygon collision shape. addPoint keeps the points sorted by angle around their
// mean, clockwise on the y-down screen (counter-clockwise in the physics world's axes, the
// winding polygon fixtures need), and refuses a point that would break convexity.
//
// Records: XML one "p" child ("x", "y") per point; binary an int count and a pair of
// doubles per point; both readers re-add the points with the limit flag, so a stored
// polygon is re-sorted, stops at MAX_POINTS and drops points that break convexity. The
// binary reader trusts no count: it stops at the end of the file.
class ShapeDefConPoly : public ShapeDef {
public:
    // The physics library's largest polygon.
    static constexpr int MAX_POINTS = 8;

    ShapeDefConPoly() = default;
    ShapeDefConPoly(const ShapeDefConPoly& other) = default;

    static std::string getStaticTypeName() { return "poly"; }
    int getType() const override { return TYPE_POLY; }
    std::string getTypeName() const override { return getStaticTypeName(); }

    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) const override;
    void readBinary(DOZE::BinaryFile& file) override;
    void writeBinary(DOZE::BinaryFile& file) const override;
    // An oriented rectangle fitted to the points: "posx", "posy", "width", "height",
    // "angle". Nothing for a polygon without points.
    void writeFlashXML(DOZE::XmlElement& element) const override;

    // 0 for each without points.
    double getExtentX1() const override;
    double getExtentY1() const override;
    double getExtentX2() const override;
    double getExtentY2() const override;
    // The first point with the smallest / largest y; (0, 0) without points.
    void getMinPointY(DOZE::Vector2d& out) const override;
    void getMaxPointY(DOZE::Vector2d& out) const override;
    void getEdgesRotatedCoords(double angle, bool flip, DOZE::Vector2d& minY, DOZE::Vector2d& maxY,
                               double& maxX) const override;
    void rescale(double ox, double oy, double s) override;
    // The polygon, then a marker on every vertex.
    void draw(SpriteToScreen* view, DOZE::Vector2d pos, double angle, double scale, bool flip,
              DOZE::Colour colour, bool filled) const override;
    boost::shared_ptr<ShapeDef> clone() const override;
    // Without flip the points go in stored order; with flip every y is negated and the
    // order reversed, so the winding stays the one the physics library needs.
    void appendOutlinePoints(std::vector<DOZE::Vector2d>& out) const override;
    void addToBody(PhysicsBodyDef& body, double scale, bool flip) const override;

    // With fewer than two points p is taken; with limit and MAX_POINTS points it is
    // ignored; otherwise it is taken only when the polygon stays convex. Then re-sorted.
    void addPoint(DOZE::Vector2d p, bool limit);
    // Replaces point i unless the points as they stand would not be convex. i must be valid.
    void setPoint(int i, DOZE::Vector2d p);
    int getNumPoints() const { return static_cast<int>(points.size()); }
    // (0, 0) for a bad index.
    DOZE::Vector2d getPoint(int i) const;
    // Nothing for a bad index; no re-sort.
    void removePoint(int i);
    const std::vector<DOZE::Vector2d>& getPoints() const { return points; }

private:
    // The points a file holds: the whole set when it stays convex, else one by one.
    void addStoredPoints(const std::vector<DOZE::Vector2d>& stored);

    std::vector<DOZE::Vector2d> points;
};

#endif
