/*
 * Runs the game's start-up and shutdown around the manager's frame loop, and keeps the top-level
 * screens, the editors and the two screen services in file-scope storage between them. DGUIinit
 * sets the manager's platform values and front-end services, creates the option, advert, manager
 * and entity-definition singletons, loads the active profile, then builds every screen, the online
 * windows and the editors, and installs the game and menu screen services that look those screens
 * up by name. DGUIfini undoes these steps roughly in reverse: it saves options and progress,
 * removes editors, services and online windows, unregisters and deletes the screens in
 * REGISTRATION_ORDER, then deletes the singletons row by row from SINGLETONS with the manager
 * last.
 */
#include "dguiinit.h"

#include "cheats.h"
#include "combineeffect.h"
#include "comicwindow.h"
#include "debugfile.h"
#include "displaymodes.h"
#include "dozemanager.h"
#include "dozerandom.h"
#include "dozeservice.h"
#include "dozeserviceslots.h"
#include "dozesplashads.h"
#include "dozetext.h"
#include "dozetransition.h"
#include "eatenentitydefs.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"
#include "entitycontactrules.h"
#include "entitydefinitiontables.h"
#include "frontendgamescreens.h"
#include "frontendmenuscreens.h"
#include "frontendonline.h"
#include "frontendservices.h"
#include "introloop.h"
#include "iosgamecontroller.h"
#include "leveldefinitions.h"
#include "levelprogress.h"
#include "loadingdisplay.h"
#include "mainmenu.h"
#include "midlevelprogress.h"
#include "multilevel.h"
#include "musicsystem.h"
#include "options.h"
#include "profiledialog.h"
#include "profiles.h"
#include "registryrecordfactory.h"
#include "scriptmanager.h"
#include "soundeffectsystem.h"
#include "topwindows.h"
#include "totalentitieseaten.h"
#include "unitconverter.h"

#include <array>
#include <memory>
#include <string>

