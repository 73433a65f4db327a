#ifndef CONTENT_TABLE5_SUPPORT_H
#define CONTENT_TABLE5_SUPPORT_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "elemententitydefs.h"

class ElementEntity;
class EntityController;

namespace DOZE {
class Colour;
}

namespace table5test {

// The keys that the fixture registers in place of the tables before the fifth: the bases
// that the fifth table copies, and the categories that its rules name.
extern const std::vector<std::string> FIXTURE_BASES;
// Those of them that count in a tally row of their own.
extern const std::vector<std::string> FIXTURE_TALLIED;

// Builds registries from fresh singletons: the pictures that the tests look at and every
// animation of the fifth table exist (each picture on a cell of its own), every display key
// that the tests read has the text "<key>", and the registry reads the intersections file
// that the test wrote.
class TableRegistryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the intersections file that the next registry reads.
    void writeIntersections(const std::string& entries);
    // The fixture's bases, then the fifth table.
    ElementEntityDefs& buildWithFixtureBases();
    // The given tables, the first of which is preceded by pointing the registry at the file.
    ElementEntityDefs& build(const std::vector<ElementEntityDefs::Table>& tables);
    // The fixture's bases and the fifth table, with the tally rows made and the names
    // resolved as at the end of the whole build.
    ElementEntityDefs& built();
    // The definition, which must exist.
    ElementEntity& def(const std::string& key);
    // The number of the first category of that name; -1 when none.
    static int category(const std::string& name);

public:
    static std::string intersectionsPath();
};

// The colour of six hexadecimal digits, worked out by hand: each pair / 255, opaque.
void expectColour(const DOZE::Colour& colour, int red, int green, int blue,
                  const std::string& what);

// One reaction rule or affect entry as its list holds it: "" for all entities.
struct Rule {
    std::string category;
    int condition;
    int reaction;
    bool eatWhenDeadly;
};
std::vector<Rule> rules(ElementEntity& entity);
void expectRules(ElementEntity& entity, const std::vector<Rule>& expected);

struct AffectEntry {
    std::string category;
    int condition;
    bool affects;
};
void expectAffects(const EntityController& controller, const std::vector<AffectEntry>& expected,
                   const std::string& what);

// The names of the entity's eaten and normal-death sounds; empty for none.
std::string eatenSound(const ElementEntity& entity);
std::string deathSound(const ElementEntity& entity);
// The whole debug log so far.
std::string debugLog();
// The picture names of a set's sprites, in order (cell pairs or animations).
std::vector<std::string> spriteNames(ElementEntity& entity, int visualRep);
// The name of the entity's own sprite's picture; empty without one.
std::string ownPicture(const ElementEntity& entity);
// A level-like copy of a definition at that actual area.
boost::shared_ptr<ElementEntity> copyAt(const ElementEntity& definition, double area);

} // namespace table5test

#endif
