#ifndef KGEOMETRYCLIP_H
#define KGEOMETRYCLIP_H

#include <SDL.h>

#include <vector>

class KVertexListSDL;

// Triangles and convex polygons cut to a rectangle, with their texture coordinates and colours
// carried along, drawn as triangle fans. Texture mapping is affine in screen space, so a cut
// piece shows exactly the texels the whole shape showed there.
class KGeometryClip {
public:
    static bool inside(const SDL_Vertex* vertices, int count, const SDL_FRect& area);

    // Adds a convex polygon, its vertices given in order around it.
    void addPolygon(const SDL_Vertex* polygon, int count, const SDL_FRect& area);
    // Adds a quad (top-left, top-right, bottom-left, bottom-right) as two triangles, cut when
    // it reaches beyond the rectangle.
    void addQuad(const SDL_Vertex* quad, const SDL_FRect& area);
    // Adds every triangle of the list; false (and nothing added) when all of it lies inside.
    bool addTriangles(KVertexListSDL& list, const SDL_FRect& area);
    void draw(SDL_Renderer* target, SDL_Texture* texture) const;
    void clear();

private:
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

#endif
