/*
 * Declares the vertex list for SDL_RenderGeometryRaw: parallel per-vertex arrays plus int32
 * triangle indices, all owned through unique_ptr. Raw getters expose them to the drawing code. The
 * arrays hold capacity elements, of which vertexCount and indexCount are in use.
 */
#ifndef KVERTEXLISTSDL_H
#define KVERTEXLISTSDL_H

#include "KVertexList.h"

#include <cstdint>
#include <memory>

// Vertex arrays laid out for SDL_RenderGeometryRaw. Grows only; a smaller count reuses the
// arrays and the index prefix (every strip triangle has the same winding).
class KVertexListSDL : public KVertexList {
public:
    struct Position {
        float x, y;
    };
    struct Colour {
        uint8_t r, g, b, a;
    };

    KVertexListSDL() = default;
    ~KVertexListSDL() override;

    void setNumVertices(int count) override;
    void setVertexPos(int index, float x, float y) override;
    void setColour(int index, float r, float g, float b, float a) override;
    void setSource(int index, KGraphic* graphic, float x, float y) override;
    int getNumVertices() override;

    int getIndexCount() const { return indexCount; }
    const Position* getPositions() const { return positions.get(); }
    // This is the only writable array. Nothing in this class fills it beyond zeroing, so a caller
    // writes its positions before reading them.
    Position* getFinalPositions() { return finalPositions.get(); }
    const Colour* getColours() const { return colours.get(); }
    const Position* getTexCoords() const { return texCoords.get(); }
    const int32_t* getIndices() const { return indices.get(); }
    const float* getAlphas() const { return alphas.get(); }

private:
    bool checkIndex(int index, const char* operation) const;

    std::unique_ptr<Position[]> positions;
    std::unique_ptr<float[]> alphas;
    std::unique_ptr<Position[]> finalPositions;
    std::unique_ptr<Colour[]> colours;
    std::unique_ptr<Position[]> texCoords;
    // Holds three entries per strip triangle, sized for capacity vertices.
    std::unique_ptr<int32_t[]> indices;
    int vertexCount = 0;
    int indexCount = 0;
    // The vertex count the arrays were last allocated for. It only grows.
    int capacity = 0;
};

#endif
