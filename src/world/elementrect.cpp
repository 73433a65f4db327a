/*
 * Computes a rectangle element's derived sizes and reads and writes its placement as XML and
 * binary. The readers set the position field directly but route the sizes through setWidth and
 * setHeight. Subclasses that override those setters therefore react to loaded sizes; a goo start,
 * for example, derives its area from the width.
 */
#include "elementrect.h"

#include <algorithm>
#include <cmath>

#include "dozebinaryfile.h"
#include "dozeshapes.h"
#include "dozexmlelement.h"

double ElementRect::getExtentBigDim() const
{
    // Measured from the extents, so for this upright rectangle it equals getBiggerDim.
    return std::max(getExtentX2() - getExtentX1(), getExtentY2() - getExtentY1());
}

// The rectangle's diagonal: a 3 by 4 rectangle gives 5. getRadius halves it, so the circle reaches
// every corner.
double ElementRect::getDiameter() const { return std::sqrt(width * width + height * height); }

double ElementRect::getBiggerDim() const { return std::max(width, height); }

void ElementRect::readPlacementXML(DOZE::XmlElement& element)
{
    DOZE::Vector2d pos;
    element.queryDoubleAttribute("posx", pos.x);
    element.queryDoubleAttribute("posy", pos.y);
    position = pos;
    double w = MISSING_SIZE;
    double h = MISSING_SIZE;
    element.queryDoubleAttribute("width", w);
    element.queryDoubleAttribute("height", h);
    setWidth(w);
    setHeight(h);
}

void ElementRect::writePlacementXML(DOZE::XmlElement& element) const
{
    element.setDoubleAttribute("posx", position.x);
    element.setDoubleAttribute("posy", position.y);
    element.setDoubleAttribute("width", width);
    element.setDoubleAttribute("height", height);
}

void ElementRect::readPlacementBinary(DOZE::BinaryFile& file)
{
    position.x = file.readDouble();
    position.y = file.readDouble();
    // Both sizes are read in file order before either setter runs.
    const double w = file.readDouble();
    const double h = file.readDouble();
    setWidth(w);
    setHeight(h);
}

void ElementRect::writePlacementBinary(DOZE::BinaryFile& file) const
{
    file.writeDouble(position.x);
    file.writeDouble(position.y);
    file.writeDouble(width);
    file.writeDouble(height);
}

void ElementRect::drawDebugRect(SpriteToScreen* view) const
{
    DOZE::Shapes::instance()->drawFillRect(view, getExtentX1(), getExtentY1(), getExtentX2(),
                                           getExtentY2(), 0.5, 0.5, 0.5, 0.25);
}
