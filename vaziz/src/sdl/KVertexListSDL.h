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

    int getIndexCount() const { return m_indexCount; }
    const Position* getPositions() const { return m_positions.get(); }
    Position* getFinalPositions() { return m_finalPositions.get(); }
    const Colour* getColours() const { return m_colours.get(); }
    const Position* getTexCoords() const { return m_texCoords.get(); }
    const int32_t* getIndices() const { return m_indices.get(); }
    const float* getAlphas() const { return m_alphas.get(); }

private:
    bool checkIndex(int index, const char* operation) const;

    std::unique_ptr<Position[]> m_positions;
    std::unique_ptr<float[]> m_alphas;
    std::unique_ptr<Position[]> m_finalPositions;
    std::unique_ptr<Colour[]> m_colours;
    std::unique_ptr<Position[]> m_texCoords;
    std::unique_ptr<int32_t[]> m_indices;
    int m_count = 0;
    int m_indexCount = 0;
    int m_capacity = 0;
};

#endif
