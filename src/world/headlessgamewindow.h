#ifndef HEADLESSGAMEWINDOW_H
#define HEADLESSGAMEWINDOW_H

#include <string>
#include <vector>

#include "gamewindowservices.h"
#include "growthrules.h"
#include "playeffects.h"
#include "playgoos.h"
#include "playsession.h"

// A game that shows nothing: the world and the entities run against it where no window
// exists (tests, tools). It serves the session, the goos, the growth rules and the effects
// (no input devices). Its answers are the public fields, set by the owner; the calls that
// would change the game are recorded instead. shoot makes nothing.
class HeadlessGameWindow : public GameWindowServices,
                           public PlaySession,
                           public PlayGoos,
                           public GrowthRules,
                           public PlayEffects {
public:
    // A meal reported through gooAteEntity.
    struct Meal {
        int gooIndex;
        boost::shared_ptr<ElementEntityBase> eaten;
    };

    HeadlessGameWindow() : GameWindowServices(Roles{this, this, this, this, nullptr}) {}

    MultiLevel* getMultiLevel() override { return multiLevel; }
    Level* getLevel() override { return level; }
    int getNumPlayers() const override { return 1; }
    bool getDeadly() const override { return deadly; }
    double getGameTime() const override { return gameTime; }
    DOZE::Colour getLevelAverageBackgroundColour(const std::string&) const override
    {
        return backgroundColour;
    }

    int getNumGreyGoos() const override { return static_cast<int>(goos.size()); }
    boost::shared_ptr<ElementEntityBase> getGreyGoo(int i) const override;
    int getGooIndex(const ElementEntityBase* entity) const override;
    DOZE::Vector2d getClosestGooPos(const DOZE::Vector2d& point) const override;
    // The camera of the goo's index.
    SpriteCamera* getSpriteCamera(const ElementEntityBase* goo) const override;
    SpriteCamera* getSpriteCamera(int i) const override;
    bool getEyeBallTarget(const ElementEntityBase*, DOZE::Vector2d& target) const override
    {
        target = eyeBallTarget;
        return hasEyeBallTarget;
    }

    double getGrowthRate() const override { return growthRate; }
    double getPlayerGrowthRate(double) const override { return growthRate; }
    void setSinglePlayerGrowthTracker(double area) override { singlePlayerGrowth = area; }
    void addSinglePlayerGrowth(double amount) override { singlePlayerGrowth += amount; }
    void removeSinglePlayerGrowth(ElementEntityBase*) override {}
    void gooAteEntity(int gooIndex, const boost::shared_ptr<ElementEntityBase>& eaten) override;

    GooEatWarnings* getGooEatWarnings() override { return nullptr; }
    void shoot(const std::string& definitionName, Level*, int, int, const DOZE::Vector2d&, double,
               double, double) override;

    MultiLevel* multiLevel = nullptr;
    Level* level = nullptr;
    bool deadly = false;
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
};

#endif
