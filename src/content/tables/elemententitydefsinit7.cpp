// Level variants of the late dinosaur levels and the Egyptian levels.
#include "entitydefinitiontables.h"

#include "variantbuilder.h"

namespace {

// Name, copies, display key, tally, settings, reactions, controllers (see variantrow.h).
// horse_baby_egypt1 and hippo_baby1 are categories of their own, which the adult horses and
// hippos steer around.
const VariantRow DINOSAUR_AND_EGYPT_VARIANTS[] = {
    {"struthiomimus_dino3", "struthiomimus_base", "-", "joins struthiomimus_base", "createEntityForceHardTurn()", "goo 2/3, egg1 1/2", "Evade{affect goo/4; affect tyrannosaurus_base/4; speed 2; accel 8; dist 150}, Avoid{affect all/1; speed 1; accel 4; dist 0.5}"},
    {"deinosuchus_dino1", "croc_base", "deinosuchus_disp", "new deinosuchus", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.4; accel 1.6}, Avoid{affect all/1; not goo; speed 0.4; accel 1.6}"},
    {"deinosuchus_dino2", "croc_base", "deinosuchus_disp", "joins deinosuchus", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not goo; speed 0.6; accel 2.4}, Attack{affect goo/2; speed 0.6; accel 2.4}"},
    {"croc_egypt1", "croc_base", "crocodile_disp", "new crocodile", "createEntityForceHardTurn()", "goo 2/3!, egypt_peasant_base 2/2, egypt_noble_base 2/2, egypt_soldier_base 2/2", "Evade{affect goo/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not goo; not egypt_peasant_base; not egypt_noble_base; not egypt_soldier_base; not horse_base; speed 0.6; accel 2.4}, Attack{affect goo/2; speed 0.6; accel 2.4}"},
    {"croc_egypt2", "croc_base", "crocodile_disp", "joins crocodile", "createEntityForceHardTurn()", "goo 2/3!, jackal_base 2/2, cat_base 2/2", "Evade{affect goo/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not goo; not jackal_base; not cat_base; speed 0.6; accel 2.4}, Attack{affect goo/2; affect jackal_base/2; speed 0.6; accel 2.4}"},
    {"croc_egypt3", "croc_base", "crocodile_disp", "joins crocodile", "createEntityForceHardTurn()", "goo 2/2", "Evade{affect goo/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not goo; not stoneblock1_pushable; speed 0.6; accel 2.4}, Attack{affect goo/2; speed 0.6; accel 2.4}"},
    {"scarab_egypt1", "scarab_base", "-", "joins scarab_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.4; accel 1.6}, Avoid{affect all/1; not papyrus; speed 0.4; accel 1.6}"},
    {"mau_egypt1", "cat_base", "mau_disp", "new mau", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not collar; not papyrus; speed 1.2; accel 4.8}, Attack{affect goo/2; speed 1.2; accel 4.8}"},
    {"mau_egypt2", "cat_base", "mau_disp", "joins mau", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; speed 1.2; accel 4.8}, Attack{affect goo/2; speed 1.2; accel 4.8}"},
    {"mau_kitten_egypt1", "cat_base", "mau_kitten_disp", "new mau_kitten", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; speed 1.2; accel 4.8}, Attack{affect goo/2; speed 1.2; accel 4.8}"},
    {"mau_egypt3", "cat_base", "mau_disp", "joins mau", "createEntityForceHardTurn()", "goo 2/3!, rat_base 2/2", "Evade{affect goo/4; affect jackal_base/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not rat_base; not jackal_base; speed 1.2; accel 4.8}, Attack{affect goo/2; affect rat_base/2; speed 1.2; accel 4.8}"},
    {"jackal_egypt1", "jackal_base", "-", "joins jackal_base", "createEntityForceHardTurn()", "goo 2/3!, cat_base 2/2, rat_base 2/2", "Evade{affect goo/4; affect croc_base/4; speed 1; accel 4}, Avoid{affect all/1; not goo; not cat_base; speed 1; accel 4; dist 0.5}, Attack{affect goo/2; affect cat_base/2; speed 1; accel 4}"},
    {"horse_egypt1", "horse_base", "-", "joins horse_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect hippo_base/4; affect croc_base/4; speed 1.3; accel 5.2}, Avoid{affect all/1; not goo; speed 0.9; accel 3.6}"},
    {"horse_egypt2", "horse_base", "-", "joins horse_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1.8; accel 7.2}, Avoid{affect all/1; not goo; not horse_baby_egypt1; speed 0.9; accel 3.6; dist 0.5}"},
    {"horse_baby_egypt1", "horse_base", "horse_baby_disp", "new horse_baby", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 2.2; accel 8.8}, Avoid{affect all/1; not goo; speed 0.9; accel 3.6; dist 0.5}", OWN_CATEGORY},
    {"watusi_egypt1", "cow_base", "watusi_disp", "new watusi", "setColour(0.68, 0.55, 0.34, 1), createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect hippo_base/4; affect croc_base/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not goo; speed 0.4; accel 1.6}"},
    {"watusi_egypt2", "cow_base", "watusi_disp", "joins watusi", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not goo; speed 0.6; accel 2.4}"},
    {"hippo_egypt1", "hippo_base", "-", "joins hippo_base", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.4; accel 1.6}, Avoid{affect all/1; not goo; not egypt_peasant_base; not egypt_noble_base; not egypt_soldier_base; not horse_base; speed 0.4; accel 1.6}, Attack{affect goo/2; speed 0.5; accel 2}"},
    {"hippo_egypt2", "hippo_base", "-", "joins hippo_base", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.8; accel 3.2}, Avoid{affect all/1; not goo; not hippo_baby1; speed 0.4; accel 1.6; dist 0.5}, Attack{affect goo/2; speed 0.8; accel 3.2}"},
    {"hippo_baby1", "hippo_base", "hippo_baby_disp", "new hippo_baby", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.8; accel 3.2}, Avoid{affect all/1; not goo; speed 0.4; accel 1.6}", OWN_CATEGORY},
    {"cobra_egypt1", "cobra_base", "-", "joins cobra_base", "createEntityForceHardTurn()", "goo 2/3!, egypt_noble_base 2/2", "Evade{affect goo/4; speed 0.4; accel 1.6}, Avoid{affect all/1; not goo; not egypt_noble_base; speed 0.4; accel 1.6}, Attack{affect goo/2; speed 0.4; accel 1.6; dist 220}, Attack{affect egypt_noble_base/2; speed 0.4; accel 1.6; priority 0.59; first priority 0.59; dist 500}"},
    {"egypt_peasant_egypt1", "egypt_peasant_base", "-", "joins egypt_peasant_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1.35; accel 5.4}, Avoid{affect all/1; not goo; not collar; not papyrus; speed 1.35; accel 5.4}"},
    {"egypt_peasant_egypt2", "egypt_peasant_base", "-", "joins egypt_peasant_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect hippo_base/4; affect croc_base/4; speed 2.2; accel 8.8}, Avoid{affect all/1; not goo; speed 1.35; accel 5.4; dist 0.5}"},
};

} // namespace

