/*
 * Implements KGraphic on an SDL renderer: image files are read whole, screened by KFormatChecks,
 * decoded by stb_image and uploaded as textures, and every blit becomes a textured quad. Blits
 * build four corners in logical units, set currentMatrix (their own transform combined with the
 * world view), and pass the mapped vertices to drawVertices, which queues them in KDrawQueue, cuts
 * them with KGeometryClip on the software renderer, or cuts them to the near area on OpenGL when a
 * corner lies far off. All pictures share file-level state: the window set by setup, a white
 * texture for coloured quads, the render-target stack, and the live list that cleanup walks to
 * free textures before the renderer goes. Changing the target, a texture's filtering, or freeing a
 * texture flushes KDrawQueue first, so queued quads are drawn before the change.
 */
#include "KGraphicSDL.h"

#include "KColourByte.h"
#include "KCornerRect.h"
#include "KDrawQueue.h"
#include "KFormatChecks.h"
#include "KGeometryClip.h"
#include "KLetterbox.h"
#include "KLineCut.h"
#include "KLog.h"
#include "KPathTools.h"
#include "KScaleScratch.h"
#include "KTexelMatch.h"
#include "KVertexListSDL.h"
#include "KWindowSDL.h"

#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Degrees to radians for blit angles; setCentredMatrix rotates by the negated angle.
constexpr float fDegToRad = 0.0174533f;
// SDL hint name that both loaders set to "1" before making the texture when mipmaps were
// requested; loadPictureWithMask sets it back to "0" after.
constexpr const char MIPMAP_HINT[] = "SDL_RENDER_FILTER_MIPMAP";
// Quality passed to stbi_write_jpg by savePicture.
constexpr int JPEG_QUALITY = 85;
// savePicture always writes four bytes a pixel, read back as SDL_PIXELFORMAT_ABGR8888.
constexpr int SAVE_COMPONENTS = 4;

// Set by setup and cleared by cleanup; every helper reaches the renderer through renderer(), which
// gives null while this is unset.
KWindowSDL* sdlWindow = nullptr;
// A 1 x 1 texture made by initWhiteTexture and destroyed by finishWhiteTexture; drawArbitraryQuad
// draws through it so that only the vertex colours show.
SDL_Texture* sdlWhiteTexture2d = nullptr;
// Render-target stack, innermost at index 0, nulls after the last entry; beginRenderToTarget
// shifts every entry one place toward the end, so a begin past RENDER_TARGET_DEPTH drops the
// outermost one.
KGraphicSDL* g_lpCurRenderTarget[KGraphicSDL::RENDER_TARGET_DEPTH] = {};
// Transform shared by the blits: each blit sets it (identity, a centred turn and zoom, or a caller
// matrix), most then combine it with the world view, and corners are mapped through it before
// drawing.
KSDL_Mat3 currentMatrix;
// Every live picture, so that cleanup can release their textures before the renderer goes.
KList<KGraphicSDL> g_livePictures;

SDL_Renderer* renderer()
{
    return sdlWindow ? sdlWindow->getSDLRenderer() : nullptr;
}

// Identity when no window is set up, so nothing is moved by a view before setup.
const KSDL_Mat3& worldView()
{
    static const KSDL_Mat3 identity;
    return sdlWindow ? sdlWindow->getWorldView() : identity;
}

// Logs an operation this renderer does not implement, under a name prefixed with KGraphicSDL::.
void logStub(const char* operation)
{
    KLog::logStub((std::string("KGraphicSDL::") + operation).c_str());
}

// Gives stb_image's buffers back to stbi_image_free, so a DecodedImage frees them on every return
// path.
struct StbPixels {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};
using DecodedImage = std::unique_ptr<unsigned char, StbPixels>;

// Lets SurfacePtr free a surface on every return path.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Lets TexturePtr destroy a texture unless release hands it on.
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Result of decode: pixels null on failure with failure saying why; the default text covers a file
// that could not be opened or read.
struct Decoded {
    DecodedImage pixels;
    int width = 0;
    int height = 0;
    int channels = 0;
    const char* failure = "no such file";
};

// The whole file; false when it cannot be read.
bool readWholeFile(const char* path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // A block at a time: a byte at a time takes a good part of a second for megabytes.
    char block[1 << 16];
    // The loop also takes the last short block: read fails at the end of the file but gcount still
    // holds what it got, so a 70,000-byte file gives 65,536 bytes and then 4,464.
    while (in.read(block, sizeof block) || in.gcount() > 0)
        bytes.insert(bytes.end(), block, block + in.gcount());
    // Reaching the end sets eofbit and failbit, not badbit, so only a real read error returns
    // false.
    return !in.bad();
}

// Reads the whole file, refuses anything one of the KFormatChecks tests rejects before stb_image
// sees it, then decodes; wantedChannels 0 keeps the file's own channel count, any other value has
// stb_image convert to that many.
Decoded decode(const char* path, int wantedChannels)
{
    Decoded image;
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes))
        return image;
    if (!KFormatChecks::jpegScansWithinBound(bytes.data(), bytes.size())) {
        image.failure = "JPEG with more scans than a picture has, damaged";
        return image;
    }
    if (!KFormatChecks::jpegHuffmanTablesDecodable(bytes.data(), bytes.size())) {
        image.failure = "JPEG Huffman table missing or beyond the decoder's limits";
        return image;
    }
    if (!KFormatChecks::pnmReadable(bytes.data(), bytes.size())) {
        image.failure = "PNM with more than 8 bits a sample or an oversized side";
        return image;
    }
    if (!KFormatChecks::pngChunksFit(bytes.data(), bytes.size())) {
        image.failure = "PNG chunk running past the end of the file";
        return image;
    }
    // stbi_load_from_memory takes its length as an int.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        image.failure = "file too large";
        return image;
    }
    image.pixels.reset(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                             &image.width, &image.height, &image.channels,
                                             wantedChannels));
    if (!image.pixels)
        image.failure = stbi_failure_reason();
    // stb_image reports the file's own channel count even when it converts, so the requested count
    // is stored as the layout the buffer really has.
    if (wantedChannels != 0)
        image.channels = wantedChannels;
    return image;
}

// Asks KPathTools for the double-resolution name of path; the buffer holds the path plus the
// prefix literal and its terminator, and is then cut at the first null.
std::string doubleResolutionName(const char* path)
{
    std::string name(std::strlen(path) + sizeof("ipad3res_"), '\0');
    KPathTools::getIPad3VersionFileName(&name[0], path);
    name.resize(std::strlen(name.c_str()));
    return name;
}

// Wraps decoded bytes without copying them: four channels as ABGR8888, anything else as RGB24,
// with a pitch of width × channels bytes; the surface points into the caller's buffer, which has
// to outlive it.
SDL_Surface* wrapPixels(void* pixels, int width, int height, int channels)
{
    const Uint32 format = channels == 4 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB24;
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, channels * 8, width * channels,
                                              format);
}

SDL_Vertex makeVertex(float x, float y, float u, float v, const SDL_Color& colour)
{
    SDL_Vertex vertex;
    vertex.position = {x, y};
    vertex.color = colour;
    vertex.tex_coord = {u, v};
    return vertex;
}

SDL_Color colourFromFloats(float r, float g, float b, float a)
{
    return {colourByte(r), colourByte(g), colourByte(b), colourByte(a)};
}

