/*
 * Loads the XML settings files and sorts each load into missing, whole, damaged or unreadable, and
 * saves them around a given root. A failed load is checked against the file system. No file means
 * missing, and anything other than a regular file means unreadable. A file the reader refused or
 * could not parse is damaged: its bytes are kept beside it, and after a parse failure it is parsed
 * again so the elements before the fault remain.
 */
#include "settingsfile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "debugfile.h"
#include "dozedamagedcopy.h"
#include "dozepathnames.h"
#include "dozexmldocument.h"

namespace {

// Keeps the file's bytes beside it before a save writes over it, and logs what was done with
// the file and where its bytes went.
void keepDamagedFile(const std::string& path, const char* what)
{
    // An empty result means no copy was kept; the log line then says only what happened to the
    // file.
    const std::string copy = DOZE::DamagedCopy::keep(path);
    if (copy.empty()) {
        DebugFile::instance()->writeFormat("%s %s", path.c_str(), what);
        return;
    }
    DebugFile::instance()->writeFormat("%s %s; its bytes are kept in %s", path.c_str(), what,
                                       copy.c_str());
}

} // namespace

SettingsFileState loadSettingsFile(DOZE::XmlDocument& document, const std::string& path,
                                   const std::string& rootName)
{
    document.loadFile(path);
    if (document.isLoadOkay()) {
        const DOZE::XmlElement root = document.getRoot();
        // With no rootName given, any parsed file is WHOLE, even one without a valid root.
        if (rootName.empty() || (root.isValid() && root.getName() == rootName)) {
            return SettingsFileState::WHOLE;
        }
        keepDamagedFile(path, ("holds no " + rootName + "; nothing of it is read").c_str());
        return SettingsFileState::DAMAGED;
    }
    // The error_code form keeps status from throwing; for a path that does not exist, exists() is
    // false, giving MISSING.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return SettingsFileState::MISSING;
    }
    if (!std::filesystem::is_regular_file(status)) {
        DebugFile::instance()->writeFormat("%s is no file and cannot be read; nothing read from it",
                                           path.c_str());
        return SettingsFileState::UNREADABLE;
    }
    // A refused document stays empty, so nothing is parsed again.
    if (document.wasRefused()) {
        keepDamagedFile(path, "is damaged; nothing of it is read");
        return SettingsFileState::DAMAGED;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The document keeps the elements parsed before the fault.
    document.loadString(bytes);
    keepDamagedFile(path, "does not parse; reading what stands before the fault");
    return SettingsFileState::DAMAGED;
}

bool saveSettingsFile(DOZE::XmlElement& root, const std::string& path)
{
    DOZE::XmlDocument document;
    document.setRoot(root);
    if (!document.saveFile(path)) {
        DebugFile::instance()->writeFormat("%s could not be written; the previous file stays",
                                           path.c_str());
        return false;
    }
    return true;
}

std::string preferencesPath(const std::string& fileName, bool asIsPath)
{
    // Example: "options.xml" with asIsPath false becomes the preferences folder followed directly
    // by "options.xml".
    return asIsPath ? fileName : DOZE::Pathnames::instance()->getPreferences() + fileName;
}
