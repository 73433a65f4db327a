/*
 * Keeps resume points, each naming a multilevel, time mode, player count and deadly flag together
 * with the stage reached and the time spent in it, for the active profile. At init the profile's
 * mid-level file is read. Points that lack a needed attribute, or that name no later stage of
 * their multilevel, are dropped, and the file is rewritten at once when anything was dropped.
 * Changes made while playing only mark the store changed and restart a countdown. update writes
 * the file when the countdown runs out, and finish writes any change still pending.
 */
#include "midlevelprogress.h"

#include <algorithm>
#include <cmath>

#include "debugfile.h"
#include "dozedebugoutput.h"
#include "dozepathnames.h"
#include "dozexmldocument.h"
#include "levelprogress.h"
#include "profiles.h"
#include "settingsfile.h"

MidLevelProgress* MidLevelProgress::pinstance = nullptr;
MidLevelProgress::StagesQuery MidLevelProgress::stagesQuery;
// The entry's check reads stagesQuery when asked, so a query installed after start-up is seen.
const DOZE::ServiceSlots::Entry MidLevelProgress::stagesSlot("MidLevelProgress::StagesQuery", [] {
    return static_cast<bool>(stagesQuery);
});

namespace {

// Stages at which resuming would make no sense (cut scenes and set pieces).
const char* const STAGES_WITHOUT_RESUME_POINT[] = {
    "dinoegg1c", "dino7", "egypt1g", "rome1c", "future1za",
    "future1zb", "future1zm", "future1zn", "future1zo",
};

// What a resume point needs: the four values that name it, its stage and its time.
struct PointAttribute {
    // Attribute name as writeXML writes it.
    const char* name;
    // True only for leveltype, which writeXML leaves empty for a level type other than 0 or 1 and
    // which reads back as untimed.
    bool mayBeEmpty;
};

// clang-format off
const PointAttribute POINT_ATTRIBUTES[] = {
    {"multilevelname", false},
    {"leveltype",      true},
    {"numplayers",     false},
    {"deadly",         false},
    {"levelname",      false},
    {"leveltime",      false},
};
// clang-format on

// The first attribute a "midlevel" element lacks, or null.
const char* missingAttribute(const DOZE::XmlElement& element)
{
    // Checked in table order, so the first absent or wrongly empty attribute is the one reported
    // and logged.
    for (const PointAttribute& attribute : POINT_ATTRIBUTES) {
        std::string value;
        // A non-zero result from the query is taken to mean the attribute is absent; leveltime is
        // only checked as text here and parsed later.
        if (element.queryStringAttribute(attribute.name, value) != 0 ||
            (value.empty() && !attribute.mayBeEmpty)) {
            return attribute.name;
        }
    }
    return nullptr;
}

} // namespace

MidLevelProgress* MidLevelProgress::instance()
{
    if (!pinstance) {
        pinstance = new MidLevelProgress();
    }
    return pinstance;
}

void MidLevelProgress::deleteInstance()
{
    if (pinstance) {
        pinstance->finish();
    }
    delete pinstance;
    pinstance = nullptr;
}

void MidLevelProgress::setStagesQuery(StagesQuery query) { stagesQuery = std::move(query); }

bool MidLevelProgress::namesNoLaterStage(const MidLevelProgressData& point)
{
    std::vector<std::string> stages;
    // With no query installed, no point is dropped for its stage.
    if (!stagesQuery) {
        stagesSlot.standInUsed();
        return false;
    }
    // A query that answers false keeps the point.
    if (!stagesQuery(point.multiLevelName, point.levelType, stages)) {
        return false;
    }
    // The search starts at the second stage, so a point naming the first stage is dropped, as is
    // any point when the list is empty. Example: stages {"a", "b", "c"} drop "a" and "x" and keep
    // "b".
    return std::find(stages.begin() + std::min<std::size_t>(1, stages.size()), stages.end(),
                     point.levelName) == stages.end();
}

