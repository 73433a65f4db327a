#ifndef VARIANTROW_H
#define VARIANTROW_H

// One level variant written as a row of text: a copy of a registered base prototype under a
// key of its own, with the settings, reactions, controllers and tally link that its levels
// need. The variant tables are arrays of rows that VariantBuilder builds in order.
//
// Columns (a cell of "-" or "" means "none"):
//   name         the variant's key. It keeps its base's AI category unless the row ends with
//                OWN_CATEGORY, which makes the key a category of its own.
//   copies       the key of the base prototype; it must be registered before the row runs.
//   displayKey   string-table key of the display name; "-" keeps the base's.
//   tally        "new ROW" opens the eaten-tally row ROW for the variant, "new" one named by
//                the variant's own key (getName()), "joins ROW" counts the variant in the
//                row ROW (resolved at the end of the build), "-" neither.
//   settings     entity setters in call order, comma separated: "op()", "op(1.5)",
//                "op(true)", "op(\"name\")", "setColour(r, g, b, a)". The setters are
//                listed in variantrowparser.cpp.
//   reactions    in call order, comma separated: "NAME c/r", "NAME c/r!" (damage turns to
//                eat in copies made for a deadly level) and "all c/r"; c is a condition
//                code (0..5), r a reaction code (0..5).
//   controllers  in the order added, comma separated: "Evade{...}", "Avoid{...}" or
//                "Attack{...}", each holding its calls in order, separated by ";":
//                  affect NAME/N   affect NAME (= NAME/1)   affect all/N
//                  not NAME/N      not NAME (= NAME/1)
//                  speed X   accel X   dist X   first dist X   current dist N/X (N 1 on, 0 off)
//                  priority X   first priority X
//                Attack only:
//                  shot NAME   shot width X   shot speed X   shot pos X,Y   shot period X
//                  max shoot dist X   biggest edible
//
// Example:
//   {"croc_egypt1", "croc_base", "crocodile_disp", "new crocodile",
//    "createEntityForceHardTurn()", "goo 2/3!, egypt_peasant_base 2/2",
//    "Evade{affect goo/4; speed 0.6; accel 2.4}, Attack{affect goo/2; speed 0.6; accel 2.4}"}
struct VariantRow {
    const char* name;
    const char* copies;
    const char* displayKey;
    const char* tally;
    const char* settings;
    const char* reactions;
    const char* controllers;
    bool ownCategory = false;
};

// Last cell of a row whose key becomes an AI category of its own.
constexpr bool OWN_CATEGORY = true;

#endif
