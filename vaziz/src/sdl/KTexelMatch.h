#ifndef KTEXELMATCH_H
#define KTEXELMATCH_H

#include "KBilinear.h"
#include "KClipVertex.h"

#include <SDL.h>

#include <vector>

// What SDL 2.26's software renderer is given so that it shows the texels OpenGL shows.
// Its triangle filler puts corners on whole pixels and whole texels (truncated), and in each
// triangle it moves the corners at the largest texel coordinate one texel back: a shape's
// texels a..b land on a..b - 1, so that a picture drawn at its own size shows its middle
// texel twice and its last never.
// - A rectangle of one colour whose sides run along the screen's axes and along the
//   texture's (upright, flipped or turned by quarter turns) becomes copies of whole texels
//   onto the pixels OpenGL fills, drawn in whole output pixels: a texel cut by the target's
//   edge or by a side between texel edges is a copy of its own; SDL samples a shrunk copy at
//   its pixels' centres, as OpenGL does.
//   A filtered texture (on the software renderer its texels can be read) whose texels do not
//   land on whole pixels so becomes one copy sampled as OpenGL samples it, each pixel a blend
//   of the four texels around its centre.
// - Any other triangle gets its corners on the nearest whole pixels and, for each corner, the
//   whole texel coordinate nearest to where the texture lies there, with the filler's step
//   back paid in advance: each pixel shows the texel OpenGL shows within half a pixel.
class KTexelMatch {
public:
    struct Copy {
        SDL_Rect source;
        SDL_Rect destination; // output pixels, from the viewport's corner
        bool turned;          // the texture's u runs down the screen, its v across
        SDL_RendererFlip flip;
        SDL_Color colour;
        // A filtered texture whose texels do not land on whole pixels, sampled as OpenGL
        // samples it (KBilinear): the texel coordinates along the destination's pixels. The
        // source then holds the texels sampled, for SDL's own scaler where they cannot be read.
        bool sampled = false;
        KBilinear::Axis across{}, down{};
    };
    // Texture coordinates (0 to 1 across the texture) along each axis: across, down.
    struct UV {
        double u, v;
    };
    // A box of texture coordinates, from (u1, v1) to (u2, v2).
    struct Box {
        double u1, v1, u2, v2;
    };

    // For drawing the texture to the renderer's current target, at the renderer's scale.
    KTexelMatch(SDL_Renderer* target, SDL_Texture* texture);

