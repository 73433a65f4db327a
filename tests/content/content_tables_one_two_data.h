#ifndef CONTENT_TABLES_ONE_TWO_DATA_H
#define CONTENT_TABLES_ONE_TWO_DATA_H

#include <string>
#include <vector>

// The picture sets that the first two definition tables give their 49 prototypes, in build
// order, and the animation names they play.
namespace tablestest {

// One prototype's picture sets: the animation prefix and its stand and walk body parts (a
// part marked ":L" is locked in white, ":S" starts in the cow's hide colour). A null stand
// list means a walk set only; a walk list "=" repeats the stand list; an empty prefix, one set
// whose parts are full names.
struct Sets {
    const char* key;
    const char* prefix;
    const char* stand;
    const char* walk;
    double walkRate;
};

extern const std::vector<Sets> TABLE_ONE_TWO_SETS;

// One expected sprite: its animation and how it is coloured.
struct Part {
    std::string animation;
    char colouring; // ' ', 'L' or 'S'
};

// The expected sets of one prototype, stand set first.
std::vector<std::vector<Part>> expectedSets(const Sets& sets);

// Every animation name of the two tables, each once.
std::vector<std::string> tableOneTwoAnimationNames();

} // namespace tablestest

#endif
