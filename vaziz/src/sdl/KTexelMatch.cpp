#include "KTexelMatch.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The first whole output pixel at or after an edge: OpenGL fills the pixels whose centres lie
// at or after a left or top edge and before a right or bottom one.
int pixelEdge(float logical, float scale)
{
    return static_cast<int>(std::ceil(logical * scale - 0.5f));
}

// The logical coordinate that the software renderer turns into that whole output pixel: it
// multiplies by the renderer's scale and truncates.
float logicalFor(int pixel, float scale)
{
    float value = pixel / scale;
    for (int step = 0; step < 8 && static_cast<int>(value * scale) < pixel; ++step)
        value = std::nextafter(value, HUGE_VALF);
    for (int step = 0; step < 8 && static_cast<int>(value * scale) > pixel; ++step)
        value = std::nextafter(value, -HUGE_VALF);
    return value;
}

int nearestTexel(float coordinate, int size)
{
    return static_cast<int>(std::lround(coordinate * size));
}

bool sameColour(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

KTexelMatch::KTexelMatch(SDL_Renderer* target, SDL_Texture* texture)
    : target(target), texture(texture)
{
    int width = 0;
    int height = 0;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0) {
        textureWidth = std::max(width, 1);
        textureHeight = std::max(height, 1);
    }
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target, &viewport);
    viewportMoved = viewport.x != 0 || viewport.y != 0;
    if (!(scaleX > 0) || !(scaleY > 0))
        scaleX = scaleY = 1.0f;
}

bool KTexelMatch::asCopies(const SDL_Vertex* quad, const SDL_FRect& area,
                           std::vector<Copy>& copies) const
{
    const SDL_Vertex& topLeft = quad[0];
    const SDL_Vertex& topRight = quad[1];
    const SDL_Vertex& bottomLeft = quad[2];
    const SDL_Vertex& bottomRight = quad[3];
    const auto alongAxes = [](const SDL_FPoint& tl, const SDL_FPoint& tr, const SDL_FPoint& bl,
                              const SDL_FPoint& br) {
        return tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
    };
    if (!texture ||
        !alongAxes(topLeft.position, topRight.position, bottomLeft.position,
                   bottomRight.position) ||
        !alongAxes(topLeft.tex_coord, topRight.tex_coord, bottomLeft.tex_coord,
                   bottomRight.tex_coord))
        return false;
    for (int i = 1; i < 4; ++i) {
        if (!sameColour(quad[i].color, topLeft.color))
            return false;
    }
    if (!std::isfinite(topLeft.position.x) || !std::isfinite(topLeft.position.y) ||
        !std::isfinite(bottomRight.position.x) || !std::isfinite(bottomRight.position.y))
        return false;

    int flip = SDL_FLIP_NONE;
    // One axis: the pixels and texels it covers, in order and not empty, and whether it runs
    // backwards.
    const auto span = [&flip](int& pixelFrom, int& pixelTo, int& texelFrom, int& texelTo,
                              int flag) {
        if (pixelTo < pixelFrom) {
            std::swap(pixelFrom, pixelTo);
            flip ^= flag;
        }
        if (texelTo < texelFrom) {
            std::swap(texelFrom, texelTo);
            flip ^= flag;
        }
        return pixelTo > pixelFrom && texelTo > texelFrom;
    };
    int x1 = pixelEdge(topLeft.position.x, scaleX);
    int x2 = pixelEdge(topRight.position.x, scaleX);
    int y1 = pixelEdge(topLeft.position.y, scaleY);
    int y2 = pixelEdge(bottomLeft.position.y, scaleY);
    int s1 = nearestTexel(topLeft.tex_coord.x, textureWidth);
    int s2 = nearestTexel(topRight.tex_coord.x, textureWidth);
    int t1 = nearestTexel(topLeft.tex_coord.y, textureHeight);
    int t2 = nearestTexel(bottomLeft.tex_coord.y, textureHeight);
    if (!span(x1, x2, s1, s2, SDL_FLIP_HORIZONTAL) || !span(y1, y2, t1, t2, SDL_FLIP_VERTICAL))
        return false;
    if (s1 < 0 || t1 < 0 || s2 > textureWidth || t2 > textureHeight)
        return false;
    if (flip != SDL_FLIP_NONE && viewportMoved)
        return false;

    const std::vector<Piece> across =
        piecesAlong({x1, x2, s1, s2, (flip & SDL_FLIP_HORIZONTAL) != 0}, pixelEdge(area.x, scaleX),
                    pixelEdge(area.x + area.w, scaleX));
    const std::vector<Piece> down =
        piecesAlong({y1, y2, t1, t2, (flip & SDL_FLIP_VERTICAL) != 0}, pixelEdge(area.y, scaleY),
                    pixelEdge(area.y + area.h, scaleY));
    for (const Piece& row : down) {
        for (const Piece& column : across) {
            Copy copy;
            copy.source = {column.texelFrom, row.texelFrom, column.texelTo - column.texelFrom,
                           row.texelTo - row.texelFrom};
            copy.destination = {logicalFor(column.pixelFrom, scaleX),
                                logicalFor(row.pixelFrom, scaleY),
                                logicalFor(column.pixelTo - column.pixelFrom, scaleX),
                                logicalFor(row.pixelTo - row.pixelFrom, scaleY)};
            copy.flip = static_cast<SDL_RendererFlip>(flip);
            copy.colour = topLeft.color;
            copies.push_back(copy);
        }
    }
    return true;
}

