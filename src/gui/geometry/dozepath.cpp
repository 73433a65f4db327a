/*
 * Joins spline points with cubic Bézier segments, resamples the curve into segment points about
 * 3.005 units apart, and answers position, direction and nearest-point queries by a fraction of
 * those samples. getPoint evaluates the curve at a spline parameter and leaves the segment and
 * local parameter in the statics index and localT, which every Path shares. segmentPath and
 * segmentPathOld walk that parameter from 0 to the last point, pushing each sample together with
 * its parameter, before evenOutEnd respaces the tail. Reading from XML or binary appends points
 * and resamples at once, and draw resamples when it finds no samples; any other edit needs an
 * explicit segmentPath before the fraction queries see it.
 */
#include "dozepath.h"

#include <cmath>
#include <limits>

#include "KPTK.h"
#include "dozebinaryfile.h"
#include "dozemath.h"
#include "dozeshapes.h"
#include "dozexmlelement.h"
#include "spritetoscreen.h"

namespace DOZE {

namespace {

// Accepted distance between consecutive samples, a band 0.01 wide around SEGMENT_LENGTH;
// segmentPath stops correcting a step once it lands inside.
const double WINDOW_LOW = 3.0;
const double WINDOW_HIGH = 3.01;
// The same window on squared distances, for the bisecting resampler.
const double WINDOW_LOW_SQUARED = 9.0;
// 3.01 squared, so the two windows agree without taking square roots.
const double WINDOW_HIGH_SQUARED = 9.0601;
// Caps the corrections, advances and halvings of one step; when they run out, the last try is
// kept, whether it is in the window or not.
const int MAX_CORRECTIONS = 20;
// In spline parameter units, a tenth of one Bézier segment. It is also the step used after a
// stationary stretch or a failed correction.
const double FIRST_STEP = 0.1;
// Coincident spline points still give positions a rounding error apart; a move this small
// is no move, and dividing by it would throw the parameter far along the path.
const double STATIONARY = 1e-9;
// A path of this many samples is over half a million units long; a longer one comes from
// bad data and is cut there.
const std::size_t MAX_SEGMENT_POINTS = 200000;
// Steps that add no sample (a stationary stretch) count too, so that resampling ends on any
// data; a path needing more steps is cut there as well.
const std::size_t MAX_STEPS = 4 * MAX_SEGMENT_POINTS;
// Number of samples, counted back from the last, whose parameters evenOutEnd shares out.
const int EVENED_SAMPLES = 5;
// Half the side of each marker square in screen units, and also the spacing of the points the
// curve is drawn through.
const double MARK_SIZE = 5.0;

// The six numbers of a point, in their file order, with their XML names.
struct PointField {
    // Member pointers: first which vector of a SplinePoint, then which coordinate of it, so one
    // table drives all four readers and writers.
    Vector2d SplinePoint::*vector;
    decltype(&Vector2d::x) coordinate;
    const char* name;
};

// The order of this table is the order of the six doubles in the binary format, as readBinary and
// writeBinary both walk it.
const PointField POINT_FIELDS[] = {
    {&SplinePoint::pos,     &Vector2d::x, "x"},
    {&SplinePoint::pos,     &Vector2d::y, "y"},
    {&SplinePoint::coefIn,  &Vector2d::x, "coefinx"},
    {&SplinePoint::coefIn,  &Vector2d::y, "coefiny"},
    {&SplinePoint::coefOut, &Vector2d::x, "coefoutx"},
    {&SplinePoint::coefOut, &Vector2d::y, "coefouty"},
};

// Writable access, used when a point is read in.
double& field(SplinePoint& point, const PointField& f)
{
    return point.*f.vector.*f.coordinate;
}

double field(const SplinePoint& point, const PointField& f)
{
    return point.*f.vector.*f.coordinate;
}

// A fraction as a position along n samples, clamped to them (NaN counts as 0).
double clampedPosition(double fraction, std::size_t count)
{
    // count must be at least 1, since count - 1 would wrap round; the callers return early when
    // there are no samples. E.g. over 11 samples, fraction 0.5 gives 5.0, -0.2 gives 0 and 1.3
    // gives 10.
    const double last = static_cast<double>(count - 1);
    double x = std::isnan(fraction) ? 0.0 : fraction * last;
    clampDouble(x, 0.0, last);
    return x;
}

// A null transform leaves coordinates in sprite space.
double toScreenX(const SpriteToScreen* transform, double x)
{
    return transform ? transform->spriteToScreenX(x) : x;
}

double toScreenY(const SpriteToScreen* transform, double y)
{
    return transform ? transform->spriteToScreenY(y) : y;
}

} // namespace

// Only the spline points change; the samples stay as they were until segmentPath runs again.
void Path::removePoint(int index)
{
    if (index >= 0 && index < getNumSplinePoints()) {
        splinePoints.erase(splinePoints.begin() + index);
    }
}

// Written by every getPoint on two or more points, from any Path, even through a const call.
int Path::index = 0;
double Path::localT = 0.0;

void Path::getPoint(double t, Vector2d& out) const
{
    const std::size_t count = splinePoints.size();
    if (count < 2) {
        out = count == 1 ? splinePoints[0].pos : Vector2d();
        return;
    }
    // Clamped before it becomes an index, so that a runaway parameter stays on the path.
    const double last = static_cast<double>(count - 1);
    if (std::isnan(t)) {
        t = 0.0;
    }
    clampDouble(t, 0.0, last);
    index = static_cast<int>(t);
    // At the end parameter, t would name a segment past the last point; holding index at count - 2
    // gives the last segment with localT 1. E.g. with three points, t = 2.0 gives index 1 and
    // localT 1.0 (the third point), and t = 1.4 gives index 1 and localT 0.4.
    clampInt(index, 0, static_cast<int>(count) - 2);
    localT = t - index;
    clampDouble(localT, 0.0, 1.0);
    const SplinePoint& from = splinePoints[static_cast<std::size_t>(index)];
    const SplinePoint& to = splinePoints[static_cast<std::size_t>(index) + 1];
    // Handles are stored as offsets from their point, so the control points are made absolute
    // here.
    const Vector2d control1 = from.pos + from.coefOut;
    const Vector2d control2 = to.pos + to.coefIn;
    Spline::getPoint(out, from.pos.x, from.pos.y, to.pos.x, to.pos.y, control1.x, control1.y,
                     control2.x, control2.y, localT);
}

Vector2d Path::positionAt(double t) const
{
    Vector2d p;
    getPoint(t, p);
    return p;
}

bool Path::startSegments(std::vector<double>& parameters)
{
    // Cleared even when it fails, so a path of fewer than two points ends with no samples and
    // length 0. parameters is only appended to, so callers pass an empty one.
    segmentPoints.clear();
    length = 0.0;
    if (splinePoints.size() < 2) {
        return false;
    }
    segmentPoints.push_back(positionAt(0.0));
    parameters.push_back(0.0);
    return true;
}

void Path::appendSegment(const Vector2d& point, double& t, std::vector<double>& parameters)
{
    // Each sample is pushed with its parameter, keeping parameters aligned index by index with
    // segmentPoints for evenOutEnd.
    segmentPoints.push_back(point);
    parameters.push_back(t);
    // The length counts steps, not measured distance.
    length += SEGMENT_LENGTH;
    const double tEnd = static_cast<double>(splinePoints.size() - 1);
    // t refers to the caller's t1, so setting it to the end parameter also ends the caller's loop,
    // whose condition is t1 < tEnd.
    if (segmentPoints.size() >= MAX_SEGMENT_POINTS && t < tEnd) {
        KPTK::logMessage("Path: more than %zu segment points; the path is cut at its end point",
                         MAX_SEGMENT_POINTS);
        t = tEnd;
        segmentPoints.push_back(positionAt(tEnd));
        parameters.push_back(tEnd);
        length += SEGMENT_LENGTH;
    }
}

void Path::segmentPath()
{
    // The spline parameter of every segment point, for evening out the end.
    std::vector<double> parameters;
    if (!startSegments(parameters)) {
        return;
    }
    const double tEnd = static_cast<double>(splinePoints.size() - 1);
    // t0 is the parameter of the last step's end, previousStart the one before it, and step the
    // span tried first for the next sample.
    double t0 = 0.0;
    double previousStart = 0.0;
    double step = FIRST_STEP;
    double t1 = 0.0;
    std::size_t steps = 0;
    do {
        const Vector2d p0 = positionAt(t0);
        // The first guess reuses the last span, as the parameter spacing of about 3 units changes
        // little between neighbouring samples.
        t1 = t0 + step;
        Vector2d p1 = positionAt(t1);
        double distance = distanceBetweenPoints(p0, p1);
        bool settled = false;
        double tried = t1 - t0;
        for (int correction = 0; correction < MAX_CORRECTIONS; ++correction) {
            tried = t1 - t0;
            // A stationary stretch (coincident points) gives no slope to correct with.
            if (distance < STATIONARY || tried == 0.0) {
                break;
            }
            // A secant step: the chord's units per parameter give how far to move. E.g. distance
            // 2.0 over a tried span of 0.1 is 20 units per parameter, so t1 moves on by (3.005 -
            // 2.0) / 20 = 0.05025.
            t1 += (SEGMENT_LENGTH - distance) / (distance / tried);
            p1 = positionAt(t1);
            distance = distanceBetweenPoints(p0, p1);
            if (distance >= WINDOW_LOW && distance <= WINDOW_HIGH) {
                settled = true;
                break;
            }
        }
        // tried was measured before the last correction, so the next guess is the span from before
        // that correction.
        step = tried;
        // !(t1 > t0) is also true for NaN.
        if (!(t1 > t0) || !std::isfinite(t1)) {
            // The corrections ran backwards or away: move on by the first guess instead.
            step = FIRST_STEP;
            t1 = t0 + step;
            p1 = positionAt(t1);
        }
        // Near the end the curve runs out and the distance may not reach the window. When the last
        // move, taken twice more, would reach or pass the end, the step snaps to it. E.g. tEnd 3,
        // previousStart 2.85 and t0 2.9 give 2.9 + 2 × 0.05 = 3.0, so t1 becomes 3.
        const float lastMove = static_cast<float>(t0 - previousStart);
        const float projected = static_cast<float>(t0 + 2.0 * lastMove);
        if (!settled && projected >= tEnd) {
            t1 = tEnd;
            p1 = positionAt(tEnd);
        }
        previousStart = t0;
        t0 = t1;
        // A stationary stretch (coincident points) adds no samples and no length. The step
        // corrected down to nothing there would crawl on, so the next starts afresh.
        if (!(distanceBetweenPoints(p0, p1) < STATIONARY)) {
            appendSegment(p1, t1, parameters);
        } else {
            step = FIRST_STEP;
        }
        // Every pass counts, whether it stores a sample or not, so the loop ends even when the
        // parameter crawls.
        if (++steps >= MAX_STEPS && t1 < tEnd) {
            KPTK::logMessage("Path: more than %zu steps; the path is cut at its end point", MAX_STEPS);
            t1 = tEnd;
            appendSegment(positionAt(tEnd), t1, parameters);
        }
    } while (t1 < tEnd);
    evenOutEnd(parameters);
}

// Produces the same samples, parameters and evened tail as segmentPath; only the search for each
// step differs.
void Path::segmentPathOld()
{
    std::vector<double> parameters;
    if (!startSegments(parameters)) {
        return;
    }
    const double tEnd = static_cast<double>(splinePoints.size() - 1);
    double t0 = 0.0;
    double step = FIRST_STEP;
    double t1 = 0.0;
    do {
        const Vector2d p0 = positionAt(t0);
        // Reach past the spacing, then halve back into its window.
        double guess = t0 + step;
        Vector2d p1 = positionAt(guess);
        // Widens the guess by FIRST_STEP, at most 20 times, until it lies at least 3 units away,
        // so that the bisection below starts with the window between its ends.
        for (int advance = 0; advance < MAX_CORRECTIONS && (p1 - p0).getLengthSquared() < WINDOW_LOW_SQUARED;
             ++advance) {
            guess += FIRST_STEP;
            p1 = positionAt(guess);
        }
        double low = t0;
        double high = guess;
        // low stays short of the window and high beyond it. E.g. low 0 and high 0.3: if t1 = 0.15
        // is too far, high becomes 0.15 and the next t1 is 0.075.
        for (int halving = 0; halving < MAX_CORRECTIONS; ++halving) {
            t1 = (low + high) * 0.5;
            p1 = positionAt(t1);
            const double squared = (p1 - p0).getLengthSquared();
            if (squared >= WINDOW_LOW_SQUARED && squared <= WINDOW_HIGH_SQUARED) {
                break;
            }
            if (squared > WINDOW_HIGH_SQUARED) {
                high = t1;
            } else {
                low = t1;
            }
        }
        if (!(t1 > t0) || !std::isfinite(t1)) {
            // No room left to halve in: move on by the first guess instead.
            t1 = t0 + FIRST_STEP;
            p1 = positionAt(t1);
        }
        // The accepted span becomes the next first guess.
        step = t1 - t0;
        t0 = t1;
        appendSegment(p1, t1, parameters);
    } while (t1 < tEnd);
    evenOutEnd(parameters);
}

// Only the parameters are evened, not the distances, and the last sample is not moved. E.g. with
// 100 samples, tEnd 4 and parameters[94] = 3.8, the share is 0.04, putting samples 95 to 98 at
// 3.84, 3.88, 3.92 and 3.96.
void Path::evenOutEnd(const std::vector<double>& parameters)
{
    // The last step is usually short; the last five steps share the rest evenly. A path of
    // fewer than six samples has nothing to even out.
    const std::size_t count = segmentPoints.size();
    if (count < EVENED_SAMPLES + 1) {
        return;
    }
    const double tEnd = static_cast<double>(splinePoints.size() - 1);
    const double tBase = parameters[count - 1 - EVENED_SAMPLES];
    const double share = (tEnd - tBase) / EVENED_SAMPLES;
    for (int k = 1; k < EVENED_SAMPLES; ++k) {
        getPoint(tBase + k * share, segmentPoints[count - 1 - EVENED_SAMPLES + k]);
    }
}

Vector2d Path::getPos(double fraction) const
{
    const std::size_t count = segmentPoints.size();
    if (count == 0) {
        return Vector2d();
    }
    // Fractions index samples, not spline parameters. E.g. with 11 samples, fraction 0.55 gives x
    // = 5.5, halfway between samples 5 and 6; fraction 1 gives x = 10, where j is held at 10 and
    // the last sample comes back whole.
    const double x = clampedPosition(fraction, count);
    const std::size_t i = static_cast<std::size_t>(x);
    const double weight = x - static_cast<double>(i);
    const std::size_t j = i + 1 < count ? i + 1 : count - 1;
    return segmentPoints[i] * (1.0 - weight) + segmentPoints[j] * weight;
}

Vector2d Path::getPosApprox(double fraction) const
{
    const std::size_t count = segmentPoints.size();
    if (count == 0) {
        return Vector2d();
    }
    // Rounds to the nearest sample: with 11 samples, 0.54 gives 5.4 and sample 5, while 0.56 gives
    // 5.6 and sample 6.
    const std::size_t i = static_cast<std::size_t>(clampedPosition(fraction, count) + 0.5);
    return segmentPoints[i < count ? i : count - 1];
}

double Path::getDirectionAtPos(double fraction) const
{
    const std::size_t count = segmentPoints.size();
    if (count < 2) {
        return 0.0;
    }
    // A fraction at or past 1 lands on the last sample, which starts no segment, so the last
    // segment is used instead.
    std::size_t i = static_cast<std::size_t>(clampedPosition(fraction, count));
    if (i + 1 >= count) {
        i = count - 2;
    }
    const Vector2d& a = segmentPoints[i];
    const Vector2d& b = segmentPoints[i + 1];
    // y is negated because screen y grows downwards, so angles turn counter-clockwise as seen on
    // the screen.
    return aTan2Deg(-(b.y - a.y), b.x - a.x);
}

double Path::findClosestPosOnPath(const Vector2d& position, bool looped) const
{
    const int count = static_cast<int>(segmentPoints.size());
    if (count < 2) {
        return 0.0;
    }
    // Wraps any int, negative ones too, into 0..count - 1; e.g. -1 gives count - 1.
    auto wrap = [count](int index) { return ((index % count) + count) % count; };
    auto squaredDistance = [&](int index) {
        return (segmentPoints[static_cast<std::size_t>(index)] - position).getLengthSquared();
    };

    // Coarse to fine: every tenth point of the range, then the range around the best.
    int best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    int lo = 0;
    int hi = count - 1;
    // Each pass samples the range at a tenth of its size, then narrows to the points between the
    // best one's sampled neighbours, about a fifth of the range, until a range under 20 points has
    // been checked point by point. E.g. with 1000 points the steps are 100, then 19 over a range
    // of 199, then 3 over 37, then 1 over 5.
    for (;;) {
        const int size = hi - lo + 1;
        const int step = maximum(size / 10, 1);
        // hi is checked on every pass, even when the step overshoots it.
        for (int index = lo;; index += step) {
            if (index > hi) {
                index = hi;
            }
            const int point = looped ? wrap(index) : index;
            const double distance = squaredDistance(point);
            // bestDistance carries across passes, so a narrower pass can only improve on the best.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = point;
            }
            if (index == hi) {
                break;
            }
        }
        if (size < 20) {
            break;
        }
        lo = best - step + 1;
        hi = best + step - 1;
        // A looped range may run below 0 or past the end; wrap brings each index back into range.
        if (!looped) {
            lo = maximum(lo, 0);
            hi = minimum(hi, count - 1);
        }
    }

