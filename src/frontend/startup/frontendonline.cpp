/*
 * Builds the online pieces from the options: a script-services object handed to ScriptManager, the
 * high-score level name source, the late-singleton deleters and the after-shutdown hook given to
 * TopWindows, and the four high-score windows. The services and the window list live in file-scope
 * storage so the remove and delete functions can undo them. In DGUIinit installOnlineServices runs
 * before createOnlineWindows, and in DGUIfini deleteOnlineWindows runs before
 * removeOnlineServices.
 */
#include "frontendonline.h"

#include "debugfile.h"
#include "dozemanager.h"
#include "dozeservice.h"
#include "highscorechangeprofilewindow.h"
#include "highscorelevelchoice.h"
#include "highscorelevels.h"
#include "highscorelimits.h"
#include "highscoreprofilewindow.h"
#include "highscorestartwindow.h"
#include "highscorewindow.h"
#include "leveldisplayname.h"
#include "onlinescriptservices.h"
#include "options.h"
#include "scriptmanager.h"
#include "splashadwindow.h"
#include "topwindows.h"

#include <memory>
#include <vector>

namespace {

std::unique_ptr<OnlineScriptServices> scriptServices;
// The high-score windows in the order of registration.
std::vector<std::unique_ptr<DOZE::Window>> onlineWindows;

// Read fresh at each call, so each caller gets the options as they stand at that moment.
OnlineSettings settingsFromOptions() { return OnlineSettings::fromOptions(*Options::instance()); }

} // namespace

void installOnlineServices()
{
    const OnlineSettings settings = settingsFromOptions();
    // An empty score server only adds a log line; the services are created either way.
    if (settings.scoreServer.empty())
        DebugFile::instance()->writeLine(
            "Online scores off: no score server address in the options");
    scriptServices = std::make_unique<OnlineScriptServices>(settings);
    ScriptManager::setOnlineServices(scriptServices.get());
    HighScoreLevels::setDisplayNameSource(levelDisplayName);
    TopWindows::setDeleter(TopWindows::LateSingleton::HighScoreLimits,
                           HighScoreLimits::deleteInstance);
    TopWindows::setDeleter(TopWindows::LateSingleton::HighScoreLevels,
                           HighScoreLevels::deleteInstance);
    // The advertisement's page, when the player asked for it, once everything is down.
    TopWindows::setAfterShutdown(SplashAdWindow::launchURLIfNeeded);
}

void removeOnlineServices()
{
    ScriptManager::setOnlineServices(nullptr);
    HighScoreLevels::setDisplayNameSource(nullptr);
    scriptServices.reset();
}

void createOnlineWindows()
{
    const OnlineSettings settings = settingsFromOptions();
    // The table window is held in a local first so its pointer can fill the HighScoreLevelChoice
    // slot; it is moved into the vector second, after the start window.
    auto table = std::make_unique<HighScoreWindow>(settings);
    DOZE::Service<HighScoreLevelChoice>::install(table.get());
    onlineWindows.push_back(std::make_unique<HighScoreStartWindow>(settings));
    onlineWindows.push_back(std::move(table));
    onlineWindows.push_back(std::make_unique<HighScoreProfileWindow>(settings));
    onlineWindows.push_back(std::make_unique<HighScoreChangeProfileWindow>(settings));
    DOZE::Manager* manager = DOZE::Manager::instance();
    // Every window is hidden before it is registered, in vector order.
    for (const auto& window : onlineWindows) {
        window->setVisible(false);
        manager->addWindow(window.get());
    }
}

void deleteOnlineWindows()
{
    // The slot is emptied and each window unregistered before clear deletes the table window the
    // slot pointed at.
    DOZE::Service<HighScoreLevelChoice>::install(nullptr);
    DOZE::Manager* manager = DOZE::Manager::instance();
    for (const auto& window : onlineWindows)
        manager->removeWindow(window.get());
    onlineWindows.clear();
}
