/*
 * Keeps a level path's spline in step with the element's placement and checks spline data before
 * accepting it. Moving, scaling and rotating rewrite every spline point around the element's
 * position through changeSplinePoints, which resamples the path once afterwards. Both readers
 * first gather the stored points into a vector and hand it to adoptSpline. adoptSpline uses
 * splineReach to reject splines that are not finite or too long, and only then appends the points
 * and resamples. The binary writer always marks a spline as following, so every saved path carries
 * a spline record.
 */
#include "elementpath.h"

#include <cmath>

#include "debugfile.h"
#include "dozebinaryfile.h"
#include "dozexmlelement.h"
#include "worlddebugflags.h"

namespace {

// The spline marker of the binary record; any other value means none follows.
constexpr unsigned char SPLINE_FOLLOWS = 1;

bool isFinite(const DOZE::Vector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The length of the control polygons, which bounds the length of the curve; infinite
// when a number is not finite.
double splineReach(const std::vector<DOZE::SplinePoint>& points)
{
    double reach = 0.0;
    for (const DOZE::SplinePoint& p : points) {
        // Any non-finite number makes the reach HUGE_VAL, which adoptSpline rejects before any
        // summing could matter.
        if (!isFinite(p.pos) || !isFinite(p.coefIn) || !isFinite(p.coefOut)) {
            return HUGE_VAL;
        }
    }
    // Each segment adds a's out handle, the chord between the two control points and b's in
    // handle. For example, points at (0,0) and (10,0) with zero handles give a reach of 10. With
    // zero or one point the loop adds nothing and the reach is 0.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const DOZE::SplinePoint& a = points[i];
        const DOZE::SplinePoint& b = points[i + 1];
        reach += a.coefOut.getLength() + ((b.pos + b.coefIn) - (a.pos + a.coefOut)).getLength() +
                 b.coefIn.getLength();
    }
    return reach;
}

// Applies change to every spline point and resamples the path.
template <class Change>
void changeSplinePoints(DOZE::Path& path, Change change)
{
    // Each point is read, changed and written back; resampling waits until every point is set, so
    // it runs once.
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
    // The offset is taken before position changes. Moving from (0,0) to (5,2) adds (5,2) to every
    // point; handles are relative and stay as they are.
    const DOZE::Vector2d move = pos - position;
    changeSplinePoints(path, [&move](DOZE::SplinePoint& point) { point.pos += move; });
    position = pos;
}

void ElementPath::scaleFromCurrent(double factor)
{
    setWidth(width * factor);
    setHeight(height * factor);
    const DOZE::Vector2d centre = position;
    // Points scale about the position. The handles are relative, so they scale by the factor
    // alone.
    changeSplinePoints(path, [&](DOZE::SplinePoint& point) {
        point.pos = centre + (point.pos - centre) * factor;
        point.coefIn *= factor;
        point.coefOut *= factor;
    });
}

void ElementPath::rotateFromCurrent(double degrees)
{
    const DOZE::Vector2d centre = position;
    // Points turn about the position; the handles are relative, so they turn in place without the
    // offset.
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
    // The negated comparison also treats a NaN length as inert.
    return path.getNumSplinePoints() < 2 || !(path.getLength() > 0.0);
}

double ElementPath::fractionForDistance(double distance) const
{
    // For example, distance 25 on a path of length 100 gives 0.25. The result is not clamped, so
    // distances past the end give more than 1.
    return isInert() ? 0.0 : distance / path.getLength();
}

void ElementPath::adoptSpline(const std::vector<DOZE::SplinePoint>& points)
{
    const double reach = splineReach(points);
    // Negated so that a NaN reach is rejected too. A rejected spline leaves the path exactly as it
    // was.
    if (!(reach <= MAX_SPLINE_REACH)) {
        DebugFile::instance()->writeFormat(
            "Path \"%s\": the stored spline is not finite or reaches %g units (at most "
            "%g); read as an empty path",
            name.c_str(), reach, MAX_SPLINE_REACH);
        return;
    }
    for (const DOZE::SplinePoint& point : points) {
        // Appends to any points the path already holds; nothing here clears it first.
        path.addPoint(point);
    }
    path.segmentPath();
}

void ElementPath::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.queryStringAttribute("name", name);
    // Sets the position field directly, so an existing spline is not moved by the read.
    readPlacementXML(element);
    element.resetIterateChildren();
    // Only the first "path" child is read.
    DOZE::XmlElement pathElement = element.iterateChildren("path");
    if (pathElement.isValid()) {
        // The stored points are checked before the path resamples them.
        std::vector<DOZE::SplinePoint> read;
        pathElement.resetIterateChildren();
        for (DOZE::XmlElement p = pathElement.iterateChildren("point"); p.isValid();
             p = pathElement.iterateChildren("point")) {
            // Any attribute missing from a point leaves that field as a default-constructed
            // SplinePoint has it.
            DOZE::SplinePoint point;
            p.queryDoubleAttribute("x", point.pos.x);
            p.queryDoubleAttribute("y", point.pos.y);
            p.queryDoubleAttribute("coefinx", point.coefIn.x);
            p.queryDoubleAttribute("coefiny", point.coefIn.y);
            p.queryDoubleAttribute("coefoutx", point.coefOut.x);
            p.queryDoubleAttribute("coefouty", point.coefOut.y);
            read.push_back(point);
        }
        adoptSpline(read);
    }
    readDrawPriorityXML(element);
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

void ElementPath::readBinary(DOZE::BinaryFile& file, int)
{
    name = file.readString();
    readPlacementBinary(file);
    if (file.readUnsignedChar() == SPLINE_FOLLOWS) {
        // The DOZE::Path record, checked before the path resamples it.
        const int count = file.readInt();
        std::vector<DOZE::SplinePoint> read;
        // A count beyond the file ends at the first short read, which leaves the file
        // failed so that the level reader sees the record was cut short.
        for (int i = 0; i < count && file.isGood(); ++i) {
            DOZE::SplinePoint point;
            point.pos.x = file.readDouble();
            point.pos.y = file.readDouble();
            point.coefIn.x = file.readDouble();
            point.coefIn.y = file.readDouble();
            point.coefOut.x = file.readDouble();
            point.coefOut.y = file.readDouble();
            read.push_back(point);
        }
        // Fewer points than the count means the file ran out. The points that were read are still
        // checked and adopted, and the draw priority is still read afterwards.
        if (count > static_cast<int>(read.size())) {
            DebugFile::instance()->writeFormat(
                "Path \"%s\": %d spline points stored, %zu in the file", name.c_str(), count,
                read.size());
        }
        adoptSpline(read);
    }
    setDrawPriority(file.readInt());
}

void ElementPath::writeBinary(DOZE::BinaryFile& file, int version)
{
    file.writeString(name);
    writePlacementBinary(file);
    // Always 1, so a saved path always carries a spline record, even when the path is inert.
    file.writeUnsignedChar(SPLINE_FOLLOWS);
    path.writeBinary(file, version);
    file.writeInt(getDrawPriority());
}

void ElementPath::draw(SpriteToScreen* view)
{
    if (!WorldDebugFlags::getShowPaths()) {
        return;
    }
    // The grey rectangle is drawn first, so the white spline draws over it.
    drawDebugRect(view);
    path.draw(view, DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f));
}

void ElementPath::drawSelected(SpriteToScreen* view)
{
    // No flag check here, so a selected path shows even while paths are hidden.
    path.draw(view, DOZE::Colour(0.0f, 1.0f, 0.0f, 0.35f));
}

boost::shared_ptr<Element> ElementPath::clone()
{
    return boost::shared_ptr<Element>(new ElementPath(*this));
}