    // The segment used is the one toward the nearer neighbour; the ends of an open path have only
    // one neighbour.
    const int previous = looped ? wrap(best - 1) : best - 1;
    const int next = looped ? wrap(best + 1) : best + 1;
    bool towardsPrevious = false;
    if (!looped && best == 0) {
        towardsPrevious = false;
    } else if (!looped && best == count - 1) {
        towardsPrevious = true;
    } else {
        towardsPrevious = squaredDistance(previous) < squaredDistance(next);
    }
    const int neighbour = towardsPrevious ? previous : next;
    // The result is used as a share of one sample step from best toward the neighbour, negated
    // when that neighbour lies behind.
    double along = getClosetPointOnLine(segmentPoints[static_cast<std::size_t>(best)],
                                        segmentPoints[static_cast<std::size_t>(neighbour)], position);
    if (towardsPrevious) {
        along = -along;
    }
    // E.g. with 101 samples, best 50 and 0.4 toward the next give (50 + 0.4) / 101. On a looped
    // path, best 0 with 0.3 toward sample 100 gives -0.3 / 101, which wraps to just under 1.
    double fraction = (best + along) / count;
    if (looped) {
        if (fraction >= 1.0) {
            fraction -= 1.0;
        } else if (fraction < 0.0) {
            fraction += 1.0;
        }
    } else {
        clampDouble(fraction, 0.0, 1.0);
    }
    return fraction;
}

