#ifndef LEVELEDITINGDATA_H
#define LEVELEDITINGDATA_H

#include <string>

namespace DOZE {
class XmlElement;
}

// The level editor's record of one level: where its camera was. One "leveddata" element of
// "leveleditingdata.xml" with the attributes "levelname", "edcamx" and "edcamy".
class LevelEditingData {
public:
    static constexpr const char* ELEMENT = "leveddata";

    // A missing attribute leaves its field as it was.
    void readXML(const DOZE::XmlElement& element);
    // Sets the three attributes, in that order.
    void writeXML(DOZE::XmlElement& element) const;

    std::string levelName;
    double cameraX = 0.0;
    double cameraY = 0.0;
};

#endif
