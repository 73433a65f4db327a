// A controller's settings as the flash export writes them: speeds in pixels from the
// entity's width (tuned for a few creatures of named stages) and the affect list.
#include <string>

#include <gtest/gtest.h>

#include "condition.h"
#include "controlleravoid.h"
#include "controllerevade.h"
#include "dozexmlelement.h"
#include "elemententity.h"
#include "entitytestsupport.h"
#include "level.h"

namespace {

// queryDoubleAttribute returns 0 when the attribute is present; otherwise the failure is reported
// under the attribute's name and -1 comes back unchanged.
double attribute(const DOZE::XmlElement& element, const char* name)
{
    double value = -1.0;
    EXPECT_EQ(element.queryDoubleAttribute(name, value), 0) << name;
    return value;
}

} // namespace

// Every row sets maxSpeed 3.0 and accel 12.0, and the file holds them times the entity's width.
// frog_lab1 on lab2a gets 0.8 and 3.6 when evading, 0.5 and 2.0 when avoiding, and
// struthiomimus_dino3 avoiding on dinotrex1a gets 1.5 and 6.0; the same frog on lab2b, or on
// dinotrex1a, keeps the plain 3.0 and 12.0.
TEST(ControllerFlashExport, SpeedsAreInPixelsAndTunedForNamedCreaturesOfNamedStages)
{
    struct Case {
        const char* stage;
        const char* creature;
        bool evade;
        double speedFactor, accelFactor;
    };
    const Case cases[] = {
        {"lab2a", "frog_lab1", true, 0.8, 3.6},
        {"lab2a", "frog_lab1", false, 0.5, 2.0},
        {"lab2b", "frog_lab1", true, 3.0, 12.0},
        {"dinotrex1a", "struthiomimus_dino3", false, 1.5, 6.0},
        {"dinotrex1a", "frog_lab1", false, 3.0, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stage) + " " + c.creature);
        const auto entity = entitytest::makeEntity(2000.0);
        entity->setName(c.creature, false);
        boost::shared_ptr<EntityController> controller(
            c.evade ? static_cast<EntityController*>(new ControllerEvade())
                    : new ControllerAvoid());
        entity->addController(controller);
        controller->setMaxSpeed(3.0);
        controller->setAccel(12.0);
        controller->setPriority(0.4);
        controller->setFirstPriority(0.7);
        controller->setAffectDist(250.0);
        controller->setFirstAffectDist(90.0);
        // The level supplies only the filename that picks the tuning.
        Level stage;
        stage.setFilename(c.stage);
        DOZE::XmlElement element("controller");
        controller->writeFlashNormalXML(element, &stage);
        EXPECT_DOUBLE_EQ(attribute(element, "speed"), c.speedFactor * entity->getWidth());
        EXPECT_DOUBLE_EQ(attribute(element, "accel"), c.accelFactor * entity->getWidth());
        // 0.2 is written although the test never sets an update period.
        EXPECT_DOUBLE_EQ(attribute(element, "updateperiod"), 0.2);
        EXPECT_DOUBLE_EQ(attribute(element, "affectdist"), 250.0);
        EXPECT_DOUBLE_EQ(attribute(element, "firstaffectdist"), 90.0);
        EXPECT_DOUBLE_EQ(attribute(element, "priority"), 0.4);
        EXPECT_DOUBLE_EQ(attribute(element, "firstpriority"), 0.7);
    }
}

TEST(ControllerFlashExport, EachAffectEntryBecomesAChildInListOrder)
{
    const auto entity = entitytest::makeEntity(2000.0);
    boost::shared_ptr<EntityController> controller(new ControllerEvade());
    entity->addController(controller);
    controller->addDontAffectEntityAll(Condition::stringToIntCondition("larger"));
    controller->addAffectEntity("mouse_lab1", Condition::stringToIntCondition("smaller"));
    DOZE::XmlElement element("controller");
    controller->writeFlashNormalXML(element, nullptr);

    struct Expected {
        const char* name;
        bool all;
        const char* entityDef;
        const char* condition;
    };
    // The specific entry goes in before the one for all entities.
    const Expected expected[] = {{"affect", false, "mouse_lab1", "smaller"},
                                 {"dontaffect", true, nullptr, "larger"}};
    for (const Expected& e : expected) {
        DOZE::XmlElement child = element.iterateChildren();
        ASSERT_TRUE(child.isValid());
        EXPECT_EQ(child.getName(), e.name);
        bool all = false;
        // The status is 0 when the attribute exists and 1 when it is absent; the specific entry
        // carries no "all" at all, so all stays false.
        EXPECT_EQ(child.queryBoolAttribute("all", all), e.all ? 0 : 1);
        EXPECT_EQ(all, e.all);
        std::string text;
        if (e.entityDef != nullptr) {
            ASSERT_EQ(child.queryStringAttribute("entitydef", text), 0);
            EXPECT_EQ(text, e.entityDef);
        }
        ASSERT_EQ(child.queryStringAttribute("condition", text), 0);
        EXPECT_EQ(text, e.condition);
    }
    // A third call finds no child: exactly two entries were written.
    EXPECT_FALSE(element.iterateChildren().isValid());
}
