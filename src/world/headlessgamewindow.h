#ifndef HEADLESSGAMEWINDOW_H
#define HEADLESSGAMEWINDOW_H

#include <string>
#include <vector>

#include "gamewindowservices.h"

// A game window that shows nothing: the world and the entities run against it where no
// window exists (tests, tools). Its answers are the public fields, set by the owner; the
// calls that would change the game are counted or recorded instead. shoot makes nothing.
class HeadlessGameWindow : public GameWindowServices {
public:
    // A meal reported through gooAteEntity.
    struct Meal {
        int gooIndex;
        boost::shared_ptr<ElementEntityBase> eaten;
    };

    MultiLevel* getMultiLevel() override { return multiLevel; }
    Level* getLevel() override { return level; }
    int getTimeMode() const override { return timeMode; }
    int getNumPlayers() const override { return numPlayers; }
    bool getDeadly() const override { return deadly; }
    double getLevelTime() const override { return levelTime; }
    double getGameTime() const override { return gameTime; }

    int getNumGreyGoos() const override { return static_cast<int>(goos.size()); }
    boost::shared_ptr<ElementEntityBase> getGreyGoo(int i) const override;
    int getGooIndex(const ElementEntityBase* entity) const override;
    DOZE::Vector2d getClosestGooPos(const DOZE::Vector2d& point) const override;
    // The camera of the goo's index.
    SpriteCamera* getSpriteCamera(const ElementEntityBase* goo) const override;
    SpriteCamera* getSpriteCamera(int i) const override;

    double getGrowthRate() const override { return growthRate; }
    double getPlayerGrowthRate(double) const override { return growthRate; }
    void setSinglePlayerGrowthTracker(double area) override { singlePlayerGrowth = area; }
    void addSinglePlayerGrowth(double amount) override { singlePlayerGrowth += amount; }
    void removeSinglePlayerGrowth(ElementEntityBase*) override {}
    void gooAteEntity(int gooIndex, const boost::shared_ptr<ElementEntityBase>& eaten) override;

    GooEatWarnings* getGooEatWarnings() override { return nullptr; }
    ParticleEngine* getParticleEngine() override { return nullptr; }
    VirtualJoystick* getVirtualJoystick() override { return nullptr; }

    void setGooSoundEffects() override {}
    void playVictoryExplosions() override {}
    void setGooInputDevices() override {}
    void addUsingMouseTime() override { ++framesUsingMouse; }
    void addUsingKeyboardTime() override { ++framesUsingKeyboard; }
    void addUsingGamepadTime() override { ++framesUsingGamepad; }

    void shoot(const std::string& definitionName, Level*, int, int, const DOZE::Vector2d&, double,
               double, double) override;
    DOZE::Colour getLevelAverageBackgroundColour(const std::string&) const override
    {
        return backgroundColour;
    }
    void resetMidLevelProgress(bool) override {}
    void setVictoryVars() override { ++victoriesRecorded; }
    bool getEyeBallTarget(const ElementEntityBase*, DOZE::Vector2d& target) const override
    {
        target = eyeBallTarget;
        return hasEyeBallTarget;
    }

    MultiLevel* multiLevel = nullptr;
    Level* level = nullptr;
    int timeMode = 1;
    int numPlayers = 1;
    bool deadly = false;
    double levelTime = 0.0;
    double gameTime = 0.0;
    double growthRate = 0.1;
    double singlePlayerGrowth = 0.0;
    DOZE::Colour backgroundColour;
    bool hasEyeBallTarget = false; // the goos' eyes look at eyeBallTarget
    DOZE::Vector2d eyeBallTarget;
    std::vector<boost::shared_ptr<ElementEntityBase>> goos;
    std::vector<SpriteCamera*> cameras; // not owned
    std::vector<Meal> meals;
    std::vector<std::string> shots;
    int framesUsingMouse = 0;
    int framesUsingKeyboard = 0;
    int framesUsingGamepad = 0;
    int victoriesRecorded = 0;
};

#endif
