/*
 * Implements the GUI manager's service interface by passing each call on to one of the game's
 * singletons: option reads and writes go to Options, resolution checks to DisplayModes, per-frame
 * updates to the splash ads, cheats, intro loop, music system and controller, and eaten counts to
 * TotalEntitiesEaten. The particle engine and console prompt are owned here and exist only between
 * their create and delete calls. While either is absent, its update, draw and message calls do
 * nothing, its getter returns null and the console reports closed. The loading picture's singleton
 * is made on its first draw and freed by deleteLoadingGraphic.
 */
#include "frontendservices.h"

#include "cheats.h"
#include "dguiinit.h"
#include "displaymodes.h"
#include "dozeconsoleprompt.h"
#include "dozesplashads.h"
#include "initialloadinggraphic.h"
#include "introloop.h"
#include "iosgamecontroller.h"
#include "musicsystem.h"
#include "options.h"
#include "particleengine.h"
#include "totalentitieseaten.h"

// Both owned objects start empty, so the manager must call the create methods before particles or
// the console do anything.
FrontEndServices::FrontEndServices() = default;
FrontEndServices::~FrontEndServices() = default;

int FrontEndServices::getWidth() const { return Options::instance()->getWidth(); }
int FrontEndServices::getHeight() const { return Options::instance()->getHeight(); }
int FrontEndServices::getGameWidth() const { return Options::instance()->getGameWidth(); }
int FrontEndServices::getGameHeight() const { return Options::instance()->getGameHeight(); }
int FrontEndServices::getUseDepth() const { return Options::instance()->getUseDepth(); }
bool FrontEndServices::getVSync() const { return Options::instance()->getVSync(); }
bool FrontEndServices::getWindowed() const { return Options::instance()->getWindowed(); }

std::string FrontEndServices::getWindowTitle() const
{
    return Options::instance()->getWindowTitle();
}

void FrontEndServices::setDefaultResolution() { Options::instance()->setDefaultResolution(); }
void FrontEndServices::writeOptions() { Options::instance()->writeXML(); }
int FrontEndServices::getNumRuns() const { return Options::instance()->getNumRuns(); }
void FrontEndServices::setHighDetail(bool high) { Options::instance()->setHighDetail(high); }
bool FrontEndServices::getCustomCursor() const { return Options::instance()->getCustomCursor(); }
bool FrontEndServices::isJoystickOn() const { return Options::instance()->isJoystickOn(); }

bool FrontEndServices::isValidResolution(int width, int height, int depth, bool windowed) const
{
    return DisplayModes::instance()->isValidResolution(width, height, depth, windowed);
}

void FrontEndServices::updateSplashAds() { DOZE::SplashAds::instance()->update(); }
void FrontEndServices::updateCheats() { Cheats::instance()->update(); }
void FrontEndServices::updateIntroLoop(double dt) { IntroLoop::instance()->update(dt); }
void FrontEndServices::updateMusicSystem(double dt) { MusicSystem::instance()->update(dt); }
void FrontEndServices::updateControllerLast() { IOSGameController::instance()->updateLast(); }

// The safe-area frame mode is the cheats' screen frame mode, not an option.
int FrontEndServices::getSafeAreaFrameMode() const
{
    return Cheats::instance()->getScreenFrameMode();
}

// Calling this again replaces the engine, and the previous one is destroyed by the assignment.
void FrontEndServices::createParticleEngine(DOZE::Window* root, int count)
{
    particleEngine = std::make_unique<ParticleEngine>(root, count);
}

ParticleEngine* FrontEndServices::getParticleEngine() const { return particleEngine.get(); }

void FrontEndServices::updateParticleEngine()
{
    if (particleEngine)
        particleEngine->update();
}

void FrontEndServices::drawParticleEngine()
{
    if (particleEngine)
        particleEngine->draw(nullptr);
}

void FrontEndServices::deleteParticleEngine() { particleEngine.reset(); }

void FrontEndServices::createConsolePrompt(DOZE::Manager* manager)
{
    consolePrompt = std::make_unique<DOZE::ConsolePrompt>(manager);
}

DOZE::ConsolePrompt* FrontEndServices::getConsolePrompt() const { return consolePrompt.get(); }

bool FrontEndServices::getConsolePromptOpen() const
{
    // A missing prompt counts as closed, so callers need not check for it first.
    return consolePrompt && consolePrompt->getConsolePromptOpen();
}

void FrontEndServices::setConsolePromptOpen(bool open)
{
    if (consolePrompt)
        consolePrompt->setConsolePromptOpen(open);
}

void FrontEndServices::consoleMessageCallback(DOZE::DEvent& e)
{
    if (consolePrompt)
        consolePrompt->messageCallback(e);
}

void FrontEndServices::updateConsolePrompt()
{
    if (consolePrompt)
        consolePrompt->update();
}

void FrontEndServices::drawConsolePrompt()
{
    if (consolePrompt)
        consolePrompt->draw();
}

void FrontEndServices::deleteConsolePrompt() { consolePrompt.reset(); }

// Every game event the manager receives is handed to DOZECallback unchanged.
void FrontEndServices::gameEventHook(DOZE::DEvent& e) { DOZECallback(e); }

void FrontEndServices::drawLoadingGraphic(float r, float g, float b)
{
    // instance() makes the picture on first use, so a draw after deleteLoadingGraphic builds a new
    // one.
    InitialLoadingGraphic::instance()->draw(r, g, b);
}

// Frees the singleton and clears its pointer; a later draw makes a fresh one.
void FrontEndServices::deleteLoadingGraphic() { InitialLoadingGraphic::deleteInstance(); }

int FrontEndServices::getNumEatenSpecificType(const std::string& name) const
{
    return TotalEntitiesEaten::instance()->getNumEatenSpecificType(name);
}
