// Level variants of the space, Roman and Japanese levels, and the end of the registry's
// build: the eaten-tally rows and the AI category ids.
#include "entitydefinitiontables.h"

#include "eatenentitydefs.h"
#include "elemententitydefs.h"
#include "variantbuilder.h"

namespace {

// Name, copies, display key, tally, settings, reactions, controllers (see variantrow.h).
// rat_rome1 joins the row "rat" of the table-eight rat; mouse_japan1 opens the last row.
// The three shots join no tally row.
const VariantRow SPACE_ROME_JAPAN_VARIANTS[] = {
    {"starcluster_future1", "starcluster_base", "-", "joins starcluster_base", "-", "goo 2/3!, all 1/0", "-"},
    {"galaxyspiral_future1", "galaxyspiral_base", "-", "joins galaxyspiral_base", "-", "goo 2/3!, all 1/0", "-"},
    {"galaxyelliptical_future1", "galaxyelliptical_base", "-", "joins galaxyelliptical_base", "-", "goo 2/3!, all 1/0", "-"},
    {"supercluster_future1", "supercluster_base", "-", "joins supercluster_base", "-", "goo 2/3!, all 1/0", "-"},
    {"galaxycluster_future1", "galaxycluster_base", "-", "joins galaxycluster_base", "-", "goo 2/3!, all 1/0", "-"},
    {"galaxygroup_future1", "galaxygroup_base", "-", "joins galaxygroup_base", "-", "goo 2/3!, all 1/0", "-"},
    {"shuttlecraft_fight1", "shuttlecraft_base", "-", "joins shuttlecraft_base", "setAttackSound(\"laser\")", "goo 2/3, asteroid1_base 1/4, shuttlecraft_base 1/4", "Evade{affect goo/4; speed 2; accel 8; dist 250}, Avoid{affect all/1; not laserbolt_base; not goo; not asteroid2_base; speed 2; accel 8; dist 0.5}, Attack{affect goo/1; speed 2; accel 8; shot laserbolt_shuttle1; shot width 0.3; shot speed 16; shot pos 0.55,0; shot period 1; dist 600}"},
    {"laserbolt_shuttle1", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, shuttlecraft_base 1/0", "-"},
    {"goo_enemy_future1", "goo_enemy_base", "-", "joins goo_enemy_base", "-", "all 3/2, goo_enemy_base 1/1", "Evade{affect goo/4; speed 2.5; accel 10}, Attack{affect all/3; speed 2.5; accel 10; dist 300; biggest edible}, Attack{affect goo/3; priority 0.601; speed 2.5; accel 10; dist 300}"},
    {"roman_glad_rome1", "roman_glad_base", "-", "joins roman_glad_base", "createEntityForceHardTurn()", "goo 2/3, ballistabolt_base 1/4, romanfish 1/0", "Evade{affect goo/4; affect lion_base/4; speed 2.4; accel 9.6}, Avoid{affect all/1; not goo; not lion_base; not romanfish; speed 1.4; accel 5.6; dist 0.75}, Attack{affect goo/2; speed 2.2; accel 8.8}"},
    {"roman_glad_rome2", "roman_glad_base", "-", "joins roman_glad_base", "createEntityForceHardTurn()", "goo 2/3, ballistabolt_base 1/4", "Evade{affect goo/4; speed 2.4; accel 9.6}, Avoid{affect all/1; not goo; not ballista_base; not ballistabolt_base; speed 1.4; accel 5.6; dist 0.75}, Attack{affect ballista_base/1; speed 2.2; accel 8.8}"},
    {"roman_soldier_rome1", "roman_soldier_base", "-", "joins roman_soldier_base", "createEntityForceHardTurn()", "goo 2/3, ballistabolt_base 1/4", "Evade{affect goo/4; speed 2.4; accel 9.6}, Avoid{affect all/1; not goo; speed 1.4; accel 5.6; dist 0.75}, Attack{affect goo/2; speed 2.2; accel 8.8; dist 1000}"},
    {"roman_man_rome1", "roman_man_base", "-", "joins roman_man_base", "createEntityForceHardTurn()", "ballistabolt_base 1/4", "Evade{affect goo/4; speed 2.4; accel 9.6}, Avoid{affect all/1; not goo; speed 1.4; accel 5.6; dist 0.75}"},
    {"roman_woman_rome1", "roman_woman_base", "-", "joins roman_woman_base", "createEntityForceHardTurn()", "ballistabolt_base 1/4", "Evade{affect goo/4; speed 2.4; accel 9.6}, Avoid{affect all/1; not goo; speed 1.4; accel 5.6; dist 0.75}"},
    {"lion_rome1", "lion_base", "-", "joins lion_base", "createEntityForceHardTurn(), setIgnoreIfBiggerArea(1000)", "goo 2/3!, roman_glad_base 2/2, roman_soldier_base 2/2, romanfish 2/2, ballistabolt_base 1/4", "Evade{affect goo/4; speed 1.6; accel 6.4}, Avoid{affect all/1; not goo; not roman_glad_base; speed 1.2; accel 4.8}, Attack{affect goo/2; affect roman_glad_base/2; speed 1.6; accel 6.4; dist 600}"},
    {"lion_rome2", "lion_base", "-", "joins lion_base", "createEntityForceHardTurn(), setIgnoreIfBiggerArea(1000)", "goo 2/3!, romanfish 2/2", "Evade{affect goo/4; speed 1.6; accel 6.4}, Avoid{affect all/1; not goo; not romanfish; speed 1.2; accel 4.8}, Attack{affect goo/2; affect romanfish/2; speed 1.6; accel 6.4; dist 600}"},
    {"ballista_rome1", "ballista_base", "-", "joins ballista_base", "-", "-", "Attack{affect goo/1; speed 0; accel 0; shot ballistabolt1; shot width 0.8; shot speed 4; shot pos 0,0; shot period 2; dist 4000}"},
    {"ballista_rome2", "ballista_base", "-", "joins ballista_base", "-", "-", "Attack{affect goo/1; affect lion_base/1; speed 0; accel 0; shot ballistabolt1; shot width 0.8; shot speed 4; shot pos 0,0; shot period 2; dist 4000}"},
    {"ballista_rome3", "ballista_base", "-", "joins ballista_base", "-", "roman_glad_base 1/4", "Attack{affect roman_glad_base/1; speed 0; accel 0; shot ballistabolt1; shot width 0.8; shot speed 2.8; shot pos 0,0; shot period 4; dist 4000}"},
    {"ballistabolt1", "ballistabolt_base", "-", "-", "-", "goo 1/5, all 1/4, ballista_base 1/0", "-"},
    {"rat_rome1", "rat_base", "-", "joins rat", "setColour(0.78, 0.63, 0.45, 1), createEntityForceHardTurn(), setIgnoreIfBiggerArea(1000)", "goo 2/3!, green_grape 1/2, purple_grape 1/2, green_olive 1/2, purple_olive 1/2, raisin 1/2", "Evade{affect goo/4; speed 1.2; accel 4.8}, Avoid{affect all/1; not goo; not green_grape; not purple_grape; not green_olive; not purple_olive; not raisin; speed 1.2; accel 4.8; dist 0.5}, Attack{affect goo/2; affect green_grape/1; affect purple_grape/1; affect green_olive/1; affect purple_olive/1; affect raisin/1; speed 1.2; accel 4.8}"},
    {"japanmonster_japan1", "japanmonster_base", "-", "joins japanmonster_base", "createEntityForceHardTurn(), setIgnoreIfBiggerArea(1000)", "goo 2/3!, cherry_tree 2/2, japan_small_house 2/2, japan_big_house 2/2", "Attack{affect goo/1; speed 0.5; accel 2; dist 3000}"},
    {"japanmonster_japan2", "japanmonster_base", "-", "joins japanmonster_base", "createEntityForceHardTurn(), setIgnoreIfBiggerArea(1000)", "goo 2/3!, cherry_tree 2/2, japan_small_house 2/2, japan_big_house 2/2", "Attack{affect japan_big_house/1; speed 0.5; accel 2; dist 600}, Attack{affect goo/2; priority 0.59; speed 0.5; accel 2; dist 600}"},
    {"ninja_japan1", "ninja_base", "-", "joins ninja_base", "createEntityForceHardTurn()", "goo 2/3, samurai_base 1/4, shuriken 1/0, shuriken_base 1/0, buddha_statue_1 1/0, cherry_blossom 1/0, cherry_blossom_petal 1/0, teapot 1/0, japanfish 1/0, rock1 1/0, rock2 1/0, tanto 1/0, wakizashi 1/0, katana 1/0", "Evade{affect goo/4; speed 3; accel 12; dist 150; current dist 1/300}, Evade{affect samurai_base/1; speed 2.4; accel 9.6; dist 300; current dist 1/400}, Avoid{affect all/1; not goo; not samurai_base; not shuriken; not shuriken_base; not buddha_statue_1; not cherry_blossom; not cherry_blossom_petal; not teapot; not japanfish; not rock1; not rock2; not tanto; not wakizashi; not katana; speed 1.4; accel 5.6; dist 0.75}, Attack{affect goo/1; affect samurai_base/1; speed 1.4; accel 5.6; shot shuriken_throw1; shot width 0.35; shot speed 14; shot pos 0.35,0; shot period 2; dist 600}"},
    {"ninja_japan2", "ninja_base", "-", "joins ninja_base", "createEntityForceHardTurn()", "goo 2/3, samurai_base 1/4, shuriken 1/0, shuriken_base 1/0, buddha_statue_1 1/0, cherry_blossom 1/0, cherry_blossom_petal 1/0, teapot 1/0, japanfish 1/0, rock1 1/0, rock2 1/0, tanto 1/0, wakizashi 1/0, katana 1/0", "Evade{affect samurai_base/1; speed 2.4; accel 9.6; dist 300; current dist 1/400}, Avoid{affect all/1; not goo; not samurai_base; not shuriken; not shuriken_base; not buddha_statue_1; not cherry_blossom; not cherry_blossom_petal; not teapot; not japanfish; not rock1; not rock2; not tanto; not wakizashi; not katana; speed 1.4; accel 5.6; dist 0.75}, Attack{affect samurai_base/1; speed 1.4; accel 5.6; shot shuriken_throw1; shot width 0.35; shot speed 14; shot pos 0.35,0; shot period 2; dist 600}"},
    {"shuriken_throw1", "shuriken_base", "-", "-", "setInitialAngularVel(-360)", "goo 1/5, all 1/4, ninja_base 1/0, buddha_statue_1 1/0, cherry_blossom 1/0, cherry_blossom_petal 1/0, teapot 1/0, japanfish 1/0, rock1 1/0, rock2 1/0, tanto 1/0, wakizashi 1/0, katana 1/0", "-"},
    {"samurai_japan1", "samurai_base", "-", "joins samurai_base", "createEntityForceHardTurn()", "goo 2/3, shuriken_base 1/4, shuriken 1/0, buddha_statue_1 1/0, cherry_blossom 1/0, cherry_blossom_petal 1/0, teapot 1/0, japanfish 1/0, rock1 1/0, rock2 1/0, tanto 1/0, wakizashi 1/0, katana 1/0", "Evade{affect goo/4; speed 3; accel 12; dist 150}, Avoid{affect all/1; not goo; not ninja_base; not shuriken; not shuriken_base; not buddha_statue_1; not cherry_blossom; not cherry_blossom_petal; not teapot; not japanfish; not rock1; not rock2; not tanto; not wakizashi; not katana; speed 1.4; accel 5.6; dist 0.75}, Attack{affect goo/2; affect ninja_base/1; speed 1.4; accel 5.6; dist 600}"},
    {"samurai_japan2", "samurai_base", "-", "joins samurai_base", "createEntityForceHardTurn()", "goo 2/3, shuriken_base 1/4, shuriken 1/0, buddha_statue_1 1/0, cherry_blossom 1/0, cherry_blossom_petal 1/0, teapot 1/0, japanfish 1/0, rock1 1/0, rock2 1/0, tanto 1/0, wakizashi 1/0, katana 1/0", "Avoid{affect all/1; not goo; not ninja_base; not shuriken; not shuriken_base; not buddha_statue_1; not cherry_blossom; not cherry_blossom_petal; not teapot; not japanfish; not rock1; not rock2; not tanto; not wakizashi; not katana; speed 1.4; accel 5.6; dist 0.75}, Attack{affect ninja_base/1; speed 2.4; accel 8; dist 600}"},
    {"mouse_japan1", "rat_base", "mouse_disp", "new mouse", "setColour(0.7, 0.7, 0.7, 1), createEntityForceHardTurn(), setIgnoreIfBiggerArea(1000)", "goo 2/3!, rice 2/2", "Evade{affect goo/4; speed 0.8; accel 3.2}, Avoid{affect all/1; not goo; not rice; speed 0.8; accel 3.2}, Attack{affect goo/2; affect rice/1; speed 0.8; accel 3.2}"},
};

} // namespace

// The last table. Its rows copy prototypes registered by earlier tables, such as rat_base and the
// galaxy and Roman bases, and it ends with the calls that close the registry's build. Each shot
// row here is named by a shooter's Attack entry in the same table. laserbolt_shuttle1 is named by
// shuttlecraft_fight1, ballistabolt1 by all three ballista rows, and shuriken_throw1 by both ninja
// rows. A renamed shot therefore needs its shooters' rows changed too.
void elementEntityDefsInit10(ElementEntityDefs* defs)
{
    // The builder works on the same catalogue the earlier tables filled. The string it receives is
    // this function's name.
    VariantBuilder builder(*defs, "elementEntityDefsInit10");
    // build runs before the two closing calls. This queues the table's own tally entries, such as
    // mouse_japan1's new mouse row and rat_rome1's link to rat, before initDefs makes the rows
    // final.
    builder.build(SPACE_ROME_JAPAN_VARIANTS);

    // Every table has queued its tally rows and links and registered its definitions: the
    // rows become final, then every category name becomes its id. Each runs once.
    EatenEntityDefs::instance()->initDefs();
    // The tally rows were made final on the EatenEntityDefs instance reached through instance(),
    // which is separate from defs. The category conversion acts on defs itself.
    defs->setAICategoriesFromStrings();
}
