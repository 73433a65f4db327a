/*
 * Keeps the profile list and the active name, reads and writes them as one XML file, and handles
 * each profile's three store files when the active profile is switched, renamed or removed. The
 * constructor loads the list. setActiveProfile, changeProfileName and removeProfile finish the
 * stores held for one name and initialise them for another, in fixed kind orders. File names come
 * from a short hash of the profile name, so different names can land on the same files; renaming
 * and removing check the remaining list before deleting or moving anything.
 */
#include "profiles.h"

#include <algorithm>
#include <cstdio>

#include "debugfile.h"
#include "dozefilenames.h"
#include "dozehash.h"
#include "dozepathnames.h"
#include "dozesingleton.h"
#include "dozestringtable.h"
#include "dozetext.h"
#include "dozexmldocument.h"
#include "levelprogress.h"
#include "midlevelprogress.h"
#include "options.h"
#include "profilestore.h"
#include "settingsfile.h"

namespace {

// Stems are install hash + these digits of the name's hash + a two-letter kind suffix. With only
// seven digits, two names can hash alike, which filesSharedByListedProfile guards against.
const int NAME_HASH_DIGITS = 7;
// getPathname appends this to the preferences folder and install hash to form the list file's
// path.
const char* const PROFILES_FILE_SUFFIX = "p123.xml";
// Indexed by FileKind, so the order must match the enum: eaten, progress, mid-level.
const char* const KIND_SUFFIXES[] = {"ea", "pr", "ml"};

// Switching and removing finish the stores progress first; renaming and the start-up go
// eaten totals first.
const Profiles::FileKinds SWITCH_ORDER = {Profiles::FILE_PROGRESS, Profiles::FILE_MIDLEVEL,
                                          Profiles::FILE_EATEN};
const Profiles::FileKinds RENAME_ORDER = {Profiles::FILE_EATEN, Profiles::FILE_MIDLEVEL,
                                          Profiles::FILE_PROGRESS};
// The order in which removeProfile deletes a profile's three files.
const Profiles::FileKinds REMOVE_DELETE_ORDER = {Profiles::FILE_EATEN, Profiles::FILE_PROGRESS,
                                                 Profiles::FILE_MIDLEVEL};

} // namespace

DOZE_DEFINE_SINGLETON(Profiles)

Profiles::Profiles()
{
    DOZE::StringTable* const strings = DOZE::StringTable::instance();
    // Without this string table key, the default name stays the one given at its declaration.
    if (strings->stringExists("player1name")) {
        defaultName = strings->getString("player1name");
    }
    // readXML already falls back to the last listed profile when the saved active name is not
    // listed, so this only runs on an empty list, where forceActiveProfile changes nothing;
    // ensureActiveProfile covers that case.
    readXML();
    if (!hasActiveProfile()) {
        forceActiveProfile();
    }
}

ProfileStore* Profiles::getStore(FileKind kind) const
{
    switch (kind) {
    case FILE_EATEN:
        return eatenStore;
    case FILE_PROGRESS:
        return LevelProgress::instance();
    case FILE_MIDLEVEL:
        return MidLevelProgress::instance();
    }
    // A value outside the three kinds falls through to null; FILE_EATEN is also null before
    // setEatenStore.
    return nullptr;
}

void Profiles::initUninitializedStores()
{
    // Uses the start-up's order, eaten totals first. Stores already initialised keep their data,
    // and an empty active name loads nothing but still marks them initialised.
    for (const FileKind kind : RENAME_ORDER) {
        ProfileStore* const store = getStore(kind);
        if (store && !store->isInitialized()) {
            store->init(activeProfile, "");
        }
    }
}

void Profiles::ensureActiveProfile()
{
    if (hasActiveProfile()) {
        return;
    }
    // Set before the profile is added, so it is marked even when addProfile refuses the default
    // name (full list or blank name); forceActiveProfile then falls back to the first listed
    // profile or leaves none.
    firstTimePlaying = true;
    createDefaultProfile();
    forceActiveProfile();
}

std::string Profiles::getPathname() const
{
    // The install hash sits between the folder and the suffix, the same prefix that every store
    // file name begins with.
    return DOZE::Pathnames::instance()->getPreferences() + Options::instance()->getInstallHash() +
           PROFILES_FILE_SUFFIX;
}

