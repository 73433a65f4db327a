/*
 * Implements the SDL batch as inert. The constructor and destructor log a message, and each buffer
 * and drawing operation logs a stub line; all but allocateVertexBuffer do so through logStub.
 * setup and cleanup are empty, and the queries return false or null.
 */
#include "KBatchSDL.h"

#include "KLog.h"

#include <string>

namespace {

// The batch's lines carry the name of the port it came from.
void logStub(const char* operation)
{
    // Builds a temporary std::string on each call; its c_str pointer is valid only while
    // KLog::logStub runs.
    KLog::logStub((std::string("KBatchCocos::") + operation).c_str());
}

} // namespace

KBatchSDL::KBatchSDL()
{
    KLog::logMessage("!!!KBatchCocos creator stub.");
}

KBatchSDL::~KBatchSDL()
{
    KLog::logMessage("!!!KBatchCocos destructor stub.");
}

// setup and cleanup keep no window or other state, so calling them in any order, or not at all,
// changes nothing.
void KBatchSDL::setup(KWindowSDL*) {}

void KBatchSDL::cleanup() {}

void KBatchSDL::buffersFlipped()
{
    logStub("buffersFlipped");
}

// Returns false, so the caller always sees the allocation fail.
bool KBatchSDL::allocateBuffer(long)
{
    logStub("allocateBuffer");
    return false;
}

bool KBatchSDL::allocateVertexBuffer(long, long)
{
    // Logs its own message instead of going through logStub, so its line has a different form from
    // the other operations.
    KLog::logMessage("!!!KBatchCocos::allocateVertexBuffer  stub.");
    return false;
}

void KBatchSDL::freeBuffer()
{
    logStub("freeBuffer");
}

void KBatchSDL::beginBatch(KGraphic*)
{
    logStub("beginBatch");
}

KGraphic* KBatchSDL::getKGraphic()
{
    logStub("getKGraphic");
    // No batch is ever begun, so there is no graphic to hand back and callers always get null.
    return nullptr;
}

void KBatchSDL::endBatch()
{
    logStub("endBatch");
}

void KBatchSDL::drawTriangle(float, float, float, float, float, float, float, float, float, float)
{
    logStub("drawTriangle");
}

void KBatchSDL::drawRect(float, float, float, float, float, float, float, float)
{
    logStub("drawRect");
}

void KBatchSDL::blitAlphaRect(float, float, float, float, float, float, bool, bool)
{
    logStub("blitAlphaRect");
}

void KBatchSDL::blitAlphaRectFx(float, float, float, float, float, float, float, float, float, bool,
                                bool, float, float)
{
    logStub("blitAlphaRectFx");
}

void KBatchSDL::blitAlphaRectFxScale2(float, float, float, float, float, float, float, float, float,
                                      float, bool, bool, float, float)
{
    logStub("blitAlphaRectFxScale2");
}

void KBatchSDL::blitFastRectFxF(float, float, float, float, float, float, float, float, float, float)
{
    logStub("blitFastRectFxF");
}

void KBatchSDL::blitArbitraryQuad(float, float, float, float, float, float, float, float, float,
                                  float, float, float, float, float, float, float)
{
    logStub("blitArbitraryQuad");
}

void KBatchSDL::blitPerspectiveTriangle(const float (&)[18])
{
    logStub("blitPerspectiveTriangle");
}

void KBatchSDL::blitPerspectiveTriangleLit(const float (&)[21])
{
    logStub("blitPerspectiveTriangleLit");
}

void KBatchSDL::blitPerspectiveTriangleColor(const float (&)[27])
{
    logStub("blitPerspectiveTriangleColor");
}

void KBatchSDL::lock3dBuffer()
{
    logStub("lock3dBuffer");
}

void KBatchSDL::set3dVertex(long, KVector3, KVector3, KVector2)
{
    logStub("set3dVertex");
}

void KBatchSDL::unlock3dBuffer()
{
    logStub("unlock3dBuffer");
}

void KBatchSDL::blit3dBuffer(long, long, KGraphic*)
{
    logStub("blit3dBuffer");
}

bool KBatchSDL::isBufferLost()
{
    logStub("isBufferLost");
    // Reports the buffer as never lost, since no buffer is ever allocated.
    return false;
}