bool MidLevelProgress::isStageWithoutResumePoint(const std::string& levelName)
{
    // Exact, case-sensitive match against the fixed list.
    return std::find(std::begin(STAGES_WITHOUT_RESUME_POINT), std::end(STAGES_WITHOUT_RESUME_POINT),
                     levelName) != std::end(STAGES_WITHOUT_RESUME_POINT);
}

// The second argument is unused; with no profile name the store starts empty.
void MidLevelProgress::init(const std::string& profileName, const std::string&)
{
    if (!profileName.empty()) {
        const std::string stem = Profiles::getMidLevelFilename(profileName);
        // The file is put right at once, so that what was left out stays out.
        if (load(stem, false) == FileRead::MENDED) {
            save(stem);
        }
    }
    initialized = true;
}

void MidLevelProgress::finish()
{
    if (!initialized) {
        return;
    }
    // Only unsaved changes are written, but the points are dropped even if that write fails.
    saveActiveIfChanged();
    clear();
    initialized = false;
}

void MidLevelProgress::clear()
{
    points.clear();
}

MidLevelProgress::FileRead MidLevelProgress::load(const std::string& stem, bool asIsPath)
{
    return readXML(stem + ".xml", asIsPath);
}

bool MidLevelProgress::save(const std::string& stem)
{
    DOZE::debugOutput("save midLevelProgress");
    return writeXML(stem + ".xml");
}

MidLevelProgress::FileRead MidLevelProgress::readXML(const std::string& fileName, bool asIsPath)
{
    const std::string path = preferencesPath(fileName, asIsPath);
    DOZE::XmlDocument document;
    // The loader reports damage; a damaged file counts as mended so that init rewrites it.
    const SettingsFileState state = loadSettingsFile(document, path);
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid()) {
        // With no usable root nothing is read, but a damaged file still leads to a rewrite.
        return state == SettingsFileState::DAMAGED ? FileRead::MENDED : FileRead::AS_IT_WAS;
    }
    bool mended = state == SettingsFileState::DAMAGED;
    root.resetIterateChildren();
    // Points are appended to whatever the store already holds.
    for (DOZE::XmlElement child = root.iterateChildren("midlevel"); child.isValid();
         child = root.iterateChildren("midlevel")) {
        if (const char* missing = missingAttribute(child)) {
            DebugFile::instance()->writeFormat(
                "%s: a resume point without \"%s\" cannot be resumed; left out", path.c_str(),
                missing);
            mended = true;
            continue;
        }
        auto point = std::make_unique<MidLevelProgressData>();
        child.queryStringAttribute("multilevelname", point->multiLevelName);
        std::string levelType;
        child.queryStringAttribute("leveltype", levelType);
        point->levelType = LevelProgress::levelTypeFromString(levelType);
        child.queryIntAttribute("numplayers", point->numPlayers);
        child.queryBoolAttribute("deadly", point->deadly);
        child.queryStringAttribute("levelname", point->levelName);
        // The stage is checked before the time is read, and a dropped point marks the file for
        // rewriting.
        if (namesNoLaterStage(*point)) {
            DebugFile::instance()->writeFormat(
                "%s: the resume point of %s names \"%s\", no later stage of it; left out",
                path.c_str(), point->multiLevelName.c_str(), point->levelName.c_str());
            mended = true;
            continue;
        }
        double levelTime = 0.0;
        child.queryDoubleAttribute("leveltime", levelTime);
        // NaN, infinite and negative times keep the point without taking the time and do not mark
        // the file as mended.
        if (std::isfinite(levelTime) && levelTime >= 0.0) {
            point->levelTime = levelTime;
        } else {
            DebugFile::instance()->writeFormat(
                "%s: resume point of %s has level time %f; read as 0", path.c_str(),
                point->multiLevelName.c_str(), levelTime);
        }
        points.push_back(std::move(point));
    }
    return mended ? FileRead::MENDED : FileRead::AS_IT_WAS;
}

