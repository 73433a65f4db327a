#ifndef CONTVARMOVEDIRECTION_H
#define CONTVARMOVEDIRECTION_H

#include "contvarcontroller.h"

// Move-direction settings of a placed entity ("movedir" in the level XML; 68 bytes in the
// binary record). Makes a ControllerMoveDirection that wanders around "direction".
class ContVarMoveDirection : public ContVarController {
public:
    ContVarMoveDirection() : ContVarController(0.5, 0.5) {}

    boost::shared_ptr<EntityPart> clone() const override;
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) const override;
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) const override;
    boost::shared_ptr<EntityController> makeController(Level* stage) const override;

    double direction = 0.0;
    double directionVariation = 0.0;
    double changeDirectionMinPeriod = -1.0;
    double changeDirectionMaxPeriod = -1.0;
};

#endif