void Profiles::readXML()
{
    // Cleared first, so a missing, damaged or rootless file leaves no profiles and no active name
    // rather than stale entries.
    activeProfile.clear();
    profileNames.clear();

    const std::string path = getPathname();
    DOZE::XmlDocument document;
    // The returned state is ignored: a damaged file still yields the profiles parsed before its
    // fault, and any root name is accepted.
    loadSettingsFile(document, path);
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid()) {
        return;
    }

    // Every child counts, whatever its tag.
    root.resetIterateChildren();
    for (DOZE::XmlElement child = root.iterateChildren(); child.isValid();
         child = root.iterateChildren()) {
        std::string name;
        child.queryStringAttribute("name", name);
        // An empty name would stand for "no profile"; it can only come from a damaged file.
        if (name.empty()) {
            DebugFile::instance()->writeFormat("%s: a profile without a name is left out",
                                               path.c_str());
            continue;
        }
        profileNames.push_back(name);
    }

    std::string active;
    root.queryStringAttribute("active", active);
    // An active name missing from the list falls back to the last listed profile; e.g. list A, B
    // with active C gives B.
    if (profileExists(active)) {
        activeProfile = active;
    } else if (!profileNames.empty()) {
        activeProfile = profileNames.back();
    }
}

bool Profiles::writeXML() const
{
    DOZE::XmlElement root("profiles");
    // An empty active name is written as is; readXML then falls back to the last listed profile.
    root.setAttribute("active", activeProfile);
    for (const std::string& name : profileNames) {
        DOZE::XmlElement profile("profile");
        profile.setAttribute("name", name);
        root.insertEndChild(profile);
    }
    return saveSettingsFile(root, getPathname());
}

void Profiles::forceActiveProfile()
{
    // Example: with the default "Player 1" missing from the list B, C, B becomes active.
    if (profileExists(defaultName)) {
        activeProfile = defaultName;
    } else if (!profileNames.empty()) {
        activeProfile = profileNames.front();
    }
}

void Profiles::createDefaultProfile()
{
    addProfile(defaultName);
}

bool Profiles::addProfile(const std::string& name)
{
    // With MAX_PROFILES 7, a list of six accepts a seventh name and a list of seven refuses an
    // eighth; duplicates are found by exact comparison.
    if (static_cast<int>(profileNames.size()) >= MAX_PROFILES || profileExists(name) ||
        isBlankName(name)) {
        return false;
    }
    profileNames.push_back(name);
    return true;
}

bool Profiles::profileExists(const std::string& name) const
{
    return std::find(profileNames.begin(), profileNames.end(), name) != profileNames.end();
}

void Profiles::finishStores(const FileKinds& order)
{
    for (const FileKind kind : order) {
        ProfileStore* const store = getStore(kind);
        // Stores never initialised are not finished, so a switch away from no profile calls no
        // finish.
        if (store && store->isInitialized()) {
            store->finish();
        }
    }
}

void Profiles::initStores(const FileKinds& order, const std::string& name)
{
    for (const FileKind kind : order) {
        // Every present store is initialised, even one that already was; callers finish them
        // first.
        if (ProfileStore* const store = getStore(kind)) {
            store->init(name, "");
        }
    }
}

void Profiles::setActiveProfile(const std::string& name)
{
    // For the same name, the stores keep their data and nothing is reloaded.
    if (name == activeProfile) {
        return;
    }
    // The stores are finished while the old name is still active, so each one saves the data it
    // held before the new name's files are loaded.
    finishStores(SWITCH_ORDER);
    activeProfile = name;
    initStores(SWITCH_ORDER, name);
}

void Profiles::removeProfile(const std::string& name)
{
    if (name == activeProfile) {
        // Only the active profile's stores hold its data; removing another name leaves them
        // loaded.
        finishStores(SWITCH_ORDER);
        activeProfile.clear();
    }
    profileNames.erase(std::remove(profileNames.begin(), profileNames.end(), name),
                       profileNames.end());
    // The list is written before the files go, and deleteFiles runs after the name is erased, so
    // it checks only the profiles that remain.
    writeXML();
    deleteFiles(name, REMOVE_DELETE_ORDER);
}

void Profiles::changeProfileName(const std::string& oldName, const std::string& newName)
{
    // For the same name or blanks alone, nothing changes, not even the active profile.
    if (oldName == newName || isBlankName(newName)) {
        return;
    }
    if (oldName != activeProfile) {
        // The stores are loaded with the renamed profile's data, which then stays active.
        finishStores(RENAME_ORDER);
        initStores(RENAME_ORDER, oldName);
    }
    // When oldName was already active, the stores hold its data unchanged; either way moveFiles
    // now saves that data under newName.
    activeProfile = newName;
    // Every entry equal to oldName is replaced in its own position in the list.
    std::replace(profileNames.begin(), profileNames.end(), oldName, newName);
    moveFiles(oldName, newName);
}

