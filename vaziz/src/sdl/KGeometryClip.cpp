#include "KGeometryClip.h"

#include "KVertexListSDL.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Polygon = std::vector<SDL_Vertex>;

// A triangle's texel coordinate times four times its doubled area stays below this.
constexpr double SAFE_PRODUCT = double(1 << 30);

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

// One side of the rectangle: keeps what lies where `distance` of a vertex is not negative.
template <typename Distance>
Polygon cutBy(const Polygon& polygon, Distance distance)
{
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& from = polygon[i];
        const SDL_Vertex& to = polygon[(i + 1) % polygon.size()];
        const float d1 = distance(from);
        const float d2 = distance(to);
        if (d1 >= 0)
            kept.push_back(from);
        if ((d1 >= 0) != (d2 >= 0))
            kept.push_back(between(from, to, d1 / (d1 - d2)));
    }
    return kept;
}

// The polygon cut to the rectangle; empty when nothing of it is left or a corner is not finite.
Polygon cutTo(const SDL_Vertex* polygon, int count, const SDL_FRect& area)
{
    Polygon cut(polygon, polygon + count);
    for (const SDL_Vertex& v : cut) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y))
            return {};
    }
    cut = cutBy(cut, [&](const SDL_Vertex& v) { return v.position.x - area.x; });
    cut = cutBy(cut, [&](const SDL_Vertex& v) { return area.x + area.w - v.position.x; });
    cut = cutBy(cut, [&](const SDL_Vertex& v) { return v.position.y - area.y; });
    cut = cutBy(cut, [&](const SDL_Vertex& v) { return area.y + area.h - v.position.y; });
    if (cut.size() < 3)
        cut.clear();
    return cut;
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

int KGeometryClip::textureSide(SDL_Texture* texture)
{
    int width = 0;
    int height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
        return 0;
    return std::max(width, height);
}

void KGeometryClip::limitPieces(int side)
{
    maxDoubledArea = side > 0 ? SAFE_PRODUCT / 4 / side : 0;
}

int KGeometryClip::piecesFor(const SDL_Vertex* polygon, int count) const
{
    if (maxDoubledArea <= 0)
        return 1;
    double largest = 0;
    for (int i = 1; i + 1 < count; ++i) {
        const SDL_FPoint& a = polygon[0].position;
        const SDL_FPoint& b = polygon[i].position;
        const SDL_FPoint& c = polygon[i + 1].position;
        const double cross =
            (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        largest = std::max(largest, std::abs(cross));
    }
    // Pieces along each edge: the area shrinks by its square.
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(largest / maxDoubledArea))));
}