namespace {

// The physical screen size and density that setManagerPlatform hands to the manager's static
// setter, before DGUIinit first asks for DOZE::Manager::instance().
constexpr int PHYSICAL_WIDTH = 1920;
constexpr int PHYSICAL_HEIGHT = 1080;
constexpr int PIXELS_PER_INCH = 100;
// Seconds of the colour fade-in that showLogoScreens sets on the logo screens.
constexpr double LOGO_FADE_IN_TIME = 0.5;
// Twelve line feeds, to set the shutdown apart in the log.
const std::string LOG_GAP(12, '\n');

// The screens; owned here, registered with the manager without handing them over.
std::array<std::unique_ptr<DOZE::Window>, NUM_TOP_WINDOWS> topWindows;
// The editors, when the program asked for them; registered after the screens.
std::vector<std::unique_ptr<DOZE::Window>> editors;

// The order of DOZE::Manager::addWindow, which is also the order of deletion.
constexpr TopWindow REGISTRATION_ORDER[NUM_TOP_WINDOWS] = {
    TopWindow::LogoScreens,   TopWindow::MainMenu,           TopWindow::GameWindow,
    TopWindow::LevelSelect,   TopWindow::LevelLoadingWindow, TopWindow::ModeSelect,
    TopWindow::GamePaused,    TopWindow::SplashAdWindow,     TopWindow::ComicWindow,
    TopWindow::CreditsWindow, TopWindow::VictoryWindow,      TopWindow::FailureWindow,
    TopWindow::EntityGallery, TopWindow::OptionsWindow,      TopWindow::DisplayWindow,
    TopWindow::SoundWindow,   TopWindow::ControlsWindow,     TopWindow::DisplayConfirmWindow,
    TopWindow::EnterNameWindow, TopWindow::ChangePlayerWindow, TopWindow::DeletePlayerWindow,
    TopWindow::ConfirmExitWindow,
};

// How the entities of a level file come into being and what happens where they touch.
RegistryRecordFactory recordFactory;
// File-scope objects whose addresses DGUIinit installs after ElementEntityDefs exists;
// deleteEntityDefinitions installs null in their place before the definitions are deleted.
EntityContactRules contactRules;

// What the game window and the dialogs of play ask of the screens around them.
std::unique_ptr<FrontEndGameScreens> gameScreens;
// Created by installScreenServices once every screen exists and reset by removeScreenServices; the
// service slots hold raw pointers to them, so the slots are emptied before these are reset.
std::unique_ptr<FrontEndMenuScreens> menuScreens;

// Maps a screen to its element of topWindows by the enum's integer value; createTopWindows makes
// the values by casting 0 to NUM_TOP_WINDOWS - 1.
std::unique_ptr<DOZE::Window>& slot(TopWindow screen)
{
    return topWindows[static_cast<std::size_t>(screen)];
}

void log(const std::string& line) { DebugFile::instance()->writeLine(line); }

// The manager takes the debug file with it: stand-ins are no longer reported.
void deleteManager()
{
    // Reporting goes off before the manager is deleted; the front-end services stay installed
    // through the manager's deletion and are removed only after it.
    DOZE::ServiceSlots::setReporting(false);
    DOZE::Manager::deleteInstance();
    removeFrontEndServices();
}

// Levels read no more entities once the definitions are gone.
void deleteEntityDefinitions()
{
    // Reverses DGUIinit, which installs the factory and the rules after
    // ElementEntityDefs::instance(): both are uninstalled first, then the definitions are deleted.
    EntityRecordFactory::install(nullptr);
    ContactRules::install(nullptr);
    ElementEntityDefs::deleteInstance();
}

// One shutdown step: the line logged before it and a function without arguments that deletes one
// singleton or a small group, as deleteEntityDefinitions and deleteManager do. Lambdas without
// captures convert to this plain function pointer.
struct SingletonRow {
    const char* logLine;
    void (*deleteInstance)();
};

// Deleted by shutdown in this order, each after its line.
const SingletonRow SINGLETONS[] = {
    {"Delete IOSGameController Instance",  IOSGameController::deleteInstance},
    {"Delete Profiles Instance",           Profiles::deleteInstance},
    {"Delete Options Instance",            Options::deleteInstance},
    {"Delete Cheats Instance",             Cheats::deleteInstance},
    {"Delete DisplayModes Instance",       DisplayModes::deleteInstance},
    {"Delete ElementEntityDefs Instance",  deleteEntityDefinitions},
    {"Delete EatenEntityDefs Instance",    EatenEntityDefs::deleteInstance},
    {"Delete EntityAICategories Instance", EntityAICategories::deleteInstance},
    {"Delete LevelDefinitions Instance",   LevelDefinitions::deleteInstance},
    {"Delete LevelProgress Instance",      LevelProgress::deleteInstance},
    {"Delete TotalEntitiesEaten Instance", TotalEntitiesEaten::deleteInstance},
    {"Delete MidLevelProgress Instance",   MidLevelProgress::deleteInstance},
    {"Delete HighScoreLimits Instance",    [] { TopWindows::deleteSingleton(TopWindows::LateSingleton::HighScoreLimits); }},
    {"Delete UnitConverter Instance",      UnitConverter::deleteInstance},
    {"Delete CombineEffects Instance",     CombineEffects::deleteInstance},
    {"Delete HighScoreLevels Instance",    [] { TopWindows::deleteSingleton(TopWindows::LateSingleton::HighScoreLevels); }},
    {"Delete LoadingDisplay Instance",     LoadingDisplay::deleteInstance},
    {"Delete ScriptManager Instance",      ScriptManager::deleteInstance},
    {"Delete MusicSystem Instance",        MusicSystem::deleteInstance},
    {"Delete IntroLoop Instance",          IntroLoop::deleteInstance},
    {"Delete SoundEffectSystem Instance",  SoundEffectSystem::deleteInstance},
    {"Delete Random",                      DOZE::Random::deleteInstance},
    {"Delete SplashAds",                   DOZE::SplashAds::deleteInstance},
    {"Delete Manager",                     deleteManager},
};

// Sets the manager's class-wide platform flags and screen metrics, installs the front-end services
// and creates the engine window, all before the manager instance is requested. Every inset passed
// is zero.
void setManagerPlatform()
{
    DOZE::Manager::isIPodIPhone35 = false;
    DOZE::Manager::isIPodIPhone40orAbove = false;
    DOZE::Manager::isIPad = true;
    DOZE::Manager::setPhysicalDimensions(PHYSICAL_WIDTH, PHYSICAL_HEIGHT, PIXELS_PER_INCH);
    DOZE::Manager::setSafeAreaInsets(0, 0, 0, 0);
    installFrontEndServices();
    DOZE::Manager::createKWindow();
}

// Builds the logged start-up line from the current options, with the windowed flag written as 1 or
// 0. With width 1920, height 1080, depth 32 and windowed on, it reads "Create Manager. Width:1920
// Height:1080 Depth:32 Windowed:1" followed by a line feed.
std::string managerLine(const Options& options)
{
    return "Create Manager. Width:" + DOZE::intToString(options.getWidth()) +
           " Height:" + DOZE::intToString(options.getHeight()) +
           " Depth:" + DOZE::intToString(options.getUseDepth()) +
           " Windowed:" + DOZE::intToString(options.getWindowed() ? 1 : 0) + "\n";
}

// The progress counts medals by the catalogue's limits, and no level finished with a
// gameplay cheat; resume points name stages of the levels' files. From before the profile's
// progress loads until shutdown.
void installProgressQueries()
{
    MidLevelProgress::setStagesQuery(&MultiLevel::readStageNames);
    // The medal query passes the level name, player count, deadly flag and time in milliseconds
    // unchanged to LevelDefinitions.
    LevelProgress::setMedalQuery([](const std::string& name, int players, bool deadly, int timeMs) {
        return LevelDefinitions::instance()->getMedalType(name, players, deadly, timeMs);
    });
    // A level counts whenever no cheats object exists; otherwise Cheats decides through
    // allowLevelToCount.
    LevelProgress::setCountsQuery(
        [] { return g_cheats == nullptr || g_cheats->allowLevelToCount(); });
}

void removeProgressQueries()
{
    // DGUIfini clears these after the screens go and before SINGLETONS deletes Cheats,
    // LevelDefinitions, LevelProgress and MidLevelProgress.
    MidLevelProgress::setStagesQuery(nullptr);
    LevelProgress::setMedalQuery(nullptr);
    LevelProgress::setCountsQuery(nullptr);
}

// The active profile, made on a first start, and its eaten totals, resume points and
// level progress.
void loadActiveProfile()
{
    // The eaten store is handed to Profiles before the active profile is ensured. Each of the
    // three stores is then initialised with the active profile's name and an empty second
    // argument.
    Profiles* profiles = Profiles::instance();
    TotalEntitiesEaten* eaten = TotalEntitiesEaten::instance();
    profiles->setEatenStore(eaten);
    // A first start: the default profile, made active.
    profiles->ensureActiveProfile();
    const std::string& name = profiles->getActiveProfile();
    eaten->init(name, "");
    MidLevelProgress::instance()->init(name, "");
    LevelProgress::instance()->init(name, "");
}

void createTopWindows()
{
    // Every screen is made in enum order and hidden before any is registered; registration then
    // follows REGISTRATION_ORDER instead.
    for (int i = 0; i < NUM_TOP_WINDOWS; ++i) {
        const auto screen = static_cast<TopWindow>(i);
        log(std::string("Create ") + TopWindows::logName(screen));
        slot(screen) = TopWindows::make(screen);
        slot(screen)->setVisible(false);
    }
    log("Add All Windows");
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (TopWindow screen : REGISTRATION_ORDER)
        manager->addWindow(slot(screen).get());
}

// After the screens, whose singletons and services the editors use.
void createEditors()
{
    // An empty result means nothing is logged, registered or shown on the main menu.
    editors = TopWindows::makeEditors();
    if (editors.empty())
        return;
    log("Create Editors");
    for (const auto& editor : editors) {
        editor->setVisible(false);
        DOZE::Manager::instance()->addWindow(editor.get());
    }
    // The editor buttons appear only when the main menu slot holds a MainMenu; otherwise
    // dynamic_cast yields null and the step is skipped.
    if (auto* mainMenu = dynamic_cast<MainMenu*>(slot(TopWindow::MainMenu).get()))
        mainMenu->showEditorButtons();
}

void deleteEditors()
{
    // Each editor is unregistered from the manager before clear destroys it, so the manager is not
    // left pointing at a deleted window.
    if (editors.empty())
        return;
    log("Delete Editors");
    for (const auto& editor : editors)
        DOZE::Manager::instance()->removeWindow(editor.get());
    editors.clear();
}

// Once every screen exists: the dialogs are found by name.
void installScreenServices()
{
    // The game window from its slot is searched for the tip dialog, and the other dialogs are
    // searched among the manager's screens, so every screen must be registered before this runs.
    gameScreens = std::make_unique<FrontEndGameScreens>(slot(TopWindow::GameWindow).get());
    menuScreens = std::make_unique<FrontEndMenuScreens>();
    DOZE::Service<GameScreens>::install(gameScreens.get());
    DOZE::Service<MenuScreens>::install(menuScreens.get());
}

// Before the screens go: the comic window lets go of the level's comics.
void removeScreenServices()
{
    // The service slots are emptied first. The comic window then drops the comic manager that
    // gameScreens owns, and only after that is gameScreens destroyed.
    DOZE::Service<GameScreens>::install(nullptr);
    DOZE::Service<MenuScreens>::install(nullptr);
    if (auto* comicWindow = dynamic_cast<ComicWindow*>(slot(TopWindow::ComicWindow).get()))
        comicWindow->setComicManager(nullptr);
    gameScreens.reset();
    menuScreens.reset();
}

void showLogoScreens()
{
    // The logo screens get their fade-in and one update before the manager's frame loop begins.
    DOZE::Window* logoScreens = slot(TopWindow::LogoScreens).get();
    logoScreens->setTransition(
        DOZE::Transition::create(DOZE::Transition::COLOUR_FADE_IN, LOGO_FADE_IN_TIME));
    logoScreens->update();
}

} // namespace