// After what is queued: the renderer set to draw plain shapes of that colour, blended; null
// when the colour is transparent or there is no renderer (reported under the caller's name).
// An opaque colour is drawn unblended: it covers the same, and the software renderer fills
// two and a half times faster.
SDL_Renderer* plainShapeRenderer(const char* caller, float r, float g, float b, float a)
{
    // Queued quads are drawn first, so the plain shape lands on top of them in call order; the
    // queue is flushed even when the shape turns out transparent.
    KDrawQueue::flush();
    if (a <= 0)
        return nullptr;
    SDL_Renderer* target = renderer();
    if (!target) {
        KLog::reportAssertion(caller);
        return nullptr;
    }
    const SDL_Color colour = colourFromFloats(r, g, b, a);
    SDL_SetRenderDrawColor(target, colour.r, colour.g, colour.b, colour.a);
    SDL_SetRenderDrawBlendMode(target, colour.a == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
    return target;
}

// Mixes each byte linearly and rounds to nearest: from 0 to 255 at t 0.5 gives 127.5, which
// becomes 128.
SDL_Color lerpColour(const SDL_Color& from, const SDL_Color& to, float t)
{
    const auto mixByte = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(x + (y - x) * t));
    };
    return {mixByte(from.r, to.r), mixByte(from.g, to.g), mixByte(from.b, to.b),
            mixByte(from.a, to.a)};
}

// Caches the answer for the last renderer asked, so the check made for every quad queries SDL only
// when the renderer changes; a failed query counts as not software.
bool isSoftwareRenderer(SDL_Renderer* target)
{
    static SDL_Renderer* known = nullptr;
    static bool software = false;
    if (target != known) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        known = target;
    }
    return software;
}

// The clip rectangle as the output pixels SDL keeps, in the coordinates vertices are given in:
// SDL scales its corner and its size apart and floors each (at 1.25, the clip (7, 7, 10, 10)
// keeps pixels 8 to 19).
SDL_FRect clipKept(SDL_Renderer* target)
{
    SDL_Rect clip{};
    SDL_RenderGetClipRect(target, &clip);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    // A zero, negative or not-a-number scale would give infinite or meaningless sizes, so the clip
    // is then taken unscaled.
    if (!(scaleX > 0) || !(scaleY > 0))
        scaleX = scaleY = 1.0f;
    const auto kept = [](int logical, float scale) {
        // Scale up, floor to whole output pixels, scale back: at 1.25 the x of 7 becomes
        // floor(8.75) = 8, i.e. 6.4, and the width 10 becomes floor(12.5) = 12, i.e. 9.6, covering
        // output pixels 8 to 19.
        return static_cast<float>(std::floor(double(logical) * scale) / scale);
    };
    return {kept(clip.x, scaleX), kept(clip.y, scaleY), kept(clip.w, scaleX), kept(clip.h, scaleY)};
}

// The area geometry may cover: the viewport, within the clip rectangle if one is set, in the
// coordinates vertices are given in.
SDL_FRect drawableArea(SDL_Renderer* target)
{
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target, &viewport);
    // The area starts at 0, 0: it is in the viewport's own coordinates, as vertex positions are.
    SDL_FRect area{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    // SDL gives the letterboxed viewport in whole logical units cut down from its pixels
    // (96 pixels at a scale of 1.6 come out 59); it draws on the letterbox's whole pixels,
    // floored (1,066 for 800 units at a scale of 1.333): the area ends where they do.
    int logicalWidth = 0;
    int logicalHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_RenderGetLogicalSize(target, &logicalWidth, &logicalHeight);
    // Only when a logical size is set and drawing goes to the window rather than a texture target;
    // the letterbox KLetterbox::fit gives is taken in place of the viewport's size, divided by the
    // scale to return to logical units.
    if (logicalWidth > 0 && logicalHeight > 0 && SDL_GetRenderTarget(target) == nullptr &&
        SDL_GetRendererOutputSize(target, &outputWidth, &outputHeight) == 0) {
        const KLetterbox box =
            KLetterbox::fit(outputWidth, outputHeight, logicalWidth, logicalHeight);
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        SDL_RenderGetScale(target, &scaleX, &scaleY);
        area.w = box.getWidth() / scaleX;
        area.h = box.getHeight() / scaleY;
    }
    // The clip narrows the area in the same logical units, using the pixels SDL keeps of it rather
    // than the clip as set.
    if (SDL_RenderIsClipEnabled(target)) {
        const SDL_FRect clip = clipKept(target);
        SDL_IntersectFRect(&area, &clip, &area);
    }
    return area;
}

// Fills the rectangle (logical units) on SDL's software renderer, which fills at least one pixel
// across and down and truncates the scaled corner and size apart: here it fills, in output
// pixels, what OpenGL fills.
void fillAsOpenGL(SDL_Renderer* target, const SDL_FRect& logical)
{
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    // KTexelMatch works out which output pixels OpenGL would cover; the last argument says whether
    // the window, rather than a texture, is the target.
    const SDL_Rect pixels =
        KTexelMatch::pixelsCovered(logical, scaleX, scaleY, SDL_GetRenderTarget(target) == nullptr);
    // A rectangle covering no whole pixel draws nothing, instead of the one pixel SDL would still
    // fill.
    if (pixels.w == 0 || pixels.h == 0)
        return;
    // Filled at scale 1 so SDL neither scales nor truncates the already exact pixel rectangle
    // again; the caller's scale is put back afterwards.
    SDL_RenderSetScale(target, 1.0f, 1.0f);
    SDL_RenderFillRect(target, &pixels);
    SDL_RenderSetScale(target, scaleX, scaleY);
}

// The surface as a texture of the renderer. On the software renderer its texels stay readable
// (a streaming texture there is its surface, no copy), so that filtered copies can be sampled
// as OpenGL samples them (KTexelMatch).
SDL_Texture* textureFrom(SDL_Surface* surface)
{
    SDL_Renderer* target = renderer();
    // Other renderers, or none yet, use SDL's own conversion.
    if (!target || !isSoftwareRenderer(target))
        return SDL_CreateTextureFromSurface(target, surface);
    // The formats SDL would pick, the window's own order: copies blit without reordering bytes.
    const Uint32 format =
        surface->format->Amask != 0 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    // The bytes are converted to the chosen format first, since SDL_UpdateTexture copies them as
    // they are.
    const SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, format, 0));
    if (!converted)
        return nullptr;
    TexturePtr texture(
        SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h));
    // On failure the TexturePtr destroys the half-made texture, and the caller gets null.
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, converted->pixels, converted->pitch) != 0)
        return nullptr;
    // As SDL makes a texture of a surface with an alpha channel.
    if (surface->format->Amask != 0)
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Ownership of the texture passes to the caller.
    return texture.release();
}

// Sends four vertices (top-left, top-right, bottom-left, bottom-right) as two triangles.
// SDL 2.26's software renderer reads past the texture of a triangle reaching beyond the
// target or too large for its texture, and crashes on large pictures, and it draws a picture
// a texel short: there, every quad is cut to the target and into pieces and drawn on the
// pixels and texels OpenGL shows (KGeometryClip, KTexelMatch). On OpenGL a quad with a corner
// far off is cut to the near area, after the quads queued before it.
void drawVertices(SDL_Texture* texture, const SDL_Vertex* vertices)
{
    SDL_Renderer* target = renderer();
    const bool software = isSoftwareRenderer(target);
    // OpenGL only: a quad with any corner far off is cut to the near area and drawn at once, after
    // the queue is flushed so earlier quads stay underneath it.
    if (!software && std::any_of(vertices, vertices + 4, [](const SDL_Vertex& v) {
            return KGeometryClip::farOff(v.position.x, v.position.y);
        })) {
        KDrawQueue::flush();
        KGeometryClip cut;
        cut.addQuad(vertices, KGeometryClip::nearArea());
        cut.draw(target, texture);
        return;
    }
    SDL_FRect area{};
    // The software renderer's drawable area is kept per target in KDrawQueue and computed from SDL
    // only when none is known yet.
    if (software && !KDrawQueue::knownArea(target, area)) {
        area = drawableArea(target);
        KDrawQueue::rememberArea(target, area);
    }
    // With a queue open the quad joins it; the area goes with it only on the software renderer.
    if (KDrawQueue::isOpen()) {
        KDrawQueue::addQuad(target, texture, vertices, software ? &area : nullptr);
        return;
    }
    // Without a queue, the software renderer draws the quad at once through its own KGeometryClip:
    // pieces sized for this texture, texels matched, cut to the area.
    if (software) {
        KGeometryClip safe;
        safe.limitPieces(target, texture);
        safe.matchSoftwareTexels(target, texture);
        safe.addQuad(vertices, area);
        safe.draw(target, texture);
        return;
    }
    // OpenGL draws the quad unchanged, as the two triangles of QUAD_INDICES.
    SDL_RenderGeometry(target, texture, vertices, 4, KGeometryClip::QUAD_INDICES, 6);
}

} // namespace

