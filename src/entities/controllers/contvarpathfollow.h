#ifndef CONTVARPATHFOLLOW_H
#define CONTVARPATHFOLLOW_H

#include <string>

#include "contvarcontroller.h"
#include "settingfields.h"

// Path-follow settings of a placed entity ("pathfol" in the level XML). Makes a
// ControllerPathFollow on the stage's path of that name; a name the stage does not hold
// gives a controller without a path, which stays inert.
class ContVarPathFollow : public RecordedSettings<ContVarPathFollow, ContVarController> {
public:
    ContVarPathFollow() : RecordedSettings(0.0, 0.55) {}

    boost::shared_ptr<EntityPart> clone() const override;
    // The stored settings, in file order.
    static const SettingFieldTable<ContVarPathFollow>& fields();
    boost::shared_ptr<EntityController> makeController(Level* stage) const override;

    std::string pathName;
    bool loop = false;
    int type = 0;
    double aimAhead = 1.0; // entity widths
};

#endif
