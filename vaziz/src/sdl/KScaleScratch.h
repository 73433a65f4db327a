#ifndef KSCALESCRATCH_H
#define KSCALESCRATCH_H

#include "KBilinear.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// Where SDL 2.26's software renderer scales a filtered copy before it lays it on the window,
// kept from frame to frame. Left to itself, SDL makes a surface of the copy's size, clears it,
// scales into it and frees it again for every filtered copy drawn with blending or a colour:
// a picture filling the window costs its size in fresh memory each frame. Here the same
// scaling lands in a texture made once per pixel format, so the picture is the same to the
// last bit.
class KScaleScratch {
public:
    KScaleScratch() = default;
    KScaleScratch(const KScaleScratch&) = delete;
    KScaleScratch& operator=(const KScaleScratch&) = delete;
    ~KScaleScratch();

    // The rectangle `from` of the source scaled to width x height, as SDL scales it, at the
    // top-left corner of the texture returned, which blends as the source does. Null when the
    // renderer draws to a texture (whose viewport and clip a detour would lose) or the scratch
    // cannot be made: then the copy is drawn directly.
    SDL_Texture* scaled(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from,
                        int width, int height);
    // The source's texels sampled as OpenGL samples a filtered texture (KBilinear) into width x
    // height pixels at the top-left corner of the texture returned, which blends as the source
    // does. Null when the source's texels cannot be read (only a streaming texture's can, of
    // four bytes a pixel) or the scratch cannot be made.
    SDL_Texture* resampled(SDL_Renderer* renderer, SDL_Texture* source,
                           const KBilinear::Axis& across, const KBilinear::Axis& down, bool turned,
                           int width, int height);
    // Whether resampled can read the texture's texels.
    static bool readable(SDL_Texture* texture);
    // Kept for the window's renderer from now on (see of), until released.
    void attachTo(SDL_Window* window);
    // The scratch attached to the renderer's window; null for none.
    static KScaleScratch* of(SDL_Renderer* renderer);
    // Frees the textures and leaves the window: before the renderer goes.
    void release();
    // Calls visit with each scratch texture: kept on purpose, one per pixel format and use, at most
    // the window's size (the copies are cut to the window).
    void forEachTexture(const std::function<void(SDL_Texture*)>& visit) const;

private:
    struct Scratch {
        std::uint32_t format;
        int access;
        SDL_Texture* texture;
        int width, height;
    };
    // The scratch for the format and access, made or grown to hold width x height; null when
    // it cannot be.
    SDL_Texture* scratchFor(SDL_Renderer* renderer, std::uint32_t format, int access, int width,
                            int height);

    std::vector<Scratch> scratches;
    // Sampled rows on their way to a scratch: at most 64 kB, or one row of the window.
    std::vector<std::uint8_t> rows;
    SDL_Window* window = nullptr;
};

#endif
