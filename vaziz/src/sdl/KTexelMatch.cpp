#include "KTexelMatch.h"

#include "KScaleScratch.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// A side off the screen's or the texture's axis by less than this (in pixels or texels) draws
// as a straight one: below OpenGL's sub-pixel precision.
constexpr float STRAIGHT = 1.0f / 256;

// Coordinates far off the target are held here, within an int.
constexpr double FAR = 1 << 30;

// std::ceil, std::lround and (below) std::floor as ints, without the library calls that a quad's many roundings
// would make.
int ceiling(double value)
{
    const double held = std::clamp(value, -FAR, FAR);
    const int truncated = static_cast<int>(held);
    return truncated + (held > truncated ? 1 : 0);
}

int roundedHalfAway(double value)
{
    const double held = std::clamp(value, -FAR, FAR);
    return held >= 0 ? static_cast<int>(held + 0.5) : -static_cast<int>(0.5 - held);
}

// The first whole output pixel at or after an edge: OpenGL fills the pixels whose centres lie
// at or after a left edge and before a right one (a row edge: see rowEdge).
int pixelEdge(double pixels) { return ceiling(pixels - 0.5); }

int flooring(double value) { return -ceiling(-value); }

// The same for a row edge. In a texture drawn to, a centre on a top edge lies inside, on a
// bottom one outside; on the window the other way round: GL's rows run up the window, which
// SDL shows upside down, and in a texture SDL keeps them as they are.
int rowEdge(double pixels, bool windowRows)
{
    return windowRows ? flooring(pixels + 0.5) : pixelEdge(pixels);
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

// A texel coordinate within the straight slack of a texel's edge lies on it.
double wholeIfNear(double texels)
{
    const double whole = std::round(texels);
    return std::abs(texels - whole) <= STRAIGHT ? whole : texels;
}

// A whole number as an int held within low..high; low when it is not a number.
int wholeWithin(double value, int low, int high)
{
    return value >= high ? high : value > low ? static_cast<int>(value) : low;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct Point {
    int x, y;
};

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
    if (!(scaleX > 0) || !(scaleY > 0))
        scaleX = scaleY = 1.0f;
    windowRows = SDL_GetRenderTarget(target) == nullptr;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    samplesFiltered = texture && SDL_GetTextureScaleMode(texture, &scaleMode) == 0 &&
                      scaleMode != SDL_ScaleModeNearest && KScaleScratch::readable(texture);
}

KTexelMatch::Corner KTexelMatch::cornerOf(const SDL_Vertex& vertex) const
{
    return {double(vertex.position.x) * scaleX, double(vertex.position.y) * scaleY,
            double(vertex.tex_coord.x) * textureWidth, double(vertex.tex_coord.y) * textureHeight};
}

bool KTexelMatch::sideAlong(const Corner& from, const Corner& to, int& screenAxis, Axis& axis,
                            int& textureAxis) const
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double du = to.u - from.u;
    const double dv = to.v - from.v;
    if (std::abs(dy) <= STRAIGHT && std::abs(dx) > STRAIGHT)
        screenAxis = 0;
    else if (std::abs(dx) <= STRAIGHT && std::abs(dy) > STRAIGHT)
        screenAxis = 1;
    else
        return false;
    if (std::abs(dv) <= STRAIGHT && std::abs(du) > STRAIGHT)
        textureAxis = 0;
    else if (std::abs(du) <= STRAIGHT && std::abs(dv) > STRAIGHT)
        textureAxis = 1;
    else
        return false;
    axis.pixelStart = screenAxis == 0 ? from.x : from.y;
    axis.pixelEnd = screenAxis == 0 ? to.x : to.y;
    axis.texelStart = wholeIfNear(textureAxis == 0 ? from.u : from.v);
    axis.texelEnd = wholeIfNear(textureAxis == 0 ? to.u : to.v);
    if (axis.pixelEnd < axis.pixelStart) {
        std::swap(axis.pixelStart, axis.pixelEnd);
        std::swap(axis.texelStart, axis.texelEnd);
    }
    axis.backwards = axis.texelEnd < axis.texelStart;
    axis.windowRows = screenAxis == 1 && windowRows;
    if (axis.texelEnd == axis.texelStart)
        return false;
    const int size = textureAxis == 0 ? textureWidth : textureHeight;
    return std::min(axis.texelStart, axis.texelEnd) >= 0 &&
           std::max(axis.texelStart, axis.texelEnd) <= size;
}

