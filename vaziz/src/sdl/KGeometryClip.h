#ifndef KGEOMETRYCLIP_H
#define KGEOMETRYCLIP_H

#include "KClipVertex.h"
#include "KTexelMatch.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

class KVertexListSDL;

// Triangles and convex polygons cut to a rectangle, with their texture coordinates and colours
// carried along, drawn as triangle fans. Texture mapping is affine in screen space, so a cut
// piece shows exactly the texels the whole shape showed there.
//
// SDL 2.26's software rasteriser multiplies a corner's texel coordinate by the triangle's
// doubled area in half output pixels in an int: past 2^31 it reads outside the texture and
// crashes (a 1600 texel picture drawn 580 x 580 output pixels, a 2048 one 520 x 520). With
// pieces limited, each shape's triangles are also cut alike into smaller ones of their own
// shape until that product stays below 2^30.
class KGeometryClip {
public:
    // A triangle's corners: indices into its vertex list.
    using Corners = std::array<int, 3>;
    // A quad (top-left, top-right, bottom-left, bottom-right) as SDL's two triangles.
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 1, 3, 2};

    static bool inside(const SDL_Vertex* vertices, int count, const SDL_FRect& area);
    // Whether the point lies so far off (or is not a number) that a shape reaching it is cut
    // to nearArea before OpenGL sees it: Mesa puts an edge between two corners 2^24 units off
    // a pixel from its place and fills shapes with corners from about 2^32 units on wrongly.
    static bool farOff(float x, float y);
    // Where no point is far off. A triangle cut to it has cut points only where it reaches past
    // it, and one just past it loses a sliver: its cut points carry its corners' colours,
    // which are whole bytes, to within a rounding (255 / 65536 of a level away at most).
    static SDL_FRect nearArea();
    // Cuts the triangles added from now on small enough for the texture drawn on the
    // renderer's current target: SDL multiplies their positions by the renderer's scale
    // first. Until then, and after clear: triangles of any size.
    void limitPieces(SDL_Renderer* target, SDL_Texture* texture);
    // On SDL's software renderer: the rectangles added from now on that KTexelMatch can copy
    // are copied and the other triangles fitted to its filler (KTexelMatch), so that they show
    // the texels OpenGL shows; all is drawn in the order added.
    void matchSoftwareTexels(SDL_Renderer* target, SDL_Texture* texture);

    // Adds a convex polygon of one mapping (a triangle, a parallelogram), its vertices given in
    // order around it.
    void addPolygon(const SDL_Vertex* polygon, int count, const SDL_FRect& area);
    // Adds a quad (top-left, top-right, bottom-left, bottom-right) as the two triangles of
    // QUAD_INDICES, each cut on its own when it reaches beyond the rectangle.
    void addQuad(const SDL_Vertex* quad, const SDL_FRect& area);
    // Adds every triangle of the list (two that make a rectangle KTexelMatch copies, copied);
    // false (and nothing added) when the list may be drawn as it is: all of it inside, no
    // triangle to be cut smaller and no texels to match.
    bool addTriangles(KVertexListSDL& list, const SDL_FRect& area);
    void draw(SDL_Renderer* target, SDL_Texture* texture) const;
    void clear();

private:
    // Pieces along each edge that make every triangle of the fan small enough.
    int piecesFor(const KClipVertex* polygon, int count) const;
    // Adds the convex polygon as a fan of triangles, each cut alike; with texels matched, its
    // last column and row of texels (of the box given, or its own) apart, the texels within
    // the slack (KTexelMatch::slackOf) of an edge taken as on it.
    void addFan(const KClipVertex* polygon, int count, int pieces, KTexelMatch::UV slack,
                const KTexelMatch::Box* texelBox = nullptr);
    void addPlainFan(const KClipVertex* polygon, int count, int pieces);
    // Adds the triangle cut into pieces x pieces smaller ones, its corners pending.
    void addTriangle(const KClipVertex& a, const KClipVertex& b, const KClipVertex& c, int pieces);
    // Takes the triangles added since the index count given, and their pending corners, into
    // the drawing order, fitted to the software renderer's filler when texels are matched.
    void keepTriangles(size_t firstIndex);
    // Takes the copies added since the count given into the drawing order.
    void keepCopies(size_t firstCopy);

    // One step of the drawing, in order: a run of triangles or a copy.
    struct Step {
        int firstIndex;
        int indexCount;
        int copy; // index into copies; -1 for triangles
    };

    // The largest doubled area a triangle may have, in the square of the units its positions
    // are given in; 0: no limit.
    double maxDoubledArea = 0;
    std::vector<SDL_Vertex> vertices;
    // The corners of the triangles being added, in doubles until they are kept: their indices
    // count on from the vertices kept.
    std::vector<KClipVertex> pending;
    std::vector<int> indices;
    std::optional<KTexelMatch> texels;
    std::vector<KTexelMatch::Copy> copies;
    std::vector<Step> steps;
};

#endif
