/*
 * Keeps each level's completion flag and best time per time mode, player count and deadly flag for
 * one profile, as LevelProgressItem records owned by a LevelProgressProfile. init and load read
 * the XML progress file and reject any best time whose stored check value does not match. save
 * first merges the timed and untimed records of every level, then writes. Two queries installed
 * from outside decide whether a new result may count and which medal a time earns.
 * calcLevelCompletionStats turns the records into per-player-count totals that the getters then
 * read.
 */
#include "levelprogress.h"

#include <cstdint>
#include <map>

#include "debugfile.h"
#include "dozepathnames.h"
#include "dozexmldocument.h"
#include "profiles.h"
#include "settingsfile.h"

LevelProgress* LevelProgress::pinstance = nullptr;
LevelProgress::CountsQuery LevelProgress::countsQuery;
LevelProgress::MedalQuery LevelProgress::medalQuery;
// Each entry names a query slot and gives a check of whether that query is installed; the lambda
// reads the static when called, so a query set after start-up is seen.
const DOZE::ServiceSlots::Entry LevelProgress::countsSlot("LevelProgress::CountsQuery", [] {
    return static_cast<bool>(countsQuery);
});
const DOZE::ServiceSlots::Entry LevelProgress::medalSlot("LevelProgress::MedalQuery", [] {
    return static_cast<bool>(medalQuery);
});

namespace {

// A file's root must carry this name for readXML to take anything from it.
const char* const ROOT_NAME = "levelprogress";
const char* const MAIN_GAME_LAST_LEVEL = "futurefull";
// These are the values a MedalQuery returns; smaller is better, which lets
// calcLevelCompletionStats count medals with <= comparisons.
enum Medal { MEDAL_GOLD = 0, MEDAL_SILVER = 1, MEDAL_BRONZE = 2, MEDAL_NONE = 3 };

} // namespace

// Any count above one selects a two-player pair; one, zero or a negative count selects a
// one-player pair. Example: (3, true) gives TWO_PLAYERS_DEADLY.
int LevelProgressItemTypePairs::pairIndex(int numPlayers, bool deadly)
{
    if (numPlayers > 1) {
        return deadly ? TWO_PLAYERS_DEADLY : TWO_PLAYERS;
    }
    return deadly ? ONE_PLAYER_DEADLY : ONE_PLAYER;
}

// Made on first call and kept until deleteInstance; getCompletedMainGame also goes through here.
LevelProgress* LevelProgress::instance()
{
    if (!pinstance) {
        pinstance = new LevelProgress();
    }
    return pinstance;
}

void LevelProgress::deleteInstance()
{
    if (pinstance) {
        pinstance->finish();
    }
    delete pinstance;
    pinstance = nullptr;
}

void LevelProgress::setCountsQuery(CountsQuery query)
{
    countsQuery = std::move(query);
}

void LevelProgress::setMedalQuery(MedalQuery query)
{
    medalQuery = std::move(query);
}

LevelProgress::LevelProgress()
    : profile(std::make_unique<LevelProgressProfile>())
{
}

void LevelProgress::init(const std::string& profileName, const std::string& path)
{
    // The profile is replaced before loading, so a file that cannot be read leaves an empty
    // profile rather than the previous one's results.
    profile = std::make_unique<LevelProgressProfile>();
    if (!profileName.empty()) {
        // Whether or not the profile's other files are there.
        load(Profiles::getProgressFilename(profileName), false);
    } else if (!path.empty()) {
        // With no profile name the path is a stem prefix: a path of "saves/" reads "saves/pr.xml"
        // in the preferences folder.
        load(path + "pr", false);
    }
    initialized = true;
}

void LevelProgress::finish()
{
    if (!initialized) {
        return;
    }
    // The save result is not checked; the profile is reset whether or not anything was written.
    saveActive();
    profile = std::make_unique<LevelProgressProfile>();
    initialized = false;
}

