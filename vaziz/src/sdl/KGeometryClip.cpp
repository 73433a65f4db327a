#include "KGeometryClip.h"

#include "KVertexListSDL.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A polygon's corners in order, kept without the heap: the shapes cut here start with four
// corners at most, and a cut by a line adds one to a convex shape. One that would outgrow it
// (a twisted quad cut over and over) is empty, so nothing of it is drawn.
class Polygon {
public:
    static constexpr int MAX_CORNERS = 32;

    Polygon() = default;
    Polygon(const KClipVertex* corners, int count)
    {
        for (int i = 0; i < count; ++i)
            add(corners[i]);
    }
    Polygon(const SDL_Vertex* corners, int count)
    {
        for (int i = 0; i < count; ++i)
            add(KClipVertex::of(corners[i]));
    }
    void add(const KClipVertex& corner)
    {
        if (used == MAX_CORNERS)
            overflowed = true;
        else
            corners[used++] = corner;
    }
    int size() const { return overflowed ? 0 : used; }
    bool empty() const { return size() == 0; }
    const KClipVertex* data() const { return corners.data(); }
    const KClipVertex& operator[](int i) const { return corners[i]; }
    const KClipVertex* begin() const { return data(); }
    const KClipVertex* end() const { return data() + size(); }

private:
    std::array<KClipVertex, MAX_CORNERS> corners;
    int used = 0;
    bool overflowed = false;
};

// A few polygons, kept without the heap.
template <int N>
struct Shapes {
    std::array<Polygon, N> shapes;
    int count = 0;
    void add(const Polygon& shape) { shapes[count++] = shape; }
    const Polygon* begin() const { return shapes.data(); }
    const Polygon* end() const { return shapes.data() + count; }
};

// The parts of a polygon on either side of a line.
using Parts = Shapes<2>;

// A triangle's texel coordinate times four times its doubled area in output pixels stays
// below this.
constexpr double SAFE_PRODUCT = double(1 << 30);

KClipVertex between(const KClipVertex& a, const KClipVertex& b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    const auto mixByte = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(x + (y - x) * t));
    };
    return {mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.u, b.u),
            mix(a.v, b.v),
            {mixByte(a.colour.r, b.colour.r), mixByte(a.colour.g, b.colour.g),
             mixByte(a.colour.b, b.colour.b), mixByte(a.colour.a, b.colour.a)}};
}

// One side of the rectangle: keeps what lies where `distance` of a vertex is not negative.
template <typename Distance>
Polygon cutBy(const Polygon& polygon, Distance distance)
{
    Polygon kept;
    for (int i = 0; i < polygon.size(); ++i) {
        const KClipVertex& from = polygon[i];
        const KClipVertex& to = polygon[(i + 1) % polygon.size()];
        const double d1 = distance(from);
        const double d2 = distance(to);
        if (d1 >= 0)
            kept.add(from);
        // From the end nearer the line: the difference to a far one loses the near one's place.
        if ((d1 >= 0) != (d2 >= 0)) {
            kept.add(std::abs(d1) <= std::abs(d2) ? between(from, to, d1 / (d1 - d2))
                                                  : between(to, from, d2 / (d2 - d1)));
        }
    }
    return kept;
}

// The polygon's parts on either side of the line where `distance` of a point is 0; only
// those with an area.
template <typename Distance>
Parts splitAt(const Polygon& polygon, Distance distance)
{
    Parts parts;
    for (const Polygon& part : {cutBy(polygon, [&](const KClipVertex& v) { return -distance(v); }),
                                cutBy(polygon, distance)}) {
        if (part.size() >= 3)
            parts.add(part);
    }
    return parts;
}

// Each of the shapes that the line where `distance` of a point is 0 crosses split there in
// two; the others as they are.
template <int N, typename Distance>
Shapes<N> splitEachAt(const Shapes<N>& shapes, Distance distance)
{
    Shapes<N> split;
    for (const Polygon& shape : shapes) {
        const auto before = [&](const KClipVertex& v) { return distance(v) < 0; };
        const auto after = [&](const KClipVertex& v) { return distance(v) > 0; };
        if (std::any_of(shape.begin(), shape.end(), before) &&
            std::any_of(shape.begin(), shape.end(), after)) {
            for (const Polygon& part : splitAt(shape, distance))
                split.add(part);
        } else {
            split.add(shape);
        }
    }
    return split;
}

