#ifndef AFFECTENTITY_H
#define AFFECTENTITY_H

#include <string>

class ElementEntity;

// One entry of a controller's affect list: which entities (one definition's or all) under
// which area condition the controller affects (affect true) or leaves alone (affect false).
// Shared between copies of a controller.
class AffectEntity {
public:
    AffectEntity() = default;
    AffectEntity(bool all, const std::string& name, bool affects, int areaCondition);

    // Resolves the definition name into its AI category id (-1 when unknown).
    void setAICategoryFromString();
    // True when the entry is about other and its condition holds; ignores the affect flag.
    bool affect(const ElementEntity* self, const ElementEntity* other) const;

    bool allEntities = false;
    std::string aiCategoryName;
    int aiCategory = -1;
    bool affects = true;
    int condition = 1; // Condition::ALL
};

#endif
