#ifndef DOZE_DAMAGEDCOPY_H
#define DOZE_DAMAGEDCOPY_H

#include <string>

namespace DOZE {

// Keeps the bytes of a file that did not read whole beside it before anything writes over
// it: "<file>.damaged" holds the newest copy, older ones move on to "<file>.damaged.1" up to
// "<file>.damaged.<KEPT - 1>", and the oldest is dropped. A copy is written to a temporary
// name and renamed into place.
class DamagedCopy {
public:
    static constexpr const char* SUFFIX = ".damaged";
    static constexpr int KEPT = 3;

    // The path of copy number age (0 the newest) of the file.
    static std::string copyPath(const std::string& path, int age);
    // Keeps the file's bytes as its newest copy; bytes equal to the newest copy's make no
    // further copy. The copy's path, empty (and logged) when none could be kept.
    static std::string keep(const std::string& path);
};

} // namespace DOZE

#endif
