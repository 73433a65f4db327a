#ifndef CONTVARPATHFOLLOW_H
#define CONTVARPATHFOLLOW_H

#include <string>

#include "contvarcontroller.h"

// Path-follow settings of a placed entity ("pathfol" in the level XML). Makes a
// ControllerPathFollow on the stage's path of that name; a name the stage does not hold
// gives a controller without a path, which stays inert.
class ContVarPathFollow : public ContVarController {
public:
    ContVarPathFollow() : ContVarController(0.0, 0.55) {}

    boost::shared_ptr<EntityPart> clone() const override;
    void readBinary(DOZE::BinaryFile& file, int version) override;
    void writeBinary(DOZE::BinaryFile& file, int version) const override;
    void readXML(DOZE::XmlElement& element) override;
    void writeXML(DOZE::XmlElement& element) const override;
    boost::shared_ptr<EntityController> makeController(Level* stage) const override;

    std::string pathName;
    bool loop = false;
    int type = 0;
    double aimAhead = 1.0; // entity widths
};

#endif
