/*
 * Implements the still-picture helpers: colour-locked pieces, image sets built from piece lists,
 * and a prototype's single default picture taken from the image maps.
 */
#include "tablefamilyhelpers.h"

#include "dozeimagemaps.h"
#include "elemententity.h"
#include "visualrepimages.h"

namespace tablefamily {

ImagePiece ImagePiece::locked(const std::string& pairName, const DOZE::Colour& colour)
{
    ImagePiece piece(pairName);
    piece.lockColour = true;
    piece.colour = colour;
    return piece;
}

VisualRepImages* imageSet(const ImagePieces& pieces)
{
    auto* set = new VisualRepImages();
    for (const ImagePiece& piece : pieces) {
        // Locked pieces keep their own colour. The others are added plainly and take the entity's
        // tint.
        if (piece.lockColour) {
            set->addImageLockColour(piece.pair, piece.colour);
        } else {
            set->addImage(piece.pair);
        }
    }
    return set;
}

void setDefaultImagePair(ElementEntity& prototype, const std::string& pairName)
{
    prototype.setDefaultImagePair(DOZE::ImageMaps::instance()->getPair(pairName));
}

} // namespace tablefamily
