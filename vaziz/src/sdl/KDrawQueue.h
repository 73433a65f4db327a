#ifndef KDRAWQUEUE_H
#define KDRAWQUEUE_H

#include <SDL.h>

// Textured quads held back while a batch is open and sent to SDL in runs of one texture and
// blend mode. A quad joins the latest run of its texture and blend mode when no quad queued
// after that run overlaps it, so that pictures of one texture drawn among pictures of others
// that they do not touch go out in one draw call and the picture stays the same. Any other
// drawing, a change of target, clip rectangle or texture, and the end of the batch send the
// queued runs first (flush).
class KDrawQueue {
public:
    static void begin();
    // Sends the queued runs and closes the batch.
    static void end();
    static bool isOpen();
    // Queues the quad (top-left, top-right, bottom-left, bottom-right); area: where it may
    // reach, cut to it when it reaches beyond, into pieces small enough for its texture and
    // onto the texels OpenGL shows (the software renderer's needs), or null.
    static void addQuad(SDL_Renderer* target, SDL_Texture* texture, const SDL_Vertex* quad,
                        const SDL_FRect* area);
    // Sends the queued runs in order; the batch stays open.
    static void flush();
    // The area that quads on target may cover, as rememberArea kept it since the last flush;
    // false when none is kept. The engine flushes before it changes the target, the clip
    // rectangle or the view, so the area stays the same until then.
    static bool knownArea(SDL_Renderer* target, SDL_FRect& area);
    static void rememberArea(SDL_Renderer* target, const SDL_FRect& area);
    // Runs held back: the draw calls the next flush makes.
    static int getRunCount();
};

#endif
