#ifndef CONTENT_TABLES_SUPPORT_H
#define CONTENT_TABLES_SUPPORT_H

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "elemententitydefs.h"

class ElementEntity;

namespace tabletest {

// The keys that the fixture registers in place of the tables before the fifth: the bases
// that the fifth table copies, and the categories that its rules name.
extern const std::vector<std::string> FIXTURE_BASES;
// Those of them that count in a tally row of their own.
extern const std::vector<std::string> FIXTURE_TALLIED;

// Builds registries from fresh singletons: every picture and animation that the tables
// name exists (each on a cell of its own), every display key has the text "<key>", and the
// registry reads the intersections file that the test wrote.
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
    // The definition, which must exist.
    ElementEntity& def(const std::string& key);

public:
    static std::string intersectionsPath();
};

// The names of the sound effects that the entity holds (eaten, death, attack, damage).
std::set<std::string> heldSounds(ElementEntity& entity);
// The picture names of a set's sprites, in order (cell pairs or animations).
std::vector<std::string> spriteNames(ElementEntity& entity, int visualRep);
// The name of the entity's own sprite's picture; empty without one.
std::string ownPicture(const ElementEntity& entity);
// A level-like copy of a definition at that actual area.
boost::shared_ptr<ElementEntity> copyAt(const ElementEntity& definition, double area);

} // namespace tabletest

#endif
