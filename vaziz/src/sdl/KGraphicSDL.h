/*
 * Declares the SDL2-renderer implementation of KGraphic. Each instance owns one SDL_Texture with
 * its own drawing settings: blit colour, blend mode, filtering, wrap mode, colour key and scale.
 * Static members hold what every picture shares: the window given to setup(), a white texture and
 * the stack of open render targets. Private helpers split drawing into two steps. renderRect
 * places a source rectangle through currentMatrix, which setCentredMatrix prepares for the rotated
 * and zoomed forms. renderQuad then draws four textured corners.
 */
#ifndef KGRAPHICSDL_H
#define KGRAPHICSDL_H

#include "KGraphic.h"
#include "KSDL_Mat3.h"

#include <cstdint>
#include <functional>

// Forward declarations keep SDL's headers out of this header; only pointers to these types appear
// below.
struct SDL_Texture;
struct SDL_Surface;
class KWindowSDL;

// KGraphic on the SDL2 renderer. All pictures share the window set by setup(); they may be
// loaded and drawn only between setup() and cleanup(). cleanup() releases every picture's
// texture, so the renderer can go after it while the objects themselves live on, empty.
class KGraphicSDL : public KGraphic {
public:
    // Depth of the render-target stack; a fifth begin drops the outermost entry.
    static constexpr int RENDER_TARGET_DEPTH = 4;

    KGraphicSDL();
    ~KGraphicSDL() override;

    static void setup(KWindowSDL* window);
    static void cleanup();
    // Create and release the single white texture that every picture shares and that
    // forEachTexture also visits.
    static void initWhiteTexture();
    static void finishWhiteTexture();
    // A frame was presented while a render target was open: closes it.
    static void buffersFlipped();
    // The renderer's current target picture (top of the stack), null for the window.
    static KGraphicSDL* getCurrentRenderTarget();
    // Calls visit with every texture held: each live picture's, the shared white one and the
    // window's scale scratches (KScaleScratch).
    static void forEachTexture(const std::function<void(SDL_Texture*)>& visit);

    // sdlTexture starts null on a new object and is null again after cleanup(), so callers of
    // getSDLTexture must allow for null.
    SDL_Texture* getSDLTexture() const { return sdlTexture; }
    float getPixelWidth() const { return texturePixelWidth; }
    float getPixelHeight() const { return texturePixelHeight; }
    float getScale() const { return pictureScale; }
    // Returns wrapMode as stored: 0 by default, and 1 makes renderQuad repeat texture coordinates
    // outside 0..1.
    long getTextureWrap() const { return wrapMode; }

    void setColorKey(bool on, unsigned char r, unsigned char g, unsigned char b) override;
    void setTextureColorPriority(bool on) override;
    void generateMipMaps(bool on) override;
    void setHalfResolution(bool on) override;

    // The unnamed parameters keep the exact signatures of the KGraphic virtuals these override;
    // the same holds for every unnamed parameter below.
    bool loadPicture(const char* path, bool hiQuality, bool hasAlpha, bool, long,
                     KGraphicSpliceStruct* splice) override;
    bool loadPictureFromPtr(const char* name, const unsigned char* data, long size,
                            bool hiQuality, bool hasAlpha, bool, long,
                            KGraphicSpliceStruct* splice) override;
    bool loadPictureWithMask(const char* path, const char* maskPath, bool hiQuality, bool, long,
                             KGraphicSpliceStruct* splice) override;
    bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* data, long size,
                                    const char* maskName, const unsigned char* maskData,
                                    long maskSize, bool hiQuality, bool, long,
                                    KGraphicSpliceStruct* splice) override;
    bool makePictureFromArray(const unsigned int* pixels, long width, long height,
                              bool hiQuality, bool fixEdges, bool,
                              KGraphicSpliceStruct* splice) override;
    bool pollArray() override;
    void freePicture() override;

    // makeRenderTarget turns this picture into a drawable target; beginRenderToTarget pushes it
    // onto the shared stack and endRenderToTarget closes it. With RENDER_TARGET_DEPTH 4, nested
    // begins on A, B, C, D and E leave B to E on the stack, so A is no longer reachable.
    bool makeRenderTarget(long width, long height, bool, bool, bool) override;
    void clearRenderTarget() override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    bool isRenderTargetLost() override;
    bool grabBackBuffer(void (*)(long, long, int*, int*, int*), bool,
                        KGraphicSpliceStruct*) override;

    // The float getters work in the picture's logical size, which setLogicalSize can change; the
    // long getSurfaceWidth and getSurfaceHeight have separate integer signatures.
    float getWidth() override;
    void setLogicalSize(float width, float height) override;
    float getHeight() override;
    long getSurfaceWidth() override;
    long getSurfaceHeight() override;

    void setTextureQuality(bool linear) override;
    void setAlphaMode(long mode) override;
    void setAlphaOp(eVazizAlphaOp source, eVazizAlphaOp destination) override;
    void allowTextureWrap(long mode) override;
    // The float components are kept as the 0..255 bytes of blitColour; setBlitColorWhite returns
    // to the opaque white that blitColour starts with.
    void setBlitColor(float r, float g, float b, float a) override;
    void setBlitColorWhite() override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                  float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                  float a) override;
    void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4, float r, float g, float b, float a) override;
    void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4, float r1, float g1, float b1, float a1, float r2, float g2,
                           float b2, float a2, float r3, float g3, float b3, float a3, float r4,
                           float g4, float b4, float a4) override;
    // The forms with short dx and dy place the picture on whole units; the F forms from blitRectF
    // onward take float destinations.
    void blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                  bool flipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                    float zoom, bool flipX, bool flipY, float cx, float cy) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                       bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                         float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                         float cy) override;
    void blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                           float su4, float sv4, float x1, float y1, float x2, float y2, float x3,
                           float y3, float x4, float y4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                          float dx2, float dy2, float alpha, float, bool flipX, bool flipY, float,
                          float) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                   bool flipY) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                     float zoom, bool flipX, bool flipY, float cx, float cy) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                        bool flipX, bool flipY) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                          float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                          float cy) override;
    // Like blitAlphaRectFxF, but with separate horizontal and vertical zoom, matching the zoomX
    // and zoomY that setCentredMatrix accepts.
    void blitAlphaRectFxFScale2(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                float angle, float zoomX, float zoomY, float alpha, bool flipX,
                                bool flipY, float cx, float cy) override;
    void blitAlphaRectFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                             float c, float d, float e, float f, float alpha) override;
    void blitAlphaRectFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                             float c, float d, float e, float f, float alpha, float* c1,
                             float* c2, float* c3, float* c4) override;
    void blitAlphaQuadFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                             float c, float d, float e, float f, float x1, float y1, float x2,
                             float y2, float x3, float y3, float x4, float y4, float r, float g,
                             float blue, float alpha) override;
    void blitTriStripMat(KVertexList* list, float a, float b, float c, float d, float e,
                         float f) override;
    void blitAlphaRectMaskedF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                              KGraphic* mask, float mx, float my) override;

    bool savePicture(const char* path, long format) override;
    void getPixels(unsigned int*& pixels) override;
    float get3dUDivider() override;
    float get3dVDivider() override;
    bool isSpliced() override;

    void blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                           float angle, float zoom, bool flipX, bool flipY, float cx,
                           float cy) override;
    void blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                float angle, float zoom, float alpha, bool flipX, bool flipY,
                                float cx, float cy) override;
    void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                            float angle, float zoom, bool flipX, bool flipY, float cx,
                            float cy) override;
    void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 float angle, float zoom, float alpha, bool flipX, bool flipY,
                                 float cx, float cy) override;

    // Read-back: a new array of ARGB values (getPixels1); getPixels2 does nothing.
    virtual void getPixels1(unsigned int*& pixels);
    virtual void getPixels2(unsigned int*& pixels);

    void setSDLTextureWrapHint() {}
    void setSDLTextureScaleMode();