// One corner of a blit before the matrices: position, texture coordinate, colour.
struct KGraphicSDL::Corner {
    float x, y, u, v;
    SDL_Color colour;
};

// Blending defaults to alpha; each picture joins the live list so cleanup can free its texture.
KGraphicSDL::KGraphicSDL() : sdlBlendMode(SDL_BLENDMODE_BLEND) { g_livePictures.addToTail(this); }

// The texture goes first, then the picture leaves the live list.
KGraphicSDL::~KGraphicSDL()
{
    freePicture();
    g_livePictures.remove(this);
}

// Must run once the window has its renderer: the white texture is made on it and the target stack
// starts empty.
void KGraphicSDL::setup(KWindowSDL* window)
{
    sdlWindow = window;
    initWhiteTexture();
    std::fill(std::begin(g_lpCurRenderTarget), std::end(g_lpCurRenderTarget), nullptr);
}

// Frees every live picture's texture and then the white texture while the renderer still exists;
// the pictures stay alive, without textures.
void KGraphicSDL::cleanup()
{
    for (KGraphicSDL* picture = g_livePictures.getHead(); picture;
         picture = static_cast<KGraphicSDL*>(picture->next))
        picture->freePicture();
    finishWhiteTexture();
    sdlWindow = nullptr;
}

// Visits every texture this module holds: each live picture's, the white one, and the scratch
// textures KScaleScratch keeps for the current renderer, if any.
void KGraphicSDL::forEachTexture(const std::function<void(SDL_Texture*)>& visit)
{
    for (KGraphicSDL* picture = g_livePictures.getHead(); picture;
         picture = static_cast<KGraphicSDL*>(picture->next)) {
        if (picture->sdlTexture)
            visit(picture->sdlTexture);
    }
    if (sdlWhiteTexture2d)
        visit(sdlWhiteTexture2d);
    if (const KScaleScratch* scratch = KScaleScratch::of(renderer()))
        scratch->forEachTexture(visit);
}

