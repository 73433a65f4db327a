/*
 * Implements the SDL pixel shader as operations that only log. Construction, destruction and every
 * call write a line. Loading reports false, so callers never hold a working shader. setup does
 * nothing.
 */
#include "KPixelShaderSDL.h"

#include "KLog.h"

KPixelShaderSDL::KPixelShaderSDL()
{
    KLog::logMessage("!!!KPixelShaderSDL::KPixelShaderSDL creator stub.");
}

KPixelShaderSDL::~KPixelShaderSDL()
{
    KLog::logMessage("!!!KPixelShaderSDL::~KPixelShaderSDL destructor stub.");
}

bool KPixelShaderSDL::loadPixelShader(const char*)
{
    KLog::logStub("KPixelShaderSDL::loadPixelShader");
    // False tells the caller that no shader was loaded.
    return false;
}

void KPixelShaderSDL::freePixelShader()
{
    KLog::logStub("KPixelShaderSDL::freePixelShader");
}

void KPixelShaderSDL::setPixelShaderParam(long, float*)
{
    KLog::logStub("KPixelShaderSDL::setPixelShaderParam");
}

void KPixelShaderSDL::setPixelShader()
{
    KLog::logStub("KPixelShaderSDL::setPixelShader");
}

void KPixelShaderSDL::clearPixelShader()
{
    KLog::logStub("KPixelShaderSDL::clearPixelShader");
}

void KPixelShaderSDL::setup(KWindowSDL*) {}

void KPixelShaderSDL::cleanup()
{
    KLog::logStub("KPixelShaderSDL::cleanup");
}
