#include "contvarmovedirection.h"

#include "controllermovedirection.h"
#include "settingfields.h"

namespace {

using Field = SettingField<ContVarMoveDirection>;

// File order.
const Field FIELDS[] = {
    {"priority",                 &ContVarMoveDirection::priority},
    {"firstpriority",            &ContVarMoveDirection::firstPriority},
    {"first",                    &ContVarMoveDirection::first},
    {"maxspeed",                 &ContVarMoveDirection::maxSpeed},
    {"accel",                    &ContVarMoveDirection::accel},
    {"direction",                &ContVarMoveDirection::direction},
    {"directionvariation",       &ContVarMoveDirection::directionVariation},
    {"changedirectionminperiod", &ContVarMoveDirection::changeDirectionMinPeriod},
    {"changedirectionmaxperiod", &ContVarMoveDirection::changeDirectionMaxPeriod},
};

} // namespace

boost::shared_ptr<EntityPart> ContVarMoveDirection::clone() const
{
    return boost::shared_ptr<EntityPart>(new ContVarMoveDirection(*this));
}

void ContVarMoveDirection::readBinary(DOZE::BinaryFile& file, int)
{
    settingfields::readBinary(*this, FIELDS, file);
}

void ContVarMoveDirection::writeBinary(DOZE::BinaryFile& file, int) const
{
    settingfields::writeBinary(*this, FIELDS, file);
}

void ContVarMoveDirection::readXML(DOZE::XmlElement& element)
{
    settingfields::readXML(*this, FIELDS, element);
}

void ContVarMoveDirection::writeXML(DOZE::XmlElement& element) const
{
    settingfields::writeXML(*this, FIELDS, element);
}

boost::shared_ptr<EntityController> ContVarMoveDirection::makeController(Level*) const
{
    boost::shared_ptr<ControllerMoveDirection> controller(new ControllerMoveDirection());
    configure(*controller);
    controller->setBaseDirection(direction);
    controller->setDirectionVariation(directionVariation);
    controller->setChangeDirectionMinPeriod(changeDirectionMinPeriod);
    controller->setChangeDirectionMaxPeriod(changeDirectionMaxPeriod);
    return controller;
}