// A second call without finishWhiteTexture is reported and keeps the existing texture.
void KGraphicSDL::initWhiteTexture()
{
    if (sdlWhiteTexture2d) {
        KLog::reportAssertion("initWhiteTexture");
        return;
    }
    // One pixel, all bytes 255, wrapped as a four-channel surface: opaque white.
    Uint32 white = 0xFFFFFFFF;
    const SurfacePtr surface(wrapPixels(&white, 1, 1, 4));
    if (!surface) {
        KLog::logMessage("Creating surface failed: %s", SDL_GetError());
        return;
    }
    sdlWhiteTexture2d = SDL_CreateTextureFromSurface(renderer(), surface.get());
    if (!sdlWhiteTexture2d) {
        KLog::logMessage("Unable to create white texture! SDL Error: %s\n", SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(sdlWhiteTexture2d, SDL_ScaleModeNearest);
}

void KGraphicSDL::finishWhiteTexture()
{
    // Queued quads may still draw with the white texture, so they are drawn before it is
    // destroyed.
    KDrawQueue::flush();
    if (sdlWhiteTexture2d)
        SDL_DestroyTexture(sdlWhiteTexture2d);
    sdlWhiteTexture2d = nullptr;
}

// A target left open at the end of a frame is reported and the innermost one closed, so drawing
// returns toward the window.
void KGraphicSDL::buffersFlipped()
{
    if (KGraphicSDL* target = getCurrentRenderTarget()) {
        KLog::logMessage("OpenGL: missing endRenderToTarget");
        target->endRenderToTarget();
    }
    logStub("buffersFlipped");
}

// The innermost open target, or null when drawing goes to the window.
KGraphicSDL* KGraphicSDL::getCurrentRenderTarget()
{
    return g_lpCurRenderTarget[0];
}

// Packs the key as 0xRRGGBB, so (255, 128, 0) gives 0xFF8000; turning it off stores 0.
void KGraphicSDL::setColorKey(bool on, unsigned char r, unsigned char g, unsigned char b)
{
    colorKeyOn = on;
    colorKey =
        on ? (static_cast<unsigned long>(r) << 16 | static_cast<unsigned long>(g) << 8 | b) : 0;
}

void KGraphicSDL::setTextureColorPriority(bool on) { textureColorPriority = on; }

void KGraphicSDL::generateMipMaps(bool on) { mipmaps = on; }

void KGraphicSDL::setHalfResolution(bool on) { halfResolution = on; }

// Keeps the texture's pixel size and the logical size it gives at the current pictureScale: 1,024
// pixels at scale 2 give 512 logical units; pictureScale must be set before this is called.
void KGraphicSDL::setPixelSize(float pixelWidth, float pixelHeight)
{
    texturePixelWidth = pixelWidth;
    texturePixelHeight = pixelHeight;
    textureWidth = pixelWidth / pictureScale;
    textureHeight = pixelHeight / pictureScale;
}

// Pushes the stored blend mode to the texture; called after every texture is made and on each
// alpha-mode change, since a new texture otherwise keeps the mode it was made with.
void KGraphicSDL::applyBlendMode() const
{
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, static_cast<SDL_BlendMode>(sdlBlendMode));
}

// Last step of every load: turns the surface into sdlTexture and sets its filtering, sizes and
// blend mode. failureFormat is given the name and SDL's error, or only the error when name is
// null; the surface stays the caller's.
bool KGraphicSDL::adoptSurface(SDL_Surface* surface, const char* failureFormat, const char* name)
{
    if (!surface) {
        KLog::logMessage("Creating surface failed: %s", SDL_GetError());
        return false;
    }
    sdlTexture = textureFrom(surface);
    if (!sdlTexture) {
        if (name)
            KLog::logMessage(failureFormat, name, SDL_GetError());
        else
            KLog::logMessage(failureFormat, SDL_GetError());
        return false;
    }
    setSDLTextureScaleMode();
    setPixelSize(static_cast<float>(surface->w), static_cast<float>(surface->h));
    applyBlendMode();
    return true;
}

bool KGraphicSDL::loadPicture(const char* path, bool, bool, bool, long, KGraphicSpliceStruct*)
{
    // Loading over a loaded picture is reported and the old texture freed first, so the old one is
    // not left behind.
    if (sdlTexture) {
        KLog::reportAssertion("loadPicture");
        freePicture(); // a second load replaces the picture instead of leaking the texture
    }
    if (mipmaps)
        SDL_SetHint(MIPMAP_HINT, "1");

    Decoded image;
    pictureScale = 1.0f;
    // With double-resolution textures on, the double-resolution file is tried first; finding it
    // sets pictureScale 2, so a 2,048-pixel-wide file reads as 1,024 logical units.
    if (sdlWindow && sdlWindow->get2xTextures()) {
        image = decode(doubleResolutionName(path).c_str(), 0);
        if (image.pixels)
            pictureScale = 2.0f;
    }
    // Falls back to the named file at scale 1, also when the double-resolution file exists but
    // fails to decode.
    if (!image.pixels)
        image = decode(path, 0);
    // Half resolution overrides either scale: a 512-pixel file then reads as 1,024 logical units.
    if (halfResolution)
        pictureScale = 0.5f;
    if (!image.pixels) {
        KLog::logMessage("Loading image failed: %s", image.failure);
        return false;
    }
    // Only RGB and RGBA are wrapped; one- and two-channel files are refused.
    if (image.channels != 3 && image.channels != 4) {
        KLog::logMessage("Unknown file format: %s", path);
        return false;
    }
    // The surface borrows the decoded buffer; both are freed on return, after the texture has
    // taken its own copy of the pixels.
    const SurfacePtr surface(wrapPixels(image.pixels.get(), image.width, image.height, image.channels));
    return adoptSurface(surface.get(), "Unable to create texture from %s! SDL Error: %s\n", path);
}

// Loads the picture as RGBA and writes the mask's first channel into its alpha. The mask is taken
// at the picture's resolution: the double-resolution mask only when the double-resolution picture
// was found.
bool KGraphicSDL::loadPictureWithMask(const char* path, const char* maskPath, bool, bool, long,
                                      KGraphicSpliceStruct*)
{
    if (sdlTexture) {
        KLog::reportAssertion("loadPicture");
        freePicture();
    }
    if (mipmaps)
        SDL_SetHint(MIPMAP_HINT, "1");

    Decoded image;
    Decoded mask;
    pictureScale = 1.0f;
    if (sdlWindow && sdlWindow->get2xTextures()) {
        // Four channels are forced so that every pixel has an alpha byte to overwrite.
        image = decode(doubleResolutionName(path).c_str(), 4);
        if (image.pixels) {
            pictureScale = 2.0f;
            mask = decode(doubleResolutionName(maskPath).c_str(), 0);
        }
    }
    if (!image.pixels) {
        image = decode(path, 4);
        mask = decode(maskPath, 0);
    }
    if (halfResolution)
        pictureScale = 0.5f;

    bool loaded = false;
    if (!image.pixels) {
        KLog::logMessage("Loading image failed: %s", image.failure);
    } else if (!mask.pixels) {
        KLog::logMessage("Loading mask image failed: %s", mask.failure);
    } else if (image.width != mask.width || image.height != mask.height) {
        KLog::logMessage("Image and mask size don't match: %s", path);
    } else if (mask.channels < 1 || mask.channels > 4) {
        KLog::logMessage("Unknown file format: %s", maskPath);
    } else {
        const size_t count = static_cast<size_t>(image.width) * image.height;
        unsigned char* rgba = image.pixels.get();
        const unsigned char* maskPixels = mask.pixels.get();
        for (size_t i = 0; i < count; ++i)
            rgba[i * 4 + 3] = maskPixels[i * mask.channels];
        const SurfacePtr surface(wrapPixels(rgba, image.width, image.height, 4));
        loaded = adoptSurface(surface.get(), "Unable to create texture from %s! SDL Error: %s\n", path);
    }
    // Reset after loading, so textures made later do not pick up the mipmap hint.
    if (mipmaps)
        SDL_SetHint(MIPMAP_HINT, "0");
    return loaded;
}

bool KGraphicSDL::makePictureFromArray(const unsigned int* pixels, long width, long height,
                                       bool hiQuality, bool fixEdges, bool third,
                                       KGraphicSpliceStruct* splice)
{
    // Both settings are stored even when the call then fails.
    arrayHiQuality = hiQuality;
    arrayFixEdges = fixEdges;
    // An unsupported third flag or splice, a null array, or a picture already loaded is reported;
    // the call still goes on.
    if (third || splice || !pixels || sdlTexture)
        KLog::reportAssertion("uploadImage");
    // A null array or a zero or negative side fails with the picture left as it was.
    if (!pixels || width <= 0 || height <= 0)
        return false;
    if (sdlTexture)
        freePicture();
    pictureScale = 1.0f;
    // SDL only reads through the pointer: the texture takes its own copy.
    const SurfacePtr surface(wrapPixels(const_cast<unsigned int*>(pixels), static_cast<int>(width),
                                        static_cast<int>(height), 4));
    if (!adoptSurface(surface.get(), "Unable to create texture ! SDL Error: %s\n", nullptr))
        return false;
    // Only the caller's pointer is kept, not a copy; the texture does not depend on it.
    arrayPixels = pixels;
    return true;
}

// Not supported by this renderer: logs the call and fails.
bool KGraphicSDL::loadPictureFromPtr(const char*, const unsigned char*, long, bool, bool, bool,
                                     long, KGraphicSpliceStruct*)
{
    logStub("loadPictureFromPtr");
    return false;
}

bool KGraphicSDL::loadPictureWithMaskFromPtr(const char*, const unsigned char*, long, const char*,
                                             const unsigned char*, long, bool, bool, long,
                                             KGraphicSpliceStruct*)
{
    logStub("loadPictureWithMaskFromPtr");
    return false;
}

bool KGraphicSDL::pollArray()
{
    logStub("pollArray");
    return false;
}

// Takes this picture out of the target stack wherever it sits; if it was the innermost, SDL is
// sent back to the next target out, or to the window.
void KGraphicSDL::forgetRenderTarget()
{
    auto* const end = std::end(g_lpCurRenderTarget);
    if (std::find(std::begin(g_lpCurRenderTarget), end, this) == end)
        return;
    const bool wasCurrent = g_lpCurRenderTarget[0] == this;
    // remove packs the other entries forward in order and the freed slots at the end become null:
    // [this, A, B, null] becomes [A, B, null, null].
    std::fill(std::remove(std::begin(g_lpCurRenderTarget), end, this), end, nullptr);
    if (wasCurrent && renderer()) {
        KGraphicSDL* outer = g_lpCurRenderTarget[0];
        SDL_SetRenderTarget(renderer(), outer ? outer->sdlTexture : nullptr);
    }
}

void KGraphicSDL::freePicture()
{
    // Quads still queued with this texture are drawn before it is destroyed.
    KDrawQueue::flush();
    // A freed target must not stay on the stack, where a later end would select it again.
    forgetRenderTarget();
    if (sdlTexture)
        SDL_DestroyTexture(sdlTexture);
    sdlTexture = nullptr;
    renderTarget = false;
    setPixelSize(0, 0);
}

// Replaces any texture with a new ABGR8888 target of the given pixel size; when SDL cannot make it
// the picture is left with no texture and false is returned.
bool KGraphicSDL::makeRenderTarget(long width, long height, bool, bool, bool)
{
    if (sdlTexture)
        freePicture();
    sdlTexture = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                   static_cast<int>(width), static_cast<int>(height));
    if (!sdlTexture)
        return false;
    setSDLTextureScaleMode();
    setPixelSize(static_cast<float>(width), static_cast<float>(height));
    applyBlendMode();
    renderTarget = true;
    return true;
}

// Only records the request in clearRequested; nothing is cleared here.
void KGraphicSDL::clearRenderTarget() { clearRequested = true; }

// A picture not made by makeRenderTarget is ignored; otherwise it goes on top of the stack, the
// outer entries move one place down, and SDL draws into its texture.
void KGraphicSDL::beginRenderToTarget()
{
    // Queued quads belong to the previous target, so they are drawn before switching.
    KDrawQueue::flush();
    if (!renderTarget)
        return;
    std::copy_backward(std::begin(g_lpCurRenderTarget), std::end(g_lpCurRenderTarget) - 1,
                       std::end(g_lpCurRenderTarget));
    g_lpCurRenderTarget[0] = this;
    SDL_SetRenderTarget(renderer(), sdlTexture);
}

