/*
 * Checks the DOZE shapes through their public setters. An angle is stored reduced into 0 up to
 * 360, and computeAbs turns the local offset, world position, angle, scale and flips into an
 * absolute position, radius or bounds. intersect gives the same answer for circles, axis-aligned
 * boxes and turned rectangles in either order. The helpers give each shape a zero local offset and
 * place it before anything reads its absolute form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "dozeaarect.h"
#include "dozecircle.h"
#include "dozerotrect.h"

namespace {

using DOZE::AARect;
using DOZE::Circle;
using DOZE::RotRect;
using DOZE::Shape;
using DOZE::Vector2d;

// Places a shape at a world position and computes its absolute form.
template <class S>
std::unique_ptr<S> placed(std::unique_ptr<S> shape, double x, double y, double angle = 0.0)
{
    shape->setWorldPos(Vector2d(x, y));
    shape->setAngle(angle);
    // computeAbs comes after both setters, as everywhere in this file, so the absolute values read
    // later follow the position and angle just set.
    shape->computeAbs();
    return shape;
}

std::unique_ptr<Circle> circle(double x, double y, double radius)
{
    return placed(std::make_unique<Circle>(Vector2d(0, 0), radius), x, y);
}

std::unique_ptr<AARect> box(double x, double y, double x1, double y1, double x2, double y2)
{
    return placed(std::make_unique<AARect>(Vector2d(0, 0), x1, y1, x2, y2), x, y);
}

// The rectangle turns about its centre: a 2 by 2 square at 45 degrees reaches about 1.414 along x.
// It therefore meets a square centred 2.2 away, whose edge is at 1.2, but not one 2.5 away, whose
// edge is at 1.5.
std::unique_ptr<RotRect> rotated(double x, double y, double width, double height, double angle)
{
    return placed(std::make_unique<RotRect>(Vector2d(0, 0), width, height, angle), x, y);
}

TEST(ShapeTest, PlacementFollowsTheOwner)
{
    const struct {
        double set, stored;
    } angles[] = {{-90, 270}, {720, 0}, {359.5, 359.5}, {-720.25, 359.75}};
    for (const auto& a : angles) {
        Circle c(Vector2d(0, 0), 1);
        c.setAngle(a.set);
        EXPECT_NEAR(c.getAngle(), a.stored, 1e-9) << a.set;
    }

    Circle offset(Vector2d(2, 0), 1);
    offset.setWorldPos(Vector2d(10, 10));
    offset.setAngle(90);
    offset.setScale(2);
    offset.computeAbs();
    // The local offset (2, 0) scales to (4, 0). A 90 degree turn, counter-clockwise with y down,
    // sends it to (0, -4), so the absolute position is (10, 6), and the radius scales from 1 to 2.
    EXPECT_NEAR(offset.getAbsPos().x, 10.0, 1e-9);
    EXPECT_NEAR(offset.getAbsPos().y, 6.0, 1e-9); // up the screen
    EXPECT_DOUBLE_EQ(offset.getAbsRadius(), 2.0);

    // The box keeps its extents at 0, 45 and 180 and swaps width and height at 90 and 270.
    const struct {
        double angle;
        double x1, y1, x2, y2;
    } turns[] = {
        {0, -1, -2, 1, 2}, {45, -1, -2, 1, 2}, {90, -2, -1, 2, 1}, {180, -1, -2, 1, 2}, {270, -2, -1, 2, 1},
    };
    for (const auto& t : turns) {
        auto r = placed(std::make_unique<AARect>(Vector2d(0, 0), -1, -2, 1, 2), 5, 5, t.angle);
        EXPECT_NEAR(r->getAbsX1(), 5 + t.x1, 1e-9) << t.angle;
        EXPECT_NEAR(r->getAbsY1(), 5 + t.y1, 1e-9) << t.angle;
        EXPECT_NEAR(r->getAbsX2(), 5 + t.x2, 1e-9) << t.angle;
        EXPECT_NEAR(r->getAbsY2(), 5 + t.y2, 1e-9) << t.angle;
    }

    AARect flipped(Vector2d(1, 0), 0, 0, 2, 1);
    flipped.setFlip(true, false);
    flipped.computeAbs();
    // Flipping x mirrors the offset and the extents together: 1 + 0 and 1 + 2 become -1 and -3, so
    // x runs from -3 to -1 while y stays 0 to 1.
    EXPECT_NEAR(flipped.getAbsX1(), -3.0, 1e-9);
    EXPECT_NEAR(flipped.getAbsX2(), -1.0, 1e-9);
    EXPECT_NEAR(flipped.getAbsY1(), 0.0, 1e-9);
    EXPECT_NEAR(flipped.getAbsY2(), 1.0, 1e-9);
}

// A flipped, scaled and quarter-turned rectangle covers the owner's mirrored, scaled and
// turned local rectangle: its bounds are those of the four turned corners.
TEST(ShapeTest, FlippedRectangleBoundsFollowTheOwner)
{
    const Vector2d local(1, 0.5);
    const double lx1 = 0, ly1 = -1, lx2 = 2, ly2 = 3, scale = 1.5;
    const Vector2d world(10, -4);
    const struct {
        bool flipX, flipY;
    } flips[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Counter-clockwise on the screen, y down.
        const int c = quarter == 0 ? 1 : quarter == 2 ? -1 : 0;
        const int s = quarter == 1 ? 1 : quarter == 3 ? -1 : 0;
        for (const auto& f : flips) {
            double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
            for (const double cx : {lx1, lx2}) {
                for (const double cy : {ly1, ly2}) {
                    // Each corner is offset by the local position, mirrored, then scaled: with x
                    // flipped, cx = 2 gives (1 + 2) * -1 * 1.5 = -4.5.
                    const double x = (local.x + cx) * (f.flipX ? -1 : 1) * scale;
                    const double y = (local.y + cy) * (f.flipY ? -1 : 1) * scale;
                    // At one quarter (c 0, s 1) a point (x, y) goes to (y, -x) about the world
                    // position, so a point to the right ends up above.
                    const double tx = world.x + x * c + y * s;
                    const double ty = world.y - x * s + y * c;
                    minX = std::min(minX, tx);
                    maxX = std::max(maxX, tx);
                    minY = std::min(minY, ty);
                    maxY = std::max(maxY, ty);
                }
            }
            AARect r(local, lx1, ly1, lx2, ly2);
            r.setWorldPos(world);
            r.setAngle(90.0 * quarter);
            r.setScale(scale);
            r.setFlip(f.flipX, f.flipY);
            r.computeAbs();
            const std::string name = std::to_string(90 * quarter) + (f.flipX ? " flip x" : "") +
                                     (f.flipY ? " flip y" : "");
            EXPECT_NEAR(r.getAbsX1(), minX, 1e-9) << name;
            EXPECT_NEAR(r.getAbsY1(), minY, 1e-9) << name;
            EXPECT_NEAR(r.getAbsX2(), maxX, 1e-9) << name;
            EXPECT_NEAR(r.getAbsY2(), maxY, 1e-9) << name;
        }
    }
}

TEST(ShapeTest, IntersectionTable)
{
    // Touching counts differently by pair. Circles 2 apart with radius 1, and a circle exactly
    // 1.25 from the box corner (2, 2), do not intersect. Boxes sharing the edge x = 1, and a
    // circle reaching exactly to a box side, do.
    const struct {
        const char* name;
        std::unique_ptr<Shape> a, b;
        bool intersects;
    } cases[] = {
        {"circles touching", circle(0, 0, 1), circle(2, 0, 1), false},
        {"circles overlapping", circle(0, 0, 1), circle(1.9, 0, 1), true},
        {"circle on a box side", circle(3, 1, 1), box(0, 0, 0, 0, 2, 2), true},
        {"circle past a box side", circle(3.01, 1, 1), box(0, 0, 0, 0, 2, 2), false},
        {"circle on a box corner", circle(2.75, 3, 1.25), box(0, 0, 0, 0, 2, 2), false},
        {"circle into a box corner", circle(2.5, 2.5, 1), box(0, 0, 0, 0, 2, 2), true},
        {"boxes touching", box(0, 0, 0, 0, 1, 1), box(1, 0, 0, 0, 1, 1), true},
        {"boxes apart", box(0, 0, 0, 0, 1, 1), box(1.1, 0, 0, 0, 1, 1), false},
        {"circle and turned rectangle", circle(0, 2.5, 1), rotated(0, 0, 6, 2, 90), true},
        {"circle beside a turned rectangle", circle(2.5, 0, 1), rotated(0, 0, 6, 2, 90), false},
        {"crossed rectangles", rotated(0, 0, 10, 1, 30), rotated(0, 0, 10, 1, 120), true},
        {"rectangles side by side", rotated(0, 0, 2, 2, 45), rotated(3, 0, 2, 2, 45), false},
        {"diamond corner into a square", rotated(0, 0, 2, 2, 45), rotated(2.2, 0, 2, 2, 0), true},
        {"diamond corner short of a square", rotated(0, 0, 2, 2, 45), rotated(2.5, 0, 2, 2, 0), false},
        {"box and turned rectangle", box(0, 0, -1, -1, 1, 1), rotated(1.5, 0, 2, 2, 45), true},
        {"box clear of a turned rectangle", box(0, 0, -1, -1, 1, 1), rotated(2.5, 0, 2, 2, 45), false},
    };
    for (const auto& c : cases) {
        // Each case runs in both orders, so every pair of shape kinds is checked from either side.
        EXPECT_EQ(c.a->intersect(c.b.get()), c.intersects) << c.name;
        EXPECT_EQ(c.b->intersect(c.a.get()), c.intersects) << c.name << " (reversed)";
    }
    // A null other shape answers false.
    EXPECT_FALSE(circle(0, 0, 1)->intersect(static_cast<Shape*>(nullptr)));
}

TEST(ShapeTest, EqualRotatedRectanglesAlwaysMeet)
{
    // Equal rectangles share a centre, so every pair of angles must meet; the steps give 24 by 18
    // pairs.
    for (double a = 0; a < 360; a += 15) {
        for (double b = 0; b < 360; b += 20) {
            auto first = rotated(4, -3, 5, 1, a);
            auto second = rotated(4, -3, 5, 1, b);
            EXPECT_TRUE(first->intersect(second.get())) << a << " " << b;
        }
    }
}

} // namespace