    // True, with the copies added (none when nothing of it shows), when the quad (two corners
    // joined by an edge, the other two, the last one opposite the first; after the matrices)
    // is such a rectangle. Cut to the area (where vertices may reach) along texel edges, with
    // a texel cut by the area's edge a copy of its own, so that SDL never cuts a stretched copy
    // itself.
    bool asCopies(const SDL_Vertex* quad, const SDL_FRect& area, std::vector<Copy>& copies) const;
    // Draws the copies in order, each with its colour; the texture's colour and alpha
    // modulation are white again after.
    void draw(const Copy* first, size_t count) const;
    // Gives the triangle's corners the positions and texture coordinates the filler needs.
    // The filler reaches the largest texel coordinate where two corners have it, on the edge
    // between them, and SDL takes no texture coordinate past 1: so a shape's last column and
    // row of texels (of texelsAround) are to be cut off (along the texel edges before them)
    // and filled on their own, one texel across.
    // The triangle is given as cut, its fitted corners come back in fitted.
    void fitTriangle(const KClipVertex* triangle, SDL_Vertex* fitted) const;
    // The texels (across, down) a shape of the triangle's mapping may start or end short of a
    // texel's edge and be taken as on it: what lies on the screen within 1/256 of a pixel of
    // it, and no more than 1/256 of a texel. A texel magnified past the window keeps the part
    // of it that shows.
    UV slackOf(const KClipVertex* triangle) const;
    // The whole texels around the shape's texture coordinates, in texture coordinates, each
    // end within the slack (slackOf) taken as on the edge there: a shape cut along their edges
    // keeps whole texel coordinates at its corners. At least one texel across and down of the
    // texture: a shape that shows only its edge keeps the texel inside it.
    Box texelsAround(const KClipVertex* shape, int count, UV slack) const;
    // The texel edges just past the shape's lowest texture coordinates where it starts inside a
    // texel (a source cut inside its texels), its lowest coordinates where it starts on one
    // (within the slack): a shape cut along them keeps whole texel coordinates at its corners
    // but for a first column and row one texel across.
    UV firstTexelEdges(const KClipVertex* shape, int count, UV slack) const;
    // The texture coordinates of one texel across and down.
    UV texelSize() const;
    // The output pixels OpenGL fills for a rectangle given in logical units at the renderer's
    // scale: those whose centres lie inside it, a centre on a row edge of the window in the
    // shape above it (windowRows); empty (w or h 0) when none do.
    static SDL_Rect pixelsCovered(const SDL_FRect& logical, float scaleX, float scaleY,
                                  bool windowRows);

private:
    // One side of the rectangle along a screen axis: where it starts and ends in output
    // pixels (start before end) and the texel coordinates there, running against the pixels
    // when backwards.
    struct Axis {
        double pixelStart, pixelEnd, texelStart, texelEnd;
        bool backwards;
        bool windowRows; // rows of the window (see rowEdge)
    };
    // A part of an axis copied on its own: texels onto whole output pixels.
    struct Piece {
        int texelFrom, texelTo, pixelFrom, pixelTo;
    };
    // At most the texel cut at each end (by the area or by the side's own edge) and the whole
    // texels between.
    struct Pieces {
        Piece piece[3];
        int count = 0;
        const Piece* begin() const { return piece; }
        const Piece* end() const { return piece + count; }
    };
    // Draws the copy in its colour, in pieces that SDL draws without reading past the texels.
    void drawSoundly(const Copy& copy, const SDL_Color& colour) const;
    void drawCopy(const Copy& copy, const SDL_Color& colour) const;
    // A straight copy that SDL scales with filtering, scaled in the window's scratch (see
    // KScaleScratch); null when it is to be drawn directly.
    SDL_Texture* scaledFiltered(const Copy& copy) const;
    // The parts of the axis inside areaFrom..areaTo, for a texture side of size texels.
    static Pieces piecesAlong(const Axis& axis, int areaFrom, int areaTo, int size);
    // The output pixels OpenGL fills along the axis within areaFrom..areaTo: first..end.
    static void pixelsAlong(const Axis& axis, int areaFrom, int areaTo, int& first, int& end);
    // Whether the axis's texels land on whole output pixels, one texel a pixel.
    static bool onWholePixels(const Axis& axis);
    // The copy of a filtered texture sampled along the axes; false when nothing of it shows.
    bool sampledCopy(const Axis& across, const Axis& down, bool turned, SDL_RendererFlip flip,
                     const SDL_FRect& area, Copy& copy) const;
    // Draws a sampled copy; false when the texels cannot be read.
    bool drawSampled(const Copy& copy, const SDL_Color& colour) const;
    // A corner in output pixels and texels.
    struct Corner {
        double x, y, u, v;
    };
    Corner cornerOf(const SDL_Vertex& vertex) const;
    // The screen axis (0 across, 1 down) along which the rectangle's side runs and the texture
    // axis along it; false when it is not straight or leaves the texture.
    bool sideAlong(const Corner& from, const Corner& to, int& screenAxis, Axis& axis,
                   int& textureAxis) const;

    SDL_Renderer* target;
    SDL_Texture* texture;
    int textureWidth = 1;
    int textureHeight = 1;
    // Filtered, with texels that can be read: sampled where they do not land on whole pixels.
    bool samplesFiltered = false;
    // Drawing to the window, whose rows take a centre on an edge above it.
    bool windowRows = true;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

#endif
