#ifndef ENTITYAICATEGORIES_H
#define ENTITYAICATEGORIES_H

#include <string>
#include <vector>

// The process-wide list of AI category names; a name's position is its id. Definitions
// register their own name while the definition tables run; rules and affect entries name
// categories and are resolved to ids once every definition exists. Never shrinks.
class EntityAICategories {
public:
    static EntityAICategories* instance();
    static void deleteInstance();

    EntityAICategories(const EntityAICategories&) = delete;
    EntityAICategories& operator=(const EntityAICategories&) = delete;

    // Appends the name and returns its id; a name already in the list keeps its id.
    int addCategory(const std::string& name);
    // The id of the first equal name; -1 when none.
    int getCategoryFromName(const std::string& name) const;
    int getNumCategories() const { return static_cast<int>(names.size()); }
    // The category of the player's definition "goo", recorded once every name is resolved.
    int getGooCategory() const { return gooCategory; }
    void setGooCategory(int category) { gooCategory = category; }

private:
    EntityAICategories() = default;
    ~EntityAICategories() = default;

    static EntityAICategories* pinstance;
    std::vector<std::string> names;
    int gooCategory = -1;
};

#endif
