/*
 * Exercises the path type: spline points with handles are added, then resampled into segment
 * points spaced by a fixed step, and positions, directions and closest fractions are read back
 * from those samples. Queries on samples need `segmentPath` or `segmentPathOld` to have run after
 * the last `addPoint`; the readers rebuild the samples themselves. Handles a third of the way
 * along give a constant-speed parameter, so the expected samples can be worked out by hand. Some
 * results come back through static state: `Path::index` and `Path::localT` after `getPoint`, and
 * the `Spline` weights after each blend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "dozebinaryfile.h"
#include "dozepath.h"
#include "dozexmlelement.h"

namespace {

using DOZE::Path;
using DOZE::SplinePoint;
using DOZE::Vector2d;

// Handles a third of the way along make a straight segment whose parameter moves at a
// constant speed, so the resampling can be worked out by hand.
Path straightPath(const std::vector<Vector2d>& corners)
{
    Path path;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Handles are offsets from the corner. For corners (0,0) and (30,0), the first point gets
        // an out-handle of (10,0) and the second an in-handle of (-10,0); the ends get zero
        // handles.
        const Vector2d before = i > 0 ? (corners[i - 1] - corners[i]) / 3.0 : Vector2d();
        const Vector2d after = i + 1 < corners.size() ? (corners[i + 1] - corners[i]) / 3.0 : Vector2d();
        path.addPoint(SplinePoint(corners[i], before, after));
    }
    // Resampling runs once after all points are in, because the queries read the samples it leaves
    // behind.
    path.segmentPath();
    return path;
}

// A path through the corners with zero handles, resampled by the given resampler.
Path resampledPath(const std::vector<Vector2d>& corners, void (Path::*resample)())
{
    Path path;
    for (const Vector2d& corner : corners) {
        // With zero handles the parameter slows near each corner, which is the hard case for the
        // resampler.
        path.addPoint(SplinePoint(corner, Vector2d(), Vector2d()));
    }
    (path.*resample)();
    return path;
}

std::string scratchPath(const std::string& name)
{
    // Each test removes the file it writes here.
    return (std::filesystem::temp_directory_path() / ("gui_geometry_path_" + name)).string();
}

TEST(PathTest, ResamplesWithAnExactLastSample)
{
    const Path path = straightPath({{0, 0}, {30, 0}});
    // Steps of 3.005 up to 15.025; the last five steps share the rest evenly (2.995 each).
    const double expectedX[] = {0, 3.005, 6.01, 9.015, 12.02, 15.025, 18.02, 21.015, 24.01, 27.005, 30};
    // A step of 3.005 does not divide 30, so there are 11 samples and the end is spread over the
    // last five steps.
    ASSERT_EQ(path.getNumSegmentPoints(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_NEAR(path.getSegmentPoint(i).x, expectedX[i], 1e-9) << i;
        EXPECT_NEAR(path.getSegmentPoint(i).y, 0.0, 1e-12) << i;
    }
    EXPECT_EQ(path.getSegmentPoint(10), Vector2d(30, 0));
    // The reported length is the number of steps times the nominal step (30.05), not the true 30.
    EXPECT_DOUBLE_EQ(path.getLength(), 10 * 3.005);

    // Fractions are clamped to [0, 1], so 7 gives the end and -1 gives the start.
    EXPECT_EQ(path.getPos(1.0), Vector2d(30, 0));
    EXPECT_EQ(path.getPos(7.0), Vector2d(30, 0));
    EXPECT_EQ(path.getPos(-1.0), Vector2d(0, 0));
    // A fraction scales by count - 1 = 10 and interpolates between samples: 0.5 lands on sample 5,
    // and 0.05 lands halfway to sample 1 (1.5025).
    EXPECT_NEAR(path.getPos(0.5).x, 15.025, 1e-9);
    EXPECT_NEAR(path.getPos(0.05).x, 1.5025, 1e-9);
    // The approximate form snaps to the nearest sample: 0.4 of a step rounds down to sample 0, and
    // 0.6 rounds up to sample 1.
    EXPECT_NEAR(path.getPosApprox(0.04).x, 0.0, 1e-9);
    EXPECT_NEAR(path.getPosApprox(0.06).x, 3.005, 1e-9);
    EXPECT_NEAR(path.getDirectionAtPos(0.3), 0.0, 1e-9);
    EXPECT_NEAR(path.getDirectionAtPos(1.0), 0.0, 1e-9);

    const Path upwards = straightPath({{0, 0}, {0, -30}});
    // Directions are in degrees. Straight along +x is 0, and moving to negative y is 90.
    EXPECT_NEAR(upwards.getDirectionAtPos(0.5), 90.0, 1e-9);
}

TEST(PathTest, SlowStartsStillEndAtTheLastPoint)
{
    // Zero handles: the position barely moves near the ends, where the corrections do not
    // settle; the last sample is the end point all the same.
    const Path path = resampledPath({{0, 0}, {30, 0}}, &Path::segmentPath);
    const int count = path.getNumSegmentPoints();
    ASSERT_GE(count, 6);
    EXPECT_EQ(path.getSegmentPoint(count - 1), Vector2d(30, 0));
    // Whatever the spacing near the slow ends, the length still counts count - 1 nominal steps.
    EXPECT_DOUBLE_EQ(path.getLength(), 3.005 * (count - 1));
    for (double f = 0; f <= 1.0; f += 0.125) {
        const Vector2d p = path.getPos(f);
        EXPECT_TRUE(p.x >= 0 && p.x <= 30 && p.y == 0) << f;
    }

    Vector2d p;
    // `getPoint` takes the spline parameter, not a fraction, and clamps it to the curve's ends.
    path.getPoint(-3.0, p);
    EXPECT_EQ(p, Vector2d(0, 0));
    path.getPoint(5.0, p);
    EXPECT_EQ(p, Vector2d(30, 0));
    path.getPoint(0.5, p);
    // With zero handles at t = 0.5, the cubic gives 3·0.25·0.5·30 + 0.125·30 = 15.
    EXPECT_DOUBLE_EQ(p.x, 15.0);
}

TEST(PathTest, FindsTheClosestFraction)
{
    const Path path = straightPath({{0, 0}, {30, 0}});
    const int m = path.getNumSegmentPoints();
    // Nearest sample 5 (x 15.025), the next one (18.02) closer than the previous.
    EXPECT_NEAR(path.findClosestPosOnPath(Vector2d(16.5, 3), false), (5 + 1.475 / 2.995) / m, 1e-6);
    EXPECT_DOUBLE_EQ(path.findClosestPosOnPath(Vector2d(-50, 0), false), 0.0);
    // Past the end the result is the last sample's index over m, so it stays below 1.
    EXPECT_NEAR(path.findClosestPosOnPath(Vector2d(80, 0), false), (m - 1.0) / m, 1e-9);

    // A loop whose last sample lies just below its first: a point between them is near 1.
    const Path loop = straightPath({{0, 0}, {90, 0}, {90, 90}, {0, 90}, {0, 1}});
    const int n = loop.getNumSegmentPoints();
    ASSERT_EQ(loop.getSegmentPoint(n - 1), Vector2d(0, 1));
    // With the loop flag, the closing gap from the last sample (0,1) back to the first counts too:
    // y 0.3 is 0.7 of the way across, giving (n - 1 + 0.7) / n.
    EXPECT_NEAR(loop.findClosestPosOnPath(Vector2d(-0.1, 0.3), true), 1.0 - 0.3 / n, 1e-6);
    // Sample 15 sits at x 45.075, so x 45 falls just before it.
    EXPECT_NEAR(loop.findClosestPosOnPath(Vector2d(45, 1), true) * n, 15.0 + (45 - 15 * 3.005) / 3.005, 0.5);
}

TEST(PathTest, EditingIgnoresBadIndexes)
{
    Path path = straightPath({{0, 0}, {10, 0}, {20, 5}});
    for (const int index : {-1, 3, 100}) {
        // Indexes below zero or at or past the count leave the points untouched.
        path.removePoint(index);
        EXPECT_EQ(path.getNumSplinePoints(), 3) << index;
    }
    path.removePoint(1);
    EXPECT_EQ(path.getNumSplinePoints(), 2);
    // Removing a point shifts the later ones down by one index.
    EXPECT_EQ(path.getSplinePoint(1).pos, Vector2d(20, 5));
}

TEST(PathTest, RoundTripsThroughXmlAndBinary)
{
    Path path;
    path.addPoint(SplinePoint(Vector2d(1.5, -2), Vector2d(-3, 0.25), Vector2d(3, -0.25)));
    // The tiny handle value checks that XML text keeps full precision.
    path.addPoint(SplinePoint(Vector2d(40, 7), Vector2d(1e-7, 2), Vector2d(-1, 0)));
    path.segmentPath();

    DOZE::XmlElement element("path");
    path.writeXML(element);
    Path fromXml;
    fromXml.readXML(element);

    const std::string file = scratchPath("record.bin");
    {
        DOZE::BinaryFile out;
        ASSERT_TRUE(out.openWriteFile(file));
        path.writeBinary(out, 1);
    }
    // Four bytes for the count, then 48 per point: six doubles for the position and the two
    // handles.
    EXPECT_EQ(std::filesystem::file_size(file), 4u + 2 * 48);
    Path fromBinary;
    DOZE::BinaryFile in;
    ASSERT_TRUE(in.openReadFile(file));
    fromBinary.readBinary(in, 1);

    for (const Path* read : {&fromXml, &fromBinary}) {
        ASSERT_EQ(read->getNumSplinePoints(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(read->getSplinePoint(i), path.getSplinePoint(i)) << i;
        }
        // Both readers rebuild the samples, so counts and lengths match the source without another
        // resample.
        EXPECT_EQ(read->getNumSegmentPoints(), path.getNumSegmentPoints());
        EXPECT_DOUBLE_EQ(read->getLength(), path.getLength());
    }
    std::filesystem::remove(file);
}

TEST(PathTest, BadDataNeitherHangsNorCrashes)
{
    // A stored count far beyond the file: only the points that are there.
    const std::string file = scratchPath("corrupt.bin");
    {
        DOZE::BinaryFile out;
        ASSERT_TRUE(out.openWriteFile(file));
        // The count claims two billion points, but only seven doubles follow: one whole point of
        // six values and one stray value.
        out.writeInt(2000000000);
        for (const double value : {1.0, 2.0, 0.0, 0.0, 0.0, 0.0, 3.0}) {
            out.writeDouble(value);
        }
    }
    Path corrupt;
    DOZE::BinaryFile in;
    ASSERT_TRUE(in.openReadFile(file));
    corrupt.readBinary(in, 1);
    EXPECT_EQ(corrupt.getNumSplinePoints(), 1);
    // A single point yields no samples, and every query below falls back to zero.
    EXPECT_EQ(corrupt.getNumSegmentPoints(), 0);
    EXPECT_EQ(corrupt.getPos(0.5), Vector2d(0, 0));
    EXPECT_EQ(corrupt.getDirectionAtPos(0.5), 0.0);
    EXPECT_EQ(corrupt.findClosestPosOnPath(Vector2d(1, 1), true), 0.0);
    std::filesystem::remove(file);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case bounds the sample count. A path of zero length gives one sample, and the 1e12 case
    // reaches the cap of 200001.
    const struct {
        const char* name;
        std::vector<Vector2d> corners;
        int minSamples, maxSamples;
    } cases[] = {
        {"coincident points", {{5, 5}, {5, 5}, {5, 5}, {35, 5}}, 10, 12},
        {"all in one place", {{5, 5}, {5, 5}}, 1, 1},
        {"many points in one place", std::vector<Vector2d>(3000, Vector2d(1, 1)), 1, 1},
        {"not a number", {{0, 0}, {nan, 3}, {10, 0}}, 1, 200001},
        {"very far apart", {{0, 0}, {1e12, 0}}, 200001, 200001},
    };
    for (const auto& c : cases) {
        const Path path = resampledPath(c.corners, &Path::segmentPath);
        const int count = path.getNumSegmentPoints();
        EXPECT_GE(count, c.minSamples) << c.name;
        EXPECT_LE(count, c.maxSamples) << c.name;
        // The length rule holds even for capped or degenerate input.
        EXPECT_NEAR(path.getLength(), 3.005 * (count - 1), 1e-6 * count) << c.name;
        // The NaN case checks only termination and the count, not where the path ends.
        if (c.name != std::string("not a number")) {
            EXPECT_EQ(path.getPos(2.0), path.getSegmentPoint(count - 1)) << c.name;
            EXPECT_EQ(path.getSegmentPoint(count - 1), c.corners.back()) << c.name;
            Vector2d far;
            // Even a huge parameter clamps to the last corner.
            path.getPoint(1e300, far);
            EXPECT_EQ(far, c.corners.back()) << c.name;
        }
    }
}

// A fuzzer's find: a cusp (an out-handle straight back along the path) where the corrected
// step shrank to 1e-17 and resampling crawled on without samples for days.
TEST(PathTest, ACuspDoesNotStallResampling)
{
    Path path;
    // Extreme, denormal and huge handle values make a cusp where the corrected step nearly
    // vanishes.
    path.addPoint(SplinePoint(Vector2d(0, 0), Vector2d(-5, 0), Vector2d(-154.98036965970823, 1.04300337117525e-309)));
    path.addPoint(SplinePoint(Vector2d(0, -5), Vector2d(0, 5), Vector2d(10.00000000011596, 35)));
    path.addPoint(SplinePoint(Vector2d(10, 45), Vector2d(10, 4.27197407184204e+96), Vector2d(2.0000000000000284, -20)));
    path.segmentPath();
    const int count = path.getNumSegmentPoints();
    ASSERT_GE(count, 2);
    // The cap on sample count bounds the run, and the end is still exact.
    EXPECT_LE(count, 200001);
    EXPECT_EQ(path.getSegmentPoint(count - 1), Vector2d(10, 45));
}

TEST(PathTest, BisectingResamplerSpacesSamplesAlike)
{
    Path path;
    // Handles of 10 over a span of 30 are a third of the way, so the speed is constant.
    path.addPoint(SplinePoint(Vector2d(0, 0), Vector2d(), Vector2d(10, 0)));
    path.addPoint(SplinePoint(Vector2d(30, 0), Vector2d(-10, 0), Vector2d()));
    path.segmentPathOld();
    const int count = path.getNumSegmentPoints();
    ASSERT_GE(count, 7);
    EXPECT_EQ(path.getSegmentPoint(0), Vector2d(0, 0));
    // The search runs past the end, so the last sample is the end point itself.
    EXPECT_EQ(path.getSegmentPoint(count - 1), Vector2d(30, 0));
    EXPECT_DOUBLE_EQ(path.getLength(), 3.005 * (count - 1));
    // Halving from a guess that lands on the window's edge approaches it from below.
    for (int i = 1; i < count - 5; ++i) {
        const double step = path.getSegmentPoint(i).x - path.getSegmentPoint(i - 1).x;
        EXPECT_GT(step, 2.9999) << i;
        EXPECT_LE(step, 3.01) << i;
    }
    // The last five steps share the rest evenly.
    const double share = (30.0 - path.getSegmentPoint(count - 6).x) / 5.0;
    // Each of the last five steps is a fifth of what remains after sample count - 6.
    for (int i = count - 5; i < count; ++i) {
        EXPECT_NEAR(path.getSegmentPoint(i).x - path.getSegmentPoint(i - 1).x, share, 1e-9) << i;
    }

    const struct {
        const char* name;
        std::vector<Vector2d> corners;
        int minSamples, maxSamples;
    } bad[] = {
        {"a single point", {{5, 5}}, 0, 0},
        {"coincident points", std::vector<Vector2d>(300, Vector2d(1, 1)), 2, 300},
        {"very far apart", {{0, 0}, {1e12, 0}}, 200001, 200001},
    };
    for (const auto& c : bad) {
        const Path badPath = resampledPath(c.corners, &Path::segmentPathOld);
        const int samples = badPath.getNumSegmentPoints();
        EXPECT_GE(samples, c.minSamples) << c.name;
        EXPECT_LE(samples, c.maxSamples) << c.name;
        // A single point yields no samples, so there is no last one to check.
        if (samples > 0) {
            EXPECT_EQ(badPath.getSegmentPoint(samples - 1), c.corners.back()) << c.name;
        }
    }
}

TEST(SplineTest, BlendsAndKeepsTheWeights)
{
    Vector2d out;
    // The arguments are the x, y pairs of P0 to P3, then t.
    DOZE::Spline::getPoint(out, 0, 0, 8, 0, 0, 8, 8, 8, 0.25);
    // (1-t)³·P0 + 3(1-t)²t·P1 + 3(1-t)t²·P2 + t³·P3 at t = 1/4.
    EXPECT_DOUBLE_EQ(out.x, 3 * 0.75 * 0.0625 * 8 + 0.015625 * 8);
    EXPECT_DOUBLE_EQ(out.y, (3 * 0.5625 * 0.25 + 3 * 0.75 * 0.0625) * 8);
    // `a` and `b` keep 1 - t and t from the last call.
    EXPECT_DOUBLE_EQ(DOZE::Spline::a, 0.75);
    EXPECT_DOUBLE_EQ(DOZE::Spline::b, 0.25);

    const DOZE::SplineSegPoint p1{4, 0};
    const DOZE::SplineSegPoint p2{0, 4};
    const DOZE::SplineSegPoint p3{0, 0};
    DOZE::SplineSegPoint blended;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25 on p1, p2 and p3.
    DOZE::Spline::getPointFromCtrlPoint(&blended, &p1, &p2, &p3, 0.5);
    EXPECT_DOUBLE_EQ(blended.x, 1.0); // 0.25 · 4
    EXPECT_DOUBLE_EQ(blended.y, 2.0); // 0.5 · 4
    EXPECT_DOUBLE_EQ(DOZE::Spline::b1, 0.25);
    EXPECT_DOUBLE_EQ(DOZE::Spline::b2, 0.5);
    EXPECT_DOUBLE_EQ(DOZE::Spline::b3, 0.25);

    // Without a result nothing is computed: the weights stay those of the last blend.
    DOZE::Spline::getPointFromCtrlPoint(nullptr, &p1, &p2, &p3, 1.0);
    EXPECT_DOUBLE_EQ(DOZE::Spline::b1, 0.25);
    DOZE::Spline::getPointFromCtrlPoint(&blended, &p1, &p2, &p3, 1.0);
    // At t = 1 the blend lands on p1 exactly.
    EXPECT_EQ(blended.x, 4.0);
    EXPECT_EQ(blended.y, 0.0);
}

} // namespace

// This test reads the static index and local parameter that `getPoint` leaves for the segment it
// used.
TEST(PathTest, GetPointLeavesItsSegmentAndLocalParameter)
{
    // Three segments: the integer part of t picks the segment, and the fraction becomes the local
    // parameter.
    const Path path = straightPath({{0, 0}, {30, 0}, {60, 0}, {90, 0}});
    const struct {
        double t;
        int index;
        double localT;
    } cases[] = {
        {0.0, 0, 0.0}, {0.25, 0, 0.25}, {1.5, 1, 0.5}, {2.75, 2, 0.75},
        {3.0, 2, 1.0},   // the last point belongs to the last segment
        {7.0, 2, 1.0},   // past the end: clamped
        {-2.0, 0, 0.0},  // before the start: clamped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Vector2d out;
        path.getPoint(c.t, out);
        EXPECT_EQ(Path::index, c.index);
        EXPECT_DOUBLE_EQ(Path::localT, c.localT);
    }
}
