// The engine's matrix types and vertex-list indices.
#include "KMatrix.h"
#include "KSDL_Mat3.h"
#include "KVertexListSDL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// These helpers wrap the in-place setters so that cases can be built as expressions and
// multiplied.
KMatrix translation(float x, float y, float z)
{
    KMatrix m;
    m.translation(x, y, z);
    return m;
}

KMatrix scaling(float x, float y, float z)
{
    KMatrix m;
    m.scaling(x, y, z);
    return m;
}

KMatrix rotationZ(float angle)
{
    KMatrix m;
    m.rotationZ(angle);
    return m;
}

struct TransformCase {
    const char* name;
    KMatrix matrix;
    KVector3 point;
    KVector3 expected;
};

TEST(KMatrixTest, TransformsPoints)
{
    KMatrix noW;
    // A default KMatrix serves as the identity below; with m[15] cleared, w becomes 0 and
    // transform must leave x, y and z undivided.
    noW.m[15] = 0; // w = 0 for the origin: no division
    const TransformCase cases[] = {
        {"rotation about z by 90 degrees", rotationZ(static_cast<float>(M_PI / 2)), {1, 0, 0}, {0, 1, 0}},
        {"translation", translation(1, 2, 3), {0, 0, 0}, {1, 2, 3}},
        {"translation first, then scaling", translation(5, 0, 0) * scaling(2, 2, 2), {0, 0, 0},
         {10, 0, 0}},
        {"scaling first, then translation", scaling(2, 2, 2) * translation(5, 0, 0), {1, 0, 0},
         {7, 0, 0}},
        {"w of 0 leaves the point undivided", noW, {2, 3, 4}, {2, 3, 4}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KVector3 got = c.matrix.transform(c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5);
    }
}

TEST(KMatrixTest, InverseUndoesTheMatrixOrGivesTheIdentity)
{
    const KMatrix mirror = scaling(-1, 1, 1);
    // A mirror has determinant −1 and is its own inverse, so every element must match.
    EXPECT_FLOAT_EQ(mirror.determinant(), -1);
    const KMatrix inverseMirror = mirror.inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(inverseMirror.m[i], mirror.m[i]) << i;

    KMatrix zero;
    // With every diagonal entry zero the determinant is 0, and inverse is expected to fall back to
    // the identity.
    zero.scaling(0, 0, 0);
    zero.m[15] = 0;
    const KMatrix identity;
    const KMatrix inverseZero = zero.inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(inverseZero.m[i], identity.m[i]) << i;

    // For a general matrix, the product with its inverse must come within 1e-5 of the identity.
    const KMatrix mixed = translation(3, -2, 7) * rotationZ(0.7f) * scaling(2, 4, 0.5f);
    const KMatrix product = mixed * mixed.inverse();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], identity.m[i], 1e-5) << i;
}

TEST(KMatrixTest, VectorHelpers)
{
    KVector3 zero;
    // Normalizing a zero-length vector must leave it at zero.
    zero.normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.z, 0);
    KVector3 v(3, 0, 4);
    v.normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    // The points (1,0,0), (0,0,0) and (0,1,0) give a normal along +z.
    const KVector3 n = KVector3::normal({1, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(n.z, 1);
}

TEST(KSDLMat3Test, LaterFactorsApplyFirst)
{
    // The point (1,0) scales to (2,0), rotates to (0,2), then moves to (100,52): the last call
    // applies first.
    KSDL_Mat3 m;
    m.setTranslate(100, 50);
    m.rotate(static_cast<float>(M_PI / 2)); // clockwise on a y-down screen
    m.scale(2);
    float x = 1;
    float y = 0;
    m.apply(x, y);
    EXPECT_NEAR(x, 100, 1e-4);
    EXPECT_NEAR(y, 52, 1e-4);

    // The arguments encode a shift by (5,7); the pre-multiplied scale applies after it, so (1,1)
    // becomes (6,8) and then (12,16).
    KSDL_Mat3 shifted(1, 0, 5, 0, 1, 7);
    shifted.preMultiply(KSDL_Mat3(2, 0, 0, 0, 2, 0)); // scale after the shift
    x = 1;
    y = 1;
    shifted.apply(x, y);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 16);
}

TEST(KVertexListTest, StripIndicesKeepOneWinding)
{
    KVertexListSDL list;
    // Six vertices make four strip triangles of three indices each; every second triangle swaps
    // its last two indices, as in (1,3,2), so the winding stays the same.
    list.setNumVertices(6);
    ASSERT_EQ(list.getIndexCount(), 12);
    const std::vector<int32_t> expected{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
    EXPECT_EQ(std::vector<int32_t>(list.getIndices(), list.getIndices() + 12), expected);

    // Four vertices make two triangles, so 6 indices.
    list.setNumVertices(4); // shrinking reuses the prefix
    EXPECT_EQ(list.getNumVertices(), 4);
    EXPECT_EQ(list.getIndexCount(), 6);

    list.setVertexPos(3, 9, 8);
    list.setVertexPos(4, 1, 1); // beyond the count: ignored
    EXPECT_EQ(list.getPositions()[3].x, 9);
    // Slot 4 is still readable from the earlier size of 6, and the ignored write left it at 0.
    EXPECT_EQ(list.getPositions()[4].x, 0);

    // Each channel is clamped to 0..1, then scaled by 255 and truncated: 0.5 gives 127, 2 gives
    // 255, −1 gives 0 and 0.25 gives 63.
    list.setColour(0, 0.5f, 2, -1, 0.25f);
    EXPECT_EQ(list.getColours()[0].r, 127);
    EXPECT_EQ(list.getColours()[0].g, 255);
    EXPECT_EQ(list.getColours()[0].b, 0);
    EXPECT_EQ(list.getColours()[0].a, 63);
}

} // namespace
