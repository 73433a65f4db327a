/*
 * Keeps a triangle strip's per-vertex data in parallel arrays and turns the strip into a list of
 * separate triangles by index. setNumVertices sizes everything and must come first. Each setter
 * checks its index against the current vertex count and writes one array element.
 */
#include "KVertexListSDL.h"

#include "KColourByte.h"
#include "KGraphic.h"
#include "KLog.h"

#include <algorithm>
#include <string>

KVertexListSDL::~KVertexListSDL() = default;

void KVertexListSDL::setNumVertices(int count)
{
    // A negative count becomes 0. n vertices give n - 2 triangles of three indices each: 5
    // vertices give 9 indices, and 0 to 2 vertices give none.
    count = std::max(count, 0);
    const int newIndexCount = std::max(count - 2, 0) * 3;
    // Fewer vertices keep the arrays and their contents. The index prefix still holds, since
    // triangle i's indices depend only on i.
    if (capacity >= count) {
        vertexCount = count;
        indexCount = newIndexCount;
        return;
    }
    // Growing discards every earlier value: each array is new and zeroed.
    positions.reset(new Position[count]());
    alphas.reset(new float[count]());
    finalPositions.reset(new Position[count]());
    colours.reset(new Colour[count]());
    texCoords.reset(new Position[count]());
    indices.reset(new int32_t[newIndexCount]());
    capacity = count;
    vertexCount = count;
    indexCount = newIndexCount;
    // Odd triangles swap their last two corners so that the whole strip keeps one winding.
    for (int i = 0; i + 2 < count; ++i) {
        // For example, i = 1 gives 1, 3, 2.
        const bool even = (i % 2) == 0;
        indices[i * 3] = i;
        indices[i * 3 + 1] = even ? i + 1 : i + 2;
        indices[i * 3 + 2] = even ? i + 2 : i + 1;
    }
}

bool KVertexListSDL::checkIndex(int index, const char* operation) const
{
    if (index >= 0 && index < vertexCount)
        return true;
    // The report names the operation, such as "KVertexListSDL::setColour".
    KLog::reportAssertion((std::string("KVertexListSDL::") + operation).c_str());
    return false;
}

void KVertexListSDL::setVertexPos(int index, float x, float y)
{
    if (checkIndex(index, "setVertexPos"))
        positions[index] = {x, y};
}

void KVertexListSDL::setColour(int index, float r, float g, float b, float a)
{
    if (!checkIndex(index, "setColour"))
        return;
    colours[index] = {colourByte(r), colourByte(g), colourByte(b), colourByte(a)};
    // The float alpha is kept apart from the byte colour, clamped to 0..1.
    alphas[index] = std::clamp(a, 0.0f, 1.0f);
}

void KVertexListSDL::setSource(int index, KGraphic* graphic, float x, float y)
{
    if (!checkIndex(index, "setSource"))
        return;
    const float width = graphic->getWidth();
    const float height = graphic->getHeight();
    // The texture coordinates are normalised, so x 32 on a graphic 64 wide gives 0.5. A zero or
    // negative size gives 0.
    texCoords[index] = {width > 0 ? x / width : 0, height > 0 ? y / height : 0};
}

int KVertexListSDL::getNumVertices()
{
    return vertexCount;
}
