#ifndef GAMEWINDOWSERVICES_H
#define GAMEWINDOWSERVICES_H

#include "dozeservice.h"

#include <string>

#include <boost/shared_ptr.hpp>

#include "dozecolour.h"
#include "dozevector2d.h"

class ElementEntityBase;
class GooEatWarnings;
class Level;
class MultiLevel;
class ParticleEngine;
class SpriteCamera;
class VirtualJoystick;

// What the world model and the entities ask of the in-game window. The game window
// implements it and installs itself while it exists; HeadlessGameWindow stands in where no
// window runs (tests, tools). Callers check get() for null: with none installed no game
// is running. Main thread only.
class GameWindowServices {
public:
    virtual ~GameWindowServices() = default;

    // The installed window; null when none (no game is running: not a missing owner, so not
    // reported).
    static GameWindowServices* get() { return DOZE::Service<GameWindowServices>::installed(); }
    // Not owned; null uninstalls. The window uninstalls itself before it goes.
    static void install(GameWindowServices* window)
    {
        DOZE::Service<GameWindowServices>::install(window);
    }

    // The loaded multilevel, null when none; the stage being played.
    virtual MultiLevel* getMultiLevel() = 0;
    virtual Level* getLevel() = 0;
    // 1 timed, 0 untimed.
    virtual int getTimeMode() const = 0;
    // 1 or 2.
    virtual int getNumPlayers() const = 0;
    virtual bool getDeadly() const = 0;
    // Seconds of level time; seconds since the level started, pauses not counted.
    virtual double getLevelTime() const = 0;
    virtual double getGameTime() const = 0;

    virtual int getNumGreyGoos() const = 0;
    virtual boost::shared_ptr<ElementEntityBase> getGreyGoo(int i) const = 0;
    // The entity's index among the goos; -1 when it is no goo.
    virtual int getGooIndex(const ElementEntityBase* entity) const = 0;
    // The nearest live goo's position; else the nearest camera's; else (0, 0).
    virtual DOZE::Vector2d getClosestGooPos(const DOZE::Vector2d& point) const = 0;
    // The camera of that goo's player; camera i (0 is the first player's). Null when none.
    virtual SpriteCamera* getSpriteCamera(const ElementEntityBase* goo) const = 0;
    virtual SpriteCamera* getSpriteCamera(int i) const = 0;

    virtual double getGrowthRate() const = 0;
    // The growth multiplier of a goo of that actual area (catch-up with several players).
    virtual double getPlayerGrowthRate(double area) const = 0;
    virtual void setSinglePlayerGrowthTracker(double area) = 0;
    virtual void addSinglePlayerGrowth(double amount) = 0;
    virtual void removeSinglePlayerGrowth(ElementEntityBase* damager) = 0;
    // A meal of goo gooIndex: the eaten display, the tally, the specials, the smaller check.
    virtual void gooAteEntity(int gooIndex, const boost::shared_ptr<ElementEntityBase>& eaten) = 0;

    // Null where the window has none.
    virtual GooEatWarnings* getGooEatWarnings() = 0;
    virtual ParticleEngine* getParticleEngine() = 0;
    virtual VirtualJoystick* getVirtualJoystick() = 0;

    virtual void setGooSoundEffects() = 0;
    virtual void playVictoryExplosions() = 0;
    virtual void setGooInputDevices() = 0;
    // Count the frame toward the play statistics of the device in use.
    virtual void addUsingMouseTime() = 0;
    virtual void addUsingKeyboardTime() = 0;
    virtual void addUsingGamepadTime() = 0;

    // Copies the named definition into layer of level's engine at pos, angle (degrees) and
    // width, moving at speed along the angle, marked as emitted and without an emitter.
    virtual void shoot(const std::string& definitionName, Level* level, int layer, int priority,
                       const DOZE::Vector2d& pos, double angle, double width, double speed) = 0;
    // The colour filled behind the level of that file name.
    virtual DOZE::Colour getLevelAverageBackgroundColour(const std::string& levelFile) const = 0;
    virtual void resetMidLevelProgress(bool writeNow) = 0;
    virtual void setVictoryVars() = 0;
    // Where the goo's eyes look: its helper arrow's target. False when the window shows no
    // helper arrow for that entity.
    virtual bool getEyeBallTarget(const ElementEntityBase*, DOZE::Vector2d&) const { return false; }
};

#endif
