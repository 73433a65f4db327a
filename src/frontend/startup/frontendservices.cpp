/*
 * Adapts game singletons to the engine's service interfaces. Most small classes forward each call
 * at call time to Options, DisplayModes, SplashAds, Cheats, IntroLoop, MusicSystem,
 * TotalEntitiesEaten, IOSGameController or the loading graphic; the console and particle services
 * own the objects they create. All of them live together in one FrontEndServices held by a
 * file-scope pointer. installFrontEndServices makes the set and puts a pointer to each member in
 * its DOZE::Service slot, and removeFrontEndServices empties every slot before destroying the set.
 */
#include "frontendservices.h"

#include "cheats.h"
#include "dguiinit.h"
#include "displaymodes.h"
#include "dozeadvertservice.h"
#include "dozecheatservice.h"
#include "dozeconsoleprompt.h"
#include "dozeconsoleservice.h"
#include "dozedisplaysettings.h"
#include "dozeeatentotals.h"
#include "dozeframehook.h"
#include "dozeloadinggraphic.h"
#include "dozeloadprogress.h"
#include "dozemanager.h"
#include "dozemusicservice.h"
#include "dozeparticleservice.h"
#include "dozeservice.h"
#include "dozesplashads.h"
#include "gamewindow.h"
#include "initialloadinggraphic.h"
#include "introloop.h"
#include "iosgamecontroller.h"
#include "musicsystem.h"
#include "options.h"
#include "particleengine.h"
#include "totalentitieseaten.h"

#include <memory>

