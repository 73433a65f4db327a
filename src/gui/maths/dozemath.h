#ifndef DOZE_MATH_H
#define DOZE_MATH_H

#include <string>

// Rounding, clamping, angles in degrees, small geometry, quick random numbers, colour
// space conversion and the distance volume of sounds. Angles are degrees, counter-clockwise
// as seen on the y-down screen: the angle of a vector v is aTan2Deg(-v.y, v.x).
namespace DOZE {

class Vector2d;

// The program's conversion factors derive from pi written as 3.14159265359; they are not
// the correctly rounded pi/180 and 180/pi, and polar results depend on them.
constexpr double DEG_TO_RAD = 0.017453292519944444;
constexpr double RAD_TO_DEG = 57.29577951307855;
constexpr float DEG_TO_RAD_F = 0x1.1df46cp-6f; // 0.017453294
constexpr float RAD_TO_DEG_F = 0x1.ca5dcp+5f;  // 57.295776
constexpr double ONE_OVER_360 = 0.002777777777777778;
constexpr float ONE_OVER_360_F = 0.0027777778f;
// rand() runs from 0 to this value.
constexpr double RAND_RANGE = 2147483647.0;

// Logic and rounding.
bool XOR(bool a, bool b);
bool implies(bool a, bool b);
void flipBool(bool& b);
bool intToBool(int value);
int boolToInt(bool value);
// floor(x + 0.5): halves round up, so -2.5 gives -2. Values beyond the int range saturate.
int roundToInt(double x);
int roundToIntF(float x);
// Same as roundToInt (halves round up, not to even).
int roundToEvenInt(double x);
int roundToEvenInt(int n);
int roundUpToInt(double x);
int roundDownToInt(double x);
// Towards zero; beyond the int range saturates, NaN gives 0.
int truncateToInt(double x);
// The nearest float; beyond the float range saturates to the largest float of that sign.
float narrowToFloat(double x);
double absoluteValue(double x);
float absoluteValue(float x);
int absoluteValue(int x);
// |a - b| <= 0.0001.
bool floatEqual(float a, float b);
bool doubleEqual(double a, double b);
// 1 for x >= 0 (also -0.0), else -1.
double getSign(double x);
// |x| when s > 0, else -|x|.
double changeToSignOf(double x, double s);
// One is above zero and the other below; zero has no sign.
bool differentSign(int a, int b);
bool differentSign(double a, double b);
bool isDigit(char c);

// Minimum, maximum, clamping (lo is tested first) and swapping.
int minimum(int a, int b);
double minimum(double a, double b);
double minimum(double a, double b, double c);
double minimum(double a, double b, double c, double d);
int maximum(int a, int b);
int maximum(int a, int b, int c);
double maximum(double a, double b);
double maximum(double a, double b, double c);
double maximum(double a, double b, double c, double d);
void clampInt(int& value, int lo, int hi);
void clampLong(long& value, long lo, long hi);
void clampFloat(float& value, float lo, float hi);
void clampDouble(double& value, double lo, double hi);
// a + b clamped to the int range: a count at the top stays there.
int addSaturated(int a, int b);
void swap(double& a, double& b);
void swap(int& a, int& b);
void swap(Vector2d& a, Vector2d& b);

// Angles. fold(d): above 180 loses 360, then below -180 gains 360, once each.
void setNeg180To180(float& angle);   // into (-180, 180]
void setNeg180To180(double& angle);
float changeNeg180To180(float angle);
double changeNeg180To180(double angle);
double angleDifference(double a, double b); // fold(a - b)
float angleDifference(float a, float b);
bool angleIsBetweenAngles(double a, double b, double tolerance); // tolerance > |fold(b - a)|
double getAverageAngle(double a, double b);                      // in [0, 360)
// a turned further away from b by half their difference, when they are less than 90 apart.
double getCorrectionAngle(double a, double b);
double randomAngle(double centre, double spread);                // in [0, 360)
// Direction from point 1 to point 2.
double getAngleToPoint(double x1, double y1, double x2, double y2);
// Aim of a shooter at (sx, sy) firing at speed towards a target moving with (tvx, tvy).
double leadTarget(double tx, double ty, double tvx, double tvy, double sx, double sy,
                  double speed);
double tanDeg(double angle);
double aSinDeg(double x); // x clamped to [-1, 1]
double aCosDeg(double x);
double aTanDeg(double x);
double aTan2Deg(double y, double x);
float aTan2Degf(float y, float x);
// Turns (x, y) counter-clockwise on the screen by angle.
void rotatePoint(double& x, double& y, double angle);
void scalePoint(double& x, double& y, double scale);
void rotateScalePoint(double& x, double& y, double angle, double scale);

// Geometry.
double distanceBetweenPoints(double x1, double y1, double x2, double y2);
double distanceBetweenPoints(const Vector2d& a, const Vector2d& b);
// Segments 1-2 and 3-4 cross (ends included); nearly parallel ones never do.
bool lineSegmentIntersect(double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4);
bool lineSegmentIntersectPoint(double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4, double& x, double& y);
// [x1, x2]×[y1, y2] and [x3, x4]×[y3, y4] overlap or touch.
bool rectIntersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
bool rectIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4);
// Parameter 0..1 of the point of segment a-b nearest to p; 0 when a and b coincide.
double getClosetPointOnLine(const Vector2d& a, const Vector2d& b, const Vector2d& p);

// Quick random numbers from the C library generator (seeded by the GUI manager).
double randomDouble0to1();
double randomDouble0to1Centered2();
double randomDouble(double lo, double hi);
double randomDoubleCentered2(double lo, double hi);
float randomFloat0to1();
float randomFloat(float lo, float hi);
// lo to hi - 1 (hi < lo gives lo to lo + (lo - hi) - 1); equal bounds give lo.
int randomInt(int lo, int hi);
int randomIntFromPreRandomValue(int random, int lo, int hi);
bool randomBool();

// Colour conversion; h, s, v and r, g, b in 0..1.
double RGBToBrightness(double r, double g, double b);
void RGBToHSV(double r, double g, double b, double& h, double& s, double& v);
void HSVToRGB(double h, double s, double v, double& r, double& g, double& b);
// "RRGGBB" (no leading #), either case.
void hexColourToFloat(const std::string& hex, float& r, float& g, float& b);
// The value of one hexadecimal digit, either case; 0 for anything else.
int hexToDecimal(char c);

// Volume 1 up to 50 units away, falling to 0 at 600; pan 0.
void getVolumeAndPan(const Vector2d& a, const Vector2d& b, float& volume, float& pan);
// The same from 200 to 800 units.
void getVolumeAndPanLoud(const Vector2d& a, const Vector2d& b, float& volume, float& pan);
double normalizeVolume(double volume);
float normalizeVolume(float volume);

} // namespace DOZE

#endif
