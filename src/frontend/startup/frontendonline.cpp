#include "frontendonline.h"

#include "debugfile.h"
#include "highscorelevels.h"
#include "leveldisplayname.h"
#include "onlinescriptservices.h"
#include "options.h"
#include "scriptmanager.h"
#include "splashadwindow.h"
#include "topwindows.h"

#include <memory>

namespace {

std::unique_ptr<OnlineScriptServices> scriptServices;

} // namespace

void installOnlineServices()
{
    const OnlineSettings settings = OnlineSettings::fromOptions(*Options::instance());
    if (settings.scoreServer.empty())
        DebugFile::instance()->writeLine(
            "Online scores off: no score server address in the options");
    scriptServices = std::make_unique<OnlineScriptServices>(settings);
    ScriptManager::setOnlineServices(scriptServices.get());
    HighScoreLevels::setDisplayNameSource(levelDisplayName);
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
