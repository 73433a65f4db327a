#include "entityaicategories.h"

#include <algorithm>

EntityAICategories* EntityAICategories::pinstance = nullptr;

EntityAICategories* EntityAICategories::instance()
{
    if (!pinstance) {
        pinstance = new EntityAICategories();
    }
    return pinstance;
}

void EntityAICategories::deleteInstance()
{
    delete pinstance;
    pinstance = nullptr;
}

int EntityAICategories::addCategory(const std::string& name)
{
    // A name registered again (a definition replaced under its name) keeps its id, so that
    // the rules naming it, resolved to the first id, still reach the replacement.
    const int known = getCategoryFromName(name);
    if (known >= 0) {
        return known;
    }
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

int EntityAICategories::getCategoryFromName(const std::string& name) const
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}