bool KTexelMatch::asCopies(const SDL_Vertex* quad, const SDL_FRect& area,
                           std::vector<Copy>& copies) const
{
    if (!texture)
        return false;
    for (int i = 1; i < 4; ++i) {
        if (!sameColour(quad[i].color, quad[0].color))
            return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(quad[i].position.x) || !std::isfinite(quad[i].position.y) ||
            !std::isfinite(quad[i].tex_coord.x) || !std::isfinite(quad[i].tex_coord.y))
            return false;
    }
    const Corner corner[4] = {cornerOf(quad[0]), cornerOf(quad[1]), cornerOf(quad[2]),
                              cornerOf(quad[3])};
    // Both sides from the first corner, and the opposite sides from the last: each pair the
    // same pixels and texels.
    Axis first{};
    Axis second{};
    Axis firstAgain{};
    Axis secondAgain{};
    int firstScreen = 0;
    int secondScreen = 0;
    int firstTexture = 0;
    int secondTexture = 0;
    int screen = 0;
    int textureAxis = 0;
    if (!sideAlong(corner[0], corner[1], firstScreen, first, firstTexture) ||
        !sideAlong(corner[0], corner[2], secondScreen, second, secondTexture) ||
        firstScreen == secondScreen || firstTexture == secondTexture ||
        !sideAlong(corner[2], corner[3], screen, firstAgain, textureAxis) ||
        screen != firstScreen || textureAxis != firstTexture ||
        !sideAlong(corner[1], corner[3], screen, secondAgain, textureAxis) ||
        screen != secondScreen ||
        textureAxis != secondTexture)
        return false;
    const auto same = [](const Axis& a, const Axis& b) {
        const auto near = [](double x, double y) { return std::abs(x - y) <= STRAIGHT; };
        return near(a.pixelStart, b.pixelStart) && near(a.pixelEnd, b.pixelEnd) &&
               near(a.texelStart, b.texelStart) && near(a.texelEnd, b.texelEnd);
    };
    if (!same(first, firstAgain) || !same(second, secondAgain))
        return false;

    const Axis& across = firstScreen == 0 ? first : second;
    const Axis& down = firstScreen == 0 ? second : first;
    // The texture's u runs down the screen.
    const bool turned = (firstScreen == 0) != (firstTexture == 0);
    const Pieces columns =
        piecesAlong(across, pixelEdge(area.x * scaleX), pixelEdge((area.x + area.w) * scaleX),
                    turned ? textureHeight : textureWidth);
    const Pieces rows = piecesAlong(down, rowEdge(area.y * scaleY, windowRows),
                                    rowEdge((area.y + area.h) * scaleY, windowRows),
                                    turned ? textureWidth : textureHeight);
    // Turned a quarter clockwise about its corner, SDL lays the texture's u down the screen
    // and its v leftwards, each flipped first where the flip says.
    int flip = SDL_FLIP_NONE;
    if (turned) {
        flip |= down.backwards ? SDL_FLIP_HORIZONTAL : 0;
        flip |= across.backwards ? 0 : SDL_FLIP_VERTICAL;
    } else {
        flip |= across.backwards ? SDL_FLIP_HORIZONTAL : 0;
        flip |= down.backwards ? SDL_FLIP_VERTICAL : 0;
    }
    if (samplesFiltered && !(onWholePixels(across) && onWholePixels(down))) {
        Copy copy;
        if (sampledCopy(across, down, turned, static_cast<SDL_RendererFlip>(flip), area, copy)) {
            copy.colour = quad[0].color;
            copies.push_back(copy);
        }
        return true;
    }
    for (const Piece& row : rows) {
        for (const Piece& column : columns) {
            const Piece& alongU = turned ? row : column;
            const Piece& alongV = turned ? column : row;
            Copy copy;
            copy.source = {alongU.texelFrom, alongV.texelFrom, alongU.texelTo - alongU.texelFrom,
                           alongV.texelTo - alongV.texelFrom};
            copy.destination = {column.pixelFrom, row.pixelFrom, column.pixelTo - column.pixelFrom,
                                row.pixelTo - row.pixelFrom};
            copy.turned = turned;
            copy.flip = static_cast<SDL_RendererFlip>(flip);
            copy.colour = quad[0].color;
            copies.push_back(copy);
        }
    }
    return true;
}