bool LevelProgress::saveActive()
{
    const Profiles* const profiles = Profiles::instance();
    if (!profiles->hasActiveProfile()) {
        return false;
    }
    return save(Profiles::getProgressFilename(profiles->getActiveProfile()));
}

void LevelProgress::load(const std::string& stem, bool asIsPath)
{
    readXML(stem + ".xml", asIsPath);
    // Merging right after reading means queries see one completion state per level even for files
    // written before the merge rule.
    convertBestOfLevelsVersion1_3();
}

bool LevelProgress::save(const std::string& stem)
{
    // Merging again before writing also covers results recorded since the file was loaded.
    convertBestOfLevelsVersion1_3();
    return writeXML(stem + ".xml");
}

int LevelProgress::levelTypeFromString(const std::string& text)
{
    return text == "timed" ? 1 : 0;
}

std::string LevelProgress::levelTypeToString(int levelType)
{
    switch (levelType) {
    case 1:
        return "timed";
    case 0:
        return "untimed";
    default:
        return "";
    }
}

void LevelProgress::readXML(const std::string& fileName, bool asIsPath)
{
    const std::string path = preferencesPath(fileName, asIsPath);
    DOZE::XmlDocument document;
    // A file without the root is logged (and kept beside itself) by the loader.
    loadSettingsFile(document, path, ROOT_NAME);
    DOZE::XmlElement root = document.getRoot();
    // A missing root or a root of another name returns before the profile is replaced, so the
    // store keeps what it had.
    if (!root.isValid() || root.getName() != ROOT_NAME) {
        return;
    }

    profile = std::make_unique<LevelProgressProfile>();
    root.queryIntAttribute("highscoreprofileid", profile->highScoreProfileId);
    root.queryStringAttribute("highscorename", profile->highScoreName);
    root.queryStringAttribute("highscoreaccount", profile->highScoreAccount);

    root.resetIterateChildren();
    for (DOZE::XmlElement level = root.iterateChildren("level"); level.isValid();
         level = root.iterateChildren("level")) {
        auto item = std::make_unique<LevelProgressItem>();
        level.queryStringAttribute("name", item->name);
        level.queryIntAttribute("gameversion", item->gameVersion);
        std::string levelType;
        level.queryStringAttribute("leveltype", levelType);
        item->levelType = levelTypeFromString(levelType);
        level.queryIntAttribute("numplayers", item->numPlayers);
        level.queryBoolAttribute("deadly", item->deadly);
        level.queryBoolAttribute("completed", item->completed);
        level.queryIntAttribute("time", item->time);
        // A missing "tc" leaves check at 0, so the time survives only if intCheck of it also gives
        // 0.
        int check = 0;
        level.queryIntAttribute("tc", check);
        // A check that does not match the time and name reads as no best time; the completed flag
        // is still kept.
        if (check != intCheck(item->time, item->name)) {
            item->time = LevelProgressItem::NO_TIME;
        } else if (item->time < 0) {
            DebugFile::instance()->writeFormat("%s: level %s has a negative time; read as none",
                                               path.c_str(), item->name.c_str());
            item->time = LevelProgressItem::NO_TIME;
        }
        // Duplicates of one key are all kept in file order; getLevelProgressItem returns the first
        // of them, while the merge pairs the last.
        profile->items.push_back(std::move(item));
    }
}

bool LevelProgress::writeXML(const std::string& fileName)
{
    DOZE::XmlElement root(ROOT_NAME);
    root.setAttribute("highscoreprofileid", profile->highScoreProfileId);
    root.setAttribute("highscorename", profile->highScoreName);
    root.setAttribute("highscoreaccount", profile->highScoreAccount);
    for (const auto& item : profile->items) {
        DOZE::XmlElement level("level");
        level.setAttribute("name", item->name);
        level.setAttribute("gameversion", item->gameVersion);
        // A level type other than 0 or 1 is written as an empty string, which reads back as 0
        // (untimed).
        level.setAttribute("leveltype", levelTypeToString(item->levelType));
        level.setAttribute("numplayers", item->numPlayers);
        level.setBoolAttribute("deadly", item->deadly);
        level.setBoolAttribute("completed", item->completed);
        level.setAttribute("time", item->time);
        // The check is recomputed from the current time and name on each write, so times set in
        // memory get a matching value.
        level.setAttribute("tc", intCheck(item->time, item->name));
        root.insertEndChild(level);
    }
    return saveSettingsFile(root, preferencesPath(fileName, false));
}

