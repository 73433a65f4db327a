#include "KScaleScratch.h"

#include <SDL.h>

#include <algorithm>

namespace {

const char* const WINDOW_DATA = "KScaleScratch";

} // namespace

KScaleScratch::~KScaleScratch() { release(); }

SDL_Texture* KScaleScratch::scaled(SDL_Renderer* renderer, SDL_Texture* source,
                                   const SDL_Rect& from, int width, int height)
{
    Uint32 format = 0;
    if (SDL_GetRenderTarget(renderer) ||
        SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr) != 0)
        return nullptr;
    SDL_Texture* scratch = scratchFor(renderer, format, width, height);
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

SDL_Texture* KScaleScratch::scratchFor(SDL_Renderer* renderer, std::uint32_t format, int width,
                                       int height)
{
    auto found = std::find_if(scratches.begin(), scratches.end(), [format](const Scratch& scratch) {
        return scratch.format == format;
    });
    if (found != scratches.end() && found->width >= width && found->height >= height)
        return found->texture;
    if (found == scratches.end())
        found = scratches.insert(scratches.end(), Scratch{format, nullptr, 0, 0});
    // Grown to the largest copy yet, so that a few sizes settle on one texture.
    const int grownWidth = std::max(found->width, width);
    const int grownHeight = std::max(found->height, height);
    if (found->texture)
        SDL_DestroyTexture(found->texture);
    found->texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, grownWidth, grownHeight);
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