void KTexelMatch::pixelsAlong(const Axis& axis, int areaFrom, int areaTo, int& first, int& end)
{
    first = std::max(rowEdge(axis.pixelStart, axis.windowRows), areaFrom);
    end = std::min(rowEdge(axis.pixelEnd, axis.windowRows), areaTo);
}

bool KTexelMatch::onWholePixels(const Axis& axis)
{
    const auto whole = [](double value) { return std::abs(value - std::round(value)) <= STRAIGHT; };
    const double pixels = axis.pixelEnd - axis.pixelStart;
    return whole(axis.pixelStart) && whole(axis.texelStart) &&
           std::abs(std::abs(axis.texelEnd - axis.texelStart) - pixels) <= STRAIGHT;
}

bool KTexelMatch::sampledCopy(const Axis& across, const Axis& down, bool turned,
                              SDL_RendererFlip flip, const SDL_FRect& area, Copy& copy) const
{
    int left = 0, right = 0, top = 0, bottom = 0;
    pixelsAlong(across, pixelEdge(area.x * scaleX), pixelEdge((area.x + area.w) * scaleX), left,
                right);
    pixelsAlong(down, rowEdge(area.y * scaleY, windowRows),
                rowEdge((area.y + area.h) * scaleY, windowRows), top, bottom);
    if (left >= right || top >= bottom)
        return false;
    const auto sampling = [](const Axis& axis, int first) {
        const double perPixel =
            (axis.texelEnd - axis.texelStart) / (axis.pixelEnd - axis.pixelStart);
        return KBilinear::Axis{axis.texelStart + (first + 0.5 - axis.pixelStart) * perPixel,
                               perPixel};
    };
    copy.sampled = true;
    copy.across = sampling(across, left);
    copy.down = sampling(down, top);
    copy.turned = turned;
    copy.flip = flip;
    copy.destination = {left, top, right - left, bottom - top};
    // The whole texels the axes run over.
    const auto texels = [](const Axis& axis, int size, int& from, int& count) {
        const double low = std::min(axis.texelStart, axis.texelEnd);
        const double high = std::max(axis.texelStart, axis.texelEnd);
        from = std::clamp(flooring(low + STRAIGHT), 0, size - 1);
        count = std::clamp(ceiling(high - STRAIGHT), from + 1, size) - from;
    };
    const Axis& alongU = turned ? down : across;
    const Axis& alongV = turned ? across : down;
    texels(alongU, textureWidth, copy.source.x, copy.source.w);
    texels(alongV, textureHeight, copy.source.y, copy.source.h);
    return true;
}

KTexelMatch::Pieces KTexelMatch::piecesAlong(const Axis& axis, int areaFrom, int areaTo,
                                             int size)
{
    Pieces pieces;
    int first = 0;
    int end = 0;
    pixelsAlong(axis, areaFrom, areaTo, first, end);
    if (first >= end)
        return pieces;
    // Texel coordinates counted from the side the pixels start at, rising with the pixels.
    const double sign = axis.backwards ? -1 : 1;
    const double countedStart = sign * axis.texelStart;
    const double perPixel =
        sign * (axis.texelEnd - axis.texelStart) / (axis.pixelEnd - axis.pixelStart);
    const auto countedAt = [&](double pixel) {
        return countedStart + (pixel - axis.pixelStart) * perPixel;
    };
    // The texel under a pixel's centre, and the first pixel whose centre lies on or after a
    // texel's edge, as OpenGL samples.
    const auto texelUnder = [&](int pixel) { return flooring(countedAt(pixel + 0.5)); };
    const auto pixelOf = [&](int texel) {
        return ceiling(axis.pixelStart + (texel - countedStart) / perPixel - 0.5);
    };
    const auto add = [&](int from, int to, int pixelFrom, int pixelTo) {
        // Counted texels from..to are the texture's -to..-from when backwards.
        int texelFrom = axis.backwards ? -to : from;
        int texelTo = axis.backwards ? -from : to;
        texelFrom = std::clamp(texelFrom, 0, size - 1);
        texelTo = std::clamp(texelTo, texelFrom + 1, size);
        pieces.piece[pieces.count++] = {texelFrom, texelTo, pixelFrom, pixelTo};
    };
    if (perPixel > 1) {
        // Shrunk: SDL samples a copy at its pixels' centres, as OpenGL does, from the texels
        // nearest the edges of the pixels shown. A last pixel whose edge lies past the texture's
        // (its centre on the texture's edge) shows the edge texel on its own.
        const int limit = axis.backwards ? 0 : size;
        if (roundedHalfAway(countedAt(end)) > limit && end - first > 1) {
            const int last = end - 1;
            const int edgeTexel = std::min(texelUnder(last), limit - 1);
            add(roundedHalfAway(countedAt(first)), roundedHalfAway(countedAt(last)), first, last);
            add(edgeTexel, edgeTexel + 1, last, end);
            return pieces;
        }
        add(roundedHalfAway(countedAt(first)), roundedHalfAway(countedAt(end)), first, end);
        return pieces;
    }
    int firstTexel = texelUnder(first);
    int lastTexel = texelUnder(end - 1);
    if (firstTexel >= lastTexel) {
        add(firstTexel, firstTexel + 1, first, end);
        return pieces;
    }
    // The pieces follow one another from the first pixel to the last.
    int pixel = first;
    // A texel cut by the area's edge or the side's own: one texel stretched over the pixels
    // it keeps.
    if (pixelOf(firstTexel) < first) {
        const int next = std::clamp(pixelOf(firstTexel + 1), first + 1, end);
        add(firstTexel, firstTexel + 1, pixel, next);
        pixel = next;
        ++firstTexel;
    }
    int lastFrom = end;
    if (pixelOf(lastTexel + 1) > end && pixel < end) {
        lastFrom = std::clamp(pixelOf(lastTexel), pixel, end - 1);
        --lastTexel;
    }
    if (pixel < lastFrom && firstTexel <= lastTexel)
        add(firstTexel, lastTexel + 1, pixel, lastFrom);
    if (lastFrom < end)
        add(lastTexel + 1, lastTexel + 2, lastFrom, end);
    return pieces;
}