// The polygon cut to the rectangle; empty when nothing of it is left or a corner's position or
// texture coordinate is not finite.
Polygon cutTo(const Polygon& polygon, const SDL_FRect& area)
{
    for (const KClipVertex& v : polygon) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.u) ||
            !std::isfinite(v.v))
            return {};
    }
    Polygon cut = cutBy(polygon, [&](const KClipVertex& v) { return v.x - area.x; });
    cut = cutBy(cut, [&](const KClipVertex& v) { return double(area.x) + area.w - v.x; });
    cut = cutBy(cut, [&](const KClipVertex& v) { return v.y - area.y; });
    cut = cutBy(cut, [&](const KClipVertex& v) { return double(area.y) + area.h - v.y; });
    return cut.size() < 3 ? Polygon() : cut;
}

// The polygon cut to the box of texture coordinates (along texel edges, where the part that
// shows inside the area ends), and to the area grown by its size on each side: its corners
// keep whole texel coordinates in all but far off the area.
Polygon cutAlongTexels(const Polygon& polygon, const SDL_FRect& area, const KTexelMatch::Box& box)
{
    Polygon cut = cutBy(polygon, [&](const KClipVertex& v) { return v.u - box.u1; });
    cut = cutBy(cut, [&](const KClipVertex& v) { return box.u2 - v.u; });
    cut = cutBy(cut, [&](const KClipVertex& v) { return v.v - box.v1; });
    cut = cutBy(cut, [&](const KClipVertex& v) { return box.v2 - v.v; });
    // The area grown by its size on each side: the cut edges stay off the area.
    const SDL_FRect around{area.x - area.w, area.y - area.h, area.w * 3, area.h * 3};
    return cut.size() < 3 ? Polygon() : cutTo(cut, around);
}

// The quad of two triangles that share an edge: the first's other corner, the shared ones, the
// second's other corner; false when they share no edge.
bool quadOf(const KGeometryClip::Corners& first, const KGeometryClip::Corners& second,
            const std::vector<SDL_Vertex>& all, SDL_Vertex* quad)
{
    const auto in = [](const KGeometryClip::Corners& triangle, int index) {
        return std::find(triangle.begin(), triangle.end(), index) != triangle.end();
    };
    int shared[2];
    int sharedCount = 0;
    int own = -1;
    for (int index : first) {
        if (in(second, index) && sharedCount < 2)
            shared[sharedCount++] = index;
        else
            own = index;
    }
    if (sharedCount != 2 || own < 0)
        return false;
    int other = -1;
    for (int index : second) {
        if (index != shared[0] && index != shared[1])
            other = index;
    }
    if (other < 0 || other == own)
        return false;
    quad[0] = all[own];
    quad[1] = all[shared[0]];
    quad[2] = all[shared[1]];
    quad[3] = all[other];
    return true;
}

// The quad (one corner, the two it shares with its opposite, the opposite) is a
// parallelogram on the screen and in the texture: one affine map, whichever diagonal cuts it.
bool oneMapping(const SDL_Vertex* quad)
{
    constexpr float PIXEL_SLACK = 1.0f / 256.0f;
    constexpr float TEXTURE_SLACK = 1.0f / 65536.0f;
    const auto opposite = [](float a, float b, float c, float d, float slack) {
        return std::abs((a + d) - (b + c)) <= slack;
    };
    return opposite(quad[0].position.x, quad[1].position.x, quad[2].position.x,
                    quad[3].position.x, PIXEL_SLACK) &&
           opposite(quad[0].position.y, quad[1].position.y, quad[2].position.y,
                    quad[3].position.y, PIXEL_SLACK) &&
           opposite(quad[0].tex_coord.x, quad[1].tex_coord.x, quad[2].tex_coord.x,
                    quad[3].tex_coord.x, TEXTURE_SLACK) &&
           opposite(quad[0].tex_coord.y, quad[1].tex_coord.y, quad[2].tex_coord.y,
                    quad[3].tex_coord.y, TEXTURE_SLACK);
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

// Far past any window or picture, far below where Mesa goes wrong.
constexpr float FAR = 65536.0f;

bool KGeometryClip::farOff(float x, float y) { return !(std::abs(x) <= FAR && std::abs(y) <= FAR); }

SDL_FRect KGeometryClip::nearArea() { return {-FAR, -FAR, 2 * FAR, 2 * FAR}; }

void KGeometryClip::limitPieces(SDL_Renderer* target, SDL_Texture* texture)
{
    int width = 0;
    int height = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    maxDoubledArea = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        std::max(width, height) <= 0)
        return;
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    // Areas in output pixels: a unit's square times both scales.
    const double outputPixels = scaleX > 0 && scaleY > 0 ? double(scaleX) * scaleY : 1.0;
    maxDoubledArea = SAFE_PRODUCT / 4 / std::max(width, height) / outputPixels;
}

