#ifndef KPIXELSHADERSDL_H
#define KPIXELSHADERSDL_H

#include "KPixelShader.h"

class KWindowSDL;

// The SDL pixel shader: every operation logs its stub line; loading returns false.
class KPixelShaderSDL : public KPixelShader {
public:
    KPixelShaderSDL();
    ~KPixelShaderSDL() override;

    bool loadPixelShader(const char* path) override;
    void freePixelShader() override;
    void setPixelShaderParam(long index, float* values) override;

    void setPixelShader();
    static void clearPixelShader();
    static void setup(KWindowSDL* window);
    static void cleanup();
};

#endif
