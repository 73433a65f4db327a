/*
 * Registers the Egypt house prototypes from a table of House rows. addHouse turns each row into a
 * static-bodied prototype with the "stonea" eaten sound, the row's effect colour and an image set
 * built from its sprites, then passes it to finishPrototype with the row's tally. The first
 * numbered poor house and the first numbered rich house use Tally::newRow, and the rest of each
 * family use Tally::joins with the same name. The two multi-house pictures use Tally::ownRow.
 */
#include "table3families.h"

#include "dozecolour.h"
#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablerecipe.h"
#include "visualrepimages.h"

using namespace tablerecipe;
using namespace tablefamily;

// clang-format off

namespace {

// One row of the house table; addHouse is the only code that reads it.
struct House {
    const char* key;
    const char* displayKey;
    const char* effectColour;
    ImagePieces sprites; // the first underneath
    Tally tally;
};

// A house: crumbles like stone, never moves.
void addHouse(ElementEntityDefs* defs, const House& row)
{
    const Prototype e = newPrototype(row.key);
    e->setDisplayNameFromTable(row.displayKey);
    e->setEatenSound          ("stonea");
    e->setStaticBody          (true);
    e->setEffectColour        (DOZE::Colour(row.effectColour));
    e->addVisualRep           (imageSet(row.sprites));
    finishPrototype(defs, e, row.tally);
}

const ImagePiece POOR_HOUSE = "poorhouse";
const ImagePiece RICH_HOUSE = "richouse";
const ImagePiece GARDEN_1   = "richhousegarden1";
const ImagePiece GARDEN_2   = "richhousegarden2";

// Builds a locked image piece from a pair name and a hex colour, so each house row can colour its
// tarp differently while sharing one tarp picture.
ImagePiece tarp(const char* pair, const char* colour) { return ImagePiece::locked(pair, DOZE::Colour(colour)); }

} // namespace

void addEgyptHouseDefs(ElementEntityDefs* defs)
{
    // The poor houses draw their tarp under the house, the rich ones theirs over the garden
    // and the house.
    //              key                       display key    effect    sprites                                                     tally
    addHouse(defs, {"egypt_poor_house_1",     "house_disp",  "aaa99c", {tarp("poorhousetarp", "b5c5c5"), POOR_HOUSE},              Tally::newRow("egypt_poor_house")});
    // Poor houses 2 and 3 reuse house 1's tarp picture and house sprite; only the tarp colour and
    // the effect colour change.
    addHouse(defs, {"egypt_poor_house_2",     "house_disp",  "b5b997", {tarp("poorhousetarp", "b9cba2"), POOR_HOUSE},              Tally::joins("egypt_poor_house")});
    addHouse(defs, {"egypt_poor_house_3",     "house_disp",  "b6a995", {tarp("poorhousetarp", "cbc2b2"), POOR_HOUSE},              Tally::joins("egypt_poor_house")});
    // A single-piece picture that uses the plural display key and has a tally row of its own.
    addHouse(defs, {"egypt_poor_house_eight", "houses_disp", "ae9e83", {"poorhouse8"},                                             Tally::ownRow()});
    addHouse(defs, {"egypt_rich_house_1",     "house_disp",  "bcc59e", {GARDEN_1, RICH_HOUSE, tarp("richousetarp", "a8c681")},     Tally::newRow("egypt_rich_house")});
    addHouse(defs, {"egypt_rich_house_2",     "house_disp",  "d9cd9f", {GARDEN_1, RICH_HOUSE, tarp("richousetarp", "d9cb7b")},     Tally::joins("egypt_rich_house")});
    addHouse(defs, {"egypt_rich_house_3",     "house_disp",  "dac1b2", {GARDEN_1, RICH_HOUSE, tarp("richousetarp", "d07765")},     Tally::joins("egypt_rich_house")});
    // Rich houses 4 to 6 repeat the effect and tarp colours of houses 1 to 3 but use GARDEN_2
    // instead of GARDEN_1; for example, "bcc59e" and "a8c681" appear in both house 1 and house 4.
    addHouse(defs, {"egypt_rich_house_4",     "house_disp",  "bcc59e", {GARDEN_2, RICH_HOUSE, tarp("richousetarp", "a8c681")},     Tally::joins("egypt_rich_house")});
    addHouse(defs, {"egypt_rich_house_5",     "house_disp",  "d9cd9f", {GARDEN_2, RICH_HOUSE, tarp("richousetarp", "d9cb7b")},     Tally::joins("egypt_rich_house")});
    addHouse(defs, {"egypt_rich_house_6",     "house_disp",  "dac1b2", {GARDEN_2, RICH_HOUSE, tarp("richousetarp", "d07765")},     Tally::joins("egypt_rich_house")});
    addHouse(defs, {"egypt_rich_house_four",  "houses_disp", "e2d8ca", {"richouse4"},                                              Tally::ownRow()});
}

// clang-format on
