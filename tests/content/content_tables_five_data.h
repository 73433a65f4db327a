#ifndef CONTENT_TABLES_FIVE_DATA_H
#define CONTENT_TABLES_FIVE_DATA_H

#include <string>
#include <vector>

// The animations and image pairs that the fifth definition table names, written out from its
// rows: the Japanese creatures' stand and walk parts, the shots', the fruit's and every static
// object's pictures. The tables after it only copy, so they name none of their own.
namespace tablestest {

std::vector<std::string> tableFiveAnimationNames();
// Each name once.
std::vector<std::string> tableFivePairNames();

} // namespace tablestest

#endif
