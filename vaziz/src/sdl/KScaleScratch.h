#ifndef KSCALESCRATCH_H
#define KSCALESCRATCH_H

#include "KBilinear.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Color;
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
    // Draws the source's texels sampled as OpenGL samples a filtered texture (KBilinear) onto
    // the output pixels `to` of the renderer's target (at scale 1), blended as the source
    // blends, with the colour. A sampled picture no larger than the window is kept while the
    // frames draw it (see frameShown), so that a picture drawn the same way every frame is
    // sampled once; a larger one is sampled and drawn in tiles of at most the window's size.
    // False, drawing nothing, when the source's texels cannot be read (only a streaming
    // texture's can, of four bytes a pixel) or no texture can be made.
    bool drawResampled(SDL_Renderer* renderer, SDL_Texture* source, const KBilinear::Axis& across,
                       const KBilinear::Axis& down, bool turned, const SDL_Rect& to,
                       const SDL_Color& colour);
    // The frame is shown: the sampled pictures it did not draw are freed.
    void frameShown();
    // Whether drawResampled can read the texture's texels.
    static bool readable(SDL_Texture* texture);
    // Kept for the window's renderer from now on (see of), until released.
    void attachTo(SDL_Window* window);
    // The scratch attached to the renderer's window; null for none.
    static KScaleScratch* of(SDL_Renderer* renderer);
    // Frees the textures and leaves the window: before the renderer goes.
    void release();
    // Calls visit with each scratch texture: kept on purpose, one per pixel format and use, each
    // at most the window's size (the copies are cut to the window, the sampled ones drawn in
    // tiles of its size), and the sampled pictures kept, together at most twice the window's
    // pixels.
    void forEachTexture(const std::function<void(SDL_Texture*)>& visit) const;

private:
    struct Scratch {
        std::uint32_t format;
        int access;
        SDL_Texture* texture;
        int width, height;
    };
    // A source's texels sampled for one copy, kept while the frames draw it. The picture
    // depends on the source and the sampling alone, not on where it lands.
    struct Sampled {
        SDL_Texture* source;
        KBilinear::Axis across, down;
        bool turned;
        int width, height;
        SDL_Texture* texture;
        bool drawn; // since the last frame shown
    };
    // The scratch for the format and access, made or grown to hold width x height; null when
    // it cannot be.
    SDL_Texture* scratchFor(SDL_Renderer* renderer, std::uint32_t format, int access, int width,
                            int height);
    // The sampled picture kept for the copy, sampled now if need be; null when it is larger than
    // the window, would take the kept pictures past their bound, or cannot be made.
    SDL_Texture* kept(SDL_Renderer* renderer, SDL_Texture* source, const KBilinear::Axis& across,
                      const KBilinear::Axis& down, bool turned, int width, int height);
    // Frees the sampled pictures that match.
    void forget(const std::function<bool(const Sampled&)>& which);
    // The sampled pictures kept of the source; forgotten first when the source is not the
    // texture they were sampled from (a texture made anew where a freed one was).
    void forgetIfNew(SDL_Texture* source);
    // The window's size in pixels.
    void windowPixels(int& width, int& height) const;

    std::vector<Scratch> scratches;
    std::vector<Sampled> sampled;
    long long sampledPixels = 0;
    SDL_Window* window = nullptr;
};

#endif
