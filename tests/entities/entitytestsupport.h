#ifndef ENTITYTESTSUPPORT_H
#define ENTITYTESTSUPPORT_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "elemententity.h"
#include "entitydebugdraw.h"
#include "headlessgamewindow.h"
#include "level.h"

class ElementWall;
class b2World;

namespace entitytest {

// A round entity (one circle of the full width) of that actual and display area.
boost::shared_ptr<ElementEntity> makeEntity(double area, const DOZE::Vector2d& pos = DOZE::Vector2d());

// A rectangular wall centred at the point.
boost::shared_ptr<ElementWall> makeWall(const DOZE::Vector2d& centre, double width, double height);

// Gives the entity a body in world at its position.
void addBody(const boost::shared_ptr<ElementEntity>& entity, const boost::shared_ptr<b2World>& world);
boost::shared_ptr<b2World> makeWorld();
// One step of the fixed game step.
void step(b2World& world);

// Installs a headless game window (growth rate 0.1) for the test's life, with a game step
// of 0.016 s; uninstalls it afterwards.
class GameScope {
public:
    GameScope();
    ~GameScope();
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

    HeadlessGameWindow window;
};

// A stage with one layer, made the game window's level; the game time follows the updates.
class Stage {
public:
    explicit Stage(GameScope& scope);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    ElementEngine& engine() { return *level.getElementEngine(); }
    void add(const boost::shared_ptr<Element>& element);
    void run(int updates);

    GameScope& game;
    Level level;
};

// Switches the world's debug drawing on and records the components' debug markers for its
// life; afterwards the flag is off and the markers go to the delayed shapes again.
class DebugDrawRecorder : public EntityDebugDraw {
public:
    struct Mark {
        bool circle;
        DOZE::Vector2d from; // a circle's centre
        DOZE::Vector2d to;
        double radius;
        DOZE::Colour colour;
    };

    DebugDrawRecorder();
    ~DebugDrawRecorder() override;
    DebugDrawRecorder(const DebugDrawRecorder&) = delete;
    DebugDrawRecorder& operator=(const DebugDrawRecorder&) = delete;

    // The lines (or circles) recorded in that colour.
    int count(bool circle, const DOZE::Colour& colour) const;

    std::vector<Mark> marks;

protected:
    void addFillCircle(const DOZE::Vector2d& centre, double radius, const DOZE::Colour& colour) override;
    void addLine(const DOZE::Vector2d& from, const DOZE::Vector2d& to, const DOZE::Colour& colour) override;
};

} // namespace entitytest

#endif
