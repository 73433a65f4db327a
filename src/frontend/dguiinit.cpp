/*
 * Builds the front end at start-up and takes it down at exit. DGUIinit first gives the GUI manager
 * its class-wide device flags, a 1920 by 1080 screen at 100 pixels per inch and no safe-area
 * insets, then installs the front-end services and creates the window. It then makes the
 * singletons in turn, so each exists before the next, and last registers the demo screen, starts
 * the run and shows it. DGUIfini saves the options and deletes the screen, then the singletons,
 * with the manager and the services last.
 */
#include "dguiinit.h"

#include "cheats.h"
#include "debugfile.h"
#include "demoscreen.h"
#include "displaymodes.h"
#include "dozemanager.h"
#include "dozesplashads.h"
#include "frontendservices.h"
#include "introloop.h"
#include "iosgamecontroller.h"
#include "musicsystem.h"
#include "options.h"
#include "scriptmanager.h"
#include "totalentitieseaten.h"

#include <memory>

namespace {

// The screens, made once by DGUIinit and deleted by DGUIfini.
std::unique_ptr<DemoScreen> demoScreen;

constexpr int PHYSICAL_WIDTH = 1920;
constexpr int PHYSICAL_HEIGHT = 1080;
constexpr int PIXELS_PER_INCH = 100;

} // namespace

void DGUIinit()
{
    DOZE::Manager::isIPad = true;
    DOZE::Manager::isIPodIPhone35 = false;
    DOZE::Manager::isIPodIPhone40orAbove = false;
    DOZE::Manager::setPhysicalDimensions(PHYSICAL_WIDTH, PHYSICAL_HEIGHT, PIXELS_PER_INCH);
    DOZE::Manager::setSafeAreaInsets(0, 0, 0, 0);
    installFrontEndServices();
    DOZE::Manager::createKWindow();

    DisplayModes::instance();
    Options::instance();
    Cheats::instance();
    DOZE::SplashAds::instance();
    DOZE::Manager* manager = DOZE::Manager::instance();
    IntroLoop::instance()->play();
    TotalEntitiesEaten::instance();
    // Registers the bindings and runs the start-up scripts; the console runs its lines here.
    ScriptManager::instance();

    DebugFile::instance()->writeLine("Create DemoScreen");
    demoScreen = std::make_unique<DemoScreen>();
    manager->addWindow(demoScreen.get());

    manager->initRun();
    demoScreen->show();
}

void DGUIfini()
{
    Options::instance()->writeXML();

    DebugFile::instance()->writeLine("Delete DemoScreen");
    // The manager holds only the raw pointer, so it lets go of the screen before the unique_ptr
    // deletes it.
    DOZE::Manager::instance()->removeWindow(demoScreen.get());
    demoScreen.reset();

    DebugFile::instance()->writeLine("Delete ScriptManager Instance");
    ScriptManager::deleteInstance();
    TotalEntitiesEaten::deleteInstance();
    IOSGameController::deleteInstance();
    MusicSystem::deleteInstance();
    IntroLoop::deleteInstance();
    DOZE::SplashAds::deleteInstance();
    Cheats::deleteInstance();
    Options::deleteInstance();
    DisplayModes::deleteInstance();
    DOZE::Manager::deleteInstance();
    removeFrontEndServices();
}

void DOZECallback(DOZE::DEvent& e)
{
    // Events that arrive while no cheats object exists are dropped.
    if (g_cheats != nullptr)
        g_cheats->messageCallback(e);
}