LevelProgressItem* LevelProgress::getLevelProgressItem(int levelType, const std::string& name,
                                                       int players, bool deadly) const
{
    // Linear search; the first item matching all four parts of the key is returned.
    for (const auto& item : profile->items) {
        if (item->levelType == levelType && item->name == name && item->numPlayers == players &&
            item->deadly == deadly) {
            return item.get();
        }
    }
    return nullptr;
}

void LevelProgress::getProgressVars(int levelType, const std::string& name, int players,
                                    bool deadly, bool& completed, int& time) const
{
    const LevelProgressItem* const item = getLevelProgressItem(levelType, name, players, deadly);
    completed = item && item->completed;
    // No result gives 0, while a stored result without a best time gives NO_TIME, so the two cases
    // differ in the returned time.
    time = item ? item->time : 0;
}

bool LevelProgress::getLevelComplete(int levelType, const std::string& name, int players,
                                     bool deadly) const
{
    const LevelProgressItem* const item = getLevelProgressItem(levelType, name, players, deadly);
    return item && item->completed;
}

void LevelProgress::setProgressVars(int levelType, const std::string& name, int players,
                                    bool deadly, bool completed, int time)
{
    // With no query installed every result counts; an installed query that answers false drops the
    // result entirely, creating no item.
    if (!countsQuery) {
        countsSlot.standInUsed();
    } else if (!countsQuery()) {
        return;
    }
    LevelProgressItem* item = getLevelProgressItem(levelType, name, players, deadly);
    if (!item) {
        // A new item starts at NO_TIME, so any time below two hours (7200000 ms), e.g. 95000, is
        // taken by the comparison below.
        auto created = std::make_unique<LevelProgressItem>();
        created->name = name;
        created->gameVersion = LevelProgressItem::CURRENT_GAME_VERSION;
        created->levelType = levelType;
        created->numPlayers = players;
        created->deadly = deadly;
        item = created.get();
        profile->items.push_back(std::move(created));
    }
    // The completed flag is set to whatever the caller passes, even when the time does not beat
    // the stored one.
    item->completed = completed;
    // Equal or slower times change nothing: stored 60000 and new 65000 keep 60000 and the old
    // gameVersion.
    if (item->time > time) {
        item->time = time;
        item->gameVersion = LevelProgressItem::CURRENT_GAME_VERSION;
    }
}

bool LevelProgress::getCompletedMainGame(int levelType, int players)
{
    // Goes through instance(), so calling it before init creates the store and reads its empty
    // profile.
    return instance()->getLevelComplete(levelType, MAIN_GAME_LAST_LEVEL, players, false);
}

void LevelProgress::calcLevelCompletionStats()
{
    // Totals are rebuilt from scratch on each call, so calling it twice gives the same counts.
    profile->single = LevelCompletionCounts();
    profile->two = LevelCompletionCounts();
    for (const auto& item : profile->items) {
        // Exactly one player counts as single; every other count, including 0, goes to the
        // two-player totals.
        LevelCompletionCounts& counts = item->numPlayers == 1 ? profile->single : profile->two;
        // Any level type but 1 is treated as untimed here.
        if (item->levelType != 1) {
            counts.untimed += item->completed ? 1 : 0;
            continue;
        }
        counts.timedCompleted += item->completed ? 1 : 0;
        if (!medalQuery) {
            medalSlot.standInUsed();
        }
        // Without an installed query each timed result gets MEDAL_NONE and adds to no medal
        // counter.
        const int medal = medalQuery
                              ? medalQuery(item->name, item->numPlayers, item->deadly, item->time)
                              : MEDAL_NONE;
        counts.goldTimed += medal == MEDAL_GOLD ? 1 : 0;
        // Because better medals have smaller values, a gold (0) adds to gold, silver and bronze, a
        // silver (1) to silver and bronze, and a bronze (2) to bronze only.
        counts.silverTimed += medal <= MEDAL_SILVER ? 1 : 0;
        counts.bronzeTimed += medal <= MEDAL_BRONZE ? 1 : 0;
    }
}

