#ifndef CONTROLLERATTACK_H
#define CONTROLLERATTACK_H

#include <string>

#include <boost/weak_ptr.hpp>

#include "dozevector2d.h"
#include "entitycontroller.h"

// Hunts: picks the closest affected entity at each update period, drives straight at it
// while active and fires copies of its shot definition at it. Wants control (its effective
// priority) only while it has a target. The target is held weakly: an entity the world
// has let go of is forgotten, never dangled.
class ControllerAttack : public EntityController {
public:
    // A candidate must be this much closer (sprite units) to replace the target.
    static constexpr double SWITCH_MARGIN = 50.0;
    // A directed attacker shoots only when facing the target within this (degrees).
    static constexpr double SHOOT_ANGLE = 15.0;
    // Seconds an attacker pressed against a static target holds still.
    static constexpr double PAUSE_TIME = 2.0;

    ControllerAttack();
    // Copies the settings, timers and pause; the copy starts without a target.
    ControllerAttack(const ControllerAttack& other);

    boost::shared_ptr<EntityController> clone() const override;
    int getType() const override { return TYPE_ATTACK; }

    // The shot: a definition name (empty: never shoots), width in attacker widths, speed in
    // sprite units per second, start offset in attacker widths, seconds between shots and
    // the largest centre distance it fires at.
    void setShot(const std::string& name) { shot = name; }
    void setShotWidth(double width) { shotWidth = width; }
    void setShotSpeed(double speed) { shotSpeed = speed; }
    void setShotPos(double x, double y) { shotPos = DOZE::Vector2d(x, y); }
    void setShotPeriod(double seconds) { shotPeriod = seconds; }
    void setMaxShootDist(double distance) { maxShootDistance = distance; }
    // Chooses the best edible entity inside the level instead of the closest one.
    void setAffectBiggestEdible(bool on) { affectBiggestEdible = on; }
    const std::string& getShot() const { return shot; }
    double getShotWidth() const { return shotWidth; }
    double getShotSpeed() const { return shotSpeed; }
    const DOZE::Vector2d& getShotPos() const { return shotPos; }
    double getShotPeriod() const { return shotPeriod; }
    double getMaxShootDist() const { return maxShootDistance; }
    bool getAffectBiggestEdible() const { return affectBiggestEdible; }

    bool isAttackingEntity(const ElementEntity* other) const override;
    ElementEntity* getAttackingEntity() const override;
    bool allowAvoid() const override { return !paused; }
    double getPriority() override;
    void setNeededImages() override;
    void doControl() override;

    // Where a shot starts, sprite units.
    DOZE::Vector2d getWorldShotPos() const;
    // Fires one shot; nothing when the shot names no known definition.
    void shoot();

protected:
    void updateSelf(EntityController* active) override;

private:
    boost::shared_ptr<ElementEntity> lockTarget() const { return target.lock(); }

    boost::weak_ptr<ElementEntity> target;
    std::string shot;
    double shotWidth = 0.0;
    double shotSpeed = 0.0;
    DOZE::Vector2d shotPos;
    double shotPeriod = 0.0;
    double maxShootDistance = 100000.0;
    bool affectBiggestEdible = false;
    double timeSinceLastShot = 1000.0;
    bool paused = false;
    double pauseTime = 0.0;
};

#endif
