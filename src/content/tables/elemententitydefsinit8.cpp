// Level variants of the Egyptian, lab and future levels: nobles, soldiers, rats, cats, the
// frog, the scientists, microbes and the laser-armed creatures with their shots.
#include "entitydefinitiontables.h"

#include "variantbuilder.h"

namespace {

// Name, copies, display key, tally, settings, reactions, controllers (see variantrow.h).
// The colour of rows 5 to 7 is set before their display key here; the two are separate
// fields. scientist_old_lab2 and scientist_young_lab2 are categories of their own, which
// the goo names; the *_lab1 scientists copy the shuffling prototypes but count with the
// others. laserbolt_zorvan2, the shot of the last row, comes with the next table.
const VariantRow EGYPT_LAB_FUTURE_VARIANTS[] = {
    {"egypt_noble_egypt1", "egypt_noble_base", "-", "joins egypt_noble_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect hippo_base/4; affect croc_base/4; speed 2; accel 8}, Avoid{affect all/1; not goo; speed 1.2; accel 4.8; dist 0.5}"},
    {"egypt_noble_egypt2", "egypt_noble_base", "-", "joins egypt_noble_base", "createEntityForceHardTurn()", "goo 2/3, staff 1/0, spear 1/0, flail 1/0, crook 1/0, seti 1/0", "Evade{affect goo/4; affect cobra_base/4; speed 2; accel 8; dist 400}, Avoid{affect all/1; not goo; not cobra_base; not staff; not spear; not flail; not crook; not seti; not collar; speed 1.2; accel 4.8; dist 0.5}"},
    {"egypt_soldier_egypt1", "egypt_soldier_base", "-", "joins egypt_soldier_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not collar; not papyrus; speed 1.2; accel 4.8; dist 0.25}, Attack{affect goo/2; speed 1.2; accel 4.8}"},
    {"egypt_soldier_egypt2", "egypt_soldier_base", "-", "joins egypt_soldier_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect hippo_base/4; affect croc_base/4; speed 2.2; accel 8.8}, Avoid{affect all/1; not goo; speed 1.2; accel 4.8; dist 0.25}, Attack{affect goo/2; speed 1.2; accel 4.8}"},
    {"rat_egypt1", "rat_base", "-", "new rat", "setColour(0.78, 0.63, 0.45, 1), createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; affect cat_base/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not cat_base; speed 1.2; accel 4.8}, Attack{affect goo/2; speed 1.2; accel 4.8}"},
    {"rat_lab1", "rat_base", "labrat_disp", "new labrat", "setColour(1, 1, 1, 1), createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; affect zorvan_base/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not paper; speed 1.2; accel 4.8; dist 0.5}, Attack{affect goo/2; speed 1.2; accel 4.8; dist 200}"},
    {"rat_lab2", "rat_base", "labrat_disp", "joins labrat", "setColour(1, 1, 1, 1), createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; affect zorvan_base/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not paper; speed 0.6; accel 2.4; dist 0.5}"},
    {"zorvan_lab1", "zorvan_base", "cat_disp", "joins zorvan_base", "createEntityForceHardTurn()", "goo 2/3!, rat_base 2/2", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not rat_base; not paper; speed 1.2; accel 4.8}, Attack{affect goo/2; affect rat_base/2; speed 1.2; accel 4.8}"},
    {"zorvan_labfarattack", "zorvan_base", "cat_disp", "joins zorvan_base", "createEntityForceHardTurn()", "goo 2/2, rat_base 2/2", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not rat_base; not paper; speed 1.2; accel 4.8}, Attack{affect goo/2; affect rat_base/2; speed 1.2; accel 4.8; dist 4000}"},
    {"frog_lab1", "frog_base", "-", "joins frog_base", "createEntityForceHardTurn()", "candy_red 2/0, candy_green 2/0, candy_blue 2/0, candy_brown 2/0, candy_yellow 2/0, candy_orange 2/0, candy_purple 2/0, candy_pink 2/0", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not candy_red; not candy_green; not candy_blue; not candy_brown; not candy_yellow; not candy_orange; not candy_purple; not candy_pink; not paper; speed 1.2; accel 4.8}"},
    {"scientist_old_lab1", "scientist_old_shuffle", "-", "joins scientist_old_base", "createEntityForceHardTurn()", "goo 2/3", "Attack{affect goo/2; speed 0; accel 0}"},
    {"scientist_old_lab2", "scientist_old_base", "-", "joins scientist_old_base", "createEntityForceHardTurn()", "goo 1/3", "-", OWN_CATEGORY},
    {"scientist_old_lab3", "scientist_old_base", "-", "joins scientist_old_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1.8; accel 7.2}, Avoid{affect all/1; not goo; speed 1; accel 4; dist 0.6}"},
    {"scientist_young_lab1", "scientist_young_shuffle", "-", "joins scientist_young_base", "createEntityForceHardTurn()", "goo 2/3", "Attack{affect goo/2; speed 0; accel 0}"},
    {"scientist_young_lab2", "scientist_young_base", "-", "joins scientist_young_base", "createEntityForceHardTurn()", "goo 1/3", "-", OWN_CATEGORY},
    {"scientist_young_lab3", "scientist_young_base", "-", "joins scientist_young_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1.8; accel 7.2}, Avoid{affect all/1; not goo; speed 1; accel 4; dist 0.5}"},
    {"bacteria1_future1", "bacteria1_base", "-", "joins bacteria1_base", "-", "goo 2/3!, bacteria1_base 1/0, bacteria2_base 1/0, bacteria3_base 1/0", "Evade{affect goo/4; speed 1.5; accel 6}"},
    {"bacteria2_future1", "bacteria2_base", "-", "joins bacteria2_base", "-", "goo 2/3!, bacteria1_base 1/0, bacteria2_base 1/0, bacteria3_base 1/0", "Evade{affect goo/4; speed 1.8; accel 7.2}"},
    {"bacteria3_future1", "bacteria3_base", "-", "joins bacteria3_base", "-", "goo 2/3!, bacteria1_base 1/0, bacteria2_base 1/0, bacteria3_base 1/0", "Evade{affect goo/4; speed 1; accel 4}"},
    {"nanobot_future1", "nanobot_base", "-", "joins nanobot_base", "-", "goo 2/3!, bacteria3_base 1/0", "Evade{affect goo/4; speed 0.8; accel 3.2}, Avoid{affect all/1; not bacteria3_base; not goo; speed 0.8; accel 3.2; dist 0.5}, Attack{affect goo/2; speed 0.8; accel 3.2; dist 400}"},
    {"pollen1_future1", "pollen1_base", "-", "joins pollen1_base", "-", "goo 2/3, nanobot_base 1/0, bacteria3_base 1/0", "-"},
    {"pollen2_future1", "pollen2_base", "-", "joins pollen2_base", "-", "goo 2/3, nanobot_base 1/0", "-"},
    {"amoeba1_future1", "amoeba1_base", "-", "joins amoeba1_base", "-", "goo 2/3!, pollen2_base 2/2", "Evade{affect goo/4; speed 0.8; accel 3.2}, Avoid{affect all/1; not pollen2_base; not goo; speed 0.8; accel 3.2; dist 0.5}, Attack{affect goo/2; affect pollen2_base/2; speed 0.8; accel 3.2; dist 400}"},
    {"ant_future1", "ant_laser_base", "-", "joins ant_laser_base", "-", "goo 2/3", "Evade{affect goo/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not leaf; not solarpanel; not creditchip; not laserbolt_base; not goo; speed 0.8; accel 3.2}, Attack{affect goo/1; speed 0.8; accel 3.2; shot laserbolt_ant1; shot width 0.3; shot speed 8; shot pos 0.45,0; shot period 2; dist 500}"},
    {"laserbolt_ant1", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, ant_laser_base 1/0", "-"},
    {"rat_future1", "rat_laser_base", "-", "joins rat_laser_base", "-", "goo 2/3!", "Evade{affect goo/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not leaf; not solarpanel; not creditchip; not laserbolt_base; not goo; speed 0.8; accel 3.2; dist 0.5}, Attack{affect goo/1; speed 0.8; accel 3.2; shot laserbolt_rat1; shot width 0.2; shot speed 8; shot pos 0.5,0; shot period 2; dist 500}"},
    {"laserbolt_rat1", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, rat_laser_base 1/0", "-"},
    {"rat_future2", "rat_laser_base", "-", "joins rat_laser_base", "-", "goo 2/3!, laserbolt_base 1/4", "Evade{affect goo/4; affect zorvan_laser_base/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not leaf; not solarpanel; not creditchip; not laserbolt_base; not goo; not zorvan_laser_base/1; speed 0.8; accel 3.2; dist 0.5}, Attack{affect goo/1; affect zorvan_laser_base/1; speed 0.8; accel 3.2; shot laserbolt_rat2; shot width 0.2; shot speed 10; shot pos 0.5,0; shot period 2; dist 500}"},
    {"laserbolt_rat2", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, rat_laser_base 1/0", "-"},
    {"zorvan_future1", "zorvan_laser_base", "-", "joins zorvan_laser_base", "-", "goo 2/3!, laserbolt_base 1/4, rat_laser_base 2/2", "Evade{affect goo/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not laserbolt_base; not goo; not rat_laser_base; speed 0.8; accel 3.2; dist 0.5}, Attack{affect goo/1; affect rat_laser_base/2; speed 0.8; accel 3.2; shot laserbolt_zorvan1; shot width 0.2; shot speed 8; shot pos 0.4,0; shot period 2; dist 500}"},
    {"laserbolt_zorvan1", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, zorvan_laser_base 1/0", "-"},
    {"zorvan_future2", "zorvan_laser_base", "-", "joins zorvan_laser_base", "-", "goo 2/3!", "Evade{affect goo/4; speed 1.4; accel 5.6; dist 250}, Avoid{affect all/1; not leaf; not laserbolt_base; not goo; speed 1.4; accel 5.6; dist 0.5}, Attack{affect goo/1; speed 1.4; accel 5.6; shot laserbolt_zorvan2; shot width 0.2; shot speed 14; shot pos 0.4,0; shot period 0.2; dist 700}"},
};

} // namespace

// Fills defs with the Egyptian, lab and future variants in one builder pass over
// EGYPT_LAB_FUTURE_VARIANTS. Every row from egypt_noble_egypt1 through scientist_young_lab3 sets
// createEntityForceHardTurn(). From bacteria1_future1 to the end, the settings field is "-". Each
// laser shooter's Attack names a shot row, and that shot row follows right after it, apart from
// the last row. Shot rows carry "-" for their tally and their settings, and list the shooter's
// base with 1/0 in their reactions. For example, ant_future1 is built on ant_laser_base, and
// laserbolt_ant1 lists ant_laser_base 1/0. Likewise, laserbolt_rat1 and laserbolt_rat2 list
// rat_laser_base, and laserbolt_zorvan1 lists zorvan_laser_base.
void elementEntityDefsInit8(ElementEntityDefs* defs)
{
    // The label again matches the function name. defs must be non-null, because it is dereferenced
    // here.
    VariantBuilder builder(*defs, "elementEntityDefsInit8");
    // Rows go to the builder in table order, so each shot row comes after the shooter that names
    // it. ant_future1 fires laserbolt_ant1 with width 0.3, speed 8, position 0.45,0 and period 2.
    // rat_future2 fires laserbolt_rat2 at speed 10. zorvan_future2 fires laserbolt_zorvan2 with
    // period 0.2 and dist 700, which is the shortest period and the longest range in this table.
    // The pollen rows have no controllers ("-"), and the three bacteria rows have only an Evade,
    // each at its own speed: 1.5, 1.8 and 1.0.
    builder.build(EGYPT_LAB_FUTURE_VARIANTS);
}
