/*
 * Builds the shared fixtures of the entity tests: round entities and square walls made from
 * unit-sized shapes, a bare Box2D world, a scope that fixes the game step and installs the
 * headless window, a stage whose level owns an element engine, and a recorder of debug markers.
 * GameScope must exist before a Stage, which hands its window to the engine and links the window
 * back to the level. Stage, GameScope and DebugDrawRecorder each undo their global settings in
 * their destructors.
 */
#include "entitytestsupport.h"

#include <box2d/box2d.h>

#include "dozetimer.h"
#include "elementengine.h"
#include "elementwall.h"
#include "shapedefconpoly.h"
#include "shapedefcircle.h"
#include "shapedefs.h"
#include "worlddebugflags.h"

namespace entitytest {

boost::shared_ptr<ElementEntity> makeEntity(double area, const DOZE::Vector2d& pos)
{
    boost::shared_ptr<ElementEntity> entity(new ElementEntity());
    boost::shared_ptr<ShapeDefCircle> circle(new ShapeDefCircle());
    // A radius of 0.5 gives a unit-diameter circle, which the header calls the full width, so the
    // body follows the area.
    circle->setRadius(0.5);
    entity->getShapes()->addShape(circle);
    entity->setPos(pos);
    entity->setActualArea(area);
    entity->setDisplayArea(area);
    entity->calcOtherVars();
    return entity;
}

boost::shared_ptr<ElementWall> makeWall(const DOZE::Vector2d& centre, double width, double height)
{
    boost::shared_ptr<ElementWall> wall(new ElementWall());
    boost::shared_ptr<ShapeDefConPoly> square(new ShapeDefConPoly());
    // A unit square centred on the origin, sized by setWidth and setHeight.
    for (const DOZE::Vector2d& corner : {DOZE::Vector2d(-0.5, -0.5), DOZE::Vector2d(0.5, -0.5),
                                         DOZE::Vector2d(0.5, 0.5), DOZE::Vector2d(-0.5, 0.5)}) {
        square->addPoint(corner, true);
    }
    wall->getShapes()->addShape(square);
    wall->setPos(centre);
    wall->setWidth(width);
    wall->setHeight(height);
    return wall;
}

boost::shared_ptr<b2World> makeWorld()
{
    // Zero gravity, so bodies move only by their own velocity and contacts.
    boost::shared_ptr<b2World> world(new b2World(b2Vec2(0.0f, 0.0f)));
    return world;
}

void addBody(const boost::shared_ptr<ElementEntity>& entity, const boost::shared_ptr<b2World>& world)
{
    entity->setb2world(world, entity);
    entity->createB2Body();
}

void step(b2World& world)
{
    // 8 velocity and 3 position iterations per step.
    world.Step(static_cast<float>(DOZE::Timer::dt), 8, 3);
}

GameScope::GameScope()
{
    // Set before any entity code runs, since the step length feeds every update.
    DOZE::Timer::dt = 0.016;
    GameWindowServices::install(&window);
}

GameScope::~GameScope()
{
    GameWindowServices::install(nullptr);
}

Stage::Stage(GameScope& scope) : game(scope)
{
    level.setElementEngine(std::unique_ptr<ElementEngine>(new ElementEngine(nullptr, &game.window)));
    engine().addLayer();
    // Cleared in the destructor so the window never points at a destroyed level.
    game.window.level = &level;
}

Stage::~Stage()
{
    game.window.level = nullptr;
}

void Stage::add(const boost::shared_ptr<Element>& element)
{
    engine().addElement(element, 0);
}

void Stage::run(int updates)
{
    for (int i = 0; i < updates; ++i) {
        engine().update(nullptr, 0);
        // Game time advances by one step after each engine update.
        game.window.gameTime += DOZE::Timer::dt;
    }
}

DebugDrawRecorder::DebugDrawRecorder()
{
    WorldDebugFlags::setDebugDraw(true);
    install(this);
}

DebugDrawRecorder::~DebugDrawRecorder()
{
    install(nullptr);
    // The flag is switched off whatever it was before the recorder was made.
    WorldDebugFlags::setDebugDraw(false);
}

int DebugDrawRecorder::count(bool circle, const DOZE::Colour& colour) const
{
    int found = 0;
    for (const Mark& mark : marks) {
        const DOZE::Colour& c = mark.colour;
        // All four channels must match exactly; the comparison adds 0 or 1.
        found += mark.circle == circle && c.r == colour.r && c.g == colour.g && c.b == colour.b && c.a == colour.a;
    }
    return found;
}

void DebugDrawRecorder::addFillCircle(const DOZE::Vector2d& centre, double radius, const DOZE::Colour& colour)
{
    // A circle stores its centre in both points.
    marks.push_back(Mark{true, centre, centre, radius, colour});
}

void DebugDrawRecorder::addLine(const DOZE::Vector2d& from, const DOZE::Vector2d& to, const DOZE::Colour& colour)
{
    marks.push_back(Mark{false, from, to, 0.0, colour});
}

} // namespace entitytest
