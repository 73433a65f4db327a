#ifndef ELEMENTPATH_H
#define ELEMENTPATH_H

#include <string>

#include "dozepath.h"
#include "elementrect.h"

// A named spline placed in a level, along which path-following creatures move. The spline
// points are in world coordinates; the element's position is a reference point that moves,
// scales and rotates them with it. Draws only while the show-paths flag is on.
//
// A path with fewer than two spline points, or of length 0, is inert: it has no direction
// and fractionForDistance answers 0.
//
// A stored spline whose numbers are not finite, or whose control polygon is longer than
// MAX_SPLINE_REACH (resampling would make a point every 3 units of it), is logged and
// read as an empty, inert spline.
//
// Binary record: the name; doubles x, y, width, height; an unsigned char, 1 when a spline
// record follows; the spline; the int draw priority. XML: "name", "posx", "posy", "width",
// "height", a "path" child, "priority". Reading sets the position without moving the
// spline, and appends the stored points to the spline.
class ElementPath : public ElementRect {
public:
    static constexpr double MAX_SPLINE_REACH = 1000000.0;

    ElementPath() = default;
    ElementPath(const ElementPath& other) = default;

    std::string getDebugName() override { return "Path"; }
    // Moves the spline with the position.
    void setPos(DOZE::Vector2d pos) override;
    void scaleFromCurrent(double factor) override;
    void rotateFromCurrent(double degrees) override;
    void calcOtherVars() override {}
    int getElementType() const override { return TYPE_PATH; }
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) override;
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) override;
    void draw(SpriteToScreen* view) override;
    // The spline in green, whatever the flag.
    void drawSelected(SpriteToScreen* view) override;
    boost::shared_ptr<Element> clone() override;

    // Width and height 50.
    virtual void init();
    virtual void setName(const std::string& newName) { name = newName; }
    virtual std::string getName() const { return name; }
    virtual void setPosLeavePathUnchanged(DOZE::Vector2d pos) { position = pos; }

    DOZE::Path& getPath() { return path; }
    const DOZE::Path& getPath() const { return path; }
    bool isInert() const;
    // The fraction of the path that a distance (sprite units) covers; 0 on an inert path.
    double fractionForDistance(double distance) const;

private:
    // Takes the stored points as the spline when they are sound.
    void adoptSpline(const std::vector<DOZE::SplinePoint>& points);

    std::string name;
    DOZE::Path path;
};

#endif