void KTexelMatch::draw(const Copy* first, size_t count) const
{
    // In whole output pixels: SDL places a flipped or turned copy in whole logical units and
    // then scales it with the letterbox's offset.
    float oldScaleX = 1.0f;
    float oldScaleY = 1.0f;
    SDL_RenderGetScale(target, &oldScaleX, &oldScaleY);
    SDL_RenderSetScale(target, 1.0f, 1.0f);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Color colour = white;
    for (const Copy* copy = first; copy != first + count; ++copy) {
        if (!sameColour(copy->colour, colour)) {
            colour = copy->colour;
            SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
            SDL_SetTextureAlphaMod(texture, colour.a);
        }
        drawSoundly(*copy, colour);
    }
    if (!sameColour(colour, white)) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderSetScale(target, oldScaleX, oldScaleY);
}

bool KTexelMatch::drawSampled(const Copy& copy, const SDL_Color& colour) const
{
    KScaleScratch* scratch = KScaleScratch::of(target);
    return scratch && scratch->drawResampled(target, texture, copy.across, copy.down, copy.turned,
                                             copy.destination, colour);
}

void KTexelMatch::drawSoundly(const Copy& copy, const SDL_Color& colour) const
{
    if (copy.sampled && drawSampled(copy, colour))
        return;
    // SDL's linear scaler reads the texel after a source one texel across, past the texture's
    // last column. Such a copy shows that texel's column across: one texel either way draws
    // the same with nearest sampling; a column goes one output pixel across at a time, which
    // SDL scales along the column only.
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    const int across = copy.turned ? copy.destination.h : copy.destination.w;
    if (copy.source.w != 1 || across == 1 || SDL_GetTextureScaleMode(texture, &scaleMode) != 0 ||
        scaleMode == SDL_ScaleModeNearest) {
        drawCopy(copy, colour);
    } else if (copy.source.h == 1) {
        // SDL reads the scale mode when it runs its queue: the copies queued before this one
        // go out smoothed, this one alone unsmoothed.
        SDL_RenderFlush(target);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        drawCopy(copy, colour);
        SDL_RenderFlush(target);
        SDL_SetTextureScaleMode(texture, scaleMode);
    } else {
        Copy strip = copy;
        (copy.turned ? strip.destination.h : strip.destination.w) = 1;
        for (int pixel = 0; pixel < across; ++pixel) {
            (copy.turned ? strip.destination.y : strip.destination.x) =
                (copy.turned ? copy.destination.y : copy.destination.x) + pixel;
            drawCopy(strip, colour);
        }
    }
}

