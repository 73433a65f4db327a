#ifndef SHOTDEFINITIONS_H
#define SHOTDEFINITIONS_H

#include <string>

// What the attack controllers ask of the entity-definition registry about their shots. The
// registry installs itself while it exists; with none installed no definition exists and
// nothing is fired. Main thread only.
class ShotDefinitions {
public:
    virtual ~ShotDefinitions() = default;

    static ShotDefinitions* get() { return installed; }
    // Not owned; null uninstalls.
    static void install(ShotDefinitions* registry) { installed = registry; }

    virtual bool hasDefinition(const std::string& name) const = 0;
    // Marks the images of the named definition as needed; nothing for an unknown name.
    virtual void setNeededImages(const std::string& name) = 0;

private:
    static inline ShotDefinitions* installed = nullptr;
};

#endif
