/*
 * Holds the abstract pixel shader's out-of-line virtual destructor.
 */
#include "KPixelShader.h"

KPixelShader::~KPixelShader() = default;
