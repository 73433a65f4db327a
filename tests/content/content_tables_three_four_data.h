#ifndef CONTENT_TABLES_THREE_FOUR_DATA_H
#define CONTENT_TABLES_THREE_FOUR_DATA_H

#include <string>
#include <vector>

// The image pairs and animations that the third and fourth definition tables name, written
// out from their rows, so that a misspelt name in a table adds no sprite and shows in the
// totals.
namespace tablestest {

std::vector<std::string> tableThreeFourPairNames();
std::vector<std::string> tableThreeAnimationNames();
// The fourth table's, with those of the four person bases.
std::vector<std::string> tableFourAnimationNames();

// Registers an image pair of each name not registered yet, each on a cell of its own of one
// fixture map, so that a sprite tells its pair.
void defineImagePairs(const std::vector<std::string>& names);

} // namespace tablestest

#endif
