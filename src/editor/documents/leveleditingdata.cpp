/*
 * Moves one level's editing record between its fields and the attributes of one XML element.
 * readXML and writeXML use the same three attribute names, so an element that was written reads
 * back into the same name and camera position.
 */
#include "leveleditingdata.h"

#include "dozexmlelement.h"

namespace {

const char* const LEVEL_NAME = "levelname";
const char* const CAMERA_X = "edcamx";
const char* const CAMERA_Y = "edcamy";

} // namespace

void LevelEditingData::readXML(const DOZE::XmlElement& element)
{
    element.queryStringAttribute(LEVEL_NAME, levelName);
    element.queryDoubleAttribute(CAMERA_X, cameraX);
    element.queryDoubleAttribute(CAMERA_Y, cameraY);
}

void LevelEditingData::writeXML(DOZE::XmlElement& element) const
{
    element.setAttribute(LEVEL_NAME, levelName);
    element.setDoubleAttribute(CAMERA_X, cameraX);
    element.setDoubleAttribute(CAMERA_Y, cameraY);
}
