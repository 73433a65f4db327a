#ifndef DOZE_SPRITEBATCH_H
#define DOZE_SPRITEBATCH_H

#include <memory>
#include <vector>

#include "dozecolour.h"

class KVertexList;

namespace DOZE {

class ImageMap;

// Many cells of one image map drawn in one engine call. Quads are gathered while the
// picture and the blending stay the same and drawn as one triangle strip (the quads joined
// by empty triangles) when either changes or on flush. Positions are screen pixels; each
// quad looks as ImageMap::blitAlphaFxFCenter draws it. Main thread only.
class SpriteBatch {
public:
    SpriteBatch();
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Gathers for that picture and blending; what was gathered for others is drawn first.
    void use(ImageMap* picture, bool additiveBlending);
    // The cell centred at (x, y), turned by angle degrees (counter-clockwise), scaled by
    // zoom, tinted by colour (its alpha the opacity). Nothing for a cell the picture lacks.
    void addCentred(int cell, float x, float y, float angle, float zoom, const Colour& colour);
    // Draws the gathered quads in one call and empties the batch.
    void flush();

    ImageMap* getImage() const { return image; }
    bool isAdditive() const { return additive; }
    int getNumQuads() const { return static_cast<int>(corners.size() / 4); }
    // Engine calls made so far.
    long getNumDraws() const { return draws; }

private:
    struct Corner {
        float x, y;
        float sourceX, sourceY;
        Colour colour;
    };

    std::vector<Corner> corners; // top-left, top-right, bottom-left, bottom-right per quad
    std::unique_ptr<KVertexList> strip;
    ImageMap* image = nullptr;
    bool additive = false;
    long draws = 0;
};

} // namespace DOZE

#endif
