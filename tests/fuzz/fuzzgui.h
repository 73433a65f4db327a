#pragma once
// For the fuzzers of the framework and the game: the game's own log goes to /dev/null, so
// that millions of runs neither fill the disk nor wait on its flushes.
#include "debugfile.h"
#include "dozepathnames.h"

#include <unistd.h>

namespace fuzz {

// Call before anything writes the log.
inline void quietDebugFile()
{
    static const bool done = [] {
        const std::string path = DOZE::Pathnames::instance()->getPreferences() + "debugfile.txt";
        unlink(path.c_str());
        return symlink("/dev/null", path.c_str()) == 0;
    }();
    (void)done;
}

} // namespace fuzz