// Pops the innermost stack entry and selects the one beneath it; a picture that is not a target is
// ignored.
void KGraphicSDL::endRenderToTarget()
{
    KDrawQueue::flush();
    if (!renderTarget)
        return;
    // Shifts every entry up one place and nulls the last slot: [B, A, null, null] becomes [A,
    // null, null, null].
    std::copy(std::begin(g_lpCurRenderTarget) + 1, std::end(g_lpCurRenderTarget),
              std::begin(g_lpCurRenderTarget));
    g_lpCurRenderTarget[RENDER_TARGET_DEPTH - 1] = nullptr;
    // Back to the enclosing target when targets nest; the window when none is left.
    KGraphicSDL* outer = g_lpCurRenderTarget[0];
    SDL_SetRenderTarget(renderer(), outer ? outer->sdlTexture : nullptr);
}

bool KGraphicSDL::isRenderTargetLost()
{
    logStub("isRenderTargetLost");
    return false;
}

bool KGraphicSDL::grabBackBuffer(void (*)(long, long, int*, int*, int*), bool,
                                 KGraphicSpliceStruct*)
{
    logStub("grabBackBuffer");
    return false;
}

float KGraphicSDL::getWidth() { return textureWidth; }

// Ignored without a texture and for zero, negative or not-a-number sizes; source rectangles are
// divided by the new size, so a 256-pixel texture set to 512 maps source x 512 to u 1.
void KGraphicSDL::setLogicalSize(float width, float height)
{
    if (!sdlTexture || !(width > 0) || !(height > 0))
        return;
    textureWidth = width;
    textureHeight = height;
}

float KGraphicSDL::getHeight() { return textureHeight; }

long KGraphicSDL::getSurfaceWidth()
{
    logStub("getSurfaceWidth");
    return 0;
}

long KGraphicSDL::getSurfaceHeight()
{
    logStub("getSurfaceHeight");
    return 0;
}

// Only a change reaches SDL, since applying a mode flushes both the draw queue and SDL's own.
void KGraphicSDL::setTextureQuality(bool linear)
{
    if (linear == linearFiltering)
        return;
    linearFiltering = linear;
    setSDLTextureScaleMode();
}

void KGraphicSDL::setSDLTextureScaleMode()
{
    // Queued quads still use this texture and would take the new filtering, so they are drawn
    // first.
    KDrawQueue::flush();
    if (!sdlTexture)
        return;
    // Copies of the texture still in SDL's queue are drawn in the mode they were made in.
    if (SDL_Renderer* target = renderer())
        SDL_RenderFlush(target);
    SDL_SetTextureScaleMode(sdlTexture,
                            linearFiltering ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

// Mode 0 is additive and 1 alpha blending; any other is reported, recorded in alphaMode, and keeps
// the previous SDL mode.
void KGraphicSDL::setAlphaMode(long mode)
{
    if (mode == alphaMode)
        return;
    alphaMode = mode;
    switch (mode) {
    case 0:
        sdlBlendMode = SDL_BLENDMODE_ADD;
        break;
    case 1:
        sdlBlendMode = SDL_BLENDMODE_BLEND;
        break;
    default:
        KLog::reportAssertion("setAlphaMode");
        break;
    }
    applyBlendMode();
}

void KGraphicSDL::setAlphaOp(eVazizAlphaOp, eVazizAlphaOp)
{
    logStub("setAlphaOp");
}

// Mode 1 makes renderQuad tile texture coordinates outside 0..1; mode 2 on a loaded picture is
// reported; other modes leave coordinates as SDL takes them.
void KGraphicSDL::allowTextureWrap(long mode)
{
    if (mode == wrapMode)
        return;
    wrapMode = mode;
    if (sdlTexture && mode == 2)
        KLog::reportAssertion("allowTextureWrap");
}

void KGraphicSDL::setBlitColor(float r, float g, float b, float a)
{
    blitColour[0] = colourByte(r);
    blitColour[1] = colourByte(g);
    blitColour[2] = colourByte(b);
    blitAlpha = std::clamp(a, 0.0f, 1.0f);
    blitColour[3] = static_cast<uint8_t>(blitAlpha * 255.999f);
}

void KGraphicSDL::setBlitColorWhite()
{
    blitAlpha = 1.0f;
    std::fill(std::begin(blitColour), std::end(blitColour), 255);
}

// A blit's alpha byte: its own alpha times the blit colour's, so blitColour[3] changes while
// blitAlpha keeps the base; 1 or more gives exactly 255, and 0.5 × 0.5 = 0.25 gives 63.
void KGraphicSDL::setAlphaByte(float alpha)
{
    const float product = alpha * blitAlpha;
    blitColour[3] = product >= 1.0f ? 255 : static_cast<uint8_t>(product * 255.999f);
}

// Builds the four corners of a source rectangle placed at (dx, dy) in currentMatrix's space, maps
// the source to texture coordinates by the logical size, colours them, adds the world view and
// draws.
void KGraphicSDL::renderRect(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                             bool flipX, bool flipY, float* const* colours)
{
    // Without a texture SDL would fill the quad with the vertex colour, so nothing is drawn.
    if (!sdlTexture)
        return; // SDL would fill the quad with the vertex colour
    float left = dx;
    float right = dx + (sx2 - sx1);
    float top = dy;
    float bottom = dy + (sy2 - sy1);
    // Flipping swaps the screen edges and keeps the texture coordinates, so the picture mirrors
    // within the same rectangle.
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);

    // Texture coordinates from logical units: on a 512-unit-wide picture, source x 128 gives u
    // 0.25.
    const float u1 = sx1 / textureWidth;
    const float u2 = sx2 / textureWidth;
    const float v1 = sy1 / textureHeight;
    const float v2 = sy2 / textureHeight;
    // Corner order top-left, top-right, bottom-left, bottom-right, as QUAD_INDICES and
    // renderTiledQuad expect.
    Corner corners[4] = {{left, top, u1, v1, {}},
                         {right, top, u2, v1, {}},
                         {left, bottom, u1, v2, {}},
                         {right, bottom, u2, v2, {}}};
    for (int i = 0; i < 4; ++i) {
        // colours, when given, holds four RGBA float arrays in that same order and replaces the
        // blit colour.
        corners[i].colour =
            colours ? colourFromFloats(colours[i][0], colours[i][1], colours[i][2], colours[i][3])
                    : SDL_Color{blitColour[0], blitColour[1], blitColour[2], blitColour[3]};
    }
    currentMatrix.preMultiply(worldView());
    renderQuad(corners);
}

// Tiles only under wrap mode 1 and only when some corner leaves 0..1; otherwise maps the corners
// through currentMatrix and draws them as one quad.
void KGraphicSDL::renderQuad(const Corner* corners) const
{
    const auto outside = [](const Corner& corner) {
        return corner.u < 0 || corner.u > 1 || corner.v < 0 || corner.v > 1;
    };
    if (wrapMode == 1 && std::any_of(corners, corners + 4, outside)) {
        renderTiledQuad(corners);
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i] = makeVertex(corners[i].x, corners[i].y, corners[i].u, corners[i].v,
                                 corners[i].colour);
        currentMatrix.apply(vertices[i]);
    }
    drawVertices(sdlTexture, vertices);
}

