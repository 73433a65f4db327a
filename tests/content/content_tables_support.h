#ifndef CONTENT_TABLES_SUPPORT_H
#define CONTENT_TABLES_SUPPORT_H

#include <string>
#include <utility>
#include <vector>

#include "elemententitydefs.h"

class VisualRepAnimations;

namespace tablestest {

// Empties the registry, the AI categories and the tally queues, and installs no tables.
void resetDefinitions();

// Builds the registry from exactly these tables.
ElementEntityDefs& buildRegistry(const std::vector<ElementEntityDefs::Table>& tables);

// Defines an animation of each name (no frames), so that sets find them.
void defineAnimations(const std::vector<std::string>& names);

// Points the string table at a file of its own holding only these (key, text) rows.
void useStrings(const std::vector<std::pair<std::string, std::string>>& rows);

// The animation names that the set's sprites play, in order.
std::vector<std::string> animationNames(const VisualRepAnimations& set);

// The words of a blank-separated list.
std::vector<std::string> words(const std::string& text);

} // namespace tablestest

#endif