void KGeometryClip::addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                int pieces)
{
    // Corner (i, j) lies i / pieces of the way from a to b and j / pieces from a to c. A
    // corner on an edge is found from the edge's ends in one order whichever triangle asks,
    // so that triangles sharing an edge share its corners exactly.
    const auto onEdge = [pieces](const SDL_Vertex& p, const SDL_Vertex& q, int k) {
        const bool turned =
            std::make_pair(q.position.x, q.position.y) < std::make_pair(p.position.x, p.position.y);
        return turned ? between(q, p, float(pieces - k) / pieces)
                      : between(p, q, float(k) / pieces);
    };
    const auto corner = [&](int i, int j) {
        if (j == 0)
            return onEdge(a, b, i);
        if (i == 0)
            return onEdge(a, c, j);
        if (i + j == pieces)
            return onEdge(b, c, j);
        const float s = float(i) / pieces;
        const float t = float(j) / pieces;
        const auto mix = [s, t](float x, float y, float z) {
            return x + (y - x) * s + (z - x) * t;
        };
        const auto mixByte = [&mix](Uint8 x, Uint8 y, Uint8 z) {
            return static_cast<Uint8>(std::clamp(std::lround(mix(x, y, z)), 0L, 255L));
        };
        SDL_Vertex v;
        v.position = {mix(a.position.x, b.position.x, c.position.x),
                      mix(a.position.y, b.position.y, c.position.y)};
        v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
                       mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)};
        v.color = {
            mixByte(a.color.r, b.color.r, c.color.r), mixByte(a.color.g, b.color.g, c.color.g),
            mixByte(a.color.b, b.color.b, c.color.b), mixByte(a.color.a, b.color.a, c.color.a)};
        return v;
    };
    const int first = static_cast<int>(vertices.size());
    // Row i holds the corners (i, 0) .. (i, pieces - i).
    std::vector<int> rowStart;
    for (int i = 0; i <= pieces; ++i) {
        rowStart.push_back(static_cast<int>(vertices.size()) - first);
        for (int j = 0; i + j <= pieces; ++j)
            vertices.push_back(corner(i, j));
    }
    const auto at = [&](int i, int j) { return first + rowStart[i] + j; };
    for (int i = 0; i < pieces; ++i) {
        for (int j = 0; i + j < pieces; ++j) {
            indices.insert(indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
            if (i + j + 1 < pieces)
                indices.insert(indices.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
}

void KGeometryClip::matchSoftwareTexels(SDL_Renderer* target, SDL_Texture* texture)
{
    texels.emplace(target, texture);
}

void KGeometryClip::keepTriangles(size_t firstIndex)
{
    const int count = static_cast<int>(indices.size() - firstIndex);
    if (count == 0)
        return;
    if (!steps.empty() && steps.back().copy < 0)
        steps.back().indexCount += count;
    else
        steps.push_back({static_cast<int>(firstIndex), count, -1});
}

void KGeometryClip::addPolygon(const SDL_Vertex* polygon, int count, const SDL_FRect& area)
{
    const size_t firstIndex = indices.size();
    const Polygon cut = cutTo(polygon, count, area);
    addFan(cut, piecesFor(cut.data(), static_cast<int>(cut.size())));
    keepTriangles(firstIndex);
}

void KGeometryClip::addFan(const std::vector<SDL_Vertex>& polygon, int pieces)
{
    // The fan's triangles share their edges from the first corner.
    for (size_t i = 1; i + 1 < polygon.size(); ++i)
        addTriangle(polygon[0], polygon[i], polygon[i + 1], pieces);
}

void KGeometryClip::addQuad(const SDL_Vertex* quad, const SDL_FRect& area)
{
    const size_t firstCopy = copies.size();
    if (texels && texels->asCopies(quad, area, copies)) {
        for (size_t copy = firstCopy; copy < copies.size(); ++copy)
            steps.push_back({0, 0, static_cast<int>(copy)});
        return;
    }
    const SDL_Vertex aroundQuad[4] = {quad[0], quad[1], quad[3], quad[2]};
    if (!inside(quad, 4, area)) {
        addPolygon(aroundQuad, 4, area);
        return;
    }
    // Inside, a quad too large is cut into a grid of smaller quads, each drawn as the whole
    // one is: SDL fills their straight seams without gaps.
    const int pieces = piecesFor(aroundQuad, 4);
    const int first = static_cast<int>(vertices.size());
    const size_t firstIndex = indices.size();
    if (pieces == 1) {
        vertices.insert(vertices.end(), quad, quad + 4);
        for (int corner : {0, 1, 2, 1, 3, 2})
            indices.push_back(first + corner);
        keepTriangles(firstIndex);
        return;
    }
    const auto corner = [&](int column, int row) {
        const float s = float(column) / pieces;
        const float t = float(row) / pieces;
        return between(between(quad[0], quad[1], s), between(quad[2], quad[3], s), t);
    };
    for (int row = 0; row <= pieces; ++row) {
        for (int column = 0; column <= pieces; ++column)
            vertices.push_back(corner(column, row));
    }
    for (int row = 0; row < pieces; ++row) {
        for (int column = 0; column < pieces; ++column) {
            const int topLeft = first + row * (pieces + 1) + column;
            const int bottomLeft = topLeft + pieces + 1;
            indices.insert(indices.end(), {topLeft, topLeft + 1, bottomLeft, topLeft + 1,
                                           bottomLeft + 1, bottomLeft});
        }
    }
    keepTriangles(firstIndex);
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
    const int32_t* triangleIndices = list.getIndices();
    const auto corner = [&](int i) {
        return triangleIndices[i] >= 0 && triangleIndices[i] < count;
    };
    std::vector<SDL_Vertex> triangles;
    for (int i = 0; i + 2 < list.getIndexCount(); i += 3) {
        if (corner(i) && corner(i + 1) && corner(i + 2)) {
            for (int k = 0; k < 3; ++k)
                triangles.push_back(all[triangleIndices[i + k]]);
        }
    }
    std::vector<Polygon> cuts;
    // One count for the whole list, so that neighbours are cut alike.
    int pieces = 1;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        cuts.push_back(cutTo(&triangles[i], 3, area));
        pieces =
            std::max(pieces, piecesFor(cuts.back().data(), static_cast<int>(cuts.back().size())));
    }
    if (pieces == 1 && inside(all.data(), count, area))
        return false;
    const size_t firstIndex = indices.size();
    for (const Polygon& cut : cuts)
        addFan(cut, pieces);
    keepTriangles(firstIndex);
    return true;
}

void KGeometryClip::draw(SDL_Renderer* target, SDL_Texture* texture) const
{
    for (const Step& step : steps) {
        if (step.copy >= 0)
            texels->draw(copies[step.copy]);
        else
            SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + step.firstIndex, step.indexCount);
    }
}

void KGeometryClip::clear()
{
    vertices.clear();
    indices.clear();
    texels.reset();
    copies.clear();
    steps.clear();
}
