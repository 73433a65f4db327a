/*
 * Lists the variant rows of definition table five and hands them to a VariantBuilder. Each row is
 * text: a new key, the key of the definition it starts from, a display key, a tally ("joins" or
 * "new" with a row name), setter calls, entity reactions and behaviours, with "-" where a field is
 * left empty. The reactions use the same goo-size form as addEntityReaction, for example "goo
 * 2/3". The behaviours are Evade, Avoid and Attack blocks with their targets, exclusions, speed
 * and acceleration.
 */
#include "table5families.h"

#include "elemententitydefs.h"
#include "variantbuilder.h"
#include "variantrow.h"

namespace {

// Insects and snails of the first levels: each flees a larger goo and, but for the exploding
// ant and the first grasshopper, steers round what lies ahead except the leaves or papyrus
// it lives on; the termite, aphid and snail go for their own food.
const VariantRow VARIANTS[] = {
    {"ant_dino1", "ant_base", "-", "joins ant_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 0.75; accel 3}, "
     "Avoid{affect all/5; not leaf; not leaf_maple; speed 0.75; accel 3}"},
    {"ant_dino2", "ant_base", "-", "joins ant_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 0.75; accel 3}, "
     "Avoid{affect all/1; not leaf; not leaf_maple; speed 0.75; accel 3}"},
    {"ant_explosive1", "ant_base", "-", "joins ant_base",
     "setDestroySelfExplosion(true), setNormalDeathSound(\"explosion\")",
     "goo 2/5, goo 5/0, all 1/4", "Evade{affect goo/4; speed 0.75; accel 3}"},
    {"termite_dino1", "termite_base", "-", "joins termite_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 0.8; accel 3.2}, "
     "Avoid{affect all/1; not leaf; not leaf_maple; not twig; speed 0.8; accel 3.2}, "
     "Attack{affect twig; speed 0.8; accel 3.2}"},
    {"aphid_dino1", "aphid_base", "-", "joins aphid_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 1; accel 4}, "
     "Avoid{affect all/1; not leaf; speed 1; accel 4}, "
     "Attack{affect leaf; speed 1; accel 4}"},
    {"snail_dino1", "snail_base", "-", "joins snail_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 0.2; accel 0.8}, "
     "Avoid{affect all/1; not leaf; not leaf_maple; speed 0.2; accel 0.8}, "
     "Attack{affect leaf_maple; speed 0.2; accel 0.8}"},
    {"larva_dino1", "larva_base", "-", "joins larva_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 0.2; accel 0.8}, "
     "Avoid{affect all/1; not leaf; not leaf_maple; speed 0.2; accel 0.8}"},
    {"larva_egypt1", "larva_base", "-", "joins larva_base", "-", "goo 2/3",
     "Evade{affect goo/4; speed 0.2; accel 0.8}, "
     "Avoid{affect all/1; not papyrus; speed 0.2; accel 0.8}"},
    {"grasshopper_dino1", "grasshopper_base", "grasshopper_disp", "new grasshopper", "-", "goo 2/3",
     "Evade{affect goo/4; affect shrew_base/4; speed 1; accel 4}"},
    {"grasshopper_dino2", "grasshopper_base", "grasshopper_disp", "joins grasshopper", "-",
     "goo 2/3",
     "Evade{affect goo/4; affect shrew_base/4; speed 1; accel 4}, "
     "Avoid{affect all/1; not leaf; not leaf_maple; speed 1; accel 4}"},
    {"locust_egypt1", "grasshopper_base", "locust_disp", "new locust", "-", "goo 2/3",
     "Evade{affect goo/4; speed 1; accel 4}, "
     "Avoid{affect all/1; not papyrus; speed 1; accel 4}"},
    {"butterfly1_dino1", "butterfly1_base", "-", "joins butterfly1_base", "-", "-",
     "Evade{affect goo/4; speed 0.6; accel 2.4}, "
     "Avoid{affect all/1; not leaf_maple; speed 0.6; accel 2.4}"},
    {"butterfly2_dino1", "butterfly2_base", "-", "joins butterfly2_base", "-", "-",
     "Evade{affect goo/4; speed 0.6; accel 2.4}, "
     "Avoid{affect all/1; not leaf_maple; speed 0.6; accel 2.4}"},
};

} // namespace

// This runs last among the table-five families in the header's order. The base definitions the
// rows name, such as ant_base and grasshopper_base, are expected to exist in defs before then.
void addTable5Variants(ElementEntityDefs& defs)
{
    // The builder works on defs by reference and carries this text label for this table.
    VariantBuilder builder(defs, "definition table five");
    // The whole array is passed at once. Rows that join a tally row opened by another row come
    // after it: grasshopper_dino2 joins "grasshopper" after grasshopper_dino1 opens it with "new
    // grasshopper".
    builder.build(VARIANTS);
}
