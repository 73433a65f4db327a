#ifndef KPIXELSHADER_H
#define KPIXELSHADER_H

#include "KObjectListable.h"

// A pixel shader. The SDL engine leaves shaders out: loading fails and selecting one has
// no visible effect. Created by KPTK::createKPixelShader.
class KPixelShader : public KObjectListable {
public:
    KPixelShader() = default;
    KPixelShader(const KPixelShader&) = delete;
    KPixelShader& operator=(const KPixelShader&) = delete;
    ~KPixelShader() override;

    virtual bool loadPixelShader(const char* path) = 0;
    virtual void freePixelShader() = 0;
    virtual void setPixelShaderParam(long index, float* values) = 0;
};

#endif
