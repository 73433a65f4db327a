#ifndef CONTVARMOVEDIRECTION_H
#define CONTVARMOVEDIRECTION_H

#include "contvarcontroller.h"
#include "settingfields.h"

// Move-direction settings of a placed entity ("movedir" in the level XML; 68 bytes in the
// binary record). Makes a ControllerMoveDirection that wanders around "direction".
class ContVarMoveDirection : public RecordedSettings<ContVarMoveDirection, ContVarController> {
public:
    ContVarMoveDirection() : RecordedSettings(0.5, 0.5) {}

    boost::shared_ptr<EntityPart> clone() const override;
    // The stored settings, in file order.
    static const SettingFieldTable<ContVarMoveDirection>& fields();
    boost::shared_ptr<EntityController> makeController(Level* stage) const override;

    double direction = 0.0;
    double directionVariation = 0.0;
    double changeDirectionMinPeriod = -1.0;
    double changeDirectionMaxPeriod = -1.0;
};

#endif