std::vector<KTexelMatch::Piece> KTexelMatch::piecesAlong(const Axis& axis, int areaFrom, int areaTo)
{
    const int pixels = axis.pixelTo - axis.pixelFrom;
    const int texels = axis.texelTo - axis.texelFrom;
    // Counting texels from the side the pixels start at: the one under a pixel's centre, and
    // the first pixel whose centre lies on or after a texel's edge.
    const auto texelOf = [&](int pixel) {
        return static_cast<int>(std::floor((pixel - axis.pixelFrom + 0.5) * texels / pixels));
    };
    const auto pixelOf = [&](int texel) {
        return axis.pixelFrom + static_cast<int>(std::ceil(double(texel) * pixels / texels - 0.5));
    };
    const int from = std::max(axis.pixelFrom, areaFrom);
    const int to = std::min(axis.pixelTo, areaTo);
    std::vector<Piece> pieces;
    if (from >= to)
        return pieces;
    const auto add = [&](int texelFrom, int texelTo, int pixelFrom, int pixelTo) {
        if (axis.backwards)
            pieces.push_back(
                {axis.texelTo - texelTo, axis.texelTo - texelFrom, pixelFrom, pixelTo});
        else
            pieces.push_back(
                {axis.texelFrom + texelFrom, axis.texelFrom + texelTo, pixelFrom, pixelTo});
    };
    int first = texelOf(from);
    int last = texelOf(to - 1) + 1;
    // A texel cut by the area's edge: one texel stretched over the pixels it keeps.
    if (pixelOf(first) < from) {
        add(first, first + 1, from, std::min(pixelOf(first + 1), to));
        ++first;
    }
    if (first < last && pixelOf(last) > to) {
        add(last - 1, last, std::max(pixelOf(last - 1), from), to);
        --last;
    }
    if (first < last)
        add(first, last, pixelOf(first), pixelOf(last));
    return pieces;
}

void KTexelMatch::draw(const Copy& copy) const
{
    SDL_SetTextureColorMod(texture, copy.colour.r, copy.colour.g, copy.colour.b);
    SDL_SetTextureAlphaMod(texture, copy.colour.a);
    SDL_RenderCopyExF(target, texture, &copy.source, &copy.destination, 0, nullptr, copy.flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}
