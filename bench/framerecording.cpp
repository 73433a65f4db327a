/*
 * Records the SDL drawing calls a frame makes so that they can be replayed and summed up. The
 * linker-wrapped SDL functions at the end of the file feed the recording that g_active points to,
 * and g_active is set only while record() runs the frame. Each wrapper reads the renderer's state
 * (target, clip, texture colour or draw colour, blend mode), stores it with the call's arguments
 * in a Call, and then passes the call on to SDL. Geometry calls in a row that share one state are
 * merged over shared vertex and index arrays, and uploads copy their pixels into a byte buffer.
 * draw() restores each call's state and reissues it, and describe() counts calls and covered
 * pixels for each kind.
 */
#include "framerecording.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The recording that the wrappers write into. It is null outside record(), and then the wrappers
// only pass calls on to SDL.
FrameRecording* g_active = nullptr;

// The state that every call draws with: its target and clip rectangle.
FrameRecording::Call callOn(SDL_Renderer* renderer, FrameRecording::Kind kind)
{
    FrameRecording::Call call;
    call.kind = kind;
    call.renderer = renderer;
    call.target = SDL_GetRenderTarget(renderer);
    call.clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &call.clip);
    return call;
}

// A textured call's texture with its blend mode and colour.
FrameRecording::Call textured(SDL_Renderer* renderer, FrameRecording::Kind kind,
                              SDL_Texture* texture)
{
    FrameRecording::Call call = callOn(renderer, kind);
    call.texture = texture;
    if (texture) {
        SDL_GetTextureBlendMode(texture, &call.blend);
        SDL_GetTextureColorMod(texture, &call.colour.r, &call.colour.g, &call.colour.b);
        SDL_GetTextureAlphaMod(texture, &call.colour.a);
    }
    return call;
}

// An untextured call's draw colour and blend mode.
FrameRecording::Call coloured(SDL_Renderer* renderer, FrameRecording::Kind kind)
{
    FrameRecording::Call call = callOn(renderer, kind);
    SDL_GetRenderDrawColor(renderer, &call.colour.r, &call.colour.g, &call.colour.b,
                           &call.colour.a);
    SDL_GetRenderDrawBlendMode(renderer, &call.blend);
    return call;
}

// Decides whether a geometry call may join the one before it. Clip rectangles are compared only
// when clipping is on, and colours are compared byte for byte.
bool sameState(const FrameRecording::Call& a, const FrameRecording::Call& b)
{
    return a.renderer == b.renderer && a.target == b.target && a.clipped == b.clipped &&
           (!a.clipped || std::memcmp(&a.clip, &b.clip, sizeof a.clip) == 0) &&
           a.texture == b.texture && a.blend == b.blend &&
           std::memcmp(&a.colour, &b.colour, sizeof a.colour) == 0;
}

// Null arguments are kept as flags (wholeSource, wholeTarget, centred), so that draw() passes null
// again instead of a zeroed rectangle or point.
void copyCall(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
              const SDL_FRect* place, double angle, const SDL_FPoint* centre, SDL_RendererFlip flip)
{
    FrameRecording::Call call = textured(renderer, FrameRecording::Kind::COPY, texture);
    call.wholeSource = source == nullptr;
    call.source = source ? *source : SDL_Rect{};
    call.wholeTarget = place == nullptr;
    call.place = place ? *place : SDL_FRect{};
    call.angle = angle;
    call.centred = centre == nullptr;
    call.centre = centre ? *centre : SDL_FPoint{};
    call.flip = flip;
    g_active->add(call);
}

SDL_FRect floatRect(const SDL_Rect& rect)
{
    return SDL_FRect{static_cast<float>(rect.x), static_cast<float>(rect.y),
                     static_cast<float>(rect.w), static_cast<float>(rect.h)};
}

void fillCall(SDL_Renderer* renderer, const SDL_FRect* rect)
{
    FrameRecording::Call call = coloured(renderer, FrameRecording::Kind::FILL);
    call.wholeTarget = rect == nullptr;
    call.place = rect ? *rect : SDL_FRect{};
    g_active->add(call);
}

// The line is kept as its start point and its delta in place; draw() adds them back. For example,
// (10, 20) to (30, 5) is stored as {10, 20, 20, -15}.
void lineCall(SDL_Renderer* renderer, float x1, float y1, float x2, float y2)
{
    FrameRecording::Call call = coloured(renderer, FrameRecording::Kind::LINE);
    call.place = SDL_FRect{x1, y1, x2 - x1, y2 - y1};
    g_active->add(call);
}

