#include "KPixelShaderSDL.h"

#include "KPTK.h"

KPixelShaderSDL::KPixelShaderSDL()
{
    KPTK::logMessage("!!!KPixelShaderSDL::KPixelShaderSDL creator stub.");
}

KPixelShaderSDL::~KPixelShaderSDL()
{
    KPTK::logMessage("!!!KPixelShaderSDL::~KPixelShaderSDL destructor stub.");
}

bool KPixelShaderSDL::loadPixelShader(const char*)
{
    KPTK::logStub("KPixelShaderSDL::loadPixelShader");
    return false;
}

void KPixelShaderSDL::freePixelShader()
{
    KPTK::logStub("KPixelShaderSDL::freePixelShader");
}

void KPixelShaderSDL::setPixelShaderParam(long, float*)
{
    KPTK::logStub("KPixelShaderSDL::setPixelShaderParam");
}

void KPixelShaderSDL::setPixelShader()
{
    KPTK::logStub("KPixelShaderSDL::setPixelShader");
}

void KPixelShaderSDL::clearPixelShader()
{
    KPTK::logStub("KPixelShaderSDL::clearPixelShader");
}

void KPixelShaderSDL::setup(KWindowSDL*) {}

void KPixelShaderSDL::cleanup()
{
    KPTK::logStub("KPixelShaderSDL::cleanup");
}
