/*
 * Builds the singleton's folder paths once. The constructor sets up the engine's tools, makes the
 * per-user preferences folder, then derives every data folder from the base folder and lets the
 * engine clean each one. The static helpers create folder chains and list a folder's files through
 * the platform's file calls.
 */
#include "dozepathnames.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

#include "dozesingleton.h"
#include "KMiscTools.h"
#include "KPTK.h"

namespace DOZE {

namespace {

const char* const PREFERENCES_FOLDER_NAME = "veriduvodaderivod2";

// The engine's path buffer is shared: copy the result at once.
std::string enginePath(const std::string& name)
{
    return std::string(KMiscTools::makeFilePath(name.c_str()));
}

bool addFileCallback(const char* name, bool isFolder, void* user)
{
    if (!isFolder) {
        static_cast<std::vector<std::string>*>(user)->emplace_back(name);
    }
    return true;
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

DOZE_DEFINE_SINGLETON(Pathnames)

Pathnames::Pathnames()
{
    // This comes before initPreferences and enginePath, which both call into KMiscTools.
    KMiscTools::initMiscTools();
    initPreferences();

    // Built with backslashes as the data was laid out, then cleaned by the engine, which
    // also puts its base folder in front.
    dataFolder = gameFolder + "assets\\";
    // Editable assets are the data folder itself, so scripts and levels sit inside assets.
    editableAssets = dataFolder;
    scripts = editableAssets + "scripts\\";
    levels = editableAssets + "levels\\";
    vectorMaps = dataFolder + "vectormaps\\";
    graphics = dataFolder + "graphics\\";
    sound = dataFolder + "sounds\\";
    music = dataFolder + "music\\";
    fonts = dataFolder + "fonts\\";
    // gameFolder is empty at this point, so the engine's cleaning supplies the base folder;
    // preferences is left out of this pass.
    for (std::string* folder : {&gameFolder, &scripts, &levels, &vectorMaps, &graphics, &sound,
                                &music, &fonts, &editableAssets, &dataFolder}) {
        *folder = enginePath(*folder);
    }
}

void Pathnames::initPreferences()
{
    const std::string userFolder = KMiscTools::getPreferencesFolder();
    if (userFolder.empty()) {
        KPTK::logMessage("Pathnames: the platform gives no preferences folder; using %s/ "
                         "in the working folder", PREFERENCES_FOLDER_NAME);
        preferences = std::string(PREFERENCES_FOLDER_NAME) + "/";
    } else {
        preferences = userFolder + "/" + PREFERENCES_FOLDER_NAME + "/";
    }
    // A failure is only logged, and construction goes on.
    if (!createFolders(preferences)) {
        KPTK::logMessage("Pathnames: cannot create the preferences folder %s", preferences.c_str());
    }
    KMiscTools::setFileSource(true);
    gameFolder.clear();
}

bool Pathnames::createFolders(const std::string& path)
{
    // Each level in turn, so that a fresh account gets the whole chain.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        // EEXIST counts as success; a plain file of that name passes here but fails the final
        // isFolder.
        if (!level.empty() && mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return isFolder(path);
}

void Pathnames::getAllFilesInFolder(const std::string& folder, std::vector<std::string>& names)
{
    std::vector<std::string> found;
    KMiscTools::enumerateFolder(folder.c_str(), addFileCallback, &found);
    // Only the new names are sorted, so entries already in names keep their place in front.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
}

} // namespace DOZE