// Puts back the state a call was recorded with. The target is changed only when it differs. The
// clip is set every time, and null turns it off. Textured kinds carry their state on the texture;
// the others carry it on the renderer's draw colour and blend mode.
void setState(const FrameRecording::Call& call)
{
    if (SDL_GetRenderTarget(call.renderer) != call.target)
        SDL_SetRenderTarget(call.renderer, call.target);
    SDL_RenderSetClipRect(call.renderer, call.clipped ? &call.clip : nullptr);
    if (call.kind == FrameRecording::Kind::GEOMETRY || call.kind == FrameRecording::Kind::COPY) {
        if (call.texture) {
            SDL_SetTextureBlendMode(call.texture, call.blend);
            SDL_SetTextureColorMod(call.texture, call.colour.r, call.colour.g, call.colour.b);
            SDL_SetTextureAlphaMod(call.texture, call.colour.a);
        }
        return;
    }
    SDL_SetRenderDrawColor(call.renderer, call.colour.r, call.colour.g, call.colour.b,
                           call.colour.a);
    // An opaque colour blended draws what it draws unblended, which SDL fills faster.
    const bool opaque = call.colour.a == SDL_ALPHA_OPAQUE && call.blend == SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(call.renderer, opaque ? SDL_BLENDMODE_NONE : call.blend);
}

// The logical size if one is set, and the output size otherwise. Whole-target fills, copies and
// clears count this many pixels.
double targetPixels(SDL_Renderer* renderer)
{
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(renderer, &width, &height);
    if (width == 0)
        SDL_GetRendererOutputSize(renderer, &width, &height);
    return static_cast<double>(width) * height;
}

} // namespace

FrameRecording* FrameRecording::active() { return g_active; }

// All four buffers are emptied, because calls index into them by offset. The frame runs inside
// this call, and only its drawing calls are recorded.
void FrameRecording::record(void (*frame)())
{
    calls.clear();
    vertices.clear();
    indices.clear();
    bytes.clear();
    g_active = this;
    frame();
    g_active = nullptr;
}

void FrameRecording::add(const Call& call) { calls.push_back(call); }

// Copies only rect.w * 4 bytes of each row and drops the source's padding, so the stored pitch is
// tight. For example, a rect 10 wide with a pitch of 64 keeps 40 bytes per row.
void FrameRecording::addUpload(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels,
                               int pitch)
{
    Call call;
    call.kind = Kind::UPLOAD;
    call.texture = texture;
    call.source = rect;
    call.firstByte = bytes.size();
    call.pitch = rect.w * 4;
    const auto* rows = static_cast<const unsigned char*>(pixels);
    for (int row = 0; row < rect.h; ++row)
        bytes.insert(bytes.end(), rows + static_cast<size_t>(row) * pitch,
                     rows + static_cast<size_t>(row) * pitch + call.pitch);
    calls.push_back(call);
}

// Joins the last call when that call is geometry with the same state. Indices are relative to the
// call's firstVertex, so new indices are offset by the vertices the merged call already holds. For
// example, after one quad of 4 vertices, a second quad's indices 0–5 become 4–9. Without indices,
// 0, 1, 2, … are generated, so replay can always pass an index array.
void FrameRecording::addGeometry(Call call, const SDL_Vertex* added, int vertexCount,
                                 const int* addedIndices, int indexCount)
{
    const bool joins =
        !calls.empty() && calls.back().kind == Kind::GEOMETRY && sameState(calls.back(), call);
    if (!joins) {
        call.firstVertex = vertices.size();
        call.firstIndex = indices.size();
        calls.push_back(call);
    }
    Call& into = calls.back();
    const int base = static_cast<int>(vertices.size() - into.firstVertex);
    vertices.insert(vertices.end(), added, added + vertexCount);
    for (int i = 0; i < indexCount; ++i)
        indices.push_back(base + (addedIndices ? addedIndices[i] : i));
    into.vertexCount += static_cast<size_t>(vertexCount);
    into.indexCount += static_cast<size_t>(indexCount);
}

