#include "KGeometryClip.h"

#include "KVertexListSDL.h"

#include <cmath>

namespace {

using Polygon = std::vector<SDL_Vertex>;

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t)
{
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    const auto mixByte = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(x + (y - x) * t));
    };
    SDL_Vertex v;
    v.position = {mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)};
    v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)};
    v.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
               mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)};
    return v;
}

// One side of the rectangle: keeps what lies where `distance` is not negative.
template <typename Distance>
Polygon cutBy(const Polygon& polygon, Distance distance)
{
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& from = polygon[i];
        const SDL_Vertex& to = polygon[(i + 1) % polygon.size()];
        const float d1 = distance(from.position);
        const float d2 = distance(to.position);
        if (d1 >= 0)
            kept.push_back(from);
        if ((d1 >= 0) != (d2 >= 0))
            kept.push_back(between(from, to, d1 / (d1 - d2)));
    }
    return kept;
}

} // namespace

bool KGeometryClip::inside(const SDL_Vertex* vertices, int count, const SDL_FRect& area)
{
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        if (!(p.x >= area.x && p.x <= area.x + area.w && p.y >= area.y && p.y <= area.y + area.h))
            return false;
    }
    return true;
}

void KGeometryClip::addPolygon(const SDL_Vertex* polygon, int count, const SDL_FRect& area)
{
    Polygon cut(polygon, polygon + count);
    for (const SDL_Vertex& v : cut) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y))
            return;
    }
    cut = cutBy(cut, [&](const SDL_FPoint& p) { return p.x - area.x; });
    cut = cutBy(cut, [&](const SDL_FPoint& p) { return area.x + area.w - p.x; });
    cut = cutBy(cut, [&](const SDL_FPoint& p) { return p.y - area.y; });
    cut = cutBy(cut, [&](const SDL_FPoint& p) { return area.y + area.h - p.y; });
    if (cut.size() < 3)
        return;
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), cut.begin(), cut.end());
    for (int i = 1; i + 1 < static_cast<int>(cut.size()); ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

void KGeometryClip::addQuad(const SDL_Vertex* quad, const SDL_FRect& area)
{
    if (!inside(quad, 4, area)) {
        const SDL_Vertex aroundQuad[4] = {quad[0], quad[1], quad[3], quad[2]};
        addPolygon(aroundQuad, 4, area);
        return;
    }
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), quad, quad + 4);
    for (int corner : {0, 1, 2, 1, 3, 2})
        indices.push_back(first + corner);
}

bool KGeometryClip::addTriangles(KVertexListSDL& list, const SDL_FRect& area)
{
    const int count = list.getNumVertices();
    std::vector<SDL_Vertex> all(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const KVertexListSDL::Colour& colour = list.getColours()[i];
        all[i].position = {list.getFinalPositions()[i].x, list.getFinalPositions()[i].y};
        all[i].color = {colour.r, colour.g, colour.b, colour.a};
        all[i].tex_coord = {list.getTexCoords()[i].x, list.getTexCoords()[i].y};
    }
    if (inside(all.data(), count, area))
        return false;
    const int32_t* triangleIndices = list.getIndices();
    const auto corner = [&](int i) {
        return triangleIndices[i] >= 0 && triangleIndices[i] < count;
    };
    for (int i = 0; i + 2 < list.getIndexCount(); i += 3) {
        if (!corner(i) || !corner(i + 1) || !corner(i + 2))
            continue;
        const SDL_Vertex triangle[3] = {all[triangleIndices[i]], all[triangleIndices[i + 1]],
                                        all[triangleIndices[i + 2]]};
        addPolygon(triangle, 3, area);
    }
    return true;
}

void KGeometryClip::draw(SDL_Renderer* target, SDL_Texture* texture) const
{
    if (!indices.empty())
        SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

void KGeometryClip::clear()
{
    vertices.clear();
    indices.clear();
}
