/*
 * Declares a pure virtual interface for batched drawing and for a 3D vertex buffer, built on
 * KObjectListable. A concrete batch has to implement every operation, and copying is disabled. The
 * SDL engine's implementation only logs each call and returns false or null from its queries.
 */
#ifndef KBATCH_H
#define KBATCH_H

#include "KMath3d.h"
#include "KObjectListable.h"

class KGraphic;

// A batched renderer. The SDL engine leaves it out (every operation only logs), so callers of
// the interface keep working. Created by KPTK::createKBatch.
class KBatch : public KObjectListable {
public:
    KBatch() = default;
    // Copy construction and assignment are deleted, so a batch is handled only through pointers or
    // references.
    KBatch(const KBatch&) = delete;
    KBatch& operator=(const KBatch&) = delete;
    ~KBatch() override;

    // Both allocation calls report success as a bool; the SDL batch always returns false, so
    // callers must cope with a batch that holds nothing.
    virtual bool allocateBuffer(long count) = 0;
    virtual bool allocateVertexBuffer(long count, long flags) = 0;
    virtual void freeBuffer() = 0;
    virtual void beginBatch(KGraphic* graphic) = 0;
    virtual KGraphic* getKGraphic() = 0;
    virtual void endBatch() = 0;
    virtual void drawTriangle(float, float, float, float, float, float, float, float, float,
                              float) = 0;
    virtual void drawRect(float, float, float, float, float, float, float, float) = 0;
    virtual void blitAlphaRect(float, float, float, float, float, float, bool, bool) = 0;
    virtual void blitAlphaRectFx(float, float, float, float, float, float, float, float, float,
                                 bool, bool, float, float) = 0;
    virtual void blitAlphaRectFxScale2(float, float, float, float, float, float, float, float,
                                       float, float, bool, bool, float, float) = 0;
    virtual void blitFastRectFxF(float, float, float, float, float, float, float, float, float,
                                 float) = 0;
    virtual void blitArbitraryQuad(float, float, float, float, float, float, float, float, float,
                                   float, float, float, float, float, float, float) = 0;
    // The perspective-triangle blits take fixed-size float arrays by reference, so the compiler
    // rejects any array that is not exactly 18, 21 or 27 values long.
    virtual void blitPerspectiveTriangle(const float (&values)[18]) = 0;
    virtual void blitPerspectiveTriangleLit(const float (&values)[21]) = 0;
    virtual void blitPerspectiveTriangleColor(const float (&values)[27]) = 0;
    virtual void lock3dBuffer() = 0;
    virtual void set3dVertex(long index, KVector3 position, KVector3 normal, KVector2 uv) = 0;
    virtual void unlock3dBuffer() = 0;
    // The graphic is passed per call here, separately from the one given to beginBatch.
    virtual void blit3dBuffer(long first, long count, KGraphic* graphic) = 0;
    virtual bool isBufferLost() = 0;
};

#endif
