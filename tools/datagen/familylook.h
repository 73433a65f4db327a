#ifndef FAMILYLOOK_H
#define FAMILYLOOK_H

#include "canvas.h"

#include <map>
#include <set>
#include <string>

class DemoManifest;

// The placeholder look of the creatures: every family (the pictures whose names share the
// first word, "ant_walk_legs" and "ant_stand_body" are both "ant") gets a body shape and a
// colour that no other family of the same set shares, eyes at the front (pictures face
// right, direction 0) and legs that swing while it walks.
enum class BodyShape { OVAL, ROUND, WEDGE, DIAMOND, BOX, STAR, HEXAGON, TEARDROP, COUNT };

struct FamilyLook {
    std::string family;
    BodyShape shape = BodyShape::OVAL;
    Rgba colour;
    // The pictures' size in pixels, which the definitions take as their natural size.
    int naturalWidth = 0;
    int naturalHeight = 0;
};

// "ant_walk_legs" -> "ant", "egg1" -> "egg": the first word, lower case, without trailing
// digits (a name of digits only keeps them).
std::string familyOf(const std::string& pictureName);

// Looks for a set of families: in name order, family i takes shape i mod the shape count and
// the hue (i div the shape count) spread evenly round the colour wheel, so no two share both.
class FamilyLooks
{
public:
    explicit FamilyLooks(const std::set<std::string>& families);
    // Every picture of the manifest: cells, animations and the creatures' pictures.
    static FamilyLooks ofManifest(const DemoManifest& manifest);

    // The family's look; a family outside the set gets a grey oval.
    FamilyLook of(const std::string& family) const;
    const std::map<std::string, FamilyLook>& all() const { return looks; }

private:
    std::map<std::string, FamilyLook> looks;
};

// A drop shadow ("shadow_round", "shadowrect1"): drawn as a soft shape, not in a family's look.
bool isShadowPicture(const std::string& pictureName);

// What one picture of a creature shows, from the last word of its name that names a part:
// limbs ("leg", "foot", "arm", "wing", "fin", "tail" ...), the head, a marking, the body;
// the whole creature when no word does.
enum class PartRole { WHOLE, BODY, LIMBS, HEAD, MARKING };
PartRole partRole(const std::string& pictureName);

// One picture of the family at its natural size; phase in [0, 1) swings the legs and lets
// the body breathe, so that the frames of an animation differ.
Canvas paintCreature(const FamilyLook& look, PartRole role, double phase);

#endif
