#ifndef KCLIPVERTEX_H
#define KCLIPVERTEX_H

#include <SDL.h>

// A vertex of a shape being cut (KGeometryClip, KTexelMatch): its position and texture
// coordinate in doubles, so that a point cut between a corner far off and a near one keeps
// its place in the texture (1 - 1e-10 is not the texture's edge, as a float makes it), and
// its colour in bytes, as SDL takes it.
struct KClipVertex {
    double x, y; // position
    double u, v; // texture coordinate, 0 to 1 across the texture
    SDL_Color colour;

    static KClipVertex of(const SDL_Vertex& vertex)
    {
        return {vertex.position.x, vertex.position.y, vertex.tex_coord.x, vertex.tex_coord.y,
                vertex.color};
    }
    SDL_Vertex toSdl() const { return {{float(x), float(y)}, colour, {float(u), float(v)}}; }
};

#endif