// Replays in recorded order, so each upload lands before the draws that sample it. Uploads carry
// no renderer state, so setState is skipped for them.
void FrameRecording::draw() const
{
    for (const Call& call : calls) {
        if (call.kind != Kind::UPLOAD)
            setState(call);
        switch (call.kind) {
        case Kind::GEOMETRY:
            SDL_RenderGeometry(call.renderer, call.texture, &vertices[call.firstVertex],
                               static_cast<int>(call.vertexCount), &indices[call.firstIndex],
                               static_cast<int>(call.indexCount));
            break;
        case Kind::COPY: {
            const SDL_Rect* source = call.wholeSource ? nullptr : &call.source;
            const SDL_FRect* place = call.wholeTarget ? nullptr : &call.place;
            // An upright, unflipped copy is reissued as a plain copy.
            if (call.angle == 0 && call.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(call.renderer, call.texture, source, place);
            else
                SDL_RenderCopyExF(call.renderer, call.texture, source, place, call.angle,
                                  call.centred ? nullptr : &call.centre, call.flip);
            break;
        }
        case Kind::FILL:
            SDL_RenderFillRectF(call.renderer, call.wholeTarget ? nullptr : &call.place);
            break;
        case Kind::LINE:
            SDL_RenderDrawLineF(call.renderer, call.place.x, call.place.y,
                                call.place.x + call.place.w, call.place.y + call.place.h);
            break;
        case Kind::CLEAR:
            SDL_RenderClear(call.renderer);
            break;
        case Kind::UPLOAD:
            SDL_UpdateTexture(call.texture, &call.source, &bytes[call.firstByte], call.pitch);
            break;
        }
    }
}

// Tallies are indexed by the Kind value, so their order must follow Kind's order. Pixel counts add
// up overdraw rather than counting distinct pixels.
std::string FrameRecording::describe() const
{
    struct Tally {
        const char* name;
        int count = 0;
        double pixels = 0;
    };
    Tally tallies[] = {{"geometry calls"}, {"copies"}, {"fills"},
                       {"lines"},          {"clears"}, {"uploads"}};
    size_t triangles = 0;
    for (const Call& call : calls) {
        Tally& tally = tallies[static_cast<int>(call.kind)];
        ++tally.count;
        if (call.kind == Kind::GEOMETRY) {
            triangles += call.indexCount / 3;
            // The loop bound stops at the last full triangle when the index count is not a
            // multiple of three.
            for (size_t i = call.firstIndex; i + 2 < call.firstIndex + call.indexCount; i += 3) {
                const SDL_FPoint& a = vertices[call.firstVertex + indices[i]].position;
                const SDL_FPoint& b = vertices[call.firstVertex + indices[i + 1]].position;
                const SDL_FPoint& c = vertices[call.firstVertex + indices[i + 2]].position;
                // Half the absolute cross product gives the triangle's area. For example, (0,0),
                // (32,0), (0,32) gives 512.
                tally.pixels +=
                    std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            }
        } else if (call.kind == Kind::UPLOAD) {
            tally.pixels += static_cast<double>(call.source.w) * call.source.h;
        } else if (call.kind == Kind::CLEAR || call.wholeTarget) {
            // Lines add no pixels, even when they are flagged as covering the whole target.
            tally.pixels += call.kind == Kind::LINE ? 0 : targetPixels(call.renderer);
        } else if (call.kind != Kind::LINE) {
            tally.pixels += std::fabs(call.place.w * call.place.h);
        }
    }
    std::string text;
    for (const Tally& tally : tallies) {
        char part[96];
        std::snprintf(part, sizeof part, "%s%d %s (%.2f Mpx)", text.empty() ? "" : ", ",
                      tally.count, tally.name, tally.pixels / 1e6);
        text += part;
    }
    char part[64];
    std::snprintf(part, sizeof part, "; %zu triangles", triangles);
    return text + part;
}

// The wrapped SDL drawing calls (linked with --wrap): recorded while a recording runs, and
// passed on to SDL in any case so that the engine's frame draws as it does without them.
extern "C" {

// With the linker's --wrap, calls to each SDL function from the wrapped objects land in its
// __wrap_ version, and __real_ reaches SDL itself.
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderGeometryRaw(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*,
                                 int, const float*, int, int, const void*, int, int);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyEx(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                            const SDL_Point*, SDL_RendererFlip);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);
int __real_SDL_RenderDrawLine(SDL_Renderer*, int, int, int, int);
int __real_SDL_RenderDrawLineF(SDL_Renderer*, float, float, float, float);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount)
{
    // Recorded before being passed on, and passed on whether or not a recording runs.
    if (g_active)
        g_active->addGeometry(textured(renderer, FrameRecording::Kind::GEOMETRY, texture), vertices,
                              vertexCount, indices, indexCount);
    return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

int __wrap_SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy,
                                 int xyStride, const SDL_Color* colours, int colourStride,
                                 const float* uv, int uvStride, int vertexCount,
                                 const void* indices, int indexCount, int indexSize)
{
    // Strided positions, colours and optional texture coordinates are unpacked into SDL_Vertex.
    // The vector is value-initialised, so texture coordinates stay zero when uv is null. Indices
    // of 1 or 2 bytes are widened to int; any other size is read as int.
    if (g_active) {
        std::vector<SDL_Vertex> vertices(static_cast<size_t>(vertexCount));
        auto bytes = [](const void* p) { return static_cast<const char*>(p); };
        for (int i = 0; i < vertexCount; ++i) {
            const auto* position = reinterpret_cast<const float*>(bytes(xy) + i * xyStride);
            vertices[i].position = {position[0], position[1]};
            vertices[i].color =
                *reinterpret_cast<const SDL_Color*>(bytes(colours) + i * colourStride);
            if (uv) {
                const auto* texel = reinterpret_cast<const float*>(bytes(uv) + i * uvStride);
                vertices[i].tex_coord = {texel[0], texel[1]};
            }
        }
        std::vector<int> wide(static_cast<size_t>(indexCount));
        for (int i = 0; i < indexCount; ++i) {
            if (!indices)
                wide[i] = i;
            else if (indexSize == 1)
                wide[i] = static_cast<const uint8_t*>(indices)[i];
            else if (indexSize == 2)
                wide[i] = static_cast<const uint16_t*>(indices)[i];
            else
                wide[i] = static_cast<const int*>(indices)[i];
        }
        g_active->addGeometry(textured(renderer, FrameRecording::Kind::GEOMETRY, texture),
                              vertices.data(), vertexCount, wide.data(),
                              indices ? indexCount : vertexCount);
    }
    return __real_SDL_RenderGeometryRaw(renderer, texture, xy, xyStride, colours, colourStride, uv,
                                        uvStride, vertexCount, indices, indexCount, indexSize);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* place)
{
    if (g_active) {
        // Integer rectangles are stored as floats, so replay reissues them through the float
        // calls.
        const SDL_FRect floating = place ? floatRect(*place) : SDL_FRect{};
        copyCall(renderer, texture, source, place ? &floating : nullptr, 0, nullptr, SDL_FLIP_NONE);
    }
    return __real_SDL_RenderCopy(renderer, texture, source, place);
}

