/*
 * Keeps the score server's best-time limits. They are read from the preferences file when the
 * singleton is made, replaced whole by a checked list from the server, applied to stored timed
 * progress by runLimiter, and written back when the singleton is deleted. Each limit is checked
 * against the catalogue's medal times twice: when a new list is accepted, and again every time the
 * limiter runs. The LevelDefinitions and LevelProgress singletons must therefore exist when those
 * calls are made.
 */
#include "highscorelimits.h"

#include "debugfile.h"
#include "dozexmldocument.h"
#include "leveldefinitions.h"
#include "levelprogress.h"
#include "onlinetext.h"
#include "settingsfile.h"

#include <algorithm>

namespace {

const char* const ROOT_NAME = "highscorelimits";
const char* const LIMIT_NAME = "highscorelimit";
constexpr int TIMED = 1;

} // namespace

HighScoreLimits* HighScoreLimits::pinstance = nullptr;

HighScoreLimits* HighScoreLimits::instance()
{
    if (pinstance == nullptr)
        pinstance = new HighScoreLimits();
    return pinstance;
}

void HighScoreLimits::deleteInstance()
{
    if (pinstance == nullptr)
        return;
    pinstance->save();
    delete pinstance;
    pinstance = nullptr;
}

// path is declared and initialised before the constructor body calls load, which reads it.
HighScoreLimits::HighScoreLimits() : path(preferencesPath(FILE_NAME, false)) { load(); }

void HighScoreLimits::load()
{
    DOZE::XmlDocument document;
    const SettingsFileState state = loadSettingsFile(document, path);
    DOZE::XmlElement root = document.getRoot();
    // A file with no root, or with a root of another name, adds nothing. Only a missing file stays
    // silent; any other load state gets a log line.
    if (!root.isValid() || root.getName() != ROOT_NAME) {
        if (state != SettingsFileState::MISSING)
            DebugFile::instance()->writeFormat("%s holds no high-score limits; none read",
                                               path.c_str());
        return;
    }
    // Restarts the root's child iteration so that the loop below begins at the first child.
    root.resetIterateChildren();
    for (DOZE::XmlElement element = root.iterateChildren(LIMIT_NAME); element.isValid();
         element = root.iterateChildren(LIMIT_NAME)) {
        // Values are taken as read with no checks here, so an implausible entry is kept in the
        // list and only passed over later by runLimiter.
        HighScoreLimit limit;
        element.queryStringAttribute("levelname", limit.levelName);
        element.queryIntAttribute("numplayers", limit.numPlayers);
        element.queryBoolAttribute("deadly", limit.deadly);
        element.queryIntAttribute("beforegameversion", limit.beforeGameVersion);
        element.queryIntAttribute("limittimems", limit.limitTimeMs);
        limits.push_back(limit);
    }
}

bool HighScoreLimits::save() const
{
    DOZE::XmlElement root(ROOT_NAME);
    for (const HighScoreLimit& limit : limits) {
        DOZE::XmlElement element(LIMIT_NAME);
        element.setAttribute("levelname", limit.levelName);
        element.setAttribute("numplayers", limit.numPlayers);
        element.setBoolAttribute("deadly", limit.deadly);
        element.setAttribute("beforegameversion", limit.beforeGameVersion);
        element.setAttribute("limittimems", limit.limitTimeMs);
        root.insertEndChild(element);
    }
    return saveSettingsFile(root, path);
}

void HighScoreLimits::addLimit(const std::string& levelName, int numPlayers, bool deadly,
                               int beforeGameVersion, int limitTimeMs)
{
    limits.push_back({levelName, numPlayers, deadly, beforeGameVersion, limitTimeMs});
}

bool HighScoreLimits::isPlausible(const HighScoreLimit& limit)
{
    int goldMs = 0, silverMs = 0, bronzeMs = 0;
    // A level the catalogue has no medal times for, with that player count and deadly flag, is
    // never plausible.
    if (!LevelDefinitions::instance()->getMedalTimes(limit.levelName, limit.numPlayers,
                                                     limit.deadly, goldMs, silverMs, bronzeMs))
        return false;
    // For example, with a bronze time of 90000 ms a limit of 95000 ms is refused and one of 90000
    // ms accepted. A beforeGameVersion above the current game version or below 0 is refused as
    // well.
    return limit.beforeGameVersion >= 0 &&
           limit.beforeGameVersion <= LevelProgressItem::CURRENT_GAME_VERSION &&
           limit.limitTimeMs >= 0 && limit.limitTimeMs <= bronzeMs;
}

bool HighScoreLimits::replaceLimits(const std::vector<HighScoreLimit>& received)
{
    // Each limit is compared only with the ones before it, so the second occurrence of a name,
    // player count and deadly triple is the one reported. Version and time play no part in the
    // duplicate test.
    for (auto limit = received.begin(); limit != received.end(); ++limit) {
        const bool twice = std::any_of(received.begin(), limit, [&](const HighScoreLimit& other) {
            return other.levelName == limit->levelName && other.numPlayers == limit->numPlayers &&
                   other.deadly == limit->deadly;
        });
        if (twice || !isPlausible(*limit)) {
            DebugFile::instance()->writeFormat(
                "High-score limits refused: %s for level %s (before version %d, %d ms); the "
                "limits held are kept",
                twice ? "a second limit" : "an implausible limit",
                OnlineText::forLog(limit->levelName).c_str(), limit->beforeGameVersion,
                limit->limitTimeMs);
            return false;
        }
    }
    // This is reached only when every received limit passed, so the held list is never partly
    // replaced; an empty received list clears it.
    limits = received;
    return true;
}

void HighScoreLimits::runLimiter() const { runLimiter(*LevelProgress::instance()); }

void HighScoreLimits::runLimiter(LevelProgress& progress) const
{
    for (const HighScoreLimit& limit : limits) {
        if (!isPlausible(limit)) {
            DebugFile::instance()->writeFormat(
                "High-score limit passed over: level %s, before version %d, %d ms",
                OnlineText::forLog(limit.levelName).c_str(), limit.beforeGameVersion,
                limit.limitTimeMs);
            continue;
        }
        // An item is raised only when an older version stored it and it is faster than the limit.
        // For example, a 60000 ms time stored below beforeGameVersion, with a 75000 ms limit,
        // becomes 75000; a time stored by that version or a later one is left alone.
        LevelProgressItem* item =
            progress.getLevelProgressItem(TIMED, limit.levelName, limit.numPlayers, limit.deadly);
        if (item != nullptr && item->gameVersion < limit.beforeGameVersion &&
            item->time < limit.limitTimeMs)
            item->time = limit.limitTimeMs;
    }
}
