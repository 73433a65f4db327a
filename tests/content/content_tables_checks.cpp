/*
 * Shared checks for the definition-table tests: resetting the registry singletons, reading the
 * debug log and comparing definitions. The name check walks a definition's reactions and each
 * controller's affect entries. It counts a category as resolved when its number is non-negative or
 * the entry covers every entity, and it looks up each attack controller's shot in the registry.
 * ownShapeSets and expectBodyAndLife only read definitions.
 */
#include "content_tables_checks.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "affectentity.h"
#include "controllerattack.h"
#include "debugfile.h"
#include "eatenentitydefs.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "entityaicategories.h"

namespace tablechecks {

void resetRegistry()
{
    ElementEntityDefs::deleteInstance();
    EatenEntityDefs::deleteInstance();
    EntityAICategories::deleteInstance();
    // An empty list, so a registry created next runs no tables unless a test installs some.
    ElementEntityDefs::setTables({});
}

std::string debugLog()
{
    std::ifstream in(DebugFile::instance()->getPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expectNamesResolvedAndShotsRegistered(const ElementEntityDefs& defs, const ElementEntity& definition)
{
    const std::string& key = definition.getName();
    const EntityReactions& reactions = definition.getEntityReactions();
    for (int i = 0; i < reactions.getNumReactions(); ++i) {
        const EntityReaction& reaction = reactions.getReaction(i);
        EXPECT_TRUE(reaction.allEntities || reaction.aiCategory >= 0) << key << " " << reaction.aiCategoryName;
    }
    for (int c = 0; c < definition.getNumControllers(); ++c) {
        const EntityController& controller = *definition.getController(c);
        // Each controller must point back to this very definition, not to a copy.
        EXPECT_EQ(controller.getEntity(), &definition) << key;
        for (int i = 0; i < controller.getNumAffectEntities(); ++i) {
            const AffectEntity& affect = controller.getAffectEntity(i);
            EXPECT_TRUE(affect.allEntities || affect.aiCategory >= 0) << key << " " << affect.aiCategoryName;
        }
        if (const auto* attack = dynamic_cast<const ControllerAttack*>(&controller)) {
            // An attack with no shot passes; otherwise the shot key must be a registered
            // definition.
            EXPECT_TRUE(attack->getShot().empty() || defs.getDefRawPointer(attack->getShot()))
                << key << " shoots " << attack->getShot();
        }
    }
}

std::set<const ShapeDefs*> ownShapeSets(const ElementEntityDefs& defs)
{
    std::set<const ShapeDefs*> sets;
    for (const auto& entry : defs.getDefs()) {
        // Definitions that use another's intersection values are skipped; the set keeps each shape
        // pointer once, so its size is the number of distinct shape sets among the rest.
        if (!entry.second->getUseOthersInterVars()) {
            sets.insert(entry.second->getShapes().get());
        }
    }
    return sets;
}

void expectBodyAndLife(const ElementEntity& definition, const BodyAndLife& expected)
{
    SCOPED_TRACE(expected.key);
    EXPECT_DOUBLE_EQ(definition.getLinearDamping(), expected.linearDamping);
    EXPECT_DOUBLE_EQ(definition.getAngularDamping(), expected.angularDamping);
    // A lifeLength of 0 in the expectation means none, so only a positive one is compared by
    // value.
    EXPECT_EQ(definition.hasLifeLength(), expected.lifeLength > 0.0);
    if (expected.lifeLength > 0.0) {
        EXPECT_DOUBLE_EQ(definition.getLifeLength(), expected.lifeLength);
    }
    EXPECT_EQ(definition.getDestroySelfExplosion(), expected.explodes);
    EXPECT_EQ(definition.getGrowEat(), expected.growsByEating);
}

} // namespace tablechecks
