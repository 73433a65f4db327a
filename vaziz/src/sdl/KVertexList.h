#ifndef KVERTEXLIST_H
#define KVERTEXLIST_H

class KGraphic;

// The vertices of a textured triangle strip, drawn by KGraphic::blitTriStripMat. Created by
// KPTK::createKVertexList. Indices outside 0..count-1 are reported and ignored.
class KVertexList {
public:
    KVertexList() = default;
    KVertexList(const KVertexList&) = delete;
    KVertexList& operator=(const KVertexList&) = delete;
    virtual ~KVertexList();

    virtual void setNumVertices(int count) = 0;
    virtual void setVertexPos(int index, float x, float y) = 0;
    // Components 0..1.
    virtual void setColour(int index, float r, float g, float b, float a) = 0;
    // Texture position in the graphic's logical units.
    virtual void setSource(int index, KGraphic* graphic, float x, float y) = 0;
    virtual int getNumVertices() = 0;
};

#endif