private:
    // Defined only in the implementation; renderQuad and renderTiledQuad each read an array of
    // four, ordered top-left, top-right, bottom-left, bottom-right.
    struct Corner;
    // The source rectangle drawn at (dx, dy) through currentMatrix and the world view.
    // colours: per-corner r, g, b, a arrays (top-left, top-right, bottom-left, bottom-right)
    // or null for the blit colour.
    void renderRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                    bool flipY, float* const* colours = nullptr);
    // Draws four corners (top-left, top-right, bottom-left, bottom-right) with the picture's
    // texture; with wrap mode 1, texture coordinates beyond 0..1 repeat the picture.
    void renderQuad(const Corner* corners) const;
    void renderTiledQuad(const Corner* corners) const;
    // Sets currentMatrix for the Fx blits: about the centre shifted by (cx, cy).
    static void setCentredMatrix(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 float angle, float zoomX, float zoomY, float cx, float cy,
                                 float& left, float& top);
    void setAlphaByte(float alpha);
    // Adopts a surface as the texture; logs with name on failure.
    bool adoptSurface(SDL_Surface* surface, const char* failureFormat, const char* name);
    void setPixelSize(float pixelWidth, float pixelHeight);
    void applyBlendMode() const;
    // Copies the texture into a temporary target of the given format and reads it back.
    bool readBack(uint32_t format, void* pixels) const;
    void forgetRenderTarget();

    // The picture's texture; every live picture's non-null texture is visited by forEachTexture
    // and released by cleanup().
    SDL_Texture* sdlTexture = nullptr;
    // Size reported by getPixelWidth and getPixelHeight, kept apart from textureWidth and
    // textureHeight below; setPixelSize sets a pixel width and height together.
    float texturePixelWidth = 0;
    float texturePixelHeight = 0;
    float textureWidth = 0;
    float textureHeight = 0;
    // True for pictures that act as render targets, as opposed to loaded pictures.
    bool renderTarget = false;
    // Current blit colour as bytes, opaque white at start; blitAlpha holds a separate float alpha
    // starting at 1.
    uint8_t blitColour[4] = {255, 255, 255, 255};
    float blitAlpha = 1.0f;
    // Starts at 1; setAlphaMode changes it, and applyBlendMode applies the picture's blend state
    // through the const interface.
    long alphaMode = 1;
    int sdlBlendMode;
    bool mipmaps = false;
    // Linear filtering is on by default; setTextureQuality(false) selects the other mode, and
    // setSDLTextureScaleMode passes the choice to SDL.
    bool linearFiltering = true;
    long wrapMode = 0;
    // Colour-key state written by setColorKey, which takes the key as three separate bytes.
    bool colorKeyOn = false;
    unsigned long colorKey = 0;
    bool textureColorPriority = false;
    bool halfResolution = false;
    // Reported by getScale; starts at 1 for a picture drawn at its own size.
    float pictureScale = 1.0f;
    // Arguments of makePictureFromArray stored on the object, together with the pollArray override
    // that also works on the array.
    const unsigned int* arrayPixels = nullptr;
    bool arrayHiQuality = false;
    bool arrayFixEdges = false;
    bool clearRequested = false;
};

#endif