DOZE::Window* getTopWindow(TopWindow screen) { return slot(screen).get(); }

void DGUIinit()
{
    DOZE::ServiceSlots::setReporting(true);
    // The platform values and front-end services go in before any singleton is created.
    setManagerPlatform();

    log("Get Options Instance");
    // Display modes, options and cheats exist before the manager line is logged, because
    // managerLine reads the options.
    DisplayModes::instance();
    Options::instance();
    Cheats::instance();

    log("Maye init SplashAds");
    DOZE::SplashAds::instance();

    log(managerLine(*Options::instance()));
    DOZE::Manager::instance();
    // The tables are installed before ElementEntityDefs is created, and the factory and rules are
    // installed after it; deleteEntityDefinitions undoes the last three in reverse.
    installEntityDefinitionTables();
    ElementEntityDefs::instance();
    EntityRecordFactory::install(&recordFactory);
    ContactRules::install(&contactRules);

    log("Play IntroLoop");
    IntroLoop::instance()->play();

    // The progress queries are set before loadActiveProfile initialises the progress stores.
    installProgressQueries();
    loadActiveProfile();
    ProfileDialog::setLoadingMessageDrawer([] { LoadingDisplay::instance()->drawLoadingMessage(); });
    // The screens register their script functions; the console runs its lines here.
    ScriptManager::instance();
    // The online services read the options and register the high-score deleters that the
    // SINGLETONS rows call later, so they go in before the screens.
    installOnlineServices();

    // The online windows register after the screens, the screen services need every screen
    // present, and the editors come last.
    createTopWindows();
    createOnlineWindows();
    installScreenServices();
    createEditors();
    showLogoScreens();

    log("Play IntroLoop");
    IntroLoop::instance()->play();

    // initRun and setupGameCenter run only after every window is registered and the logo fade is
    // set.
    DOZE::Manager::instance()->initRun();
    DOZE::Manager::instance()->setupGameCenter();
}