// SDL2 has no texture repeat: the quad is cut at every whole texture period and each piece
// drawn with coordinates inside 0..1. Corners are top-left, top-right, bottom-left,
// bottom-right of an axis-aligned source rectangle.
void KGraphicSDL::renderTiledQuad(const Corner* corners) const
{
    // The u range comes from the top edge and v from the left edge: the source rectangle is
    // axis-aligned, so the other corners repeat them.
    const float uStart = corners[0].u;
    const float uEnd = corners[1].u;
    const float vStart = corners[0].v;
    const float vEnd = corners[2].v;
    // Cut points from one end to the other: the start, each whole number strictly between, then
    // the end. 0.5 to 2.5 gives 0.5, 1, 2, 2.5; for 2.5 to 0.5 the inner points are sorted
    // descending, giving 2.5, 2, 1, 0.5.
    const auto cuts = [](float from, float to) {
        std::vector<float> points{from};
        const float low = std::min(from, to);
        const float high = std::max(from, to);
        for (float edge = std::floor(low) + 1; edge < high; edge += 1)
            points.push_back(edge);
        points.push_back(to);
        if (from > to)
            std::sort(points.begin() + 1, points.end() - 1, std::greater<float>());
        return points;
    };
    const std::vector<float> uCuts = cuts(uStart, uEnd);
    const std::vector<float> vCuts = cuts(vStart, vEnd);
    // A point of the quad at fractions (s, t) across and down, by bilinear interpolation.
    const auto pointAt = [corners](float s, float t) {
        Corner point;
        const auto mix = [s, t](float tl, float tr, float bl, float br) {
            return (tl * (1 - s) + tr * s) * (1 - t) + (bl * (1 - s) + br * s) * t;
        };
        point.x = mix(corners[0].x, corners[1].x, corners[2].x, corners[3].x);
        point.y = mix(corners[0].y, corners[1].y, corners[2].y, corners[3].y);
        point.colour = lerpColour(lerpColour(corners[0].colour, corners[1].colour, s),
                                  lerpColour(corners[2].colour, corners[3].colour, s), t);
        return point;
    };
    // Where a cut falls along the whole range; a range of zero width gives 0 rather than dividing
    // by zero.
    const auto fraction = [](float value, float from, float to) {
        return to == from ? 0.0f : (value - from) / (to - from);
    };
    for (size_t row = 0; row + 1 < vCuts.size(); ++row) {
        // Each piece lies within one texture period; subtracting the floor of its lower end brings
        // it into 0..1: 1 to 2 becomes 0 to 1, 2 to 2.5 becomes 0 to 0.5, and -0.5 to 0 becomes
        // 0.5 to 1.
        const float periodV = std::floor(std::min(vCuts[row], vCuts[row + 1]));
        for (size_t column = 0; column + 1 < uCuts.size(); ++column) {
            const float periodU = std::floor(std::min(uCuts[column], uCuts[column + 1]));
            SDL_Vertex vertices[4];
            // i & 1 picks the right column and i >> 1 the bottom row, so i 0 to 3 gives top-left,
            // top-right, bottom-left, bottom-right.
            for (int i = 0; i < 4; ++i) {
                const float u = uCuts[column + (i & 1)];
                const float v = vCuts[row + (i >> 1)];
                // Position and colour of the piece's corner come from the whole quad at the cut's
                // fractions, so pieces meet along shared edges.
                const Corner point = pointAt(fraction(u, uStart, uEnd), fraction(v, vStart, vEnd));
                vertices[i] = makeVertex(point.x, point.y, u - periodU, v - periodV, point.colour);
                currentMatrix.apply(vertices[i]);
            }
            // Each piece is drawn on its own, through the same queue and cutting as any quad.
            drawVertices(sdlTexture, vertices);
        }
    }
}

// Sets currentMatrix to turn and zoom about the source rectangle's centre shifted by (cx, cy),
// placed so that the unturned rectangle's top-left is at (dx, dy); left and top give where the
// rectangle starts relative to that pivot. A 100 × 50 source at (10, 20) without offset: pivot
// (60, 45), left -50, top -25.
void KGraphicSDL::setCentredMatrix(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                   float angle, float zoomX, float zoomY, float cx, float cy,
                                   float& left, float& top)
{
    const float halfW = (sx2 - sx1) * 0.5f + cx;
    const float halfH = (sy2 - sy1) * 0.5f + cy;
    currentMatrix.setTranslate(dx + halfW, dy + halfH);
    currentMatrix.rotate(-angle * fDegToRad);
    currentMatrix.scale(zoomX, zoomY);
    left = -halfW;
    top = -halfH;
}

void KGraphicSDL::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                bool flipX, bool flipY)
{
    // Identity: the rectangle sits at (dx, dy) and only the world view moves it.
    currentMatrix.setIdentity();
    renderRect(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY);
}

void KGraphicSDL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                  float angle, float zoom, float alpha, bool flipX, bool flipY,
                                  float cx, float cy)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

void KGraphicSDL::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                   float angle, float zoom, float alpha, bool flipX, bool flipY,
                                   float cx, float cy)
{
    // A zero or negative zoom or alpha draws nothing.
    if (zoom <= 0 || alpha <= 0)
        return;
    blitAlphaRectFxFScale2(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, zoom, alpha, flipX, flipY, cx,
                           cy);
}

void KGraphicSDL::blitAlphaRectFxFScale2(float sx1, float sy1, float sx2, float sy2, float dx,
                                         float dy, float angle, float zoomX, float zoomY,
                                         float alpha, bool flipX, bool flipY, float cx, float cy)
{
    if (zoomX <= 0 || alpha <= 0)
        return;
    float left = 0;
    float top = 0;
    // Matrix first, then the alpha byte, then the corners relative to the pivot.
    setCentredMatrix(sx1, sy1, sx2, sy2, dx, dy, angle, zoomX, zoomY, cx, cy, left, top);
    setAlphaByte(alpha);
    renderRect(sx1, sy1, sx2, sy2, left, top, flipX, flipY);
}

void KGraphicSDL::blitAlphaRectFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                                      float c, float d, float e, float f, float alpha)
{
    // The caller's affine matrix places the source rectangle, drawn from (0, 0).
    if (alpha <= 0)
        return;
    currentMatrix.setMatrix(a, b, c, d, e, f);
    setAlphaByte(alpha);
    renderRect(sx1, sy1, sx2, sy2, 0, 0, false, false);
}

void KGraphicSDL::blitAlphaRectFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                                      float c, float d, float e, float f, float alpha, float* c1,
                                      float* c2, float* c3, float* c4)
{
    if (alpha <= 0)
        return;
    // Per-corner colours replace the blit colour entirely; an alpha other than 1 is reported and
    // otherwise not used.
    if (alpha != 1.0f)
        KLog::reportAssertion("blitAlphaRectFxFMat");
    currentMatrix.setMatrix(a, b, c, d, e, f);
    float* const colours[4] = {c1, c2, c3, c4};
    renderRect(sx1, sy1, sx2, sy2, 0, 0, false, false, colours);
}

void KGraphicSDL::blitAlphaQuadFxFMat(float sx1, float sy1, float sx2, float sy2, float a, float b,
                                      float c, float d, float e, float f, float x1, float y1,
                                      float x2, float y2, float x3, float y3, float x4, float y4,
                                      float r, float g, float blue, float alpha)
{
    // Matrix and world view transform the four given corners; (x3, y3), bottom-right, goes into
    // the fourth slot and (x4, y4), bottom-left, into the third, to the order renderQuad takes. A
    // tint other than white is reported and not applied.
    if (alpha <= 0)
        return;
    if (r != 1.0f || g != 1.0f || blue != 1.0f)
        KLog::reportAssertion("blitAlphaQuadFxFMat");
    if (!sdlTexture)
        return;
    currentMatrix.setMatrix(a, b, c, d, e, f);
    setAlphaByte(alpha);
    currentMatrix.preMultiply(worldView());
    const SDL_Color colour{blitColour[0], blitColour[1], blitColour[2], blitColour[3]};
    const float u1 = sx1 / textureWidth;
    const float u2 = sx2 / textureWidth;
    const float v1 = sy1 / textureHeight;
    const float v2 = sy2 / textureHeight;
    const Corner corners[4] = {{x1, y1, u1, v1, colour},
                               {x2, y2, u2, v1, colour},
                               {x4, y4, u1, v2, colour},
                               {x3, y3, u2, v2, colour}};
    renderQuad(corners);
}

