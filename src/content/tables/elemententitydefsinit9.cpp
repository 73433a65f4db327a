// Level variants of the future levels, up into space.
#include "entitydefinitiontables.h"

#include "elemententitydefs.h"
#include "variantbuilder.h"

namespace {

// Name, copies, display key, tally, settings, reactions, controllers (see variantrow.h).
// laserbolt_zorvan3, laserbolt_tank1 and laserbolt_tank2 are categories of their own, which
// the goo names; the other bolts stay laserbolt_base. The bolts join no tally row.
const VariantRow FUTURE_VARIANTS_BEFORE_PEOPLE[] = {
    {"laserbolt_zorvan2", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, zorvan_laser_base 1/0", "-"},
    {"zorvan_future3", "zorvan_laser_base", "-", "joins zorvan_laser_base", "setAlwaysDeadlyToGoo(true)", "goo 2/2", "Evade{affect goo/4; speed 1.4; accel 5.6; dist 250}, Avoid{affect all/1; not leaf; not laserbolt_zorvan3; not goo; speed 1.4; accel 5.6; dist 0.5}, Attack{affect goo/1; speed 1.4; accel 5.6; shot laserbolt_zorvan3; shot width 0.2; shot speed 14; shot pos 0.4,0; shot period 0.2; dist 700}"},
    {"laserbolt_zorvan3", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, zorvan_laser_base 1/0", "-", OWN_CATEGORY},
    {"brain_watch1", "brain_base", "scientistbrain_disp", "joins brain_base", "createEntityForceHardTurn()", "goo 1/3", "Attack{affect goo/2; speed 0; accel 0; dist 650}"},
    {"brain_future1", "brain_base", "-", "joins brain_base", "setStaticBody(true)", "goo 1/3", "-"},
    {"vacuum_future1", "vacuum_base", "-", "joins vacuum_base", "setIgnoreIfBiggerArea(1000)", "goo 2/3!, leaf 2/2, creditchip 2/2, fusioncell 2/2, pebble1 2/2, pebble2 2/2, rock1 2/2, rock2 2/2, solarpanel 2/2", "Evade{affect goo/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not goo; not leaf; not creditchip; not fusioncell; not pebble1; not pebble2; not rock1; not rock2; not solarpanel; not laserbolt_base; not rat_laser_base; speed 0.8; accel 3.2}"},
    {"vacuum_future2", "vacuum_base", "-", "joins vacuum_base", "setIgnoreIfBiggerArea(1000)", "goo 2/2, leaf 2/2, creditchip 2/2, fusioncell 2/2, pebble1 2/2, pebble2 2/2, rock1 2/2, rock2 2/2, solarpanel 2/2", "Evade{affect goo/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not goo; not leaf; not creditchip; not fusioncell; not pebble1; not pebble2; not rock1; not rock2; not solarpanel; not laserbolt_base; not rat_laser_base; speed 0.8; accel 3.2}"},
};

// Built by the registry's person builder between the vacuums and the hover cars.
struct FuturePerson {
    // The base prototype's name. It is passed to requireBase and then to createFuturePerson1 as
    // the first argument. The future_tank rows list these same four base names in their reactions.
    const char* base;
    // The name of the definition created from base. It is given to both calls after base.
    const char* name;
};

// There are four entries, and each pairs a name ending in _base with a name ending in _1. The loop
// creates them in array order, so reordering the entries reorders the people.
const FuturePerson FUTURE_PEOPLE[] = {
    {"future_person_white_base", "future_person_white_1"},
    {"future_person_greyalien_base", "future_person_greyalien_1"},
    {"future_person_blue_base", "future_person_blue_1"},
    {"future_person_green_base", "future_person_green_1"},
};

// These are the rows built after the people. hovercar_float1 and hovercar_stationary1 both call
// setDirectedTravel(false) and set both dampings to 1, but only the stationary one calls
// setStaticBody(true). Reactions in hovercar_float1, hovercar_future1 and hoverguy_future1 name
// laserbolt_tank1, which this same table defines later, right after future_tank_1, the row that
// fires it. Both tank rows set "max shoot dist 550" below their dist of 1000. ufo_future1 does the
// same, and its laserbolt_ufo1 follows it.
const VariantRow FUTURE_VARIANTS_AFTER_PEOPLE[] = {
    {"hovercar_float1", "hovercar_base", "-", "joins hovercar_base", "setDirectedTravel(false), setAngularDamping(1), setLinearDamping(1)", "laserbolt_tank1 1/4, future_tank_base 1/4", "-"},
    {"hovercar_stationary1", "hovercar_base", "-", "joins hovercar_base", "setDirectedTravel(false), setStaticBody(true), setAngularDamping(1), setLinearDamping(1)", "-", "-"},
    {"hovercar_future1", "hovercar_base", "-", "joins hovercar_base", "setLoopSound(\"hovercar\")", "goo 2/3, laserbolt_tank1 1/4, future_tank_base 1/4", "Evade{affect goo/4; speed 0.8; accel 3.2; dist 250}, Avoid{affect all/1; not goo; not hoverboard; speed 0.8; accel 3.2; dist 0.5}"},
    {"hoverguy_future1", "hoverguy_base", "-", "joins hoverguy_base", "-", "goo 2/3, raygun 1/0, writingpad 1/0, solarpanel 1/0, laserbolt_tank1 1/4", "Evade{affect goo/4; speed 3.5; accel 14; dist 250}, Avoid{affect all/1; not goo; not raygun; not writingpad; not solarpanel; not hoverboard; speed 2.2; accel 8.8; dist 0.5}"},
    {"future_tank_1", "future_tank_base", "-", "joins future_tank_base", "-", "goo 2/3!, tree_birch 2/2, future_person_white_base 2/2, future_person_greyalien_base 2/2, future_person_blue_base 2/2, future_person_green_base 2/2, hoverboard 2/2, hoverguy_base 2/2", "Evade{affect goo/4; speed 0.3; accel 1.2; dist 250}, Avoid{affect all/1; not goo; not hovercar_base; not tree_birch; not future_person_white_base; not future_person_greyalien_base; not future_person_blue_base; not future_person_green_base; not hoverboard; not hoverguy_base; speed 0.3; accel 1.2; dist 1}, Attack{affect goo/1; speed 0.3; accel 1.2; shot laserbolt_tank1; shot width 0.2; shot speed 10; shot pos 0.57,0; shot period 2; max shoot dist 550; dist 1000}"},
    {"laserbolt_tank1", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, future_tank_base 1/0, hoverboard 1/0", "-", OWN_CATEGORY},
    {"future_tank_2", "future_tank_base", "-", "joins future_tank_base", "-", "goo 2/3!, tree_birch 2/2, future_person_white_base 2/2, future_person_greyalien_base 2/2, future_person_blue_base 2/2, future_person_green_base 2/2, hoverboard 2/2, hoverguy_base 2/2", "Evade{affect goo/4; speed 0.5; accel 2; dist 250}, Avoid{affect all/1; not goo; not hovercar_base; not tree_birch; speed 5; accel 2; dist 0.5}, Attack{affect goo/1; speed 5; accel 2; shot laserbolt_tank1; shot width 0.3; shot speed 10; shot pos 0.57,0; shot period 2; max shoot dist 550; dist 1000}"},
    {"laserbolt_tank2", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, future_tank_base 1/0, solarpanel 1/0, writingpad 1/0", "-", OWN_CATEGORY},
    {"asteroid1_future1", "asteroid1_base", "-", "joins asteroid1_base", "-", "-", "-"},
    {"asteroid2_future1", "asteroid2_base", "-", "joins asteroid2_base", "-", "-", "-"},
    {"asteroid1_future2", "asteroid1_base", "-", "joins asteroid1_base", "-", "earth_base 1/4, moon_base 1/4", "-"},
    {"asteroid2_future2", "asteroid2_base", "-", "joins asteroid2_base", "-", "earth_base 1/4, moon_base 1/4", "-"},
    {"asteroid1_future3", "asteroid1_base", "-", "joins asteroid1_base", "-", "shuttlecraft_base 1/4", "-"},
    {"asteroid2_future3", "asteroid2_base", "-", "joins asteroid2_base", "-", "shuttlecraft_base 1/4", "-"},
    {"spacestation_future1", "spacestation_base", "-", "joins spacestation_base", "-", "-", "-"},
    {"ufo_future1", "ufo_base", "-", "joins ufo_base", "-", "goo 2/3", "Evade{affect goo/4; speed 1.5; accel 6; dist 250}, Avoid{affect all/1; not goo; not asteroid1_base; not asteroid2_base; speed 1.5; accel 6; dist 1}, Attack{affect goo/1; speed 1.5; accel 6; shot laserbolt_ufo1; shot width 0.4; shot speed 10; shot pos 0.52,0; shot period 2; max shoot dist 550; dist 1000}"},
    {"laserbolt_ufo1", "laserbolt_base", "-", "-", "-", "goo 1/5, all 1/4, ufo_base 1/0", "-"},
    {"earth_future1", "earth_base", "-", "joins earth_base", "-", "-", "-"},
    {"earth_future2", "earth_base", "-", "joins earth_base", "setLinearDamping(0.25)", "-", "-"},
    {"moon_future1", "moon_base", "-", "joins moon_base", "-", "-", "-"},
    {"mercury_future1", "mercury_base", "-", "joins mercury_base", "-", "-", "-"},
    {"venus_future1", "venus_base", "-", "joins venus_base", "-", "-", "-"},
    {"mars_future1", "mars_base", "-", "joins mars_base", "-", "-", "-"},
    {"jupiter_future1", "jupiter_base", "-", "joins jupiter_base", "-", "goo 2/3!, asteroid1_base 1/2, asteroid2_base 1/2", "-"},
    {"saturn_future1", "saturn_base", "-", "joins saturn_base", "-", "goo 2/3!, asteroid1_base 1/2, asteroid2_base 1/2", "-"},
    {"uranus_future1", "uranus_base", "-", "joins uranus_base", "-", "goo 2/3!, asteroid1_base 1/2, asteroid2_base 1/2", "-"},
    {"neptune_future1", "neptune_base", "-", "joins neptune_base", "-", "goo 2/3!, asteroid1_base 1/2, asteroid2_base 1/2", "-"},
    {"nebula1_future1", "nebula1_base", "-", "joins nebula1_base", "-", "goo 2/3!, all 1/0", "-"},
    {"nebula2_future1", "nebula2_base", "-", "joins nebula2_base", "-", "goo 2/3!, all 1/0", "-"},
};

} // namespace

// Runs three steps in a fixed order: the first table, then the four people, then the second table.
// The split keeps the people between the vacuum rows and the hover cars. Merging the two tables
// into one build call would move the people to after the space objects.
void elementEntityDefsInit9(ElementEntityDefs* defs)
{
    // One builder serves both tables and the requireBase checks. defs is also used directly for
    // the people, so it must be non-null.
    VariantBuilder builder(*defs, "elementEntityDefsInit9");
    // This first row supplies laserbolt_zorvan2, which zorvan_future2 in elementEntityDefsInit8
    // names as its shot. zorvan_future3 fires laserbolt_zorvan3, which is defined in the next row.
    builder.build(FUTURE_VARIANTS_BEFORE_PEOPLE);
    // The loop takes each of the four FUTURE_PEOPLE entries by const reference, in array order.
    for (const FuturePerson& person : FUTURE_PEOPLE) {
        // When requireBase returns false, createFuturePerson1 is skipped for that entry, and the
        // loop moves on to the next person. Neither the loop nor the function stops.
        if (builder.requireBase(person.base, person.name)) {
            // This call goes straight to defs rather than through the builder. It receives base
            // and then name, in the same order that requireBase was given them.
            defs->createFuturePerson1(person.base, person.name);
        }
    }
    // Built last, so the hover cars, tanks, asteroids, planets and nebulae all follow the people.
    // The tank reactions name the person bases whose definitions were created in the loop above.
    builder.build(FUTURE_VARIANTS_AFTER_PEOPLE);
}
