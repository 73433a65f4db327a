#ifndef TABLEFAMILYHELPERS_H
#define TABLEFAMILYHELPERS_H

#include <string>
#include <vector>

#include "dozecolour.h"

class ElementEntity;
class VisualRepImages;

// What the tables of still pictures add to the recipe: image sets and the prototype's own
// single picture.
namespace tablefamily {

// One sprite of an image set: a named image pair, tinted like the entity, or colour-locked
// (keeps its red, green and blue; the tint gives only opacity).
struct ImagePiece {
    ImagePiece(const char* pairName) : pair(pairName) {}
    ImagePiece(const std::string& pairName) : pair(pairName) {}
    // Locked in opaque white unless given a colour.
    static ImagePiece locked(const std::string& pairName,
                             const DOZE::Colour& colour = DOZE::Colour(1.0f, 1.0f, 1.0f, 1.0f));

    std::string pair;
    bool lockColour = false;
    DOZE::Colour colour;
};
using ImagePieces = std::vector<ImagePiece>;

// A new image set of the pieces, drawn in this order (the first underneath). The caller
// hands it to ElementEntity::addVisualRep.
VisualRepImages* imageSet(const ImagePieces& pieces);

// The prototype's own single picture: the image pair of that name (none when the image
// maps lack it). Set before createSpriteFromVars, which makes the sprite from it.
void setDefaultImagePair(ElementEntity& prototype, const std::string& pairName);

} // namespace tablefamily

#endif
