/*
 * Checks the DOZE maths helpers against tables of inputs and expected results: rounding, clamping
 * and saturated addition; angle folding, differences and averages; segment, rectangle and
 * closest-point geometry; random ranges; hex and HSV colour conversion; and volume by distance.
 * Most tests loop over a constant table and stream the input into each failure message, so a
 * failing row names its own case. The random test seeds std::srand before drawing, and the volume
 * test checks two falloff curves over the same distances.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "dozemath.h"
#include "dozevector2d.h"

namespace {

TEST(MathUtilsTest, Rounding)
{
    // Each row gives x and its expected nearest, upward and downward results. The one rounded
    // column is checked against both roundToInt and roundToEvenInt, so in both, halves go toward
    // positive infinity (2.5 gives 3, -2.5 gives -2, -0.5 gives 0), and values far outside int
    // range saturate at INT_MAX or INT_MIN instead of overflowing.
    const struct {
        double x;
        int rounded, up, down;
    } cases[] = {
        {2.5, 3, 3, 2},
        {-2.5, -2, -2, -3},
        {0.49, 0, 1, 0},
        {-0.5, 0, 0, -1},
        {7.0, 7, 7, 7},
        {1e300, INT_MAX, INT_MAX, INT_MAX},
        {-1e300, INT_MIN, INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DOZE::roundToInt(c.x), c.rounded) << c.x;
        EXPECT_EQ(DOZE::roundToEvenInt(c.x), c.rounded) << c.x;
        EXPECT_EQ(DOZE::roundUpToInt(c.x), c.up) << c.x;
        EXPECT_EQ(DOZE::roundDownToInt(c.x), c.down) << c.x;
    }
    EXPECT_EQ(DOZE::roundToIntF(-2.5f), -2);
    EXPECT_EQ(DOZE::truncateToInt(-2.7), -2);
    // NaN has no integer value; truncation is expected to yield 0.
    EXPECT_EQ(DOZE::truncateToInt(std::nan("")), 0);
    // A double beyond float range narrows to the largest finite float of the same sign, not to
    // infinity.
    EXPECT_EQ(DOZE::narrowToFloat(1e300), std::numeric_limits<float>::max());
    EXPECT_EQ(DOZE::narrowToFloat(-1e300), -std::numeric_limits<float>::max());
    EXPECT_EQ(DOZE::narrowToFloat(0.5), 0.5f);
    // Negative zero is expected to have sign 1.0.
    EXPECT_EQ(DOZE::getSign(-0.0), 1.0);
    EXPECT_EQ(DOZE::changeToSignOf(-3.0, 0.0), -3.0);
    // Zero and -1 are not treated as differing in sign.
    EXPECT_FALSE(DOZE::differentSign(0, -1));
    EXPECT_TRUE(DOZE::differentSign(2.0, -1.0));

    EXPECT_EQ(DOZE::addSaturated(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(DOZE::addSaturated(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(DOZE::addSaturated(INT_MIN, -1), INT_MIN);
    // Opposite signs cannot overflow, so INT_MAX plus INT_MIN is the plain sum -1.
    EXPECT_EQ(DOZE::addSaturated(INT_MAX, INT_MIN), -1);

    // The bounds lo 10 and hi 0 conflict; 5 falls below lo and becomes 10, not 0.
    int value = 5;
    DOZE::clampInt(value, 10, 0); // lo is tested first
    EXPECT_EQ(value, 10);
}

TEST(MathUtilsTest, Angles)
{
    // Expected results lie in (-180, 180]: 180 stays, -180 becomes 180, 540 loses one turn to 180,
    // and 190 becomes -170. The float overload gets a looser tolerance.
    const struct {
        double angle, folded;
    } wraps[] = {{180.0, 180.0}, {540.0, 180.0}, {-180.0, 180.0}, {190.0, -170.0}, {-190.0, 170.0}, {0.0, 0.0}};
    for (const auto& c : wraps) {
        EXPECT_NEAR(DOZE::changeNeg180To180(c.angle), c.folded, 1e-9) << c.angle;
        EXPECT_NEAR(DOZE::changeNeg180To180(static_cast<float>(c.angle)), c.folded, 1e-4) << c.angle;
    }

    // Each row pins all three helpers on the same pair. 350 with -350 gives a difference of 340,
    // while 350 with 10 gives -20, so the two second angles are not handled as the same value.
    const struct {
        double a, b, difference, average, correction;
    } pairs[] = {
        {350.0, -350.0, 340.0, 180.0, 350.0},
        {350.0, 10.0, -20.0, 0.0, 340.0},
        {10.0, 350.0, 20.0, 0.0, 20.0},
        {10.0, 0.0, 10.0, 5.0, 15.0},
        {100.0, 0.0, 100.0, 50.0, 100.0},
    };
    for (const auto& c : pairs) {
        EXPECT_NEAR(DOZE::angleDifference(c.a, c.b), c.difference, 1e-9) << c.a << " " << c.b;
        // fmod lets an average reported as 360 still match the expected 0.
        EXPECT_NEAR(std::fmod(DOZE::getAverageAngle(c.a, c.b), 360.0), c.average, 1e-9) << c.a << " " << c.b;
        EXPECT_NEAR(DOZE::getCorrectionAngle(c.a, c.b), c.correction, 1e-9) << c.a << " " << c.b;
    }
    // 350 and 5 are 15 degrees apart across zero; a limit of 16 includes them and 15 does not, so
    // the comparison is strict.
    EXPECT_TRUE(DOZE::angleIsBetweenAngles(350.0, 5.0, 16.0));
    EXPECT_FALSE(DOZE::angleIsBetweenAngles(350.0, 5.0, 15.0));

    // A point with negative y is at 90 degrees, so y grows downward in these helpers.
    EXPECT_NEAR(DOZE::getAngleToPoint(0.0, 0.0, 0.0, -5.0), 90.0, 1e-9);
    // A target moving up at the shooter's speed, 10 to the right: aim 45 degrees up.
    EXPECT_NEAR(DOZE::leadTarget(10.0, 0.0, 0.0, -1.0, 0.0, 0.0, 1.0), 45.0, 1e-9);
    // Arguments outside [-1, 1] are expected to clamp, giving 90 and 180 rather than NaN.
    EXPECT_NEAR(DOZE::aSinDeg(2.0), 90.0, 1e-9);
    EXPECT_NEAR(DOZE::aCosDeg(-2.0), 180.0, 1e-9);

    double x = 1.0;
    double y = 0.0;
    // Turning (1, 0) by 90 degrees and scaling by 3 gives (0, -3), the same upward-is-negative-y
    // convention as getAngleToPoint.
    DOZE::rotateScalePoint(x, y, 90.0, 3.0);
    EXPECT_NEAR(x, 0.0, 1e-9);
    EXPECT_NEAR(y, -3.0, 1e-9);
}

TEST(MathUtilsTest, SegmentsRectanglesAndClosestPoints)
{
    // x and y are only checked when the segments cross. Parallel and collinear rows expect false
    // even where the segments overlap.
    const struct {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool crosses;
        double x, y;
    } segments[] = {
        {0, 0, 10, 0, 5, -5, 5, 5, true, 5, 0},
        {0, 0, 10, 0, 10, 0, 10, 5, true, 10, 0}, // touching at an end
        {0, 0, 10, 0, 11, -5, 11, 5, false, 0, 0},
        {0, 0, 10, 0, 0, 1, 10, 1, false, 0, 0},  // parallel
        {0, 0, 10, 0, 2, 0, 8, 0, false, 0, 0},   // collinear overlap counts as parallel
    };
    for (const auto& s : segments) {
        double x = 0.0;
        double y = 0.0;
        EXPECT_EQ(DOZE::lineSegmentIntersectPoint(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4, x, y),
                  s.crosses);
        EXPECT_EQ(DOZE::lineSegmentIntersect(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4), s.crosses);
        if (s.crosses) {
            EXPECT_NEAR(x, s.x, 1e-9);
            EXPECT_NEAR(y, s.y, 1e-9);
        }
    }
    // Rectangles that share only the corner (10, 10) count as intersecting, while a 0.5 gap does
    // not.
    EXPECT_TRUE(DOZE::rectIntersect(0, 0, 10, 10, 10, 10, 20, 20));
    EXPECT_FALSE(DOZE::rectIntersect(0.0, 0.0, 10.0, 10.0, 10.5, 0.0, 20.0, 20.0));

    const DOZE::Vector2d a(0.0, 0.0);
    const DOZE::Vector2d b(10.0, 0.0);
    // The result is the fraction along a to b of the closest point, clamped to [0, 1]. (2.5, 7)
    // projects to x 2.5, a quarter of the way; points past either end give 1 or 0, and a
    // zero-length segment gives 0.
    EXPECT_DOUBLE_EQ(DOZE::getClosetPointOnLine(a, b, DOZE::Vector2d(15.0, 3.0)), 1.0);
    EXPECT_DOUBLE_EQ(DOZE::getClosetPointOnLine(a, b, DOZE::Vector2d(-4.0, 3.0)), 0.0);
    EXPECT_DOUBLE_EQ(DOZE::getClosetPointOnLine(a, b, DOZE::Vector2d(2.5, 7.0)), 0.25);
    EXPECT_DOUBLE_EQ(DOZE::getClosetPointOnLine(a, a, DOZE::Vector2d(2.5, 7.0)), 0.0);
}

TEST(MathUtilsTest, QuickRandomNumbersStayInRange)
{
    std::srand(7);
    EXPECT_EQ(DOZE::randomInt(5, 5), 5);
    EXPECT_EQ(DOZE::randomIntFromPreRandomValue(123, -4, -4), -4);
    // randomInt(0, 3) is expected to give only 0 to 2, so its upper bound is excluded. With the
    // bounds reversed, (10, 5) gives 10 to 14, five values counted up from the first argument.
    // Four hundred draws make a missing value unlikely.
    std::set<int> seen;
    std::set<int> reversed;
    for (int i = 0; i < 400; ++i) {
        seen.insert(DOZE::randomInt(0, 3));
        reversed.insert(DOZE::randomInt(10, 5));
        const double d = DOZE::randomDouble(2.0, 3.0);
        EXPECT_TRUE(d >= 2.0 && d <= 3.0) << d;
        const float f = DOZE::randomFloat(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
        const double angle = DOZE::randomAngle(0.0, 30.0);
        // randomAngle(0, 30) spreads within 30 degrees either side of 0, folded into [0, 360), so
        // results near 360 stand for small negative angles.
        EXPECT_TRUE(angle >= 0.0 && angle < 360.0 && (angle <= 30.0 || angle >= 330.0)) << angle;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(reversed, (std::set<int>{10, 11, 12, 13, 14}));
    // 17 over the five values 10 to 14 picks 12, which matches 10 + 17 % 5.
    EXPECT_EQ(DOZE::randomIntFromPreRandomValue(17, 10, 15), 12);
}

TEST(MathUtilsTest, ColourConversions)
{
    // Hex strings parse case-insensitively, two digits per channel, divided by 255. An unusable
    // string like "zz" overwrites the -1 sentinels with 0.
    const struct {
        const char* hex;
        float r, g, b;
    } hexes[] = {
        {"ff8000", 1.0f, 128.0f / 255.0f, 0.0f},
        {"FF8000", 1.0f, 128.0f / 255.0f, 0.0f},
        {"0a0B0c", 10.0f / 255.0f, 11.0f / 255.0f, 12.0f / 255.0f},
        {"zz", 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : hexes) {
        float r = -1.0f, g = -1.0f, b = -1.0f;
        DOZE::hexColourToFloat(c.hex, r, g, b);
        EXPECT_FLOAT_EQ(r, c.r) << c.hex;
        EXPECT_FLOAT_EQ(g, c.g) << c.hex;
        EXPECT_FLOAT_EQ(b, c.b) << c.hex;
    }

    // Any character that is not a hex digit, such as 'g' or '#', maps to 0.
    const struct {
        char digit;
        int value;
    } digits[] = {{'0', 0}, {'7', 7}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15}, {'g', 0}, {'#', 0}};
    for (const auto& d : digits) {
        EXPECT_EQ(DOZE::hexToDecimal(d.digit), d.value) << d.digit;
    }

    // Hue is a fraction of a turn: green 1/3, blue 2/3, yellow 1/6. A grey has no hue or
    // saturation, so both are 0. Each row is checked in both directions.
    const struct {
        double r, g, b, h, s, v;
    } colours[] = {
        {1, 0, 0, 0, 1, 1},
        {0, 1, 0, 1.0 / 3.0, 1, 1},
        {0, 0, 1, 2.0 / 3.0, 1, 1},
        {1, 1, 0, 1.0 / 6.0, 1, 1},
        {0.5, 0.25, 0.25, 0, 0.5, 0.5},
        {0.3, 0.3, 0.3, 0, 0, 0.3},
    };
    for (const auto& c : colours) {
        double h = -1, s = -1, v = -1;
        DOZE::RGBToHSV(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-9);
        EXPECT_NEAR(s, c.s, 1e-9);
        EXPECT_NEAR(v, c.v, 1e-9);
        double r = -1, g = -1, b = -1;
        DOZE::HSVToRGB(c.h, c.s, c.v, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-9);
        EXPECT_NEAR(g, c.g, 1e-9);
        EXPECT_NEAR(b, c.b, 1e-9);
    }
    double r = 0, g = 0, b = 0;
    DOZE::HSVToRGB(1.0, 1.0, 1.0, r, g, b); // hue 1 is red again
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(b, 0.0);
}

TEST(MathUtilsTest, VolumeFallsWithDistance)
{
    // Distances straight below the listener give pan 0. Volume is 1 near, 0.5 at 325 and 0 by 600,
    // while the loud curve reaches 0.5 only at 500 and 0 at 900.
    const struct {
        double distance;
        float volume, loudVolume;
    } cases[] = {
        {10.0, 1.0f, 1.0f},
        {325.0, 0.5f, 0.791667f},
        {500.0, 0.181818f, 0.5f},
        {600.0, 0.0f, 1.0f / 3.0f},
        {900.0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float volume = -1.0f, pan = -1.0f;
        DOZE::getVolumeAndPan(DOZE::Vector2d(0.0, 0.0), DOZE::Vector2d(0.0, c.distance), volume, pan);
        EXPECT_NEAR(volume, c.volume, 1e-5) << c.distance;
        EXPECT_EQ(pan, 0.0f);
        // The loud form is given the points in the other order and along x; only its volume is
        // checked.
        DOZE::getVolumeAndPanLoud(DOZE::Vector2d(c.distance, 0.0), DOZE::Vector2d(0.0, 0.0), volume, pan);
        EXPECT_NEAR(volume, c.loudVolume, 1e-5) << c.distance;
    }
}

} // namespace
