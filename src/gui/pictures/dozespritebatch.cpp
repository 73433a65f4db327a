/*
 * Gathers textured, tinted, rotated quads for one image map and blending mode, then draws them as
 * a single triangle strip through the engine. use switches the picture or blending and first
 * flushes what was gathered under the previous pair. addCentred appends four corners per cell.
 * flush builds the vertex list, sets the map's blending, issues one blit and clears the corners.
 */
#include "dozespritebatch.h"

#include <cmath>

#include "dozecell.h"
#include "dozeimagemap.h"
#include "KGraphic.h"
#include "KPTK.h"
#include "KVertexList.h"

namespace DOZE {

namespace {

// The engine's degrees-to-radians factor, rounded as it rounds it.
constexpr float ENGINE_DEG_TO_RAD = 0.0174533f;

} // namespace

SpriteBatch::SpriteBatch() = default;

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::use(ImageMap* picture, bool additiveBlending)
{
    // With the same picture and blending, gathering continues without a draw.
    if (picture == image && additiveBlending == additive) {
        return;
    }
    flush();
    image = picture;
    additive = additiveBlending;
}

void SpriteBatch::addCentred(int cell, float x, float y, float angle, float zoom,
                             const Colour& colour)
{
    // Maps whose null piece is set, cells the map lacks and zoom values of zero or below add
    // nothing.
    const Cell* piece = image != nullptr && !image->getNullPiece() ? image->getCell(cell) : nullptr;
    if (piece == nullptr || zoom <= 0.0f) {
        return;
    }
    // The steps and the float rounding of the engine's centred blit, so that a batched quad
    // covers the very pixels of the same quad blitted alone: the rectangle's corners about
    // the point, turned and scaled, then moved to it.
    const float aroundX = static_cast<float>(piece->halfIntOrigWidth) - piece->cropOffsetX;
    const float aroundY = static_cast<float>(piece->halfIntOrigHeight) - piece->cropOffsetY;
    const float moveX = (x - aroundX) + (piece->width * 0.5f + (aroundX - piece->width * 0.5f));
    const float moveY = (y - aroundY) + (piece->height * 0.5f + (aroundY - piece->height * 0.5f));
    // The angle is negated before the rotation, so a positive angle turns counter-clockwise on a
    // screen that grows downwards.
    const float cosine = std::cos(-angle * ENGINE_DEG_TO_RAD);
    const float sine = std::sin(-angle * ENGINE_DEG_TO_RAD);
    const float a = cosine * zoom;
    const float b = -sine * zoom;
    const float d = sine * zoom;
    const float e = cosine * zoom;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right, which is the order
        // the strip needs for two triangles per quad.
        const int across = corner & 1;
        const int down = corner >> 1;
        const float px = -aroundX + static_cast<float>(across * piece->width);
        const float py = -aroundY + static_cast<float>(down * piece->height);
        corners.push_back({a * px + b * py + moveX, d * px + e * py + moveY,
                           static_cast<float>(across ? piece->x2 : piece->x1),
                           static_cast<float>(down ? piece->y2 : piece->y1), colour});
    }
}

void SpriteBatch::flush()
{
    KGraphic* texture = image != nullptr ? image->getTexture() : nullptr;
    // When there is nothing to draw or no texture, the gathered corners are still dropped.
    if (corners.empty() || texture == nullptr) {
        corners.clear();
        return;
    }
    if (!strip) {
        // The vertex list is created on the first draw and reused by every later flush.
        strip.reset(KPTK::createKVertexList());
    }
    // Quads after the first join the strip through two repeated corners each.
    const int quads = getNumQuads();
    // Example: 3 quads give 12 corners plus 2 joins of 2 repeated corners each, so 16 vertices.
    strip->setNumVertices(quads * 4 + (quads - 1) * 2);
    int index = 0;
    const auto put = [&](const Corner& corner) {
        strip->setVertexPos(index, corner.x, corner.y);
        strip->setColour(index, corner.colour.r, corner.colour.g, corner.colour.b, corner.colour.a);
        strip->setSource(index, texture, corner.sourceX, corner.sourceY);
        ++index;
    };
    for (int quad = 0; quad < quads; ++quad) {
        const Corner* quadCorners = &corners[static_cast<std::size_t>(quad) * 4];
        if (quad > 0) {
            // Repeating the previous quad's last corner and this quad's first corner makes
            // zero-area triangles that bridge the two quads.
            put(corners[static_cast<std::size_t>(quad) * 4 - 1]);
            put(quadCorners[0]);
        }
        for (int corner = 0; corner < 4; ++corner) {
            put(quadCorners[corner]);
        }
    }
    if (additive) {
        image->setAdditiveBlending();
    } else {
        image->setNormalBlending();
    }
    // The identity transform is passed because the corners are already screen positions.
    texture->blitTriStripMat(strip.get(), 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    ++draws;
    if (additive) {
        image->setNormalBlending();
    }
    corners.clear();
}

} // namespace DOZE
