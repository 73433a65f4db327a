/*
 * Registers the grapes and olives from the FRUIT table. Each is a static prototype whose grey
 * picture is tinted by the row's colour, under a white highlight, and each gets its own tally row
 * named after its key.
 */
#include "table5families.h"

#include <string>

#include "dozecolour.h"
#include "elemententity.h"
#include "tablerecipe.h"
#include "visualrepimages.h"

using namespace tablerecipe;

namespace {

struct FruitRow {
    const char* key;
    const char* colour;
    const char* displayKey;
    const char* eatenSound;
};

// Each colour is a hex tint passed to setColour. The grapes use the "smallsquish" sound and the
// olives use "tinysquish".
const FruitRow FRUIT[] = {
    {"green_grape", "d8ff00", "green_grape_disp", "smallsquish"},
    {"purple_grape", "c63049", "purple_grape_disp", "smallsquish"},
    {"green_olive", "ffe27d", "green_olive_disp", "tinysquish"},
    {"purple_olive", "de5d44", "purple_olive_disp", "tinysquish"},
};

} // namespace

// One grey picture tinted per fruit, under a white highlight that keeps its colour.
void addTable5Fruit(ElementEntityDefs& defs)
{
    for (const FruitRow& row : FRUIT) {
        const Prototype definition = newPrototype(row.key);
        definition->setStaticBody(true);
        // The same light grey effect colour is used for every fruit, whatever its tint.
        definition->setEffectColour(DOZE::Colour(std::string("dddddd")));
        definition->setColour(DOZE::Colour(std::string(row.colour)));
        definition->setDisplayNameFromTable(row.displayKey);
        definition->setEatenSound(row.eatenSound);
        auto* picture = new VisualRepImages();
        picture->addImage("grape_olive_1");
        // Locking the highlight to opaque white keeps it from taking the row's tint.
        picture->addImageLockColour("grape_olive_2", DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f));
        definition->addVisualRep(picture);
        // This runs after addVisualRep, so the sprite is made with the picture already in place.
        finishPrototype(&defs, definition, Tally::ownRow());
    }
}
