#include "settingsfile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "debugfile.h"
#include "dozepathnames.h"
#include "dozexmldocument.h"

SettingsFileState loadSettingsFile(DOZE::XmlDocument& document, const std::string& path)
{
    document.loadFile(path);
    if (document.isLoadOkay()) {
        return SettingsFileState::WHOLE;
    }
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
    if (document.wasRefused()) {
        DebugFile::instance()->writeFormat("%s is damaged; nothing of it is read", path.c_str());
        return SettingsFileState::DAMAGED;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The document keeps the elements parsed before the fault.
    document.loadString(bytes);
    DebugFile::instance()->writeFormat("%s does not parse; reading what stands before the fault",
                                       path.c_str());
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
    return asIsPath ? fileName : DOZE::Pathnames::instance()->getPreferences() + fileName;
}
