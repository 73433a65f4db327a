#ifndef ENTITYTESTSUPPORT_H
#define ENTITYTESTSUPPORT_H

#include <boost/shared_ptr.hpp>

#include "elemententity.h"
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

} // namespace entitytest

#endif