void DGUIfini()
{
    log("Options->writeXML");
    // Saving comes first, while every singleton and screen still exists.
    Options::instance()->writeXML();
    log(LOG_GAP);

    log("Write TotalEntitiesEaten");
    // MidLevelProgress and TotalEntitiesEaten are finished under one log line, then LevelProgress,
    // then the profile list is written.
    MidLevelProgress::instance()->finish();
    TotalEntitiesEaten::instance()->finish();
    log("Write LevelProgress");
    LevelProgress::instance()->finish();
    Profiles::instance()->writeXML();

    // Teardown reverses creation: editors, then the screen services (which still reach the comic
    // window through its slot), then the online windows, then the screens.
    deleteEditors();
    removeScreenServices();
    deleteOnlineWindows();
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (TopWindow screen : REGISTRATION_ORDER) {
        log(std::string("Delete ") + TopWindows::logName(screen));
        // A slot may be empty, so each is checked; every screen is unregistered before its
        // unique_ptr deletes it.
        if (slot(screen)) {
            manager->removeWindow(slot(screen).get());
            slot(screen).reset();
        }
    }
    // Cleared after the screens go; the drawer calls LoadingDisplay, which the SINGLETONS loop
    // deletes later.
    ProfileDialog::setLoadingMessageDrawer(nullptr);
    removeProgressQueries();
    // Removed before the SINGLETONS loop deletes ScriptManager, whose online-service pointer this
    // clears.
    removeOnlineServices();

    // Singletons go in table order, each after its log line, with the manager last; the two
    // high-score rows call the deleters that installOnlineServices registered.
    for (const SingletonRow& singleton : SINGLETONS) {
        log(singleton.logLine);
        singleton.deleteInstance();
    }
    // Runs after the manager is gone; installOnlineServices set it to
    // SplashAdWindow::launchURLIfNeeded.
    TopWindows::runAfterShutdown();
}

void DOZECallback(DOZE::DEvent& e)
{
    // Events reach Cheats only while g_cheats is set; otherwise they are dropped here.
    if (g_cheats != nullptr)
        g_cheats->messageCallback(e);
}

void DGUImain()
{
    // Shutdown follows as soon as the manager's run returns.
    DGUIinit();
    log("---Run Manager---" + LOG_GAP);
    DOZE::Manager::instance()->run();
    DGUIfini();
}