int KGeometryClip::piecesFor(const KClipVertex* polygon, int count) const
{
    if (maxDoubledArea <= 0)
        return 1;
    double largest = 0;
    for (int i = 1; i + 1 < count; ++i) {
        const KClipVertex& a = polygon[0];
        const KClipVertex& b = polygon[i];
        const KClipVertex& c = polygon[i + 1];
        const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        largest = std::max(largest, std::abs(cross));
    }
    // Pieces along each edge: the area shrinks by its square.
    return std::max(1, static_cast<int>(std::ceil(std::sqrt(largest / maxDoubledArea))));
}

void KGeometryClip::addTriangle(const KClipVertex& a, const KClipVertex& b, const KClipVertex& c,
                                int pieces)
{
    // Corner (i, j) lies i / pieces of the way from a to b and j / pieces from a to c. A
    // corner on an edge is found from the edge's ends in one order whichever triangle asks,
    // so that triangles sharing an edge share its corners exactly.
    const auto onEdge = [pieces](const KClipVertex& p, const KClipVertex& q, int k) {
        const bool turned = std::make_pair(q.x, q.y) < std::make_pair(p.x, p.y);
        return turned ? between(q, p, double(pieces - k) / pieces)
                      : between(p, q, double(k) / pieces);
    };
    const auto corner = [&](int i, int j) {
        if (j == 0)
            return onEdge(a, b, i);
        if (i == 0)
            return onEdge(a, c, j);
        if (i + j == pieces)
            return onEdge(b, c, j);
        const double s = double(i) / pieces;
        const double t = double(j) / pieces;
        const auto mix = [s, t](double x, double y, double z) {
            return x + (y - x) * s + (z - x) * t;
        };
        const auto mixByte = [&mix](Uint8 x, Uint8 y, Uint8 z) {
            return static_cast<Uint8>(std::clamp(std::lround(mix(x, y, z)), 0L, 255L));
        };
        return KClipVertex{mix(a.x, b.x, c.x),
                           mix(a.y, b.y, c.y),
                           mix(a.u, b.u, c.u),
                           mix(a.v, b.v, c.v),
                           {mixByte(a.colour.r, b.colour.r, c.colour.r),
                            mixByte(a.colour.g, b.colour.g, c.colour.g),
                            mixByte(a.colour.b, b.colour.b, c.colour.b),
                            mixByte(a.colour.a, b.colour.a, c.colour.a)}};
    };
    const int first = static_cast<int>(vertices.size() + pending.size());
    // Row i holds the corners (i, 0) .. (i, pieces - i), after the rows before it.
    for (int i = 0; i <= pieces; ++i) {
        for (int j = 0; i + j <= pieces; ++j)
            pending.push_back(corner(i, j));
    }
    const auto at = [&](int i, int j) { return first + i * (pieces + 1) - i * (i - 1) / 2 + j; };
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
    const int firstPending = static_cast<int>(vertices.size());
    if (texels) {
        // Each triangle gets corners of its own, fitted to the software renderer's filler.
        for (size_t i = firstIndex; i < indices.size(); i += 3) {
            const KClipVertex triangle[3] = {pending[indices[i] - firstPending],
                                             pending[indices[i + 1] - firstPending],
                                             pending[indices[i + 2] - firstPending]};
            SDL_Vertex fitted[3];
            texels->fitTriangle(triangle, fitted);
            for (int k = 0; k < 3; ++k) {
                indices[i + k] = static_cast<int>(vertices.size());
                vertices.push_back(fitted[k]);
            }
        }
    } else {
        for (const KClipVertex& vertex : pending)
            vertices.push_back(vertex.toSdl());
    }
    pending.clear();
    if (count == 0)
        return;
    if (!steps.empty() && steps.back().copy < 0)
        steps.back().indexCount += count;
    else
        steps.push_back({static_cast<int>(firstIndex), count, -1});
}

