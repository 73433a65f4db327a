#ifndef TABLE2FAMILIES_H
#define TABLE2FAMILIES_H

#include "tablerecipe.h"

class ElementEntityDefs;

// The second table in its two families, which it builds in this order.
// Ants to snail, the lava and the volcano, then the scarab.
void addTable2SmallCreatures(ElementEntityDefs* defs);
// Cats, larger animals, Egyptian people and rats.
void addTable2AnimalsAndPeople(ElementEntityDefs* defs);

// The parts of first followed by those of then.
tablerecipe::BodyParts concatParts(tablerecipe::BodyParts first,
                                   const tablerecipe::BodyParts& then);

#endif
