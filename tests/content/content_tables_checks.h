#ifndef CONTENT_TABLES_CHECKS_H
#define CONTENT_TABLES_CHECKS_H

#include <set>
#include <string>

class ElementEntity;
class ElementEntityDefs;
class ShapeDefs;

namespace tablechecks {

// Empties the registry, the tally table and the category list, and clears the tables that
// the next registry runs.
void resetRegistry();

// The debug log as written so far.
std::string debugLog();

// Expects every category name in the definition's reactions and controller lists to be
// resolved, and every shot of its attack controllers to be registered in defs.
void expectNamesResolvedAndShotsRegistered(const ElementEntityDefs& defs, const ElementEntity& definition);

// A definition's damping, life length (0: none), self-destruct explosion and growing by
// eating, as its row sets them or leaves them at their defaults.
struct BodyAndLife {
    const char* key;
    double linearDamping;
    double angularDamping;
    double lifeLength;
    bool explodes;
    bool growsByEating;
};
void expectBodyAndLife(const ElementEntity& definition, const BodyAndLife& expected);

// The shape sets of the definitions that keep intersection values of their own: a copy
// shares one of them.
std::set<const ShapeDefs*> ownShapeSets(const ElementEntityDefs& defs);

} // namespace tablechecks

#endif