namespace {

// Answers every display query from Options at the time of the call, so option changes are seen
// without reinstalling; resolution checks go to DisplayModes instead.
class OptionsDisplaySettings : public DOZE::DisplaySettings {
public:
    int getWidth() const override { return Options::instance()->getWidth(); }
    int getHeight() const override { return Options::instance()->getHeight(); }
    int getGameWidth() const override { return Options::instance()->getGameWidth(); }
    int getGameHeight() const override { return Options::instance()->getGameHeight(); }
    int getUseDepth() const override { return Options::instance()->getUseDepth(); }
    bool getVSync() const override { return Options::instance()->getVSync(); }
    bool getWindowed() const override { return Options::instance()->getWindowed(); }
    std::string getWindowTitle() const override { return Options::instance()->getWindowTitle(); }
    bool isValidResolution(int width, int height, int depth, bool windowed) const override
    {
        return DisplayModes::instance()->isValidResolution(width, height, depth, windowed);
    }
    void setDefaultResolution() override { Options::instance()->setDefaultResolution(); }
    void writeOptions() override { Options::instance()->writeXML(); }
    int getNumRuns() const override { return Options::instance()->getNumRuns(); }
    void setHighDetail(bool high) override { Options::instance()->setHighDetail(high); }
    bool getCustomCursor() const override { return Options::instance()->getCustomCursor(); }
    bool isJoystickOn() const override { return Options::instance()->isJoystickOn(); }
};

class GameFrameHook : public DOZE::FrameHook {
public:
    // Sends every engine game event to DOZECallback, which passes it on to Cheats when they exist.
    void gameEventHook(DOZE::DEvent& e) override { DOZECallback(e); }
    // The pause dialog over the level in play (nothing while play is held already).
    void pauseGameWindow(DOZE::Window* gameWindow) override
    {
        // Only a GameWindow gets the pause transition; any other window passed in is ignored.
        if (auto* game = dynamic_cast<GameWindow*>(gameWindow))
            game->setPauseTransition();
    }
    void updateControllerLast() override { IOSGameController::instance()->updateLast(); }
};

class GameMusic : public DOZE::MusicService {
public:
    void updateIntroLoop(double dt) override { IntroLoop::instance()->update(dt); }
    void updateMusicSystem(double dt) override { MusicSystem::instance()->update(dt); }
};

class GameAdverts : public DOZE::AdvertService {
public:
    void updateSplashAds() override { DOZE::SplashAds::instance()->update(); }
    bool foundSplashToShow() const override
    {
        return DOZE::SplashAds::instance()->foundSplashToShow();
    }
    bool showedAnotherAdAlready() const override
    {
        return DOZE::SplashAds::instance()->showedAnotherAdAlready();
    }
    void messageShowing() override { DOZE::SplashAds::instance()->messageShowing(); }
};

class GameCheats : public DOZE::CheatService {
public:
    void updateCheats() override { Cheats::instance()->update(); }
    int getSafeAreaFrameMode() const override { return Cheats::instance()->getScreenFrameMode(); }
};

class GameConsole : public DOZE::ConsoleService {
public:
    void createConsolePrompt(DOZE::Manager* manager) override
    {
        // A second create replaces the prompt held before and destroys it.
        console = std::make_unique<DOZE::ConsolePrompt>(manager);
    }
    DOZE::ConsolePrompt* getConsolePrompt() const override { return console.get(); }
    bool getConsolePromptOpen() const override
    {
        // Before createConsolePrompt and after deleteConsolePrompt there is no prompt: queries
        // answer false and the other calls do nothing.
        return console && console->getConsolePromptOpen();
    }
    void setConsolePromptOpen(bool open) override
    {
        if (console)
            console->setConsolePromptOpen(open);
    }
    void consoleMessageCallback(DOZE::DEvent& e) override
    {
        if (console)
            console->messageCallback(e);
    }
    void updateConsolePrompt() override
    {
        if (console)
            console->update();
    }
    void drawConsolePrompt() override
    {
        if (console)
            console->draw();
    }
    void deleteConsolePrompt() override { console.reset(); }

private:
    std::unique_ptr<DOZE::ConsolePrompt> console;
};

class GameParticles : public DOZE::ParticleService {
public:
    void createParticleEngine(DOZE::Window* root, int count) override
    {
        // A second create replaces the engine held before and destroys it.
        engine = std::make_unique<ParticleEngine>(root, count);
    }
    ParticleEngine* getParticleEngine() const override { return engine.get(); }
    void updateParticleEngine() override
    {
        // Update and draw do nothing while no engine exists.
        if (engine)
            engine->update();
    }
    void drawParticleEngine() override
    {
        if (engine)
            engine->draw(nullptr);
    }
    void deleteParticleEngine() override { engine.reset(); }

private:
    std::unique_ptr<ParticleEngine> engine;
};

class ProfileEatenTotals : public DOZE::EatenTotals {
public:
    int getNumEatenSpecificType(const std::string& name) const override
    {
        // Reads the totals from the TotalEntitiesEaten singleton at each call.
        return TotalEntitiesEaten::instance()->getNumEatenSpecificType(name);
    }
};

class GameLoadingGraphic : public DOZE::LoadingGraphic {
public:
    void drawLoadingGraphic(float r, float g, float b) override
    {
        InitialLoadingGraphic::instance()->draw(r, g, b);
    }
    // Deleting the loading graphic deletes the InitialLoadingGraphic singleton itself.
    void deleteLoadingGraphic() override { InitialLoadingGraphic::deleteInstance(); }
};

// One of each service in a single allocation, so their addresses stay fixed while the slots point
// at them.
struct FrontEndServices {
    OptionsDisplaySettings displaySettings;
    GameFrameHook frameHook;
    GameMusic music;
    GameAdverts adverts;
    GameCheats cheats;
    GameConsole console;
    GameParticles particles;
    ProfileEatenTotals eatenTotals;
    GameLoadingGraphic loadingGraphic;
};

// Null until installFrontEndServices runs and again after removeFrontEndServices.
std::unique_ptr<FrontEndServices> installed;

// Installs each service of the set, or removes them all when it is null.
void installEach(FrontEndServices* set)
{
    // Ten slots in all: the nine members, plus LoadProgress for the manager's load bar.
    DOZE::Service<DOZE::DisplaySettings>::install(set ? &set->displaySettings : nullptr);
    DOZE::Service<DOZE::FrameHook>::install(set ? &set->frameHook : nullptr);
    DOZE::Service<DOZE::MusicService>::install(set ? &set->music : nullptr);
    DOZE::Service<DOZE::AdvertService>::install(set ? &set->adverts : nullptr);
    DOZE::Service<DOZE::CheatService>::install(set ? &set->cheats : nullptr);
    DOZE::Service<DOZE::ConsoleService>::install(set ? &set->console : nullptr);
    DOZE::Service<DOZE::ParticleService>::install(set ? &set->particles : nullptr);
    DOZE::Service<DOZE::EatenTotals>::install(set ? &set->eatenTotals : nullptr);
    DOZE::Service<DOZE::LoadingGraphic>::install(set ? &set->loadingGraphic : nullptr);
    // The load bar comes from the manager's static loadBar, not from the set, and is cleared along
    // with the others.
    DOZE::Service<DOZE::LoadProgress>::install(set ? &DOZE::Manager::loadBar() : nullptr);
}

} // namespace

void installFrontEndServices()
{
    installed = std::make_unique<FrontEndServices>();
    installEach(installed.get());
}

void removeFrontEndServices()
{
    // The slots are emptied before the set is destroyed, so no slot points at a freed service
    // between the two steps.
    installEach(nullptr);
    installed.reset();
}
