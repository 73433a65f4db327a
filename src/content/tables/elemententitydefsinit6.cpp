// Level variants of the dinosaur levels.
#include "entitydefinitiontables.h"

#include "variantbuilder.h"

namespace {

// Name, copies, display key, tally, settings, reactions, controllers (see variantrow.h).
// Rows 1 and 2 open their tally rows under the variant's own key, asked of the variant at
// its tally step ("new"); row 3 joins row 2's by that key.
const VariantRow DINOSAUR_VARIANTS[] = {
    {"alphadon_dino1", "possum_base", "alphadon_disp", "new", "-", "goo 2/3", "Evade{affect goo/4; speed 0.5; accel 2}, Avoid{affect all/1; speed 0.5; accel 2}"},
    {"cimolestes_dino1", "shrew_base", "cimolestes_disp", "new", "createEntityForceHardTurn()", "goo 2/3!, grasshopper_base 1/2", "Evade{affect goo/4; speed 0.5; accel 4}, Avoid{affect all/1; not leaf_maple; not feather1; not feather2; not grasshopper_base; not larva_base; speed 0.5; accel 4}, Attack{affect grasshopper_base; speed 0.5; accel 4}"},
    {"cimolestes_dino2", "shrew_base", "cimolestes_disp", "joins cimolestes_dino1", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; affect bambiraptor_base/4; speed 0.5; accel 4}, Avoid{affect all/1; not leaf_maple; not feather1; not feather2; not dragonfly_base; speed 0.5; accel 4}"},
    {"dragonfly_dino1", "dragonfly_base", "-", "joins dragonfly_base", "-", "goo 2/3", "Evade{affect goo/4; affect troodon_base/4; speed 0.4; accel 1.6}, Avoid{affect all/1; not feather1; not feather2; not leaf_maple; speed 0.4; accel 1.6}"},
    {"agomphus_dino1", "turtle_base", "agomphus_disp", "new agomphus", "setIgnoreIfBiggerArea(32)", "goo 2/3", "Evade{affect goo/4; speed 0.25; accel 1}, Avoid{affect all/5; not feather1; not feather2; not leaf_maple; not butterfly1_base; not butterfly2_base; speed 0.25; accel 1}"},
    {"agomphus_dino2", "turtle_base", "agomphus_disp", "joins agomphus", "setIgnoreIfBiggerArea(32), setGoThroughEdge(true)", "goo 2/3", "Evade{affect goo/4; speed 0.25; accel 1}, Avoid{affect all/5; not feather1; not feather2; not leaf_maple; not butterfly1_base; not butterfly2_base; speed 0.25; accel 1}"},
    {"worm_dino1", "worm_base", "-", "joins worm_base", "-", "goo 2/3", "Evade{affect bambiraptor_base/4; speed 0.1; accel 0.4}"},
    {"bambiraptor_dino1", "bambiraptor_base", "-", "joins bambiraptor_base", "createEntityForceHardTurn()", "goo 2/3!, shrew_base 2/2", "Evade{affect goo/4; speed 1.5; accel 6}, Avoid{affect all/1; not shrew_base; not dragonfly_base; not feather1; not feather2; not butterfly1_base; not butterfly2_base; not goo; speed 1.5; accel 6; first dist 0.5; dist 0.5}, Attack{affect shrew_base; affect goo/2; speed 1.5; accel 6}"},
    {"bambiraptor_dino2", "bambiraptor_base", "-", "joins bambiraptor_base", "setSmoothTurn(false), setMaxAngularVel(900), setAngularAccel(2000)", "goo 2/3!", "Evade{affect goo/4; speed 5; accel 50; dist 200}"},
    {"troodon_dino1", "troodon_base", "-", "joins troodon_base", "createEntityForceHardTurn()", "goo 2/3, dragonfly_base 2/2", "Evade{affect goo/4; speed 1.3; accel 5.2}, Avoid{affect all/1; not shrew_base; not dragonfly_base; not feather1; not feather2; not butterfly1_base; not butterfly2_base; speed 1.3; accel 5.2; first dist 0.5; dist 0.5}, Attack{affect dragonfly_base; speed 1.3; accel 5.2}"},
    {"stegoceras_dino1", "stegoceras_base", "-", "joins stegoceras_base", "createEntityForceHardTurn()", "goo 2/3, butterfly1_base 2/0, butterfly2_base 2/0, dragonfly_base 2/0", "Avoid{affect all/1; not shrew_base; not dragonfly_base; not feather1; not feather2; not butterfly1_base; not butterfly2_base; not goo; speed 1; accel 4; first dist 0.5; dist 0.5}"},
    {"stegoceras_dino2", "stegoceras_base", "-", "joins stegoceras_base", "createEntityForceHardTurn()", "goo 2/3", "Avoid{affect all/1; speed 1; accel 4; first dist 0.5; dist 0.5}"},
    {"stygimoloch_dino1", "stygimoloch_base", "-", "joins stygimoloch_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1; accel 4}, Avoid{affect all/1; not shrew_base; not dragonfly_base; not feather1; not feather2; not butterfly1_base; not butterfly2_base; not fern1; speed 1; accel 4; first dist 0.5; dist 0.5}, Attack{affect fern1; speed 1; accel 4}"},
    {"stygimoloch_dino2", "stygimoloch_base", "-", "joins stygimoloch_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect tyrannosaurus_base/4; speed 1; accel 4}, Avoid{affect all/1; speed 1; accel 4; first dist 0.5; dist 0.5}"},
    {"oryctodromeus_dino1", "oryctodromeus_base", "-", "joins oryctodromeus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1; accel 4}, Avoid{affect all/1; not shrew_base; not dragonfly_base; not feather1; not feather2; not butterfly1_base; not butterfly2_base; not fern1; speed 1; accel 4; first dist 0.5; dist 0.5}, Attack{affect fern1; speed 1; accel 4}"},
    {"nanotyrannus_dino1", "nanotyrannus_base", "-", "joins nanotyrannus_base", "createEntityForceHardTurn()", "bambiraptor_base 2/2, goo 2/3!", "Evade{affect goo/4; speed 1.1; accel 4.4}, Avoid{affect all/1; not bambiraptor_base; not goo/2; not sheddedskin1; speed 1.1; accel 4.4}, Attack{affect bambiraptor_base; affect goo/2; speed 1.1; accel 4.4}"},
    {"nothronychus_dino1", "nothronychus_base", "-", "joins nothronychus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1; accel 4}, Avoid{affect all/1; not bambiraptor_base; not sheddedskin1; speed 1; accel 4}"},
    {"nothronychus_dino2", "nothronychus_base", "-", "joins nothronychus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect tyrannosaurus_base/4; speed 1; accel 4}, Avoid{affect all/1; speed 1; accel 4; dist 0.5}"},
    {"styracosaurus_dino1", "styracosaurus_base", "-", "joins styracosaurus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.6; accel 2.4}, Avoid{affect all/1; not bambiraptor_base; not sheddedskin1; speed 0.6; accel 2.4}"},
    {"styracosaurus_dino2", "styracosaurus_base", "-", "joins styracosaurus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect tyrannosaurus_base/4; speed 0.6; accel 2.4}, Avoid{affect all/1; speed 0.6; accel 2.4; dist 0.5}"},
    {"pachyrhinosaurus_dino1", "pachyrhinosaurus_base", "-", "joins pachyrhinosaurus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.75; accel 3}, Avoid{affect all/1; not bambiraptor_base; not sheddedskin1; speed 0.75; accel 3}"},
    {"alamosaurus_dino1", "alamosaurus_base", "-", "joins alamosaurus_base", "createEntityForceHardTurn()", "-", "Evade{affect goo/4; speed 0.3; accel 1.2}, Avoid{affect all/1; not tree_birch; not tree_oak; not tree_maple; not tree_redwood; not bambiraptor_base; not nothronychus_base; not sheddedskin1; not nanotyrannus_base; speed 0.3; accel 1.2}, Attack{affect tree_birch; affect tree_oak; affect tree_maple; affect tree_redwood; speed 0.3; accel 1.2}"},
    {"triceratops_dino1", "triceratops_base", "-", "joins triceratops_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.75; accel 3}, Avoid{affect all/1; not bambiraptor_base; not nothronychus_base; not sheddedskin1; speed 0.75; accel 3}"},
    {"euoplocephalus_dino1", "euoplocephalus_base", "-", "joins euoplocephalus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.75; accel 3}, Avoid{affect all/1; not bambiraptor_base; not sheddedskin1; speed 0.75; accel 3}"},
    {"albertosaurus_dino1", "albertosaurus_base", "-", "joins albertosaurus_base", "createEntityForceHardTurn()", "stegoceras_base 2/2, goo 2/3!", "Evade{affect goo/4; speed 0.75; accel 3}, Avoid{affect all/4; not stegoceras_base; not goo/2; not bambiraptor_base; not nothronychus_base; not sheddedskin1; speed 0.75; accel 3}, Attack{affect stegoceras_base; affect goo/2; speed 0.75; accel 3}"},
    {"maiasaura_dino1", "maiasaura_base", "-", "joins maiasaura_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.7; accel 2.8}, Avoid{affect all/1; speed 0.7; accel 2.8}"},
    {"maiasaura_dino2", "maiasaura_base", "-", "joins maiasaura_base", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.7; accel 2.8; dist 50}, Attack{affect goo/2; speed 0.7; accel 2.8; dist 50}"},
    {"maiasaura_dino3", "maiasaura_base", "-", "joins maiasaura_base", "createEntityForceHardTurn()", "goo 2/3!", "Evade{affect goo/4; speed 0.7; accel 2.8}, Avoid{affect maiasaura_base; speed 0.7; accel 2.8; dist 0.4; first dist 0.4}, Attack{affect goo/2; affect struthiomimus_base; speed 0.7; accel 2.8}"},
    {"corythosaurus_dino1", "corythosaurus_base", "-", "joins corythosaurus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 1; accel 4}, Avoid{affect all/1; speed 1; accel 4}"},
    {"parasaurolophus_dino1", "parasaurolophus_base", "-", "joins parasaurolophus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; speed 0.8; accel 3.2}, Avoid{affect all/1; speed 0.8; accel 3.2}"},
    {"tyrannosaurus_dino1", "tyrannosaurus_base", "-", "joins tyrannosaurus_base", "createEntityForceHardTurn()", "goo 2/3!, nothronychus_base 2/2", "Evade{affect goo/4; speed 1; accel 4}, Avoid{affect all/1; not nothronychus_base; not nanotyrannus_base; not styracosaurus_base; not goo/2; speed 1; accel 4}, Attack{affect nothronychus_base; affect goo/2; speed 1; accel 4}"},
    {"tyrannosaurus_dino2", "tyrannosaurus_base", "-", "joins tyrannosaurus_base", "createEntityForceHardTurn()", "goo 2/3!, nothronychus_base 2/2, stygimoloch_base 2/2, struthiomimus_base 2/2, styracosaurus_base 2/2", "Evade{affect goo/4; speed 1; accel 4}, Avoid{affect all/4; speed 1; accel 4; dist 0.5}, Attack{affect goo/2; speed 1; accel 4; dist 500}"},
    {"struthiomimus_dino1", "struthiomimus_base", "-", "joins struthiomimus_base", "createEntityForceHardTurn()", "goo 2/3", "Evade{affect goo/4; affect maiasaura_base/4; speed 2; accel 8; dist 150}, Avoid{affect all/1; not egg1; not goo; speed 1; accel 4; dist 0.5}, Attack{affect egg1; speed 1; accel 4; dist 700}"},
    {"struthiomimus_dino2", "struthiomimus_base", "-", "joins struthiomimus_base", "createEntityForceHardTurn()", "goo 2/3, egg1 1/2", "Evade{affect goo/4; affect maiasaura_base/4; speed 2; accel 8; dist 150}, Avoid{affect all/1; not egg1; not goo; speed 1; accel 4; dist 0.5}, Attack{affect egg1; speed 1; accel 4; dist 700}"},
};

} // namespace

// Registers the dinosaur-level variants by copying prototypes from earlier tables. The rows on
// possum_base, shrew_base and turtle_base are the only ones that give a display key and open a
// tally row, since those bases were finished with Tally::none() and no display name. Every
// dinosaur row, and dragonfly_dino1, instead gives "-" for its display key and joins the row its
// base opened with Tally::ownRow().
void elementEntityDefsInit6(ElementEntityDefs* defs)
{
    // The builder is bound to the catalogue the earlier tables filled, where keys such as
    // possum_base and the dinosaurs' _base keys were registered. The string it receives is this
    // function's name.
    VariantBuilder builder(*defs, "elementEntityDefsInit6");
    // The agomphus rows open and join a row under the explicit key agomphus. The cimolestes rows
    // use the variant's own key instead, so cimolestes_dino2 names cimolestes_dino1 as its row,
    // and renaming that variant means changing the join as well. Rows on the same base can differ
    // in settings, reactions and controllers alone, as maiasaura_dino1 to maiasaura_dino3 show.
    builder.build(DINOSAUR_VARIANTS);
}