bool MidLevelProgress::writeXML(const std::string& fileName) const
{
    // readXML does not check the root's name; only its "midlevel" children are read.
    DOZE::XmlElement root("midlevelprogress");
    for (const auto& point : points) {
        DOZE::XmlElement child("midlevel");
        child.setAttribute("multilevelname", point->multiLevelName);
        child.setAttribute("leveltype", LevelProgress::levelTypeToString(point->levelType));
        child.setAttribute("numplayers", point->numPlayers);
        child.setBoolAttribute("deadly", point->deadly);
        child.setAttribute("levelname", point->levelName);
        child.setDoubleAttribute("leveltime", point->levelTime);
        root.insertEndChild(child);
    }
    return saveSettingsFile(root, preferencesPath(fileName, false));
}

bool MidLevelProgress::saveActive()
{
    const Profiles* const profiles = Profiles::instance();
    if (!profiles->hasActiveProfile()) {
        return false;
    }
    return save(Profiles::getMidLevelFilename(profiles->getActiveProfile()));
}

void MidLevelProgress::saveActiveIfChanged()
{
    // changed is cleared only after a successful save, so a failed one is tried again by update or
    // finish.
    if (changed && saveActive()) {
        changed = false;
    }
}

MidLevelProgress::Points::const_iterator MidLevelProgress::findLevelProgressIterator(
    const std::string& multiLevelName, int levelType, int players, bool deadly) const
{
    // The first matching point is returned.
    return std::find_if(points.begin(), points.end(), [&](const auto& point) {
        return point->multiLevelName == multiLevelName && point->levelType == levelType &&
               point->numPlayers == players && point->deadly == deadly;
    });
}

bool MidLevelProgress::multiLevelHasSavedProgress(const std::string& multiLevelName,
                                                  int levelType, int players, bool deadly) const
{
    return findLevelProgressIterator(multiLevelName, levelType, players, deadly) != points.end();
}

void MidLevelProgress::getLevelProgress(const std::string& multiLevelName, int levelType,
                                        int players, bool deadly, std::string& levelName,
                                        double& levelTime) const
{
    const auto found = findLevelProgressIterator(multiLevelName, levelType, players, deadly);
    // When nothing is saved the output arguments keep whatever the caller put in them.
    if (found == points.end()) {
        return;
    }
    levelName = (*found)->levelName;
    levelTime = (*found)->levelTime;
}

void MidLevelProgress::resetLevelProgress(const std::string& multiLevelName, int levelType,
                                          int players, bool deadly)
{
    const auto found = findLevelProgressIterator(multiLevelName, levelType, players, deadly);
    if (found == points.end()) {
        return;
    }
    points.erase(found);
    // Only an actual removal schedules a write.
    scheduleWrite();
}

void MidLevelProgress::updateNextLevelInMulti(const MidLevelProgressData& reached)
{
    // Reaching such a stage leaves any existing point as it is, so resuming returns to the last
    // stage that had a resume point.
    if (isStageWithoutResumePoint(reached.levelName)) {
        return;
    }
    const auto found = findLevelProgressIterator(reached.multiLevelName, reached.levelType,
                                                 reached.numPlayers, reached.deadly);
    if (found == points.end()) {
        // The whole point, stage and time, is copied in, replacing the old one.
        points.push_back(std::make_unique<MidLevelProgressData>(reached));
    } else {
        **found = reached;
    }
    scheduleWrite();
}

void MidLevelProgress::scheduleWrite()
{
    changed = true;
    // Each change restarts the full delay, so a burst of changes is written once, SAVE_DELAY after
    // the last of them.
    saveCountdown = SAVE_DELAY;
}

void MidLevelProgress::update(double dt)
{
    if (!changed) {
        return;
    }
    // dt is in the same unit as SAVE_DELAY. Example: a countdown of 0.3 and a dt of 0.5 leave
    // -0.2, so the write happens in this call.
    saveCountdown -= dt;
    if (saveCountdown > 0.0) {
        return;
    }
    saveActiveIfChanged();
    // A write that failed (no active profile, disk full) is tried again after another delay.
    if (changed) {
        saveCountdown = SAVE_DELAY;
    }
}