void KGeometryClip::keepCopies(size_t firstCopy)
{
    for (size_t copy = firstCopy; copy < copies.size(); ++copy)
        steps.push_back({0, 0, static_cast<int>(copy)});
}

void KGeometryClip::addPolygon(const SDL_Vertex* polygon, int count, const SDL_FRect& area)
{
    const size_t firstIndex = indices.size();
    const Polygon whole(polygon, count);
    Polygon cut = cutTo(whole, area);
    // The polygon has one mapping: its first three corners give it.
    const KTexelMatch::UV slack = texels ? texels->slackOf(whole.data()) : KTexelMatch::UV{};
    if (texels && !cut.empty())
        cut = cutAlongTexels(whole, area, texels->texelsAround(cut.data(), cut.size(), slack));
    addFan(cut.data(), cut.size(), piecesFor(cut.data(), cut.size()), slack);
    keepTriangles(firstIndex);
}

void KGeometryClip::addFan(const KClipVertex* polygon, int count, int pieces, KTexelMatch::UV slack,
                           const KTexelMatch::Box* texelBox)
{
    if (texels && count >= 3) {
        // The last column and row of texels apart (see KTexelMatch::fitTriangle), and the first
        // where the shape starts inside a texel: at most three columns of three rows.
        const KTexelMatch::Box box =
            texelBox ? *texelBox : texels->texelsAround(polygon, count, slack);
        const KTexelMatch::UV texel = texels->texelSize();
        const KTexelMatch::UV first = texels->firstTexelEdges(polygon, count, slack);
        Shapes<9> parts;
        parts.add(Polygon(polygon, count));
        for (const double edge : {first.u, box.u2 - texel.u}) {
            parts = splitEachAt(parts, [&](const KClipVertex& v) { return v.u - edge; });
        }
        for (const double edge : {first.v, box.v2 - texel.v}) {
            parts = splitEachAt(parts, [&](const KClipVertex& v) { return v.v - edge; });
        }
        for (const Polygon& part : parts)
            addPlainFan(part.data(), part.size(), pieces);
        return;
    }
    addPlainFan(polygon, count, pieces);
}

void KGeometryClip::addPlainFan(const KClipVertex* polygon, int count, int pieces)
{
    // The fan's triangles share their edges from the first corner.
    for (int i = 1; i + 1 < count; ++i)
        addTriangle(polygon[0], polygon[i], polygon[i + 1], pieces);
}

