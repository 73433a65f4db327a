#ifndef DOZE_PATH_H
#define DOZE_PATH_H

#include <vector>

#include "dozecolour.h"
#include "dozespline.h"
#include "dozevector2d.h"

class SpriteToScreen;

namespace DOZE {

class BinaryFile;
class XmlElement;

// A smooth path through spline points, joined by cubic Bézier segments (point i's position
// and out-handle to point i+1's in-handle and position). After its points change, the path
// is resampled (segmentPath) into segment points about 3.005 units apart, so that a
// fraction 0..1 maps to a position, a direction and a length in proportion to the
// distance travelled. Queries take fractions; the spline parameter (0 at the first point,
// n - 1 at the last) is used only while resampling.
class Path {
public:
    static constexpr double SEGMENT_LENGTH = 3.005;

    // The segment and the parameter within it of the last getPoint on a path of two or more
    // points, shared by every path.
    static int index;
    static double localT;

    void addPoint(const SplinePoint& point) { splinePoints.push_back(point); }
    // Out of range is ignored.
    void removePoint(int index);
    int getNumSplinePoints() const { return static_cast<int>(splinePoints.size()); }
    // Index must be valid.
    SplinePoint getSplinePoint(int index) const { return splinePoints[static_cast<std::size_t>(index)]; }
    void setSplinePoint(int index, const SplinePoint& point) { splinePoints[static_cast<std::size_t>(index)] = point; }

    // Position at spline parameter t, clamped to the path; (0, 0) for an empty path.
    void getPoint(double t, Vector2d& out) const;
    // Rebuilds the segment points; call it after editing points. The spacing is found by
    // correcting the step with the local slope.
    void segmentPath();
    // The earlier resampler, which nothing calls: the spacing is found by bisection.
    void segmentPathOld();
    // 3.005 times the number of segment steps.
    double getLength() const { return length; }
    int getNumSegmentPoints() const { return static_cast<int>(segmentPoints.size()); }
    Vector2d getSegmentPoint(int index) const { return segmentPoints[static_cast<std::size_t>(index)]; }

    // The position at a fraction, interpolated between segment points; fractions are
    // clamped to 0..1 (above 1 gives exactly the last point).
    Vector2d getPos(double fraction) const;
    // The nearest segment point.
    Vector2d getPosApprox(double fraction) const;
    // Degrees, counter-clockwise on the screen, of the segment that holds the fraction.
    double getDirectionAtPos(double fraction) const;
    // The fraction of the path point nearest to position. Looped paths wrap into 0..1,
    // others are clamped to it.
    double findClosestPosOnPath(const Vector2d& position, bool looped) const;

    // "point" children with "x", "y", "coefinx", "coefiny", "coefoutx", "coefouty",
    // appended, then resampled.
    void readXML(XmlElement& element);
    void writeXML(XmlElement& element) const;
    // An int count, then six doubles per point; appended, then resampled. A count that
    // the file cannot hold reads the points that are there.
    void readBinary(BinaryFile& file, int version);
    void writeBinary(BinaryFile& file, int version) const;

    // Debug drawing: the points and handles, then the resampled path in colour.
    void draw(const SpriteToScreen* transform, const Colour& colour);

private:
    Vector2d positionAt(double t) const;
    // Empties the segment points and takes the first; false for fewer than two spline points.
    bool startSegments(std::vector<double>& parameters);
    // Appends one sample at parameter t; past the most a path may hold, the end point closes
    // the path and t becomes the end parameter.
    void appendSegment(const Vector2d& point, double& t, std::vector<double>& parameters);
    void evenOutEnd(const std::vector<double>& parameters);

    std::vector<SplinePoint> splinePoints;
    std::vector<Vector2d> segmentPoints;
    double length = 0.0;
};

} // namespace DOZE

#endif