void Path::readXML(XmlElement& element)
{
    element.resetIterateChildren();
    // Only children named point are visited, after the iteration is reset; points are appended to
    // those already held.
    for (XmlElement child = element.iterateChildren("point"); child.isValid();
         child = element.iterateChildren("point")) {
        SplinePoint point;
        for (const PointField& f : POINT_FIELDS) {
            child.queryDoubleAttribute(f.name, field(point, f));
        }
        splinePoints.push_back(point);
    }
    // Resampled at once, so the fraction queries see the new points.
    segmentPath();
}

void Path::writeXML(XmlElement& element) const
{
    for (const SplinePoint& point : splinePoints) {
        XmlElement child("point");
        for (const PointField& f : POINT_FIELDS) {
            child.setDoubleAttribute(f.name, field(point, f));
        }
        element.insertEndChild(child);
    }
}

// The version is not used. A negative count reads nothing, and a point cut off by the end of the
// file is dropped whole, since isGood is checked after its six doubles.
void Path::readBinary(BinaryFile& file, int)
{
    const int count = file.readInt();
    // Each point is read only while the file still holds one; a corrupt count allocates
    // nothing.
    for (int k = 0; k < count && file.isGood(); ++k) {
        SplinePoint point;
        for (const PointField& f : POINT_FIELDS) {
            field(point, f) = file.readDouble();
        }
        if (file.isGood()) {
            splinePoints.push_back(point);
        }
    }
    segmentPath();
}