// Opaque blits go through blitAlphaRectFxF with alpha 1.
void KGraphicSDL::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                             float angle, float zoom, bool flipX, bool flipY, float cx, float cy)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1.0f, flipX, flipY, cx, cy);
}

void KGraphicSDL::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                              float angle, float zoom, bool flipX, bool flipY, float cx, float cy)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1.0f, flipX, flipY, cx, cy);
}

// No turn and zoom 1: the rectangle lands at (dx, dy) through the centred matrix.
void KGraphicSDL::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                            bool flipX, bool flipY)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1.0f, 1.0f, flipX, flipY, 0, 0);
}

void KGraphicSDL::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                 bool flipX, bool flipY)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1.0f, 1.0f, flipX, flipY, 0, 0);
}

// Spliced blits draw as plain ones; pictures here are never spliced.
void KGraphicSDL::blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx,
                                          float dy, float angle, float zoom, float alpha,
                                          bool flipX, bool flipY, float cx, float cy)
{
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

void KGraphicSDL::blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx,
                                         short dy, float angle, float zoom, float alpha,
                                         bool flipX, bool flipY, float cx, float cy)
{
    blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
}

void KGraphicSDL::blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                    float angle, float zoom, bool flipX, bool flipY, float cx,
                                    float cy)
{
    blitSplicedRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, cx, cy);
}

// Not supported by this renderer: logs the call and draws nothing.
void KGraphicSDL::blitSplicedRectFxF(float, float, float, float, float, float, float, float, bool,
                                     bool, float, float)
{
    logStub("blitSplicedRectFxF");
}

// Unlike blitRectF, this one only logs.
void KGraphicSDL::blitRect(float, float, float, float, short, short, bool, bool)
{
    logStub("blitRect");
}

void KGraphicSDL::blitAlphaRectMaskedF(float, float, float, float, float, float, KGraphic*, float,
                                       float)
{
    logStub("blitAlphaRectMaskedF");
}

void KGraphicSDL::plotPixel(float, float, float, float, float, float a)
{
    // Logged only when the pixel would be visible.
    if (a > 0)
        logStub("plotPixel");
}

// Window pixels: no matrix, no world view and no alpha factor, only the blit colour as last set.
// Source points are divided by the logical size, and corners 3 and 4 swap slots to the order
// QUAD_INDICES needs.
void KGraphicSDL::blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3,
                                    float sv3, float su4, float sv4, float x1, float y1, float x2,
                                    float y2, float x3, float y3, float x4, float y4)
{
    if (!sdlTexture)
        return;
    const SDL_Color colour{blitColour[0], blitColour[1], blitColour[2], blitColour[3]};
    const SDL_Vertex vertices[4] = {
        makeVertex(x1, y1, su1 / textureWidth, sv1 / textureHeight, colour),
        makeVertex(x2, y2, su2 / textureWidth, sv2 / textureHeight, colour),
        makeVertex(x4, y4, su4 / textureWidth, sv4 / textureHeight, colour),
        makeVertex(x3, y3, su3 / textureWidth, sv3 / textureHeight, colour),
    };
    drawVertices(sdlTexture, vertices);
}

void KGraphicSDL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1,
                                   float dy1, float dx2, float dy2, float alpha, float, bool flipX,
                                   bool flipY, float, float)
{
    // Stretches the source onto window pixels with the blit colour times alpha; flips swap the
    // destination edges; the unnamed parameters are not used.
    if (alpha <= 0 || !sdlTexture)
        return;
    setAlphaByte(alpha);
    if (flipX)
        std::swap(dx1, dx2);
    if (flipY)
        std::swap(dy1, dy2);
    const SDL_Color colour{blitColour[0], blitColour[1], blitColour[2], blitColour[3]};
    const float u1 = sx1 / textureWidth;
    const float u2 = sx2 / textureWidth;
    const float v1 = sy1 / textureHeight;
    const float v2 = sy2 / textureHeight;
    const SDL_Vertex vertices[4] = {
        makeVertex(dx1, dy1, u1, v1, colour),
        makeVertex(dx2, dy1, u2, v1, colour),
        makeVertex(dx1, dy2, u1, v2, colour),
        makeVertex(dx2, dy2, u2, v2, colour),
    };
    drawVertices(sdlTexture, vertices);
}

void KGraphicSDL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                           float a)
{
    SDL_Renderer* target = plainShapeRenderer("drawLine", r, g, b, a);
    if (!target)
        return;
    // SDL turns the ends into ints and steps along the whole line: ends far off are brought
    // along it to the area grown by its size each way. Its steps depend on the end it starts
    // from: the cut puts the ends in one order, so that a line lights the same pixels whichever
    // end comes first. An end that is not a number or infinite is no point: the line draws
    // nothing, as a fill between corners that are not numbers.
    const SDL_FRect area = drawableArea(target);
    // The area grown by its own width and height on every side: 800 × 600 at 0, 0 becomes 2,400 ×
    // 1,800 starting at (-800, -600).
    const SDL_FRect around{area.x - area.w, area.y - area.h, area.w * 3, area.h * 3};
    // Nothing of the line lies in that area, or an end is no point: nothing is drawn.
    if (!KLineCut::cut(x1, y1, x2, y2, around))
        return;
    // SDL draws a line as filled rectangles; a line along an axis is one, from corner to
    // corner inclusive, which the software renderer fills as drawRect mends.
    if (isSoftwareRenderer(target) && (x1 == x2 || y1 == y2)) {
        // One more than the distance, since the line covers both end pixels: x 10 to 14 is 5
        // pixels wide.
        fillAsOpenGL(target, {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                              std::abs(y2 - y1) + 1});
        return;
    }
    SDL_RenderDrawLineF(target, x1, y1, x2, y2);
}

void KGraphicSDL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                           float a)
{
    SDL_Renderer* target = plainShapeRenderer("drawRect", r, g, b, a);
    if (!target)
        return;
    // Corners go through the world view; when rectBetweenCorners gives no rectangle, nothing is
    // drawn.
    worldView().apply(x1, y1);
    worldView().apply(x2, y2);
    SDL_Rect rect{};
    if (!rectBetweenCorners(x1, y1, x2, y2, rect))
        return;
    // OpenGL fills the integer rectangle directly; the software renderer goes through
    // fillAsOpenGL.
    if (!isSoftwareRenderer(target)) {
        SDL_RenderFillRect(target, &rect);
        return;
    }
    fillAsOpenGL(target, {float(rect.x), float(rect.y), float(rect.w), float(rect.h)});
}

void KGraphicSDL::drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                    float x4, float y4, float r, float g, float b, float a)
{
    // One colour for all four corners.
    drawArbitraryQuad(x1, y1, x2, y2, x3, y3, x4, y4, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b,
                      a);
}

void KGraphicSDL::drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3,
                                    float x4, float y4, float r1, float g1, float b1, float a1,
                                    float r2, float g2, float b2, float a2, float r3, float g3,
                                    float b3, float a3, float r4, float g4, float b4, float a4)
{
    // Only the first corner's alpha decides whether anything draws; nothing draws before setup or
    // without the white texture.
    if (a1 <= 0 || !renderer() || !sdlWhiteTexture2d)
        return;
    // Corners are given around the quad; slots 3 and 4 swap to top-left, top-right, bottom-left,
    // bottom-right, and the white texture spans 0..1 so that the vertex colours show unchanged.
    SDL_Vertex vertices[4] = {
        makeVertex(x1, y1, 0, 0, colourFromFloats(r1, g1, b1, a1)),
        makeVertex(x2, y2, 1, 0, colourFromFloats(r2, g2, b2, a2)),
        makeVertex(x4, y4, 0, 1, colourFromFloats(r4, g4, b4, a4)),
        makeVertex(x3, y3, 1, 1, colourFromFloats(r3, g3, b3, a3)),
    };
    for (SDL_Vertex& vertex : vertices)
        worldView().apply(vertex);
    drawVertices(sdlWhiteTexture2d, vertices);
}

