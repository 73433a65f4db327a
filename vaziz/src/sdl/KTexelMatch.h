#ifndef KTEXELMATCH_H
#define KTEXELMATCH_H

#include <SDL.h>

#include <vector>

// What SDL 2.26's software renderer is given so that it shows the texels OpenGL shows.
// Its triangle rasteriser truncates corners to whole pixels and whole texels, and where the
// texture runs along the screen's axes it maps a shape's texels a..b onto a..b - 1: a picture
// drawn at its own size shows its middle texel twice and its last never. So an axis-aligned
// rectangle of one colour over an axis-aligned part of the texture becomes a copy of whole
// texels (the nearest texel edges) onto the pixels OpenGL fills. SDL copies a flipped one
// off by the letterbox's offset: flipped, only without an offset.
class KTexelMatch {
public:
    struct Copy {
        SDL_Rect source;
        SDL_FRect destination;
        SDL_RendererFlip flip;
        SDL_Color colour;
    };

    // For drawing the texture to the renderer's current target, at the renderer's scale.
    KTexelMatch(SDL_Renderer* target, SDL_Texture* texture);

    // True, with the copies added (none when nothing of it shows), when the quad (top-left,
    // top-right, bottom-left, bottom-right, after the matrices) is such a rectangle. Cut to
    // the area (where vertices may reach) along texel edges, with a texel cut by the area's
    // edge a copy of its own, so that SDL never cuts a stretched copy itself.
    bool asCopies(const SDL_Vertex* quad, const SDL_FRect& area, std::vector<Copy>& copies) const;
    // Draws the copy with its colour; the texture's colour and alpha modulation stay white.
    void draw(const Copy& copy) const;

private:
    // One axis of the rectangle in whole output pixels and texels, the texels running
    // against the pixels when backwards.
    struct Axis {
        int pixelFrom, pixelTo, texelFrom, texelTo;
        bool backwards;
    };
    // A part of an axis copied on its own.
    struct Piece {
        int texelFrom, texelTo, pixelFrom, pixelTo;
    };
    // The parts of the axis inside areaFrom..areaTo, cut along the texels' edges.
    static std::vector<Piece> piecesAlong(const Axis& axis, int areaFrom, int areaTo);

    SDL_Renderer* target;
    SDL_Texture* texture;
    int textureWidth = 1;
    int textureHeight = 1;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool viewportMoved = false;
};

#endif