void Path::writeBinary(BinaryFile& file, int) const
{
    // The count comes first, then the doubles in table order, matching readBinary.
    file.writeInt(getNumSplinePoints());
    for (const SplinePoint& point : splinePoints) {
        for (const PointField& f : POINT_FIELDS) {
            file.writeDouble(field(point, f));
        }
    }
}

void Path::draw(const SpriteToScreen* transform, const Colour& colour)
{
    // Fewer than two spline points leave the samples empty, so such a path tries to resample again
    // on every draw.
    if (segmentPoints.empty()) {
        segmentPath();
    }
    Shapes* const shapes = Shapes::instance();
    for (const SplinePoint& point : splinePoints) {
        // The point, then the absolute ends of its in-handle and out-handle.
        const Vector2d ends[3] = {point.pos, point.pos + point.coefIn, point.pos + point.coefOut};
        double x[3];
        double y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = toScreenX(transform, ends[i].x);
            y[i] = toScreenY(transform, ends[i].y);
        }
        // Coordinates are already on the screen here, so no transform is passed: red for the
        // point, grey lines and blue squares for the handles.
        shapes->drawFillRect(nullptr, x[0] - MARK_SIZE, y[0] - MARK_SIZE, x[0] + MARK_SIZE,
                             y[0] + MARK_SIZE, 1.0, 0.0, 0.0, 1.0);
        for (int handle = 1; handle < 3; ++handle) {
            shapes->drawLine(nullptr, x[0], y[0], x[handle], y[handle], 0.5, 0.5, 0.5, 1.0);
        }
        for (int handle = 1; handle < 3; ++handle) {
            shapes->drawFillRect(nullptr, x[handle] - MARK_SIZE, y[handle] - MARK_SIZE,
                                 x[handle] + MARK_SIZE, y[handle] + MARK_SIZE, 0.0, 0.0, 1.0, 1.0);
        }
    }
    if (segmentPoints.empty()) {
        return;
    }
    // A step of about MARK_SIZE units, as a fraction of the length; e.g. length 300 gives 5 / 300,
    // about 0.0167, so some 60 lines. The last point drawn is the last multiple of step below 1,
    // and the curve is passed through transform because it is still in sprite space.
    const double step = MARK_SIZE / length;
    Vector2d previous = getPos(0.0);
    for (int k = 0; k * step < 1.0; ++k) {
        const Vector2d current = getPos(k * step);
        shapes->drawLine(transform, previous.x, previous.y, current.x, current.y, colour.r,
                         colour.g, colour.b, colour.a);
        previous = current;
    }
}

} // namespace DOZE
