/*
 * Declares the SDL implementation of KBatch. It overrides every pure virtual of the interface and
 * adds three static hooks that need no instance. The class declares no data members, so an
 * instance carries nothing beyond its KBatch base.
 */
#ifndef KBATCHSDL_H
#define KBATCHSDL_H

#include "KBatch.h"

// A forward declaration is enough, since setup takes the window only by pointer.
class KWindowSDL;

// The SDL batch: every operation logs its stub line and does nothing else.
class KBatchSDL : public KBatch {
public:
    KBatchSDL();
    ~KBatchSDL() override;

    // Static, so the engine can call these without creating a batch; none of them touches an
    // instance.
    static void setup(KWindowSDL* window);
    static void cleanup();
    static void buffersFlipped();

    bool allocateBuffer(long count) override;
    bool allocateVertexBuffer(long count, long flags) override;
    void freeBuffer() override;
    void beginBatch(KGraphic* graphic) override;
    KGraphic* getKGraphic() override;
    void endBatch() override;
    // The parameters are unnamed because the implementations read none of them.
    void drawTriangle(float, float, float, float, float, float, float, float, float,
                      float) override;
    void drawRect(float, float, float, float, float, float, float, float) override;
    void blitAlphaRect(float, float, float, float, float, float, bool, bool) override;
    void blitAlphaRectFx(float, float, float, float, float, float, float, float, float, bool, bool,
                         float, float) override;
    void blitAlphaRectFxScale2(float, float, float, float, float, float, float, float, float,
                               float, bool, bool, float, float) override;
    void blitFastRectFxF(float, float, float, float, float, float, float, float, float,
                         float) override;
    void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float,
                           float, float, float, float, float, float) override;
    // The array lengths must match KBatch exactly for these to override: a different length would
    // declare a new overload, and the override keyword would make that a compile error.
    void blitPerspectiveTriangle(const float (&values)[18]) override;
    void blitPerspectiveTriangleLit(const float (&values)[21]) override;
    void blitPerspectiveTriangleColor(const float (&values)[27]) override;
    void lock3dBuffer() override;
    void set3dVertex(long index, KVector3 position, KVector3 normal, KVector2 uv) override;
    void unlock3dBuffer() override;
    void blit3dBuffer(long first, long count, KGraphic* graphic) override;
    bool isBufferLost() override;
};

#endif
