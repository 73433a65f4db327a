#ifndef TABLE5FAMILIES_H
#define TABLE5FAMILIES_H

class ElementEntityDefs;

// The families of the fifth definition table, each built by the file named after it.
// elementEntityDefsInit5 calls them in this order: the ballista bolt, the fruit, the
// creatures of the Japanese levels, the shuriken, the static objects, the goo; then the
// intersections file is read and the first variants are copied.

enum class Table5Projectile { BALLISTA_BOLT, SHURIKEN };
// A thrown or shot object: one still picture, short life, damage by size ratio; no tally.
void addTable5Projectile(ElementEntityDefs& defs, Table5Projectile projectile);

// The grapes and olives: static, tinted, with a colour-locked highlight.
void addTable5Fruit(ElementEntityDefs& defs);

// The monster, the ninja and the samurai, standing and walking.
void addTable5JapanCreatures(ElementEntityDefs& defs);

// The still objects of every level, with the few that are adjusted after creation.
void addStaticObjects(ElementEntityDefs& defs);

// The player's goo "goo".
void addPlayerGoo(ElementEntityDefs& defs);

// The variants of the dinosaur levels, the first Egyptian level and the exploding ant.
void addTable5Variants(ElementEntityDefs& defs);

#endif
