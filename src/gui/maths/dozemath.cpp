/*
 * Provides the engine's numeric helpers: saturating rounding, clamps, angles in degrees, geometry,
 * random numbers built on std::rand, colour-space conversion and distance-based volume. Angles use
 * screen coordinates, with y growing downwards, so getAngleToPoint and rotatePoint negate y or the
 * angle to keep 90 degrees pointing up.
 */
#include "dozemath.h"

#include <cmath>
#include <cstdlib>
#include <climits>
#include <limits>
#include <utility>

#include "dozevector2d.h"

namespace DOZE {

namespace {

// Converts a whole-number double to int, saturating outside the range (NaN gives 0).
int saturateToInt(double whole)
{
    // NaN is the only value that is not equal to itself.
    if (!(whole == whole)) {
        return 0;
    }
    if (whole >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (whole <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(whole);
}

// Folds only once, so differences in -540..540 come back within -180..180: 350 - 10 = 340 becomes
// -20.
double fold(double difference)
{
    if (difference > 180.0) {
        difference -= 360.0;
    }
    if (difference < -180.0) {
        difference += 360.0;
    }
    return difference;
}

float fold(float difference)
{
    if (difference > 180.0f) {
        difference -= 360.0f;
    }
    if (difference < -180.0f) {
        difference += 360.0f;
    }
    return difference;
}

double normalise360(double angle)
{
    // Maps into 0..360 with floor, which also handles negatives: -30 gives -30 + 360 = 330.
    return angle - 360.0 * std::floor(angle * ONE_OVER_360);
}

double randomFraction()
{
    return std::rand() / RAND_RANGE;
}

template <typename T>
void clampValue(T& value, T lo, T hi)
{
    // If lo is above hi, the first test wins and the value becomes lo.
    if (value < lo) {
        value = lo;
    } else if (value > hi) {
        value = hi;
    }
}

// Volume 1 within near, 0 from far on, linear between.
float distanceVolume(const Vector2d& a, const Vector2d& b, double near, double far)
{
    const double distance = distanceBetweenPoints(a, b);
    double volume = 0.0;
    if (distance < near) {
        volume = 1.0;
    } else if (distance < far) {
        // Linear falloff between near and far: with near 50 and far 600, a distance of 325 gives 1
        // - 275 / 550 = 0.5.
        volume = 1.0 - (distance - near) / (far - near);
    }
    return static_cast<float>(normalizeVolume(volume));
}

} // namespace

bool XOR(bool a, bool b) { return a != b; }
bool implies(bool a, bool b) { return !a || b; }
void flipBool(bool& b) { b = !b; }
bool intToBool(int value) { return value != 0; }
int boolToInt(bool value) { return value ? 1 : 0; }

// Rounds half up and saturates: 2.5 gives 3, -2.5 gives -2, 1e12 gives INT_MAX.
int roundToInt(double x) { return saturateToInt(std::floor(x + 0.5)); }
int roundToIntF(float x) { return saturateToInt(std::floor(x + 0.5f)); }
int roundToEvenInt(double x) { return roundToInt(x); }
int roundToEvenInt(int n) { return n; }
int roundUpToInt(double x) { return saturateToInt(std::ceil(x)); }
int roundDownToInt(double x) { return saturateToInt(std::floor(x)); }
int truncateToInt(double x) { return saturateToInt(std::trunc(x)); }

float narrowToFloat(double x)
{
    const double largest = std::numeric_limits<float>::max();
    if (x > largest) {
        return std::numeric_limits<float>::max();
    }
    if (x < -largest) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(x);
}

double absoluteValue(double x) { return std::fabs(x); }
float absoluteValue(float x) { return std::fabs(x); }
int absoluteValue(int x) { return x < 0 ? -x : x; }

// A fixed tolerance of 0.0001, regardless of the size of the values.
bool floatEqual(float a, float b) { return std::fabs(a - b) <= 0.0001f; }
bool doubleEqual(double a, double b) { return std::fabs(a - b) <= 0.0001; }
// Zero counts as positive.
double getSign(double x) { return x >= 0.0 ? 1.0 : -1.0; }
// A sign argument of 0 gives the negative magnitude, as only s > 0 keeps x positive.
double changeToSignOf(double x, double s) { return s > 0.0 ? std::fabs(x) : -std::fabs(x); }
// Zero never differs in sign from anything.
bool differentSign(int a, int b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }
bool differentSign(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int minimum(int a, int b) { return a < b ? a : b; }
double minimum(double a, double b) { return a < b ? a : b; }
double minimum(double a, double b, double c) { return minimum(minimum(a, b), c); }
double minimum(double a, double b, double c, double d) { return minimum(minimum(a, b), minimum(c, d)); }
int maximum(int a, int b) { return a < b ? b : a; }
int maximum(int a, int b, int c) { return maximum(maximum(a, b), c); }
double maximum(double a, double b) { return a < b ? b : a; }
double maximum(double a, double b, double c) { return maximum(maximum(a, b), c); }
double maximum(double a, double b, double c, double d) { return maximum(maximum(a, b), maximum(c, d)); }

void clampInt(int& value, int lo, int hi) { clampValue(value, lo, hi); }
void clampLong(long& value, long lo, long hi) { clampValue(value, lo, hi); }
void clampFloat(float& value, float lo, float hi) { clampValue(value, lo, hi); }
void clampDouble(double& value, double lo, double hi) { clampValue(value, lo, hi); }
int addSaturated(int a, int b)
{
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    // Overflow can only come in b's direction: INT_MAX + 1 gives INT_MAX.
    return b > 0 ? INT_MAX : INT_MIN;
}
void swap(double& a, double& b) { std::swap(a, b); }
void swap(int& a, int& b) { std::swap(a, b); }
void swap(Vector2d& a, Vector2d& b) { std::swap(a, b); }

void setNeg180To180(float& angle)
{
    // Leaves the angle in -180..180 with 180 kept: 190 gives -170, 540 gives 180.
    angle -= 360.0f * std::floor(angle * ONE_OVER_360_F);
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
}

void setNeg180To180(double& angle)
{
    angle = normalise360(angle);
    if (angle > 180.0) {
        angle -= 360.0;
    }
}

float changeNeg180To180(float angle)
{
    setNeg180To180(angle);
    return angle;
}

double changeNeg180To180(double angle)
{
    setNeg180To180(angle);
    return angle;
}

double angleDifference(double a, double b) { return fold(a - b); }
float angleDifference(float a, float b) { return fold(a - b); }

bool angleIsBetweenAngles(double a, double b, double tolerance)
{
    return tolerance > std::fabs(fold(b - a));
}

// Averages across the shortest arc: 350 and 10 differ by 20 after folding, so the result is 360,
// which wraps to 0.
double getAverageAngle(double a, double b)
{
    return normalise360(a + fold(b - a) * 0.5);
}

// Returns a + fold(a - b) / 2, half the difference further away from b: a = 30 and b = 10 give 40.
// Differences of 90 or more return a unchanged.
double getCorrectionAngle(double a, double b)
{
    const double difference = fold(a - b);
    if (std::fabs(difference) >= 90.0) {
        return a;
    }
    const double turned = normalise360(a + difference);
    return normalise360(turned + fold(a - turned) * 0.5);
}

double randomAngle(double centre, double spread)
{
    // Uniform over centre ± spread: centre 90 and spread 10 give 80..100, wrapped into 0..360.
    return normalise360((centre - spread) + 2.0 * spread * randomFraction());
}

double getAngleToPoint(double x1, double y1, double x2, double y2)
{
    // y is negated for screen coordinates: from (0,0) to (0,-10) gives atan2(10, 0) = 90 degrees.
    return aTan2Deg(-(y2 - y1), x2 - x1);
}

double leadTarget(double tx, double ty, double tvx, double tvy, double sx, double sy,
                  double speed)
{
    // Aims at where the target will be after the time a shot needs to cover the current distance.
    const double time = distanceBetweenPoints(tx, ty, sx, sy) / speed;
    return aTan2Deg(-(ty + tvy * time - sy), tx + tvx * time - sx);
}

double tanDeg(double angle) { return std::tan(angle * DEG_TO_RAD); }

double aSinDeg(double x)
{
    // Clamped so that inputs just past ±1 from rounding give ±90 rather than NaN.
    clampDouble(x, -1.0, 1.0);
    return std::asin(x) * RAD_TO_DEG;
}

double aCosDeg(double x)
{
    clampDouble(x, -1.0, 1.0);
    return std::acos(x) * RAD_TO_DEG;
}

double aTanDeg(double x) { return std::atan(x) * RAD_TO_DEG; }
double aTan2Deg(double y, double x) { return std::atan2(y, x) * RAD_TO_DEG; }
float aTan2Degf(float y, float x) { return std::atan2(y, x) * RAD_TO_DEG_F; }

void rotatePoint(double& x, double& y, double angle)
{
    // The angle is negated to match screen coordinates: (1,0) turned by 90 degrees becomes (0,-1),
    // which points up.
    const double radians = -angle * DEG_TO_RAD;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double rotatedX = x * c - y * s;
    y = x * s + y * c;
    x = rotatedX;
}

void scalePoint(double& x, double& y, double scale)
{
    x *= scale;
    y *= scale;
}

void rotateScalePoint(double& x, double& y, double angle, double scale)
{
    rotatePoint(x, y, angle);
    scalePoint(x, y, scale);
}

double distanceBetweenPoints(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double distanceBetweenPoints(const Vector2d& a, const Vector2d& b)
{
    return distanceBetweenPoints(a.x, a.y, b.x, b.y);
}

bool lineSegmentIntersectPoint(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4, double& x, double& y)
{
    const double dx1 = x2 - x1;
    const double dy1 = y2 - y1;
    const double dx2 = x4 - x3;
    const double dy2 = y4 - y3;
    const double denominator = dx1 * dy2 - dx2 * dy1;
    // Segments that are parallel or nearly so, within 0.001, never intersect.
    if (std::fabs(denominator) <= 0.001) {
        return false;
    }
    const double ua = (dx2 * (y1 - y3) - dy2 * (x1 - x3)) / denominator;
    const double ub = (dx1 * (y1 - y3) - dy1 * (x1 - x3)) / denominator;
    // ua and ub are positions along each segment, and endpoints count: (0,0)-(2,0) and
    // (1,-1)-(1,1) give ua = ub = 0.5, so the hit is at (1,0).
    if (ua < 0.0 || ua > 1.0 || ub < 0.0 || ub > 1.0) {
        return false;
    }
    x = x1 + ua * dx1;
    y = y1 + ua * dy1;
    return true;
}

bool lineSegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4)
{
    double x = 0.0;
    double y = 0.0;
    return lineSegmentIntersectPoint(x1, y1, x2, y2, x3, y3, x4, y4, x, y);
}

bool rectIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Touching edges count as intersecting; each rectangle must have its first corner at the
    // smaller x and y.
    return x3 <= x2 && x4 >= x1 && y3 <= y2 && y4 >= y1;
}

bool rectIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4)
{
    return x3 <= x2 && x4 >= x1 && y3 <= y2 && y4 >= y1;
}

double getClosetPointOnLine(const Vector2d& a, const Vector2d& b, const Vector2d& p)
{
    const Vector2d ab = b - a;
    const Vector2d ap = p - a;
    // Computed in float, as the path queries were tuned with it.
    const float dot = narrowToFloat(ab.x * ap.x + ab.y * ap.y);
    const float lengthSquared = narrowToFloat(ab.x * ab.x + ab.y * ab.y);
    // A segment of no length is its first point.
    if (lengthSquared == 0.0f) {
        return 0.0;
    }
    // Returns the clamped position along a→b, not the point itself: a (0,0), b (10,0) and p (4,3)
    // give 40 / 100 = 0.4.
    double t = dot / lengthSquared;
    clampDouble(t, 0.0, 1.0);
    return t;
}

double randomDouble0to1() { return randomFraction(); }

double randomDouble0to1Centered2()
{
    const double first = randomFraction();
    // The mean of two uniform draws, which leans towards 0.5.
    return (first + randomFraction()) * 0.5;
}

double randomDouble(double lo, double hi) { return lo + (hi - lo) * randomFraction(); }

double randomDoubleCentered2(double lo, double hi)
{
    return lo + (hi - lo) * randomDouble0to1Centered2();
}

float randomFloat0to1() { return static_cast<float>(std::rand()) * 4.656613e-10f; }

float randomFloat(float lo, float hi)
{
    return lo + (hi - lo) * static_cast<float>(std::rand()) * 4.656613e-10f;
}

int randomIntFromPreRandomValue(int random, int lo, int hi)
{
    // Equal bounds would divide by zero; scripts can ask for them.
    const long long range = static_cast<long long>(hi) - lo;
    if (range == 0) {
        return lo;
    }
    return static_cast<int>(random % range + lo);
}

int randomInt(int lo, int hi) { return randomIntFromPreRandomValue(std::rand(), lo, hi); }

// Uses only the lowest bit of std::rand.
bool randomBool() { return (std::rand() & 1) != 0; }

// The weights add up to 1, so white gives 1.
double RGBToBrightness(double r, double g, double b) { return 0.3 * r + 0.59 * g + 0.11 * b; }

void RGBToHSV(double r, double g, double b, double& h, double& s, double& v)
{
    h = 0.0;
    const double largest = maximum(r, g, b);
    const double smallest = minimum(r, g, b);
    const double delta = largest - smallest;
    v = largest;
    // Greys, where delta is under 0.001, get hue and saturation 0, which also avoids a division by
    // zero.
    if (std::fabs(delta) < 0.001) {
        h = 0.0;
        s = 0.0;
        return;
    }
    s = delta / largest;
    const double hr = ((largest - r) / 6.0 + delta / 2.0) / delta;
    const double hg = ((largest - g) / 6.0 + delta / 2.0) / delta;
    const double hb = ((largest - b) / 6.0 + delta / 2.0) / delta;
    // Hue comes out in 0..1: red (1,0,0) gives 0.6667 - 0.6667 = 0, and green (0,1,0) gives 1/3 +
    // 0 = 1/3.
    if (std::fabs(r - largest) < 0.001) {
        h = hb - hg;
    } else if (std::fabs(g - largest) < 0.001) {
        h = 1.0 / 3.0 + hr - hb;
    } else if (std::fabs(b - largest) < 0.001) {
        h = 2.0 / 3.0 + hg - hr;
    }
    if (h < 0.0) {
        h += 1.0;
    }
    if (h > 1.0) {
        h -= 1.0;
    }
}

void HSVToRGB(double h, double s, double v, double& r, double& g, double& b)
{
    if (std::fabs(s) < 0.001) {
        r = g = b = v;
        return;
    }
    // A hue of 1 is treated as 0, so it lands in the red sector rather than past the table.
    const double sector = std::fabs(6.0 * h - 6.0) < 0.001 ? 0.0 : 6.0 * h;
    const int i = static_cast<int>(sector);
    const double f = sector - i;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    const double channels[6][3] = {
        {v, t, p},
        {q, v, p},
        {p, v, t},
        {p, q, v},
        {t, p, v},
        {v, p, q},
    };
    // Sectors outside 0..4, including negative hues, use the last row: hue 1/3 with s = v = 1
    // gives row 2 = (p, v, t) = (0, 1, 0).
    const int row = i >= 0 && i <= 4 ? i : 5;
    r = channels[row][0];
    g = channels[row][1];
    b = channels[row][2];
}

int hexToDecimal(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Any character that is not a hex digit reads as 0.
    return 0;
}

void hexColourToFloat(const std::string& hex, float& r, float& g, float& b)
{
    float* const channels[3] = {&r, &g, &b};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t at = 2 * i;
        // Characters past the end read as '0': "ff" gives red 1 with green and blue 0, and
        // "e4e4e4" gives 228 / 255 ≈ 0.894 for each channel.
        const char high = at < hex.size() ? hex[at] : '0';
        const char low = at + 1 < hex.size() ? hex[at + 1] : '0';
        *channels[i] = static_cast<float>(16 * hexToDecimal(high) + hexToDecimal(low)) / 255.0f;
    }
}

void getVolumeAndPan(const Vector2d& a, const Vector2d& b, float& volume, float& pan)
{
    volume = distanceVolume(a, b, 50.0, 600.0);
    // Pan is always 0: only the volume depends on the positions.
    pan = 0.0f;
}

void getVolumeAndPanLoud(const Vector2d& a, const Vector2d& b, float& volume, float& pan)
{
    volume = distanceVolume(a, b, 200.0, 800.0);
    pan = 0.0f;
}

double normalizeVolume(double volume)
{
    clampDouble(volume, 0.0, 1.0);
    return volume;
}

float normalizeVolume(float volume)
{
    clampFloat(volume, 0.0f, 1.0f);
    return volume;
}

} // namespace DOZE
