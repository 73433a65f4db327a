#ifndef SETTINGSFILE_H
#define SETTINGSFILE_H

#include <string>

namespace DOZE {
class XmlDocument;
class XmlElement;
}

enum class SettingsFileState {
    MISSING,   // no file: the document is empty
    WHOLE,     // parsed whole
    DAMAGED,   // did not read whole: the document holds what stands before the fault
    UNREADABLE // something that is no file (a folder) stands in its place: the document is empty
};

// Loads a settings file into the document. A file that does not parse (cut short by a
// crash, damaged on disk) is logged and parsed again from its bytes, so that the readers
// keep the settings, profiles and results that stand before the fault; one that the XML
// reader refuses for its shape (nested or attributed past its bounds) is DAMAGED with an
// empty document. A whole file whose root is not rootName, when one is given, is DAMAGED
// too; its reader reads nothing of it. The bytes of a DAMAGED file are kept beside it
// (DOZE::DamagedCopy) before any save can write over them, and the log line names the copy.
// Something in the file's place that cannot be read as a file is logged too.
SettingsFileState loadSettingsFile(DOZE::XmlDocument& document, const std::string& path,
                                   const std::string& rootName = std::string());

// Writes a document of the root to the path; a failure is logged (the previous file stays)
// and returns false.
bool saveSettingsFile(DOZE::XmlElement& root, const std::string& path);

// The file name in the preferences folder, or the name itself when asIsPath.
std::string preferencesPath(const std::string& fileName, bool asIsPath);

#endif
