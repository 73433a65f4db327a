/*
 * Registers the Egyptian house prototypes: four poor houses and seven rich ones. Each row goes
 * through house(), which gives every definition the stonea eaten sound and a static body, stacks
 * the row's sprites in list order and finishes it with the row's tally. Within each kind, the
 * first numbered house opens a tally group with group() and the other numbered houses join it with
 * link(). The eight- and four-house sprites keep a tally of their own through own().
 */
#include "elemententity.h"
#include "tablefamilyhelpers.h"
#include "tablethreefamilies.h"
#include "visualrepimages.h"

using namespace tablefamily;

namespace {

struct House {
    const char* key;
    const char* displayKey;
    const char* effectColour;
    std::vector<Piece> sprites; // bottom first
    // Chosen per row with group(), link() or own().
    Tally tally;
};

// A house: crumbles like stone, never moves.
void house(ElementEntityDefs* defs, const House& row)
{
    Def def = newDef(row.key);
    def->setDisplayNameFromTable(row.displayKey);
    def->setEatenSound("stonea");
    def->setStaticBody(true);
    def->setEffectColour(hex(row.effectColour));
    def->addVisualRep(imageSet(row.sprites));
    finish(defs, def, row.tally);
}

} // namespace

void addEgyptHouseDefs(ElementEntityDefs* defs)
{
    // The poor houses draw their tarp under the house.
    house(defs, {"egypt_poor_house_1", "house_disp", "aaa99c",
                 {locked("poorhousetarp", hex("b5c5c5")), plain("poorhouse")},
                 group("egypt_poor_house")});
    // Houses 2 and 3 differ from house 1 only in tarp tint and effect colour, and they join the
    // group house 1 opened.
    house(defs, {"egypt_poor_house_2", "house_disp", "b5b997",
                 {locked("poorhousetarp", hex("b9cba2")), plain("poorhouse")},
                 link("egypt_poor_house")});
    house(defs, {"egypt_poor_house_3", "house_disp", "b6a995",
                 {locked("poorhousetarp", hex("cbc2b2")), plain("poorhouse")},
                 link("egypt_poor_house")});
    house(defs, {"egypt_poor_house_eight", "houses_disp", "ae9e83",
                 {plain("poorhouse8")},
                 own()});

    // The rich houses draw theirs over the garden and the house.
    house(defs, {"egypt_rich_house_1", "house_disp", "bcc59e",
                 {plain("richhousegarden1"), plain("richouse"), locked("richousetarp", hex("a8c681"))},
                 group("egypt_rich_house")});
    house(defs, {"egypt_rich_house_2", "house_disp", "d9cd9f",
                 {plain("richhousegarden1"), plain("richouse"), locked("richousetarp", hex("d9cb7b"))},
                 link("egypt_rich_house")});
    house(defs, {"egypt_rich_house_3", "house_disp", "dac1b2",
                 {plain("richhousegarden1"), plain("richouse"), locked("richousetarp", hex("d07765"))},
                 link("egypt_rich_house")});
    // Houses 4 to 6 repeat the colours of houses 1 to 3 but use the second garden sprite.
    house(defs, {"egypt_rich_house_4", "house_disp", "bcc59e",
                 {plain("richhousegarden2"), plain("richouse"), locked("richousetarp", hex("a8c681"))},
                 link("egypt_rich_house")});
    house(defs, {"egypt_rich_house_5", "house_disp", "d9cd9f",
                 {plain("richhousegarden2"), plain("richouse"), locked("richousetarp", hex("d9cb7b"))},
                 link("egypt_rich_house")});
    house(defs, {"egypt_rich_house_6", "house_disp", "dac1b2",
                 {plain("richhousegarden2"), plain("richouse"), locked("richousetarp", hex("d07765"))},
                 link("egypt_rich_house")});
    house(defs, {"egypt_rich_house_four", "houses_disp", "e2d8ca",
                 {plain("richouse4")},
                 own()});
}