void Profiles::moveFiles(const std::string& oldName, const std::string& newName)
{
    // Saved in renaming order before the list is written; old files go only afterwards.
    std::array<bool, 3> keepOldFile = {false, false, false};
    // keepOldFile is indexed by the FileKind value, 0 to 2.
    for (const FileKind kind : RENAME_ORDER) {
        ProfileStore* const store = getStore(kind);
        if (store && store->isInitialized()) {
            // save takes a stem, not a path; a false return leaves that kind's old file in place.
            keepOldFile[kind] = !store->save(getFilename(newName, kind));
            if (keepOldFile[kind]) {
                DebugFile::instance()->writeFormat("Renaming profile: %s not saved, %s kept",
                                                   getFilePath(newName, kind).c_str(),
                                                   getFilePath(oldName, kind).c_str());
            }
        }
    }
    // The list now names newName. If any listed profile, newName included, has oldName's hash,
    // every old file is kept and nothing is deleted or renamed.
    writeXML();
    if (filesSharedByListedProfile(oldName)) {
        return;
    }
    for (const FileKind kind : RENAME_ORDER) {
        const std::string oldPath = getFilePath(oldName, kind);
        const std::string newPath = getFilePath(newName, kind);
        // Names with the same hash share their files: there is nothing to move.
        if (keepOldFile[kind] || oldPath == newPath) {
            continue;
        }
        ProfileStore* const store = getStore(kind);
        // A store that held the data has just written it under the new stem, so only the old copy
        // is removed. A kind with no initialised store, such as eaten totals with no store
        // installed, has its file renamed instead.
        if (store && store->isInitialized()) {
            DOZE::deleteFile(oldPath);
        } else if (DOZE::fileExists(oldPath)) {
            std::rename(oldPath.c_str(), newPath.c_str());
        }
    }
}

bool Profiles::filesSharedByListedProfile(const std::string& name) const
{
    const std::string hash = hashProfileName(name);
    for (const std::string& other : profileNames) {
        // Names match by hash, so the name itself counts if it is still listed; both callers call
        // this after the name has left the list.
        if (hashProfileName(other) == hash) {
            DebugFile::instance()->writeFormat(
                "Profile files of hash %s kept: the profile %s uses them too", hash.c_str(),
                other.c_str());
            return true;
        }
    }
    return false;
}

void Profiles::deleteFiles(const std::string& name, const FileKinds& order) const
{
    // Example: removing A while B remains with the same hash keeps all three files, which B then
    // reads.
    if (filesSharedByListedProfile(name)) {
        return;
    }
    for (const FileKind kind : order) {
        DOZE::deleteFile(getFilePath(name, kind));
    }
}

bool Profiles::isBlankName(const std::string& name)
{
    // trimBlanks takes blanks off both ends: "" and "  " are refused, and " A " is accepted as
    // given, blanks kept.
    if (!DOZE::trimBlanks(name).empty()) {
        return false;
    }
    DebugFile::instance()->writeFormat("Profile name \"%s\" is blanks alone; refused", name.c_str());
    return true;
}

std::string Profiles::hashProfileName(const std::string& name)
{
    return DOZE::stringHashDigits(name, NAME_HASH_DIGITS);
}

std::string Profiles::getFilenamePrefix(const std::string& name)
{
    return Options::instance()->getInstallHash() + hashProfileName(name);
}

std::string Profiles::getFilename(const std::string& name, FileKind kind)
{
    // KIND_SUFFIXES is indexed by kind, so kind must be one of the three enum values.
    return getFilenamePrefix(name) + KIND_SUFFIXES[kind];
}

std::string Profiles::getEatenFilename(const std::string& name)
{
    return getFilename(name, FILE_EATEN);
}

std::string Profiles::getProgressFilename(const std::string& name)
{
    return getFilename(name, FILE_PROGRESS);
}

std::string Profiles::getMidLevelFilename(const std::string& name)
{
    return getFilename(name, FILE_MIDLEVEL);
}

std::string Profiles::getFilePath(const std::string& name, FileKind kind)
{
    return DOZE::Pathnames::instance()->getPreferences() + getFilename(name, kind) + ".xml";
}

bool Profiles::profileNameFilesExist(const std::string& name)
{
    // Compared as stem plus ".xml", so only bare file names from Options can match.
    const std::string eatenFile = getEatenFilename(name) + ".xml";
    const std::string progressFile = getProgressFilename(name) + ".xml";
    bool eatenFound = false;
    bool progressFound = false;
    Options* const options = Options::instance();
    options->resetIterateInstallFiles();
    // The whole list is scanned in any order; both files must appear for true.
    while (options->hasMoreInstallFiles()) {
        const std::string file = options->nextInstallFile();
        eatenFound = eatenFound || file == eatenFile;
        progressFound = progressFound || file == progressFile;
    }
    return eatenFound && progressFound;
}
