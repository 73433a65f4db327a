#ifndef SHOTDEFINITIONS_H
#define SHOTDEFINITIONS_H

#include <string>

// What the attack controllers ask of the entity-definition registry about their shots,
// through DOZE::Service<ShotDefinitions>. The registry installs its answers while it
// exists; the Null knows no definition, so nothing is fired. Main thread only.
class ShotDefinitions {
public:
    class Null;
    virtual ~ShotDefinitions() = default;

    virtual bool hasDefinition(const std::string& name) const = 0;
    // Marks the images of the named definition as needed; nothing for an unknown name.
    virtual void setNeededImages(const std::string& name) = 0;
};

class ShotDefinitions::Null : public ShotDefinitions {
public:
    bool hasDefinition(const std::string&) const override { return false; }
    void setNeededImages(const std::string&) override {}
};

#endif
