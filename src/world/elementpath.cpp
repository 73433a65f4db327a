#include "elementpath.h"

#include "dozebinaryfile.h"
#include "dozexmlelement.h"
#include "worlddebugflags.h"

namespace {

// The spline marker of the binary record.
constexpr unsigned char SPLINE_FOLLOWS = 1;
constexpr unsigned char NO_SPLINE = 0;

// Applies change to every spline point and resamples the path.
template <class Change>
void changeSplinePoints(DOZE::Path& path, Change change)
{
    for (int i = 0; i < path.getNumSplinePoints(); ++i) {
        DOZE::SplinePoint point = path.getSplinePoint(i);
        change(point);
        path.setSplinePoint(i, point);
    }
    path.segmentPath();
}

} // namespace

void ElementPath::init()
{
    width = DEFAULT_SIZE;
    height = DEFAULT_SIZE;
}

void ElementPath::setPos(DOZE::Vector2d pos)
{
    const DOZE::Vector2d move = pos - position;
    changeSplinePoints(path, [&move](DOZE::SplinePoint& point) { point.pos += move; });
    position = pos;
}

void ElementPath::scaleFromCurrent(double factor)
{
    setWidth(width * factor);
    setHeight(height * factor);
    const DOZE::Vector2d centre = position;
    changeSplinePoints(path, [&](DOZE::SplinePoint& point) {
        point.pos = centre + (point.pos - centre) * factor;
        point.coefIn *= factor;
        point.coefOut *= factor;
    });
}

void ElementPath::rotateFromCurrent(double degrees)
{
    const DOZE::Vector2d centre = position;
    changeSplinePoints(path, [&](DOZE::SplinePoint& point) {
        DOZE::Vector2d offset = point.pos - centre;
        offset.rotatePoint(degrees);
        point.pos = centre + offset;
        point.coefIn.rotatePoint(degrees);
        point.coefOut.rotatePoint(degrees);
    });
}

bool ElementPath::isInert() const
{
    return path.getNumSplinePoints() < 2 || !(path.getLength() > 0.0);
}

double ElementPath::fractionForDistance(double distance) const
{
    return isInert() ? 0.0 : distance / path.getLength();
}

void ElementPath::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.queryStringAttribute("name", name);
    readPlacementXML(element);
    element.resetIterateChildren();
    DOZE::XmlElement pathElement = element.iterateChildren("path");
    if (pathElement.isValid()) {
        path.readXML(pathElement);
    }
    int priority = getDrawPriority();
    element.queryIntAttribute("priority", priority);
    setDrawPriority(priority);
}

void ElementPath::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.setAttribute("name", name);
    writePlacementXML(element);
    DOZE::XmlElement pathElement("path");
    path.writeXML(pathElement);
    element.insertEndChild(pathElement);
    element.setAttribute("priority", getDrawPriority());
}

void ElementPath::readBinary(DOZE::BinaryFile& file, int version)
{
    name = file.readString();
    readPlacementBinary(file);
    if (file.readUnsignedChar() == SPLINE_FOLLOWS) {
        path.readBinary(file, version);
    }
    setDrawPriority(file.readInt());
}

void ElementPath::writeBinary(DOZE::BinaryFile& file, int version)
{
    file.writeString(name);
    writePlacementBinary(file);
    file.writeUnsignedChar(SPLINE_FOLLOWS);
    path.writeBinary(file, version);
    file.writeInt(getDrawPriority());
}

void ElementPath::draw(SpriteToScreen* view)
{
    if (!WorldDebugFlags::getShowPaths()) {
        return;
    }
    drawDebugRect(view);
    path.draw(view, DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f));
}

void ElementPath::drawSelected(SpriteToScreen* view)
{
    path.draw(view, DOZE::Colour(0.0f, 1.0f, 0.0f, 0.35f));
}

boost::shared_ptr<Element> ElementPath::clone()
{
    return boost::shared_ptr<Element>(new ElementPath(*this));
}