// Needs a KVertexListSDL with at least three vertices and a loaded texture; final positions are
// computed into the list through the caller's matrix combined with the world view.
void KGraphicSDL::blitTriStripMat(KVertexList* list, float a, float b, float c, float d, float e,
                                  float f)
{
    auto* vertices = dynamic_cast<KVertexListSDL*>(list);
    if (!sdlTexture || !vertices || vertices->getNumVertices() < 3)
        return;
    currentMatrix.setMatrix(a, b, c, d, e, f);
    currentMatrix.preMultiply(worldView());
    currentMatrix.applyOriginalToFinal(vertices);
    // SDL_RenderGeometryRaw reads positions and texture coordinates as float pairs 8 bytes apart
    // and colours 4 bytes apart; the assertion holds the list's layout to that.
    constexpr int PAIR_STRIDE = sizeof(KVertexListSDL::Position);
    constexpr int COLOUR_STRIDE = sizeof(KVertexListSDL::Colour);
    static_assert(PAIR_STRIDE == 8 && COLOUR_STRIDE == 4, "SDL_RenderGeometryRaw strides");
    SDL_Renderer* target = renderer();
    // Queued quads are drawn first so the list lands over them.
    KDrawQueue::flush();
    // On OpenGL, a list with a vertex far off is cut to the near area.
    const bool software = isSoftwareRenderer(target);
    const KVertexListSDL::Position* positions = vertices->getFinalPositions();
    // The software renderer always tries the cut path; OpenGL takes it only when some vertex is
    // far off.
    if (software || std::any_of(positions, positions + vertices->getNumVertices(),
                                [](const KVertexListSDL::Position& p) {
                                    return KGeometryClip::farOff(p.x, p.y);
                                })) {
        KGeometryClip clipped;
        if (software) {
            clipped.limitPieces(target, sdlTexture);
            clipped.matchSoftwareTexels(target, sdlTexture);
        }
        // addTriangles returns false when the list can be drawn as it is, and then the raw call
        // below draws it.
        if (clipped.addTriangles(*vertices,
                                 software ? drawableArea(target) : KGeometryClip::nearArea())) {
            clipped.draw(target, sdlTexture);
            return;
        }
    }
    // The last argument gives the size of each index: 4 bytes.
    SDL_RenderGeometryRaw(target, sdlTexture, &vertices->getFinalPositions()->x, PAIR_STRIDE,
                          reinterpret_cast<const SDL_Color*>(vertices->getColours()), COLOUR_STRIDE,
                          &vertices->getTexCoords()->x, PAIR_STRIDE, vertices->getNumVertices(),
                          vertices->getIndices(), vertices->getIndexCount(), 4);
}

// Copies the texture unblended into a new target texture of the wanted format and reads it back
// with SDL_RenderReadPixels, 4 bytes a pixel; pixels must hold width × height × 4 bytes. The
// previous target is restored whether or not it worked.
bool KGraphicSDL::readBack(uint32_t format, void* pixels) const
{
    KDrawQueue::flush();
    SDL_Renderer* target = renderer();
    int width = 0;
    int height = 0;
    if (!sdlTexture || SDL_QueryTexture(sdlTexture, nullptr, nullptr, &width, &height) != 0) {
        KLog::logMessage("Failed querying texture: %s\n", SDL_GetError());
        return false;
    }
    const TexturePtr copy(SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy) {
        KLog::logMessage("Failed creating render texture: %s\n", SDL_GetError());
        return false;
    }
    SDL_Texture* const previousTarget = SDL_GetRenderTarget(target);
    bool done = false;
    if (SDL_SetRenderTarget(target, copy.get()) != 0) {
        KLog::logMessage("Failed setting render target: %s\n", SDL_GetError());
    } else {
        // The copy starts as transparent black, so pixels the texture leaves out read as zero.
        SDL_SetRenderDrawColor(target, 0, 0, 0, 0);
        SDL_RenderClear(target);
        // Copied unblended so that translucent pixels keep their colour and alpha.
        SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(sdlTexture, &blendMode);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
        const bool copied = SDL_RenderCopy(target, sdlTexture, nullptr, nullptr) == 0;
        SDL_SetTextureBlendMode(sdlTexture, blendMode);
        if (!copied)
            KLog::logMessage("Failed copying texture data: %s\n", SDL_GetError());
        else if (SDL_RenderReadPixels(target, nullptr, format, pixels, width * 4) != 0)
            KLog::logMessage("Failed reading pixel data: %s\n", SDL_GetError());
        else
            done = true;
    }
    // Drawing carries on into whatever target was open before the read-back.
    SDL_SetRenderTarget(target, previousTarget);
    return done;
}

void KGraphicSDL::getPixels(unsigned int*& pixels)
{
    getPixels1(pixels);
}

// The array is sized from the texture's pixel size and zeroed, so a failed read leaves zeros; the
// caller owns it either way.
void KGraphicSDL::getPixels1(unsigned int*& pixels)
{
    pixels = nullptr;
    if (!sdlTexture) {
        KLog::logMessage("Failed querying texture: %s\n", "no texture");
        return;
    }
    const size_t count =
        static_cast<size_t>(texturePixelWidth) * static_cast<size_t>(texturePixelHeight);
    pixels = new unsigned int[count]();
    readBack(SDL_PIXELFORMAT_ARGB8888, pixels);
}

void KGraphicSDL::getPixels2(unsigned int*&) {}

// Unknown formats fail before anything is read. The texture is read back as RGBA bytes, four a
// pixel, the layout stbi_write takes; PNG is given the row stride, width × 4.
bool KGraphicSDL::savePicture(const char* path, long format)
{
    if (format != K_IMAGE_BMP && format != K_IMAGE_JPG && format != K_IMAGE_PNG)
        return false;
    if (!sdlTexture) {
        KLog::logMessage("Failed querying texture: %s\n", "no texture");
        return false;
    }
    const int width = static_cast<int>(texturePixelWidth);
    const int height = static_cast<int>(texturePixelHeight);
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * SAVE_COMPONENTS);
    if (!readBack(SDL_PIXELFORMAT_ABGR8888, rgba.data()))
        return false;
    switch (format) {
    case K_IMAGE_BMP:
        if (stbi_write_bmp(path, width, height, SAVE_COMPONENTS, rgba.data()))
            return true;
        KLog::logMessage("Failed stbi_write_bmp\n");
        return false;
    case K_IMAGE_JPG:
        if (stbi_write_jpg(path, width, height, SAVE_COMPONENTS, rgba.data(), JPEG_QUALITY))
            return true;
        KLog::logMessage("Failed stbi_write_jpg\n");
        return false;
    default:
        if (stbi_write_png(path, width, height, SAVE_COMPONENTS, rgba.data(),
                           width * SAVE_COMPONENTS))
            return true;
        KLog::logMessage("Failed stbi_write_png\n");
        return false;
    }
}

bool KGraphicSDL::isSpliced()
{
    return false;
}

// Logs the call and returns 1.
float KGraphicSDL::get3dUDivider()
{
    logStub("get3dUDivider");
    return 1.0f;
}

float KGraphicSDL::get3dVDivider()
{
    logStub("get3dVDivider");
    return 1.0f;
}
