// The flash export of a controller's settings.
#include "entitycontroller.h"

#include "affectentity.h"
#include "condition.h"
#include "dozexmlelement.h"
#include "elemententity.h"
#include "level.h"

namespace {

// Creatures whose exported speed and acceleration factors are tuned for one stage. A row
// with a type applies only to controllers of that type; the next row of the same creature
// and stage is its fallback.
struct FlashTuning {
    // Compared to the level's file name.
    const char* stage;
    // Compared to the entity's name.
    const char* creature;
    int type; // EntityController::TYPE_NONE: any type
    double speed, accel;
};

// clang-format off
const FlashTuning FLASH_TUNINGS[] = {
    {"lab2a",      "frog_lab1",           EntityController::TYPE_EVADE,  0.8,  3.6},
    {"lab2a",      "frog_lab1",           EntityController::TYPE_NONE,   0.5,  2.0},
    {"dino4",      "bambiraptor_dino1",   EntityController::TYPE_ATTACK, 1.0,  4.0},
    {"dino4",      "bambiraptor_dino1",   EntityController::TYPE_NONE,   0.9,  3.8},
    {"dinotrex1a", "tyrannosaurus_dino2", EntityController::TYPE_NONE,   0.65, 2.4},
    {"dinotrex1a", "struthiomimus_dino3", EntityController::TYPE_NONE,   1.5,  6.0},
};
// clang-format on

} // namespace

void EntityController::writeFlashNormalXML(DOZE::XmlElement& element, const Level* stage) const
{
    double speed = maxSpeed;
    double acceleration = accel;
    const std::string stageName = stage != nullptr ? stage->getFilename() : std::string();
    const std::string creature = entity != nullptr ? entity->getName() : std::string();
    // The first matching row wins. A typed row placed before its generic row acts as an override:
    // frog_lab1 on lab2a gets 0.8 and 3.6 under an evade controller and 0.5 and 2.0 under any
    // other.
    for (const FlashTuning& tuning : FLASH_TUNINGS) {
        if (stageName == tuning.stage && creature == tuning.creature &&
            (tuning.type == TYPE_NONE || tuning.type == getType())) {
            speed = tuning.speed;
            acceleration = tuning.accel;
            break;
        }
    }
    // Without an entity the width is 0, so the exported speed and accel are 0.
    const double width = entity != nullptr ? entity->getWidth() : 0.0;
    element.setDoubleAttribute("updateperiod", updatePeriod);
    // Example: a tuned speed of 0.8 on an entity 40 wide is exported as 32.
    element.setDoubleAttribute("speed", speed * width);
    element.setDoubleAttribute("accel", acceleration * width);
    // Distances and priorities are written as stored, with no mode selection and no tuning.
    element.setDoubleAttribute("affectdist", affectDistance);
    element.setDoubleAttribute("firstaffectdist", firstAffectDistance);
    element.setDoubleAttribute("priority", priority);
    element.setDoubleAttribute("firstpriority", firstPriority);
    writeFlashAffectEntitiesXML(element, stage);
}

// The level parameter is unused here.
void EntityController::writeFlashAffectEntitiesXML(DOZE::XmlElement& element, const Level*) const
{
    for (const boost::shared_ptr<AffectEntity>& entry : affectList) {
        DOZE::XmlElement child(entry->affects ? "affect" : "dontaffect");
        // Each child carries either all="true" or an entitydef naming the category, never both.
        if (entry->allEntities) {
            child.setBoolAttribute("all", true);
        } else {
            child.setAttribute("entitydef", entry->aiCategoryName);
        }
        // The integer condition is written through Condition's string form.
        child.setAttribute("condition", Condition::intToStringCondition(entry->condition));
        element.insertEndChild(child);
    }
}