// Fills defs with the late dinosaur and Egyptian level variants through a single builder pass over
// DINOSAUR_AND_EGYPT_VARIANTS, nothing else. In the table, each row whose tally reads "new X"
// comes before every row that "joins X": deinosuchus_dino1 starts deinosuchus and
// deinosuchus_dino2 joins it, croc_egypt1 starts crocodile for croc_egypt2 and croc_egypt3, and
// watusi_egypt1 starts watusi for watusi_egypt2. Several controllers name categories that no row
// of this table defines, such as tyrannosaurus_base, stoneblock1_pushable and papyrus, so those
// names must already be known to whatever reads them.
void elementEntityDefsInit7(ElementEntityDefs* defs)
{
    // defs is dereferenced here, so a null pointer is undefined behaviour before any row is read.
    // The label string is the function's own name; each elementEntityDefsInitN function passes its
    // own name, so a copied function must get both the new name and the new label.
    VariantBuilder builder(*defs, "elementEntityDefsInit7");
    // Rows are taken as the table lists them. Within this table, two references point forward.
    // horse_egypt2 lists "not horse_baby_egypt1" one row before horse_baby_egypt1 is defined, and
    // hippo_egypt2 lists "not hippo_baby1" just before hippo_baby1. Example of the tallies:
    // mau_egypt1 starts mau, mau_egypt2 joins it, mau_kitten_egypt1 then starts a separate
    // mau_kitten tally, and mau_egypt3 joins mau again after it. Moving a "joins" row above its
    // "new" row would break the pattern that every table here keeps. cobra_egypt1 is the only row
    // here with two Attack controllers, one on goo and one on egypt_noble_base.
    builder.build(DINOSAUR_AND_EGYPT_VARIANTS);
}
