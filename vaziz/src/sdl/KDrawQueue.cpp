#include "KDrawQueue.h"

#include "KGeometryClip.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace {

// How many runs back a quad looks for its run: the search stays short when many textures
// alternate.
constexpr size_t MAX_LOOK_BACK = 16;
// Boxes grow by this many pixels each way before the overlap test, so that quads whose edges
// meet never change places.
constexpr float BOX_MARGIN = 1.0f;
const SDL_FRect NO_CUT{-FLT_MAX / 4, -FLT_MAX / 4, FLT_MAX / 2, FLT_MAX / 2};

struct Box {
    float x1, y1, x2, y2;
    bool overlaps(const Box& other) const
    {
        return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }
    void add(const Box& other)
    {
        x1 = std::min(x1, other.x1);
        y1 = std::min(y1, other.y1);
        x2 = std::max(x2, other.x2);
        y2 = std::max(y2, other.y2);
    }
};

struct Run {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Box bounds{};
    std::vector<Box> boxes;
    KGeometryClip geometry;
};

struct Queue {
    bool open = false;
    SDL_Renderer* target = nullptr;
    std::vector<Run> runs; // the first used runs hold quads; the rest keep their memory
    size_t used = 0;
    SDL_Renderer* areaTarget = nullptr; // null: no area kept
    SDL_FRect area{};
};

Queue& queue()
{
    static Queue* q = new Queue(); // never destroyed: drawing may end during exit
    return *q;
}

Box boxOf(const SDL_Vertex* quad)
{
    Box box{quad[0].position.x, quad[0].position.y, quad[0].position.x, quad[0].position.y};
    for (int i = 1; i < 4; ++i)
        box.add(
            Box{quad[i].position.x, quad[i].position.y, quad[i].position.x, quad[i].position.y});
    return Box{box.x1 - BOX_MARGIN, box.y1 - BOX_MARGIN, box.x2 + BOX_MARGIN, box.y2 + BOX_MARGIN};
}

bool touches(const Run& run, const Box& box)
{
    return run.bounds.overlaps(box) && std::any_of(run.boxes.begin(), run.boxes.end(),
                                                   [&](const Box& b) { return b.overlaps(box); });
}

// The run the quad joins: the latest of its texture and blend mode that no later run's quad
// overlaps; null when there is none.
Run* runFor(SDL_Texture* texture, SDL_BlendMode blend, const Box& box)
{
    Queue& q = queue();
    for (size_t back = 0; back < std::min(q.used, MAX_LOOK_BACK); ++back) {
        Run& run = q.runs[q.used - 1 - back];
        if (run.texture == texture && run.blend == blend)
            return &run;
        if (touches(run, box))
            return nullptr;
    }
    return nullptr;
}

} // namespace

void KDrawQueue::begin()
{
    queue().open = true;
    queue().areaTarget = nullptr;
}

void KDrawQueue::end()
{
    flush();
    queue().open = false;
}

bool KDrawQueue::isOpen() { return queue().open; }

void KDrawQueue::addQuad(SDL_Renderer* target, SDL_Texture* texture, const SDL_Vertex* quad,
                         const SDL_FRect* area)
{
    Queue& q = queue();
    if (q.target != target)
        flush();
    q.target = target;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    const Box box = boxOf(quad);
    Run* run = runFor(texture, blend, box);
    if (!run) {
        if (q.used == q.runs.size())
            q.runs.emplace_back();
        run = &q.runs[q.used++];
        run->texture = texture;
        run->blend = blend;
        run->bounds = box;
        run->boxes.clear();
        run->geometry.clear();
        if (area) {
            run->geometry.limitPieces(target, texture);
            run->geometry.matchSoftwareTexels(target, texture);
        }
    }
    run->bounds.add(box);
    run->boxes.push_back(box);
    run->geometry.addQuad(quad, area ? *area : NO_CUT);
}

int KDrawQueue::getRunCount() { return static_cast<int>(queue().used); }

void KDrawQueue::flush()
{
    Queue& q = queue();
    for (size_t i = 0; i < q.used; ++i) {
        Run& run = q.runs[i];
        // The texture's blend mode may have changed since the quads were queued.
        SDL_BlendMode current = run.blend;
        SDL_GetTextureBlendMode(run.texture, &current);
        SDL_SetTextureBlendMode(run.texture, run.blend);
        run.geometry.draw(q.target, run.texture);
        SDL_SetTextureBlendMode(run.texture, current);
    }
    q.used = 0;
    q.areaTarget = nullptr;
}

bool KDrawQueue::knownArea(SDL_Renderer* target, SDL_FRect& area)
{
    const Queue& q = queue();
    if (!q.open || !target || q.areaTarget != target)
        return false;
    area = q.area;
    return true;
}

void KDrawQueue::rememberArea(SDL_Renderer* target, const SDL_FRect& area)
{
    Queue& q = queue();
    if (!q.open)
        return;
    q.areaTarget = target;
    q.area = area;
}
