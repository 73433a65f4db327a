/*
 * Checks the engine's maths types against worked numbers: Vector2d and Vector2df with angles in
 * degrees, Matrix2d composition and inversion, Colour clamping, packing and its four-byte binary
 * form, and TRandom against the standard mt19937. The two angle conventions differ:
 * Vector2d::setPolar and rotatePoint at 90 degrees point up the screen (negative y), while
 * Matrix2d::setRotation at 90 maps (1, 0) to (0, 1), down it. Mixed float and double arithmetic
 * takes the precision of the left operand. TRandom saves its state into a 2500-byte buffer and a
 * restore continues the same sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "dozebinaryfile.h"
#include "dozecolour.h"
#include "dozematrix2d.h"
#include "dozerandom.h"
#include "dozevector2d.h"

namespace {

// Absolute tolerance for every double comparison made through expectNear.
const double TOLERANCE = 1e-9;

// Checks both coordinates and labels each failure with what, so a failing case names itself.
void expectNear(const DOZE::Vector2d& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, y, TOLERANCE) << what;
}

TEST(VectorTest, PolarFormFollowsTheScreen)
{
    DOZE::Vector2d v;
    // setPolar(2, 90) gives (0, -2): angles turn from +x toward negative y, up a screen whose y
    // grows downward, and getPolar inverts this.
    v.setPolar(2.0, 90.0);
    expectNear(v, 0.0, -2.0, "setPolar(2, 90) points up the screen");

    double r = 0.0;
    double angle = 0.0;
    DOZE::Vector2d(0.0, -2.0).getPolar(r, angle);
    EXPECT_NEAR(r, 2.0, TOLERANCE);
    EXPECT_NEAR(angle, 90.0, TOLERANCE);

    DOZE::Vector2d turned(1.0, 0.0);
    turned.rotatePoint(90.0);
    expectNear(turned, 0.0, -1.0, "rotatePoint(90) turns up the screen");

    DOZE::Vector2d lengthened(3.0, 4.0);
    // (3, 4) has length 5, so setR(10) scales it by 2 to (6, 8); setTheta(180) then keeps the
    // length 10 and gives (-10, 0).
    lengthened.setR(10.0);
    expectNear(lengthened, 6.0, 8.0, "setR keeps the direction");
    lengthened.setTheta(180.0);
    expectNear(lengthened, -10.0, 0.0, "setTheta keeps the length");
}

TEST(VectorTest, LengthRules)
{
    struct Case {
        double x, y, min, max, expectedX, expectedY;
    };
    // boundR clamps the length into [min, max] and keeps the direction: 10 becomes 5, 0.5 becomes
    // 1, and (-6, -8) of length 10 halves to (-3, -4).
    const Case bounds[] = {
        {0.0, 3.0, 1.0, 5.0, 0.0, 3.0},
        {0.0, 10.0, 1.0, 5.0, 0.0, 5.0},
        {0.0, 0.5, 1.0, 5.0, 0.0, 1.0},
        {-6.0, -8.0, 1.0, 5.0, -3.0, -4.0},
    };
    for (const Case& c : bounds) {
        DOZE::Vector2d v(c.x, c.y);
        v.boundR(c.min, c.max);
        expectNear(v, c.expectedX, c.expectedY, "boundR");
    }

    // A vector this short normalizes to zero instead of to unit length.
    DOZE::Vector2d tiny(0.00005, 0.0);
    tiny.normalize();
    EXPECT_EQ(tiny, DOZE::Vector2d(0.0, 0.0));
    DOZE::Vector2d v(3.0, 4.0);
    v.normalize();
    expectNear(v, 0.6, 0.8, "normalize");

    // The tolerance applies per axis: 0.09 on each axis passes though the straight-line distance
    // is about 0.127, while exactly 0.1 on one axis fails.
    EXPECT_FALSE(DOZE::Vector2d(0.0, 0.0).roughlyEqual(DOZE::Vector2d(0.1, 0.0), 0.1));
    EXPECT_TRUE(DOZE::Vector2d(0.0, 0.0).roughlyEqual(DOZE::Vector2d(0.09, -0.09), 0.1));
}

TEST(VectorTest, MixedPrecisionFollowsTheLeftOperand)
{
    const DOZE::Vector2d wide(0.1, 1e-12);
    const DOZE::Vector2df narrow(0.5f, 0.25f);
    const DOZE::Vector2d sum = wide + narrow;
    EXPECT_EQ(sum.x, 0.1 + 0.5);
    EXPECT_EQ(sum.y, 1e-12 + 0.25);
    // The double is narrowed to float before adding, so 1e-12 vanishes against 0.25f.
    const DOZE::Vector2df narrowSum = narrow + wide;
    EXPECT_EQ(narrowSum.x, 0.5f + 0.1f);
    EXPECT_EQ(narrowSum.y, 0.25f);
}

TEST(MatrixTest, OrderOfComposition)
{
    DOZE::Matrix2d rotation;
    rotation.setRotation(90.0);
    // Matrix rotation runs the opposite way to Vector2d::rotatePoint: 90 degrees takes (1, 0) down
    // the screen to (0, 1).
    expectNear(rotation * DOZE::Vector2d(1.0, 0.0), 0.0, 1.0, "setRotation(90) turns down the screen");
    EXPECT_NEAR(rotation.getAngle(), 90.0, TOLERANCE);

    DOZE::Matrix2d m;
    m.setTranslate(10.0, 0.0);
    m.rotate(90.0);
    // (1, 0) rotates to (0, 1) and is then moved by 10 to (10, 1). apply(n) scales after m, giving
    // (20, 3); *= scales first, giving (2, 0), which rotates to (0, 2) and moves to (10, 2).
    expectNear(m * DOZE::Vector2d(1.0, 0.0), 10.0, 1.0, "rotate acts before the translation");

    DOZE::Matrix2d n;
    n.setScaleXY(2.0, 3.0);
    DOZE::Matrix2d applied = m;
    applied.apply(n);
    DOZE::Matrix2d multiplied = m;
    multiplied *= n;
    expectNear(applied * DOZE::Vector2d(1.0, 0.0), 20.0, 3.0, "apply: n acts after");
    expectNear(multiplied * DOZE::Vector2d(1.0, 0.0), 10.0, 2.0, "*=: n acts first");

    DOZE::Matrix2d moved;
    moved.setScale(2.0);
    moved.translate(1.0, 2.0);
    // After setScale(2), the translation by (1, 2) is scaled too, so the origin lands at (2, 4).
    expectNear(moved * DOZE::Vector2d(0.0, 0.0), 2.0, 4.0, "translate is scaled");
    EXPECT_NEAR(moved.getScale(), 2.0, TOLERANCE);
}

TEST(MatrixTest, InverseUndoes)
{
    // Arguments read as x' = 2x + 1y + 5 and y' = -1x + 3y - 7, so the determinant is 2·3 - 1·(-1)
    // = 7; the singular matrix has 1·4 - 2·2 = 0, and its inverse is not finite.
    const DOZE::Matrix2d m(2.0, 1.0, 5.0, -1.0, 3.0, -7.0);
    EXPECT_DOUBLE_EQ(m.getDeterminant(), 7.0);
    const DOZE::Vector2d p(1.5, -2.5);
    expectNear(m.getInverse() * (m * p), p.x, p.y, "inverse");
    const DOZE::Matrix2d singular(1.0, 2.0, 0.0, 2.0, 4.0, 0.0);
    EXPECT_FALSE(std::isfinite(singular.getInverse().a));

    // The float matrix maps a double vector; its integer coefficients stay exact in float, so the
    // expected values are plain double sums.
    const DOZE::Matrix2df narrow(m);
    const DOZE::Vector2d mapped = narrow * p;
    expectNear(mapped, 2.0 * 1.5 - 2.5 + 5.0, -1.5 - 7.5 - 7.0, "float matrix maps a double vector");
}

TEST(ColourTest, ClampsPresetsAndPacks)
{
    const DOZE::Colour clamped(1.5f, -0.2f, 0.5f, 1.0f);
    EXPECT_EQ(clamped, DOZE::Colour(1.0f, 0.0f, 0.5f, 1.0f));
    DOZE::Colour unchanged(0.1f, 0.2f, 0.3f, 0.4f);
    unchanged.setColourType(9);
    EXPECT_EQ(unchanged, DOZE::Colour(0.1f, 0.2f, 0.3f, 0.4f));
    // Channels clamp into [0, 1]; setColourType(9) leaves the colour unchanged.
    EXPECT_EQ(DOZE::Colour(DOZE::Colour::GREY), DOZE::Colour(0.5f, 0.5f, 0.5f, 1.0f));

    // Packing is 0xRRGGBBAA with rounding: 0.5 · 255 = 127.5 becomes 0x80. Unpacking reverses it,
    // so 0x80 reads back as 128 / 255.
    EXPECT_EQ(static_cast<unsigned int>(DOZE::Colour(1.0f, 0.5f, 0.0f, 1.0f).getIntRepresentation()),
              0xFF8000FFu);
    DOZE::Colour unpacked;
    unpacked.setIntRepresentation(static_cast<int>(0x80FF00FFu));
    EXPECT_FLOAT_EQ(unpacked.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(unpacked.g, 1.0f);
    EXPECT_FLOAT_EQ(unpacked.b, 0.0f);

    // A six-digit hex string gives channels over 255, so 80 gives 128 / 255, about 0.50196.
    const DOZE::Colour hex(std::string("FF8000"));
    EXPECT_FLOAT_EQ(hex.r, 1.0f);
    EXPECT_NEAR(hex.g, 0.50196, 1e-5);
    EXPECT_FLOAT_EQ(hex.b, 0.0f);

    DOZE::Colour fromHsv;
    fromHsv.setHSV(1.0f / 3.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_NEAR(fromHsv.g, 1.0f, 1e-5);
    EXPECT_NEAR(fromHsv.getHue(), 1.0 / 3.0, 1e-5);
}

TEST(ColourTest, BinaryFormIsFourBytes)
{
    // The inner scope ends the writer's lifetime before the file is read back; 0.2, 0.4, 0.6 and 1
    // times 255 give the bytes 51, 102, 153 and 255.
    const std::string path = (std::filesystem::temp_directory_path() / "gui_maths_colour.bin").string();
    {
        DOZE::BinaryFile file;
        ASSERT_TRUE(file.openWriteFile(path));
        DOZE::Colour(0.2f, 0.4f, 0.6f, 1.0f).writeBinary(file);
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, (std::vector<unsigned char>{51, 102, 153, 255}));

    DOZE::BinaryFile file;
    ASSERT_TRUE(file.openReadFile(path));
    DOZE::Colour read;
    read.readBinary(file);
    EXPECT_NEAR(read.r, 0.2f, 1.0f / 255.0f);
    EXPECT_NEAR(read.g, 0.4f, 1.0f / 255.0f);
    EXPECT_NEAR(read.b, 0.6f, 1.0f / 255.0f);
    EXPECT_FLOAT_EQ(read.a, 1.0f);
    std::filesystem::remove(path);
}

TEST(RandomTest, MatchesTheReferenceGenerator)
{
    // The standard library's mt19937 is an independent implementation of the same
    // generator; 5489 is the reference seed.
    TRandom generator;
    generator.Seed(5489u);
    std::mt19937 reference(5489u);
    // 3499211612 is the first output for seed 5489, and the reference is advanced once to stay in
    // step for the 1999 outputs compared after it.
    EXPECT_EQ(generator.Rand32(), 3499211612u);
    reference();
    for (int i = 1; i < 2000; ++i) {
        ASSERT_EQ(generator.Rand32(), reference()) << "output " << i;
    }

    // init_by_array with the reference key {0x123, 0x234, 0x345, 0x456}, the key the
    // constructor uses, starts the published output list.
    TRandom fromKey;
    const unsigned int published[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u};
    for (const unsigned int expected : published) {
        EXPECT_EQ(fromKey.Rand32(), expected);
    }
}

TEST(RandomTest, StateSavesAndRestores)
{
    TRandom generator;
    generator.Seed(42u);
    generator.Rand32();

    std::vector<unsigned char> small(2499, 0xAB);
    // A buffer that is too small is left untouched and the needed size, 2500, is returned, as it
    // is for a null buffer; 2500 bytes hold a 4-byte index at the start plus 624 four-byte state
    // words.
    EXPECT_EQ(generator.SaveState(small.data(), 2499), 2500);
    EXPECT_EQ(small, std::vector<unsigned char>(2499, 0xAB));
    EXPECT_EQ(generator.SaveState(nullptr, 5000), 2500);

    std::vector<unsigned char> saved(2500);
    // A return of 0 means the state was written, and restoring it into another generator repeats
    // the next three outputs.
    ASSERT_EQ(generator.SaveState(saved.data(), 2500), 0);
    const unsigned int next[] = {generator.Rand32(), generator.Rand32(), generator.Rand32()};
    TRandom restored;
    restored.RestoreState(saved.data());
    for (const unsigned int expected : next) {
        EXPECT_EQ(restored.Rand32(), expected);
    }

    // A corrupt index regenerates, as a spent state does, instead of reading outside it.
    std::vector<unsigned char> spent = saved;
    // Written over the index at the start of the buffer: -5 and 624 must both make the generator
    // regenerate, so the two restored generators agree.
    const int corrupt = -5;
    const int regenerate = 624;
    std::memcpy(saved.data(), &corrupt, sizeof corrupt);
    std::memcpy(spent.data(), &regenerate, sizeof regenerate);
    TRandom fromCorrupt;
    TRandom fromSpent;
    fromCorrupt.RestoreState(saved.data());
    fromSpent.RestoreState(spent.data());
    EXPECT_EQ(fromCorrupt.Rand32(), fromSpent.Rand32());
}

} // namespace