void LevelProgress::convertBestOfLevelsVersion1_3()
{
    // Grouped before merging: the merge appends items, which join no group.
    std::map<std::string, LevelProgressItemTypePairs> byName;
    for (const auto& item : profile->items) {
        // Items of one name share an entry; the pair index and the level type pick the slot, so a
        // later item with the same key overwrites an earlier one.
        LevelProgressItemTypePairs& pairs = byName[item->name];
        setLPI(pairs.pairs[LevelProgressItemTypePairs::pairIndex(item->numPlayers, item->deadly)],
               item.get());
    }
    for (auto& entry : byName) {
        for (LevelProgressItemBothTimeTypes& pair : entry.second.pairs) {
            // Items appended by setBestOfTwoLPI during this loop are held by unique_ptr, so the
            // vector growing leaves the grouped raw pointers valid.
            setBestOf(&pair);
        }
    }
}

void LevelProgress::setLPI(LevelProgressItemBothTimeTypes& pair, LevelProgressItem* item)
{
    (item->levelType == 1 ? pair.timed : pair.untimed) = item;
}

void LevelProgress::setBestOf(LevelProgressItemBothTimeTypes* pair)
{
    if (pair) {
        setBestOfTwoLPI(pair->timed, pair->untimed);
    }
}

void LevelProgress::setBestOfTwoLPI(LevelProgressItem* timed, LevelProgressItem* untimed)
{
    // Without an untimed result there is nothing to merge, and a lone timed result stays as it is.
    if (!untimed) {
        return;
    }
    // A completed untimed result with no timed twin gets a copy marked timed, carrying its time
    // and game version; an uncompleted one gets nothing.
    if (!timed) {
        if (untimed->completed) {
            auto created = std::make_unique<LevelProgressItem>(*untimed);
            created->levelType = 1;
            profile->items.push_back(std::move(created));
        }
        return;
    }
    // When neither side is completed the times are left alone, even if they differ.
    if (!timed->completed && !untimed->completed) {
        return;
    }
    timed->completed = true;
    untimed->completed = true;
    // Both sides take the faster time and its game version. Example: timed 70000 (version 12) and
    // untimed 65000 (version 15) both end as 65000, version 15.
    if (untimed->time < timed->time) {
        timed->time = untimed->time;
        timed->gameVersion = untimed->gameVersion;
    } else if (timed->time < untimed->time) {
        untimed->time = timed->time;
        untimed->gameVersion = timed->gameVersion;
    }
}

int LevelProgress::intCheck(int time, const std::string& name)
{
    // An odd multiplier keeps the map from time to check value one-to-one, so any edit of
    // the time alone breaks the pair.
    const std::uint32_t first = name.empty() ? 0u : static_cast<unsigned char>(name[0]);
    const std::uint32_t mixed =
        (static_cast<std::uint32_t>(time) ^ 0x2F6B3A1Du) * 2654435761u + first * 40503u + 977u;
    return static_cast<int>(mixed);
}

void LevelProgress::HSTypeToInGame(const std::string& highScoreType, int& players, bool& deadly)
{
    // Any text containing "one" gives 1 player. Example: "twoplayersdeadly" gives 2 and true;
    // "oneplayer" gives 1 and false.
    players = highScoreType.find("one") != std::string::npos ? 1 : 2;
    deadly = highScoreType.find("deadly") != std::string::npos;
}