void KGeometryClip::addQuad(const SDL_Vertex* quad, const SDL_FRect& area)
{
    const size_t firstCopy = copies.size();
    if (texels && texels->asCopies(quad, area, copies)) {
        keepCopies(firstCopy);
        return;
    }
    if (texels && oneMapping(quad)) {
        // One box of texels for the whole quad, so that its two triangles are cut alike.
        const SDL_Vertex aroundQuad[4] = {quad[0], quad[1], quad[3], quad[2]};
        addPolygon(aroundQuad, 4, area);
        return;
    }
    if (texels || !inside(quad, 4, area)) {
        for (int first = 0; first < 6; first += 3) {
            const int* corner = QUAD_INDICES + first;
            const SDL_Vertex three[3] = {quad[corner[0]], quad[corner[1]], quad[corner[2]]};
            addPolygon(three, 3, area);
        }
        return;
    }
    // Inside, a quad too large is cut into a grid of smaller quads, each drawn as the whole
    // one is: SDL fills their straight seams without gaps.
    const Polygon corners(quad, 4);
    const KClipVertex aroundQuad[4] = {corners[0], corners[1], corners[3], corners[2]};
    const int pieces = piecesFor(aroundQuad, 4);
    const int first = static_cast<int>(vertices.size());
    const size_t firstIndex = indices.size();
    if (pieces == 1) {
        pending.insert(pending.end(), corners.begin(), corners.end());
        for (const int corner : QUAD_INDICES)
            indices.push_back(first + corner);
        keepTriangles(firstIndex);
        return;
    }
    const auto corner = [&](int column, int row) {
        const double s = double(column) / pieces;
        const double t = double(row) / pieces;
        return between(between(corners[0], corners[1], s), between(corners[2], corners[3], s), t);
    };
    for (int row = 0; row <= pieces; ++row) {
        for (int column = 0; column <= pieces; ++column)
            pending.push_back(corner(column, row));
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
    std::vector<Corners> triangles;
    for (int i = 0; i + 2 < list.getIndexCount(); i += 3) {
        if (corner(i) && corner(i + 1) && corner(i + 2))
            triangles.push_back(
                {triangleIndices[i], triangleIndices[i + 1], triangleIndices[i + 2]});
    }
    std::vector<Polygon> wholes;
    std::vector<Polygon> cuts;
    for (const Corners& triangle : triangles) {
        const SDL_Vertex three[3] = {all[triangle[0]], all[triangle[1]], all[triangle[2]]};
        wholes.emplace_back(three, 3);
        cuts.push_back(cutTo(wholes.back(), area));
    }
    KTexelMatch::Box box{};
    std::vector<KTexelMatch::UV> slacks(triangles.size());
    if (texels) {
        // One box of texels for the whole list, so that neighbours are cut alike, with the
        // least slack of any.
        std::vector<KClipVertex> shown;
        KTexelMatch::UV least{HUGE_VAL, HUGE_VAL};
        for (size_t i = 0; i < triangles.size(); ++i) {
            slacks[i] = texels->slackOf(wholes[i].data());
            least = {std::min(least.u, slacks[i].u), std::min(least.v, slacks[i].v)};
            shown.insert(shown.end(), cuts[i].begin(), cuts[i].end());
        }
        box = texels->texelsAround(shown.data(), static_cast<int>(shown.size()), least);
        for (size_t i = 0; i < triangles.size(); ++i) {
            if (!cuts[i].empty())
                cuts[i] = cutAlongTexels(wholes[i], area, box);
        }
    }
    // One count for the whole list, so that neighbours are cut alike.
    int pieces = 1;
    for (const Polygon& cut : cuts)
        pieces = std::max(pieces, piecesFor(cut.data(), cut.size()));
    if (!texels && pieces == 1 && inside(all.data(), count, area))
        return false;
    size_t firstIndex = indices.size();
    for (size_t i = 0; i < triangles.size(); ++i) {
        SDL_Vertex quad[4];
        // Two triangles of one rectangle are drawn as that rectangle alone is, so that a
        // batch shows what its pictures drawn one by one show.
        if (texels && i + 1 < triangles.size() &&
            quadOf(triangles[i], triangles[i + 1], all, quad) && oneMapping(quad)) {
            keepTriangles(firstIndex);
            addQuad(quad, area);
            firstIndex = indices.size();
            ++i;
            continue;
        }
        addFan(cuts[i].data(), cuts[i].size(), pieces, slacks[i], &box);
    }
    keepTriangles(firstIndex);
    return true;
}

void KGeometryClip::draw(SDL_Renderer* target, SDL_Texture* texture) const
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.copy < 0) {
            SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + step.firstIndex, step.indexCount);
            continue;
        }
        // The copies that follow one another, at once.
        size_t count = 1;
        while (i + 1 < steps.size() && steps[i + 1].copy == step.copy + static_cast<int>(count)) {
            ++count;
            ++i;
        }
        texels->draw(&copies[step.copy], count);
    }
}

void KGeometryClip::clear()
{
    maxDoubledArea = 0;
    vertices.clear();
    pending.clear();
    indices.clear();
    texels.reset();
    copies.clear();
    steps.clear();
}
