/*
 * Keeps per-window textures that replace SDL's throwaway scaling surfaces and hold bilinear
 * resampled pictures. scaled redirects the renderer to a reusable target scratch, copies the
 * source with its modes neutralised, then restores them. drawResampled first asks kept for a
 * cached picture; otherwise it samples tile by tile into a streaming scratch. Kept pictures are
 * keyed by source, axes, turn and size. Each frame that uses a picture marks it drawn, and
 * frameShown drops the undrawn ones. attachTo must come first: the window gives the size bounds,
 * and of() finds the scratch through the window's data.
 */
#include "KScaleScratch.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Key under which attachTo stores this object in the window's data and of() looks it up.
const char* const WINDOW_DATA = "KScaleScratch";

// The sampled pictures kept: at most this many times the window's pixels.
constexpr long long KEPT_WINDOWS = 2;

} // namespace

KScaleScratch::~KScaleScratch() { release(); }

SDL_Texture* KScaleScratch::scaled(SDL_Renderer* renderer, SDL_Texture* source,
                                   const SDL_Rect& from, int width, int height)
{
    Uint32 format = 0;
    // Switching to the scratch and back to a null target is only right when no target was set
    // before.
    if (SDL_GetRenderTarget(renderer) ||
        SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    // Reuses, or grows, the single target scratch kept for this pixel format.
    SDL_Texture* scratch = scratchFor(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scratch)
        return nullptr;
    // Scaled as the source's own pixels, then blended as they would have been.
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    Uint8 alpha = 255;
    // The source's modes are saved and then neutralised so that the scratch receives the raw
    // texels; they are restored right after the copy.
    SDL_GetTextureBlendMode(source, &blendMode);
    SDL_GetTextureColorMod(source, &red, &green, &blue);
    SDL_GetTextureAlphaMod(source, &alpha);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // The window's viewport, clip and scale come back with it.
    const SDL_Rect to{0, 0, width, height};
    const bool drawn = SDL_SetRenderTarget(renderer, scratch) == 0 &&
                       SDL_RenderCopy(renderer, source, &from, &to) == 0;
    // Restored whether or not the copy worked, so a failure leaves the renderer and the source as
    // they were.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(source, blendMode);
    SDL_SetTextureColorMod(source, red, green, blue);
    SDL_SetTextureAlphaMod(source, alpha);
    if (!drawn)
        return nullptr;
    // Only the blend mode is carried over to the scratch; its colour and alpha mods are not set
    // here.
    SDL_SetTextureBlendMode(scratch, blendMode);
    return scratch;
}

bool KScaleScratch::readable(SDL_Texture* texture)
{
    Uint32 format = 0;
    int access = 0;
    // A FOURCC format is excluded even at four bytes a pixel, because its texels are not laid out
    // as packed pixels.
    return texture && SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING && SDL_BYTESPERPIXEL(format) == 4 &&
           !SDL_ISPIXELFORMAT_FOURCC(format);
}

bool KScaleScratch::drawResampled(SDL_Renderer* renderer, SDL_Texture* source,
                                  const KBilinear::Axis& across, const KBilinear::Axis& down,
                                  bool turned, const SDL_Rect& to, const SDL_Color& colour)
{
    Uint32 format = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // An empty destination draws nothing and reports false.
    if (!readable(source) || to.w <= 0 || to.h <= 0 ||
        SDL_QueryTexture(source, &format, nullptr, &textureWidth, &textureHeight) != 0)
        return false;
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &blendMode);
    // The sampled pixels at the top-left corner of the picture, blended as the source's.
    const auto copy = [&](SDL_Texture* picture, const SDL_Rect& onto) {
        SDL_SetTextureBlendMode(picture, blendMode);
        SDL_SetTextureColorMod(picture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(picture, colour.a);
        const SDL_Rect from{0, 0, onto.w, onto.h};
        return SDL_RenderCopy(renderer, picture, &from, &onto) == 0;
    };
    // kept returns null for a picture larger than the window, past the bound, or impossible to
    // make; tiling then takes over.
    if (SDL_Texture* picture = kept(renderer, source, across, down, turned, to.w, to.h))
        return copy(picture, to);
    // Tiles of at most the window's size, each sampled into the scratch and drawn (locking the
    // scratch again runs the copy of the last tile first).
    int tileWidth = 0;
    int tileHeight = 0;
    windowPixels(tileWidth, tileHeight);
    // At least 1, so an unknown window size (0 x 0) still advances; at most the destination, so
    // the scratch grows no larger than needed. Example: window 800x600 and destination 1000x300
    // give 800x300 tiles, two across, of widths 800 and 200.
    tileWidth = std::clamp(tileWidth, 1, to.w);
    tileHeight = std::clamp(tileHeight, 1, to.h);
    SDL_Texture* scratch =
        scratchFor(renderer, format, SDL_TEXTUREACCESS_STREAMING, tileWidth, tileHeight);
    // On the software renderer a streaming texture's lock hands its own pixels.
    void* texels = nullptr;
    int texelPitch = 0;
    // The source stays locked across every tile and is unlocked once after the loops. A missing
    // scratch returns before the lock is taken.
    if (!scratch || SDL_LockTexture(source, nullptr, &texels, &texelPitch) != 0)
        return false;
    const KBilinear::Texels read{static_cast<const std::uint8_t*>(texels), texelPitch, textureWidth,
                                 textureHeight};
    bool drawn = true;
    for (int top = 0; top < to.h && drawn; top += tileHeight) {
        for (int left = 0; left < to.w && drawn; left += tileWidth) {
            // The last tile of each row and column is cut to what remains.
            const SDL_Rect tile{0, 0, std::min(tileWidth, to.w - left),
                                std::min(tileHeight, to.h - top)};
            void* pixels = nullptr;
            int pitch = 0;
            drawn = SDL_LockTexture(scratch, &tile, &pixels, &pitch) == 0;
            if (!drawn)
                break;
            // Each axis is moved to the tile's origin: the start shifts by perPixel times the
            // tile's offset, and the step stays the same. Example: at=0.5, perPixel=2, left=800
            // gives at=1600.5.
            KBilinear::sample(read, {across.at + across.perPixel * left, across.perPixel},
                              {down.at + down.perPixel * top, down.perPixel}, turned,
                              static_cast<std::uint8_t*>(pixels), pitch, tile.w, tile.h);
            SDL_UnlockTexture(scratch);
            // copy's from rectangle picks the scratch's top-left tile.w x tile.h, which is where
            // the tile was sampled.
            drawn = copy(scratch, {to.x + left, to.y + top, tile.w, tile.h});
        }
    }
    SDL_UnlockTexture(source);
    return drawn;
}

SDL_Texture* KScaleScratch::kept(SDL_Renderer* renderer, SDL_Texture* source,
                                 const KBilinear::Axis& across, const KBilinear::Axis& down,
                                 bool turned, int width, int height)
{
    int windowWidth = 0;
    int windowHeight = 0;
    windowPixels(windowWidth, windowHeight);
    // With no window both bounds are 0, so no picture is kept.
    if (width > windowWidth || height > windowHeight)
        return nullptr;
    // Drops pictures cached for an earlier texture at the same address before the lookup.
    forgetIfNew(source);
    const auto same = [](const KBilinear::Axis& a, const KBilinear::Axis& b) {
        return a.at == b.at && a.perPixel == b.perPixel;
    };
    // On a hit the picture is marked drawn, so the next frameShown keeps it.
    for (Sampled& picture : sampled) {
        if (picture.source == source && picture.width == width && picture.height == height &&
            picture.turned == turned && same(picture.across, across) && same(picture.down, down)) {
            picture.drawn = true;
            return picture.texture;
        }
    }
    // Computed in long long so that large sizes cannot overflow int.
    const long long pixels = static_cast<long long>(width) * height;
    Uint32 format = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // Bound example: an 800x600 window allows 960000 kept pixels. With 500000 already kept, a
    // 640x480 picture (307200) fits, but a second one would not.
    if (sampledPixels + pixels > KEPT_WINDOWS * windowWidth * windowHeight ||
        SDL_QueryTexture(source, &format, nullptr, &textureWidth, &textureHeight) != 0)
        return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* texels = nullptr;
    int texelPitch = 0;
    void* pixelsOut = nullptr;
    int pitch = 0;
    // A texture that was made is destroyed when the source cannot be locked, so nothing leaks.
    if (!texture || SDL_LockTexture(source, nullptr, &texels, &texelPitch) != 0) {
        if (texture)
            SDL_DestroyTexture(texture);
        return nullptr;
    }
    const bool locked = SDL_LockTexture(texture, nullptr, &pixelsOut, &pitch) == 0;
    if (locked) {
        KBilinear::sample(
            {static_cast<const std::uint8_t*>(texels), texelPitch, textureWidth, textureHeight},
            across, down, turned, static_cast<std::uint8_t*>(pixelsOut), pitch, width, height);
        SDL_UnlockTexture(texture);
    }
    // The source is unlocked whether or not the picture could be locked.
    SDL_UnlockTexture(source);
    if (!locked) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // Recorded as drawn so that the frame which made it also keeps it.
    sampled.push_back({source, across, down, turned, width, height, texture, true});
    sampledPixels += pixels;
    return texture;
}

void KScaleScratch::forgetIfNew(SDL_Texture* source)
{
    // The user data marks textures this scratch has already seen, so later calls skip the scan.
    if (SDL_GetTextureUserData(source) == this)
        return;
    forget([source](const Sampled& picture) { return picture.source == source; });
    SDL_SetTextureUserData(source, this);
}

void KScaleScratch::frameShown()
{
    // Undrawn pictures are dropped first; then the flags are cleared, so each picture must be
    // drawn again to survive the next frame.
    forget([](const Sampled& picture) { return !picture.drawn; });
    for (Sampled& picture : sampled)
        picture.drawn = false;
}

void KScaleScratch::forget(const std::function<bool(const Sampled&)>& which)
{
    // The pictures to keep move to the front in their order. Each one in the tail is destroyed and
    // its area taken off sampledPixels.
    const auto gone =
        std::stable_partition(sampled.begin(), sampled.end(),
                              [&which](const Sampled& picture) { return !which(picture); });
    for (auto picture = gone; picture != sampled.end(); ++picture) {
        SDL_DestroyTexture(picture->texture);
        sampledPixels -= static_cast<long long>(picture->width) * picture->height;
    }
    sampled.erase(gone, sampled.end());
}

void KScaleScratch::windowPixels(int& width, int& height) const
{
    width = 0;
    height = 0;
    // Without an attached window the size stays 0 x 0.
    if (window)
        SDL_GetWindowSizeInPixels(window, &width, &height);
}

SDL_Texture* KScaleScratch::scratchFor(SDL_Renderer* renderer, std::uint32_t format, int access,
                                       int width, int height)
{
    auto found =
        std::find_if(scratches.begin(), scratches.end(), [format, access](const Scratch& scratch) {
            return scratch.format == format && scratch.access == access;
        });
    // Matched on format and access, and reused only when it already covers the requested size.
    if (found != scratches.end() && found->width >= width && found->height >= height)
        return found->texture;
    if (found == scratches.end())
        found = scratches.insert(scratches.end(), Scratch{format, access, nullptr, 0, 0});
    // Grown to the largest copy yet, so that a few sizes settle on one texture.
    const int grownWidth = std::max(found->width, width);
    const int grownHeight = std::max(found->height, height);
    if (found->texture)
        SDL_DestroyTexture(found->texture);
    found->texture = SDL_CreateTexture(renderer, format, access, grownWidth, grownHeight);
    // If creation fails, the entry stays with a null texture and zero size, so the next call tries
    // again.
    found->width = found->texture ? grownWidth : 0;
    found->height = found->texture ? grownHeight : 0;
    return found->texture;
}

void KScaleScratch::attachTo(SDL_Window* attached)
{
    window = attached;
    // of() later reaches this object through the renderer's window.
    SDL_SetWindowData(window, WINDOW_DATA, this);
}

KScaleScratch* KScaleScratch::of(SDL_Renderer* renderer)
{
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    return window ? static_cast<KScaleScratch*>(SDL_GetWindowData(window, WINDOW_DATA)) : nullptr;
}

void KScaleScratch::release()
{
    // Clears the window's data so of() no longer returns a released scratch.
    if (window)
        SDL_SetWindowData(window, WINDOW_DATA, nullptr);
    window = nullptr;
    // Matching every picture frees them all and brings sampledPixels back to 0.
    forget([](const Sampled&) { return true; });
    for (const Scratch& scratch : scratches) {
        if (scratch.texture)
            SDL_DestroyTexture(scratch.texture);
    }
    scratches.clear();
}

void KScaleScratch::forEachTexture(const std::function<void(SDL_Texture*)>& visit) const
{
    for (const Scratch& scratch : scratches) {
        if (scratch.texture)
            visit(scratch.texture);
    }
    for (const Sampled& picture : sampled)
        visit(picture.texture);
}
