#ifndef DOZE_FILENAMES_H
#define DOZE_FILENAMES_H

#include <string>

// Taking file names apart and asking the file system about them.
namespace DOZE {

// name is longer than ext and ends with it exactly (ext carries the dot if wanted).
bool fileHasExtension(const std::string& name, const std::string& ext);
// The file opens for reading.
bool fileExists(const std::string& path);
// Something (a file or a folder) is at path, asked without throwing. Where the file system
// cannot tell (a name too long for it, a folder that may not be searched) the answer is false
// and its reason is put into lookupFailure when given; otherwise lookupFailure is left as it is.
bool pathExists(const std::string& path, std::string* lookupFailure = nullptr);
// True when the file was removed.
bool deleteFile(const std::string& path);
// The part after the last '/', '\' or ':'; the whole name when there is none.
std::string stripFolder(const std::string& path);
// The part before the last '.'; the whole name when there is none.
std::string stripExtension(const std::string& name);
// The name of the platform the program is built for: "Mac".
std::string getOSName();

} // namespace DOZE

#endif
