#include "KScaleScratch.h"

#include <SDL.h>

#include <algorithm>

namespace {

const char* const WINDOW_DATA = "KScaleScratch";

// The rows sampled at once: 64 kB.
constexpr size_t ROW_BYTES = 64 * 1024;

} // namespace

KScaleScratch::~KScaleScratch() { release(); }

SDL_Texture* KScaleScratch::scaled(SDL_Renderer* renderer, SDL_Texture* source,
                                   const SDL_Rect& from, int width, int height)
{
    Uint32 format = 0;
    if (SDL_GetRenderTarget(renderer) ||
        SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    SDL_Texture* scratch = scratchFor(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scratch)
        return nullptr;
    // Scaled as the source's own pixels, then blended as they would have been.
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    Uint8 alpha = 255;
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
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(source, blendMode);
    SDL_SetTextureColorMod(source, red, green, blue);
    SDL_SetTextureAlphaMod(source, alpha);
    if (!drawn)
        return nullptr;
    SDL_SetTextureBlendMode(scratch, blendMode);
    return scratch;
}

bool KScaleScratch::readable(SDL_Texture* texture)
{
    Uint32 format = 0;
    int access = 0;
    return texture && SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0 &&
           access == SDL_TEXTUREACCESS_STREAMING && SDL_BYTESPERPIXEL(format) == 4 &&
           !SDL_ISPIXELFORMAT_FOURCC(format);
}

SDL_Texture* KScaleScratch::resampled(SDL_Renderer* renderer, SDL_Texture* source,
                                      const KBilinear::Axis& across, const KBilinear::Axis& down,
                                      bool turned, int width, int height)
{
    Uint32 format = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    if (!readable(source) ||
        SDL_QueryTexture(source, &format, nullptr, &textureWidth, &textureHeight) != 0)
        return nullptr;
    SDL_Texture* scratch = scratchFor(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!scratch)
        return nullptr;
    // On the software renderer a streaming texture's lock hands its own pixels.
    void* texels = nullptr;
    int texelPitch = 0;
    if (SDL_LockTexture(source, nullptr, &texels, &texelPitch) != 0)
        return nullptr;
    // Sampled a few rows at a time into the rows kept, and handed to SDL as an update.
    const int pitch = width * 4;
    if (rows.size() < static_cast<size_t>(pitch))
        rows.resize(std::max(static_cast<size_t>(pitch), ROW_BYTES));
    const int rowsAtOnce = static_cast<int>(rows.size() / static_cast<size_t>(pitch));
    bool updated = true;
    for (int top = 0; top < height && updated; top += rowsAtOnce) {
        const int count = std::min(rowsAtOnce, height - top);
        const KBilinear::Axis fromTop{down.at + down.perPixel * top, down.perPixel};
        KBilinear::sample(
            {static_cast<const std::uint8_t*>(texels), texelPitch, textureWidth, textureHeight},
            across, fromTop, turned, rows.data(), pitch, width, count);
        const SDL_Rect band{0, top, width, count};
        updated = SDL_UpdateTexture(scratch, &band, rows.data(), pitch) == 0;
    }
    SDL_UnlockTexture(source);
    if (!updated)
        return nullptr;
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(source, &blendMode);
    SDL_SetTextureBlendMode(scratch, blendMode);
    return scratch;
}

SDL_Texture* KScaleScratch::scratchFor(SDL_Renderer* renderer, std::uint32_t format, int access,
                                       int width, int height)
{
    auto found =
        std::find_if(scratches.begin(), scratches.end(), [format, access](const Scratch& scratch) {
            return scratch.format == format && scratch.access == access;
        });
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
    found->width = found->texture ? grownWidth : 0;
    found->height = found->texture ? grownHeight : 0;
    return found->texture;
}

void KScaleScratch::attachTo(SDL_Window* attached)
{
    window = attached;
    SDL_SetWindowData(window, WINDOW_DATA, this);
}

KScaleScratch* KScaleScratch::of(SDL_Renderer* renderer)
{
    SDL_Window* window = renderer ? SDL_RenderGetWindow(renderer) : nullptr;
    return window ? static_cast<KScaleScratch*>(SDL_GetWindowData(window, WINDOW_DATA)) : nullptr;
}

void KScaleScratch::release()
{
    if (window)
        SDL_SetWindowData(window, WINDOW_DATA, nullptr);
    window = nullptr;
    std::vector<std::uint8_t>().swap(rows);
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
}