int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* place)
{
    if (g_active)
        copyCall(renderer, texture, source, place, 0, nullptr, SDL_FLIP_NONE);
    return __real_SDL_RenderCopyF(renderer, texture, source, place);
}

int __wrap_SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                            const SDL_Rect* place, double angle, const SDL_Point* centre,
                            SDL_RendererFlip flip)
{
    if (g_active) {
        const SDL_FRect floating = place ? floatRect(*place) : SDL_FRect{};
        // The integer centre is converted to a float point in the same way; null is kept as
        // centred.
        const SDL_FPoint floatingCentre =
            centre ? SDL_FPoint{static_cast<float>(centre->x), static_cast<float>(centre->y)}
                   : SDL_FPoint{};
        copyCall(renderer, texture, source, place ? &floating : nullptr, angle,
                 centre ? &floatingCentre : nullptr, flip);
    }
    return __real_SDL_RenderCopyEx(renderer, texture, source, place, angle, centre, flip);
}

int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* place, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip)
{
    if (g_active)
        copyCall(renderer, texture, source, place, angle, centre, flip);
    return __real_SDL_RenderCopyExF(renderer, texture, source, place, angle, centre, flip);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    if (g_active) {
        const SDL_FRect floating = rect ? floatRect(*rect) : SDL_FRect{};
        fillCall(renderer, rect ? &floating : nullptr);
    }
    return __real_SDL_RenderFillRect(renderer, rect);
}

int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect)
{
    if (g_active)
        fillCall(renderer, rect);
    return __real_SDL_RenderFillRectF(renderer, rect);
}

int __wrap_SDL_RenderDrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2)
{
    if (g_active)
        lineCall(renderer, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2));
    return __real_SDL_RenderDrawLine(renderer, x1, y1, x2, y2);
}

int __wrap_SDL_RenderDrawLineF(SDL_Renderer* renderer, float x1, float y1, float x2, float y2)
{
    if (g_active)
        lineCall(renderer, x1, y1, x2, y2);
    return __real_SDL_RenderDrawLineF(renderer, x1, y1, x2, y2);
}

int __wrap_SDL_RenderClear(SDL_Renderer* renderer)
{
    // A clear records the draw colour, which setState restores before SDL_RenderClear replays it.
    if (g_active)
        g_active->add(coloured(renderer, FrameRecording::Kind::CLEAR));
    return __real_SDL_RenderClear(renderer);
}

int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels,
                             int pitch)
{
    // Querying the texture also gives its size, which stands in for a null rect as the whole
    // texture.
    Uint32 format = 0;
    SDL_Rect whole{};
    // Only four-byte pixels are drawn from updates (the software renderer's scaled copies).
    if (g_active && SDL_QueryTexture(texture, &format, nullptr, &whole.w, &whole.h) == 0 &&
        SDL_BYTESPERPIXEL(format) == 4)
        g_active->addUpload(texture, rect ? *rect : whole, pixels, pitch);
    return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}

} // extern "C"