void KTexelMatch::drawCopy(const Copy& copy, const SDL_Color& colour) const
{
    const SDL_Rect& to = copy.destination;
    if (copy.turned) {
        // Turned about its top-left corner, the unturned rectangle's left edge becomes the
        // right one.
        const SDL_FRect unturned{float(to.x + to.w), float(to.y), float(to.h), float(to.w)};
        const SDL_FPoint corner{0, 0};
        SDL_RenderCopyExF(target, texture, &copy.source, &unturned, 90, &corner, copy.flip);
    } else if (SDL_Texture* scaled = scaledFiltered(copy)) {
        SDL_SetTextureColorMod(scaled, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(scaled, colour.a);
        const SDL_Rect from{0, 0, to.w, to.h};
        SDL_RenderCopy(target, scaled, &from, &to);
    } else {
        const SDL_FRect straight{float(to.x), float(to.y), float(to.w), float(to.h)};
        SDL_RenderCopyExF(target, texture, &copy.source, &straight, 0, nullptr, copy.flip);
    }
}

SDL_Texture* KTexelMatch::scaledFiltered(const Copy& copy) const
{
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (copy.flip != SDL_FLIP_NONE ||
        (copy.source.w == copy.destination.w && copy.source.h == copy.destination.h) ||
        SDL_GetTextureScaleMode(texture, &scaleMode) != 0 || scaleMode == SDL_ScaleModeNearest)
        return nullptr;
    KScaleScratch* scratch = KScaleScratch::of(target);
    return scratch ? scratch->scaled(target, texture, copy.source, copy.destination.w,
                                     copy.destination.h)
                   : nullptr;
}

KTexelMatch::UV KTexelMatch::slackOf(const KClipVertex* triangle) const
{
    // The texels a pixel's step moves along each texture axis, at most: the mapping's gradient.
    const double ax = (triangle[1].x - triangle[0].x) * scaleX;
    const double ay = (triangle[1].y - triangle[0].y) * scaleY;
    const double bx = (triangle[2].x - triangle[0].x) * scaleX;
    const double by = (triangle[2].y - triangle[0].y) * scaleY;
    const double determinant = ax * by - ay * bx;
    const auto slack = [&](double t0, double t1, double t2, int size) {
        const double d1 = (t1 - t0) * size;
        const double d2 = (t2 - t0) * size;
        const double perPixel =
            std::hypot(d1 * by - d2 * ay, d2 * ax - d1 * bx) / std::abs(determinant);
        // A triangle too thin to solve: the slack of a texel.
        return std::isfinite(perPixel) ? STRAIGHT * std::min(perPixel, 1.0) : double(STRAIGHT);
    };
    return {slack(triangle[0].u, triangle[1].u, triangle[2].u, textureWidth),
            slack(triangle[0].v, triangle[1].v, triangle[2].v, textureHeight)};
}

KTexelMatch::Box KTexelMatch::texelsAround(const KClipVertex* shape, int count, UV slack) const
{
    double u1 = HUGE_VAL;
    double v1 = HUGE_VAL;
    double u2 = -HUGE_VAL;
    double v2 = -HUGE_VAL;
    for (int i = 0; i < count; ++i) {
        u1 = std::min(u1, shape[i].u * textureWidth);
        v1 = std::min(v1, shape[i].v * textureHeight);
        u2 = std::max(u2, shape[i].u * textureWidth);
        v2 = std::max(v2, shape[i].v * textureHeight);
    }
    // At least one texel: a shape that shows less than the slack of one lies within it. A
    // shape on the texture's edge keeps the texel inside it.
    const auto around = [](double low, double high, double within, int size, double& from,
                           double& to) {
        from = std::min(std::floor(low + within), size - 1.0);
        to = std::max({std::ceil(high - within), from + 1, 1.0});
        from = std::min(from, to - 1);
    };
    around(u1, u2, slack.u, textureWidth, u1, u2);
    around(v1, v2, slack.v, textureHeight, v1, v2);
    return {u1 / textureWidth, v1 / textureHeight, u2 / textureWidth, v2 / textureHeight};
}

KTexelMatch::UV KTexelMatch::firstTexelEdges(const KClipVertex* shape, int count, UV slack) const
{
    double u = HUGE_VAL;
    double v = HUGE_VAL;
    for (int i = 0; i < count; ++i) {
        u = std::min(u, shape[i].u * textureWidth);
        v = std::min(v, shape[i].v * textureHeight);
    }
    const auto edge = [](double lowest, double within) {
        const double before = std::floor(lowest + within);
        return lowest - before > within ? before + 1 : lowest;
    };
    return {edge(u, slack.u) / textureWidth, edge(v, slack.v) / textureHeight};
}

SDL_Rect KTexelMatch::pixelsCovered(const SDL_FRect& logical, float scaleX, float scaleY,
                                    bool windowRows)
{
    const double x1 = double(logical.x) * scaleX;
    const double y1 = double(logical.y) * scaleY;
    const double x2 = (double(logical.x) + logical.w) * scaleX;
    const double y2 = (double(logical.y) + logical.h) * scaleY;
    // Ends far off held within half of FAR, so that their difference fits an int.
    const auto edge = [](double pixels, bool rows) {
        return rowEdge(std::clamp(pixels, -FAR / 2, FAR / 2), rows);
    };
    const int left = edge(std::min(x1, x2), false);
    const int top = edge(std::min(y1, y2), windowRows);
    return {left, top, std::max(edge(std::max(x1, x2), false) - left, 0),
            std::max(edge(std::max(y1, y2), windowRows) - top, 0)};
}

KTexelMatch::UV KTexelMatch::texelSize() const { return {1.0 / textureWidth, 1.0 / textureHeight}; }

void KTexelMatch::fitTriangle(const KClipVertex* triangle, SDL_Vertex* fitted) const
{
    double x[3];
    double y[3];
    double texel[2][3];
    Point corner[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = triangle[i].x * scaleX;
        y[i] = triangle[i].y * scaleY;
        texel[0][i] = triangle[i].u * textureWidth;
        texel[1][i] = triangle[i].v * textureHeight;
        corner[i] = {pixelEdge(float(x[i])), rowEdge(float(y[i]), windowRows)};
        fitted[i].color = triangle[i].colour;
    }
    // Where the texture lies at each whole-pixel corner, by the triangle's own mapping.
    const double ax = x[1] - x[0];
    const double ay = y[1] - y[0];
    const double bx = x[2] - x[0];
    const double by = y[2] - y[0];
    const double determinant = ax * by - ay * bx;
    // A triangle too thin to solve keeps its own coordinates.
    const bool solvable = std::abs(determinant) > 1e-9;
    double atCorner[2][3];
    for (int i = 0; i < 3; ++i) {
        const double dx = corner[i].x - x[0];
        const double dy = corner[i].y - y[0];
        const double s = solvable ? (dx * by - dy * bx) / determinant : 0;
        const double t = solvable ? (ax * dy - ay * dx) / determinant : 0;
        for (int k = 0; k < 2; ++k) {
            atCorner[k][i] = solvable ? texel[k][0] + s * (texel[k][1] - texel[k][0]) +
                                            t * (texel[k][2] - texel[k][0])
                                      : texel[k][i];
        }
    }
    const UV slack = slackOf(triangle);
    for (int k = 0; k < 2; ++k) {
        const int size = k == 0 ? textureWidth : textureHeight;
        const double within = k == 0 ? slack.u : slack.v;
        // The texels the triangle covers: lowest .. highest - 1; one alone fills it.
        const double* at = texel[k];
        const int lowest =
            wholeWithin(std::floor(std::min({at[0], at[1], at[2]}) + within), 0, size - 1);
        const int highest =
            wholeWithin(std::ceil(std::max({at[0], at[1], at[2]}) - within), lowest + 1, size);
        // Never the texture's far edge: where all three corners have one coordinate, the filler
        // shows it as it is, and there it is the texel past the last. Elsewhere the corners at
        // the far edge show the last texel either way.
        const int last = std::min(highest, size - 1);
        int wanted[3];
        for (int i = 0; i < 3; ++i) {
            wanted[i] = highest == lowest + 1
                            ? lowest
                            : std::clamp(roundedHalfAway(atCorner[k][i]), lowest, last);
        }
        // The filler takes the corners at the largest coordinate one texel back.
        const int largest = std::max({wanted[0], wanted[1], wanted[2]});
        const bool flat = wanted[0] == wanted[1] && wanted[1] == wanted[2];
        for (int i = 0; i < 3; ++i) {
            // At most the texture's end, which SDL takes (see the header).
            const int given = wanted[i] + (!flat && wanted[i] == largest ? 1 : 0);
            // SDL truncates: half a texel on, safe from rounding, but 1 at the end.
            (k == 0 ? fitted[i].tex_coord.x : fitted[i].tex_coord.y) =
                given == size ? 1.0f : float((given + 0.5) / size);
        }
    }
    for (int i = 0; i < 3; ++i) {
        fitted[i].position.x = logicalFor(corner[i].x, scaleX);
        fitted[i].position.y = logicalFor(corner[i].y, scaleY);
    }
}
