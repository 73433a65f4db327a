#ifndef PROFILESTORE_H
#define PROFILESTORE_H

#include <string>

// One kind of per-profile data kept in its own file (eaten totals, level progress, mid-level
// progress). Profiles drives the stores when the active profile is switched, renamed or
// removed.
class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // Loads the named profile's own file when it is there (an empty name loads
    // nothing) and marks the store initialised.
    virtual void init(const std::string& profileName, const std::string& path) = 0;
    // Saves the active profile's data when initialised, then drops it.
    virtual void finish() = 0;
    // Writes the data held to preferences folder + stem + ".xml"; true when the file now
    // holds it.
    virtual bool save(const std::string& stem) = 0;
    virtual bool isInitialized() const = 0;
};

#endif
