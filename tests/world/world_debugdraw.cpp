// The physics debug view: a world's bodies drawn through the GUI's debug draw, read back
// from the frame.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "dozedebugdraw.h"
#include "gui_pictures_support.h"
#include "physicsadapter.h"
#include "physicsdebugdraw.h"
#include "shapedefcircle.h"
#include "shapedefconpoly.h"
#include "shapedefs.h"
#include "spritetoscreen.h"

using DOZE::Vector2d;
using picturetest::Rgba;

namespace {

// The frame is cleared to black, so any channel above 40 marks a drawn pixel.
bool painted(const Rgba& p) { return p.r > 40 || p.g > 40 || p.b > 40; }

TEST(PhysicsDebugDraw, DrawsTheWorldsShapesInSpriteUnits)
{
    picturetest::TestWindow window;
    ASSERT_TRUE(window.isOpen());
    // There is no gravity and the world is never stepped, so the bodies stay where they were
    // created.
    b2World world(b2Vec2(0, 0));

    // A circle of radius 10 at (40, 60) and a 20-unit square from (100, 50) to (120, 70).
    ShapeDefs circleSet;
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    circle->setRadius(10);
    circleSet.addShape(circle);
    ShapeDefs squareSet;
    boost::shared_ptr<ShapeDefConPoly> square(new ShapeDefConPoly());
    for (const Vector2d& p : {Vector2d(0, 0), Vector2d(20, 0), Vector2d(20, 20), Vector2d(0, 20)}) {
        // Points are relative to the body's position, so the square placed at (100, 50) covers
        // 100..120 by 50..70.
        square->addPoint(p, true);
    }
    squareSet.addShape(square);
    ShapeDefs::BodyOptions options;
    options.position = Vector2d(40, 60);
    // An empty element pointer: no game element is attached to these bodies.
    circleSet.createB2Body(world, boost::shared_ptr<Element>(), options);
    options.position = Vector2d(100, 50);
    squareSet.createB2Body(world, boost::shared_ptr<Element>(), options);

    DOZE::DebugDraw target;
    PhysicsDebugDraw forwarder(target);
    // Only shapes are drawn.
    forwarder.SetFlags(b2Draw::e_shapeBit);
    world.SetDebugDraw(&forwarder);
    // The sprite area and the screen area are the same size at the origin, so one unit maps to one
    // pixel.
    SpriteToScreen view; // one sprite unit per pixel
    view.set(0, 0, picturetest::TestWindow::WIDTH, picturetest::TestWindow::HEIGHT, 0, 0,
             picturetest::TestWindow::WIDTH, picturetest::TestWindow::HEIGHT);
    window.clear(0, 0, 0);
    // The view is attached only for this draw and detached afterward, so the target keeps no
    // pointer to the local view.
    target.setSpriteToScreen(&view);
    world.DebugDraw();
    target.setSpriteToScreen(nullptr);

    EXPECT_TRUE(painted(window.pixel(40, 60))) << "inside the circle";
    // 48 is 8 units from the centre, inside the radius of 10; 54 is 14 units away.
    EXPECT_TRUE(painted(window.pixel(48, 60))) << "near its edge";
    EXPECT_FALSE(painted(window.pixel(54, 60))) << "outside it";
    EXPECT_TRUE(painted(window.pixel(110, 60))) << "inside the square";
    EXPECT_FALSE(painted(window.pixel(125, 60))) << "right of it";
    EXPECT_FALSE(painted(window.pixel(80, 20))) << "empty space";
    // The bodies are removed through the adapter before the world leaves scope.
    PhysicsAdapter::destroyAllBodies(world);
}

} // namespace
