/*
 * An affect entry matches another entity by AI category or for everyone, then by area condition.
 */
#include "affectentity.h"

#include "condition.h"
#include "elemententity.h"
#include "entityaicategories.h"

AffectEntity::AffectEntity(bool all, const std::string& name, bool affectsEntity, int areaCondition)
    : allEntities(all), aiCategoryName(name), affects(affectsEntity), condition(areaCondition)
{
}

void AffectEntity::setAICategoryFromString()
{
    // An entry for all entities never compares categories, so it keeps -1.
    if (!allEntities) {
        aiCategory = EntityAICategories::instance()->getCategoryFromName(aiCategoryName);
    }
}

bool AffectEntity::affect(const ElementEntity* self, const ElementEntity* other) const
{
    // The category must have been resolved first, or only all-entities entries can match.
    const bool applies = allEntities || aiCategory == other->getAICategory();
    return applies && Condition::conditionMet(condition, self, other);
}
