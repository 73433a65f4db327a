#ifndef KGRAPHIC_H
#define KGRAPHIC_H

#include "KObjectListable.h"

class KVertexList;
struct KGraphicSpliceStruct;

// Blend operands of setAlphaOp (not applied by the SDL renderer).
enum eVazizAlphaOp {
    K_ALPHAOP_ZERO = 0,
    K_ALPHAOP_ONE,
    K_ALPHAOP_SRCCOLOR,
    K_ALPHAOP_DSTCOLOR,
    K_ALPHAOP_SRCALPHA,
    K_ALPHAOP_DSTALPHA,
    K_ALPHAOP_INVSRCCOLOR,
    K_ALPHAOP_INVDSTCOLOR,
    K_ALPHAOP_INVSRCALPHA,
    K_ALPHAOP_INVDSTALPHA,
};

// Formats of savePicture (the numbering of KImage).
enum EKGraphicSaveFormat : long {
    K_IMAGE_BMP = 0,
    K_IMAGE_JPG = 1,
    K_IMAGE_PNG = 3,
};

// A picture: one texture with its drawing settings. Created by KPTK::createKGraphic; the
// caller owns it. Source rectangles (sx1, sy1)-(sx2, sy2) are in logical units (pixels
// divided by the picture's scale). Alphas and colour components are 0..1; angles degrees,
// positive counter-clockwise on screen. A picture without a texture draws nothing.
class KGraphic : public KObjectListable {
public:
    KGraphic() = default;
    KGraphic(const KGraphic&) = delete;
    KGraphic& operator=(const KGraphic&) = delete;
    ~KGraphic() override;

    virtual void setColorKey(bool on, unsigned char r, unsigned char g, unsigned char b) = 0;
    virtual void setTextureColorPriority(bool on) = 0;
    // These two are read by the next load.
    virtual void generateMipMaps(bool on) = 0;
    virtual void setHalfResolution(bool on);

