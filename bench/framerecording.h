// What an engine frame asks SDL to draw, recorded call by call, and drawn again through raw SDL
// the fastest way SDL 2 offers the same pixels: a copy that nothing turns or flips as a plain
// copy, the geometry of consecutive calls that share their texture, target and state as one
// call, an opaque colour's fill or line unblended, and a texture's update as it came. The
// benchmark programs that link it have SDL's drawing calls wrapped (see bench/CMakeLists.txt),
// so a recording sees every call the engine makes; outside a recording the calls go straight
// on to SDL.
#ifndef FRAMERECORDING_H
#define FRAMERECORDING_H

#include <SDL.h>

#include <string>
#include <vector>

class FrameRecording {
public:
    // Records the SDL drawing that frame does, in place of what was recorded before.
    void record(void (*frame)());
    // Draws the recorded calls again on the renderer they were recorded on.
    void draw() const;
    // The calls of each kind and the pixels they cover, e.g. "12 copies (1.2 Mpx), ...".
    std::string describe() const;

    enum class Kind { GEOMETRY, COPY, FILL, LINE, CLEAR, UPLOAD };
    struct Call {
        Kind kind = Kind::CLEAR;
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* target = nullptr;
        bool clipped = false;
        SDL_Rect clip{};
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color colour{}; // the texture's colour and alpha mod, or the draw colour
        // Geometry: its vertices and indices in the recording's arrays.
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // Copy: the source (null for the whole texture), the place (null for the whole
        // target), the turn and flip; a fill's rectangle; a line from (x, y) to (x + w, y + h).
        bool wholeSource = true, wholeTarget = true;
        SDL_Rect source{};
        SDL_FRect place{};
        double angle = 0;
        bool centred = true;
        SDL_FPoint centre{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // Upload: the texture's rectangle (source) and its rows in the recording's bytes.
        size_t firstByte = 0;
        int pitch = 0;
    };

    // Called by the wrapped SDL functions while a recording runs.
    static FrameRecording* active();
    void add(const Call& call);
    void addGeometry(Call call, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
    // A texture's rectangle given new pixels (rows pitch bytes apart, four bytes a pixel).
    void addUpload(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels, int pitch);

private:
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<unsigned char> bytes;
};

#endif // FRAMERECORDING_H