    // Loading: true on success; on failure the picture has no texture.
    virtual bool loadPicture(const char* path, bool hiQuality = true, bool hasAlpha = true,
                             bool = false, long = 0, KGraphicSpliceStruct* splice = nullptr) = 0;
    virtual bool loadPictureFromPtr(const char* name, const unsigned char* data, long size,
                                    bool hiQuality = true, bool hasAlpha = true, bool = false,
                                    long = 0, KGraphicSpliceStruct* splice = nullptr) = 0;
    // The mask's first channel becomes the picture's alpha; both must be the same size.
    virtual bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality = true,
                                     bool = false, long = 0,
                                     KGraphicSpliceStruct* splice = nullptr) = 0;
    virtual bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* data, long size,
                                            const char* maskName, const unsigned char* maskData,
                                            long maskSize, bool hiQuality = true, bool = false,
                                            long = 0, KGraphicSpliceStruct* splice = nullptr) = 0;
    // pixels: width × height values, bytes in order red, green, blue, alpha. The caller keeps
    // ownership; the texture holds its own copy.
    virtual bool makePictureFromArray(const unsigned int* pixels, long width, long height,
                                      bool hiQuality = true, bool fixEdges = false,
                                      bool = false, KGraphicSpliceStruct* splice = nullptr) = 0;
    virtual bool pollArray() = 0;
    virtual void freePicture() = 0;

    // Render targets: begin/end nest (up to four deep); ending returns to the outer target.
    virtual bool makeRenderTarget(long width, long height, bool = false, bool = false,
                                  bool = false) = 0;
    virtual void clearRenderTarget() = 0;
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    virtual bool isRenderTargetLost() = 0;
    virtual bool grabBackBuffer(void (*)(long, long, int*, int*, int*) = nullptr, bool = false,
                                KGraphicSpliceStruct* = nullptr) = 0;

    // Logical size.
    virtual float getWidth() = 0;
    // Sets the logical size of a loaded picture: blits then address it as that many pixels,
    // whatever its texture holds (a picture made smaller than the one it stands for).
    virtual void setLogicalSize(float width, float height) = 0;
    virtual float getHeight() = 0;
    virtual long getSurfaceWidth() = 0;
    virtual long getSurfaceHeight() = 0;

    // linear true: linear filtering; false: nearest.
    virtual void setTextureQuality(bool linear) = 0;
    // 0 additive, 1 alpha blending.
    virtual void setAlphaMode(long mode) = 0;
    virtual void setAlphaOp(eVazizAlphaOp source, eVazizAlphaOp destination) = 0;
    // 1 repeats the texture outside its edges; other modes clamp.
    virtual void allowTextureWrap(long mode) = 0;
    virtual void setBlitColor(float r, float g, float b, float a) = 0;
    virtual void setBlitColorWhite() = 0;

    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    // Window pixels; neither the world view nor the object matrix applies.
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) = 0;
    // Filled axis-aligned rectangle; its corners go through the world view.
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                          float a) = 0;
    // Flat-coloured quad, corners in order around it, through the world view.
    virtual void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                   float x4, float y4, float r, float g, float b, float a) = 0;
    // The same with colour k for corner k; nothing when a1 <= 0.
    virtual void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                   float x4, float y4, float r1, float g1, float b1, float a1,
                                   float r2, float g2, float b2, float a2, float r3, float g3,
                                   float b3, float a3, float r4, float g4, float b4, float a4) = 0;
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                          bool flipX = false, bool flipY = false) = 0;
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                            float angle, float zoom, bool flipX = false, bool flipY = false,
                            float cx = 0, float cy = 0) = 0;
    // Draws with the alpha last set by an alpha-taking blit.
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                               bool flipX = false, bool flipY = false) = 0;
    // Rotated about the source centre shifted by (cx, cy) and zoomed about it; (dx, dy) is
    // where the unrotated top-left corner would be.
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                 float angle, float zoom, float alpha, bool flipX = false,
                                 bool flipY = false, float cx = 0, float cy = 0) = 0;
    // Window pixels: corner k takes source point k; corners in order around the quad.
    virtual void blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3,
                                   float sv3, float su4, float sv4, float x1, float y1, float x2,
                                   float y2, float x3, float y3, float x4, float y4) = 0;
    // Window pixels: the source fills (dx1, dy1)-(dx2, dy2).
    virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                  float dx2, float dy2, float alpha = 1, float = 0,
                                  bool flipX = false, bool flipY = false, float = 0,
                                  float = 0) = 0;
    virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                           bool flipX = false, bool flipY = false) = 0;
    virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             float angle, float zoom, bool flipX = false, bool flipY = false,
                             float cx = 0, float cy = 0) = 0;
    virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                bool flipX = false, bool flipY = false) = 0;
    virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                  float angle, float zoom, float alpha, bool flipX = false,
                                  bool flipY = false, float cx = 0, float cy = 0) = 0;
    virtual void blitAlphaRectFxFScale2(float sx1, float sy1, float sx2, float sy2, float dx,
                                        float dy, float angle, float zoomX, float zoomY,
                                        float alpha, bool flipX = false, bool flipY = false,
                                        float cx = 0, float cy = 0) = 0;
    // The source rectangle drawn at (0, 0) through the affine matrix (a, b, c, d, e, f).
    virtual void blitAlphaRectFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                                     float c, float d, float e, float f, float alpha) = 0;
    // Colours (r, g, b, a arrays) of the top-left, top-right, bottom-left and bottom-right
    // corners; alpha must be 1.
    virtual void blitAlphaRectFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                                     float c, float d, float e, float f, float alpha, float* c1,
                                     float* c2, float* c3, float* c4) = 0;
    // The source rectangle on the quad (x1, y1) top-left, (x2, y2) top-right, (x3, y3)
    // bottom-right, (x4, y4) bottom-left, through the matrix; r, g, b must be 1.
    virtual void blitAlphaQuadFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                                     float c, float d, float e, float f, float x1, float y1,
                                     float x2, float y2, float x3, float y3, float x4, float y4,
                                     float r, float g, float blue, float alpha) = 0;
    // The list's own vertex colours apply, not the blit colour.
    virtual void blitTriStripMat(KVertexList* list, float a, float b, float c, float d, float e,
                                 float f) = 0;
    virtual void blitAlphaRectMaskedF(float sx1, float sy1, float sx2, float sy2, float dx,
                                      float dy, KGraphic* mask, float mx, float my) = 0;

    // format: 0 BMP, 1 JPEG, 3 PNG. True when the file was written.
    virtual bool savePicture(const char* path, long format) = 0;
    // A new array of width × height ARGB values (delete[] by the caller), or null.
    virtual void getPixels(unsigned int*& pixels) = 0;
    virtual float get3dUDivider() = 0;
    virtual float get3dVDivider() = 0;
    virtual bool isSpliced() = 0;

    virtual void blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                   float angle, float zoom, bool flipX = false, bool flipY = false,
                                   float cx = 0, float cy = 0) = 0;
    virtual void blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                        short dy, float angle, float zoom, float alpha,
                                        bool flipX = false, bool flipY = false, float cx = 0,
                                        float cy = 0) = 0;
    virtual void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                    float dy, float angle, float zoom, bool flipX = false,
                                    bool flipY = false, float cx = 0, float cy = 0) = 0;
    virtual void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                         float dy, float angle, float zoom, float alpha,
                                         bool flipX = false, bool flipY = false, float cx = 0,
                                         float cy = 0) = 0;
};

#endif
