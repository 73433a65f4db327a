/*
 * Plays one animation definition over game time: update advances the time by the speed multiplier
 * each step, wraps or ends it, and walks the frame index forward frame by frame, using frameStart
 * as the start time of the current frame. setTimePosition, which play calls, places both the index
 * and frameStart by summing frame lengths from the start. The accessors read the current frame
 * from the definition, and matchTimingWith copies another animation's playback state when the two
 * timings agree.
 */
#include "dozeanimation.h"

#include "dozeanimationdef.h"
#include "dozelistener.h"
#include "dozemath.h"
#include "dozetimer.h"
#include "dozevector2d.h"

namespace DOZE
{

Animation::Animation(Listener* listener, AnimationDef* definition, double speedMult)
    : definition(definition)
    , listener(listener)
    , speedMult(speedMult)
{
}

void Animation::update()
{
    if (!playing)
        return;
    time += speedMult * Timer::dt;
    const double total = definition->getTime();
    // A looping definition subtracts one total and restarts the frame walk at frame 0. A
    // non-looping one holds at the end and reports to the listener only once, guarded by done.
    if (time >= total) {
        if (definition->getLooping()) {
            time -= total;
            frameIndex = 0;
            frameStart = 0;
        } else {
            time = total;
            if (!done) {
                done = true;
                if (listener)
                    listener->animationDone(this);
            }
        }
    }
    const int last = definition->getNumFrames() - 1;
    // Once done, the animation stays on the last frame and skips the walk.
    if (done) {
        frameIndex = last;
        return;
    }
    // Moves forward while time has reached the end of the current frame. For example, with four
    // 0.25 s frames, index 0 and time 0.6, the ends 0.25 and 0.5 are passed, and the loop stops on
    // frame 2 with frameStart at 0.5.
    for (int passed = 0; passed < MAX_FRAMES_PER_UPDATE; ++passed) {
        // After ++frameIndex runs past the last frame, the clamp keeps the index in range before
        // its length is read.
        clampInt(frameIndex, 0, last);
        const double end = frameStart + definition->getRealFrameTime(frameIndex);
        if (time < end)
            break;
        ++frameIndex;
        frameStart = end;
    }
    clampInt(frameIndex, 0, last);
}

void Animation::setTimePosition(double t)
{
    time = t;
    // Only one total is subtracted. For example, t = 1.3 on a 1 s looping definition gives 0.3.
    if (t >= definition->getTime() && definition->getLooping())
        time = t - definition->getTime();
    frameStart = 0;
    double end = 0;
    for (int i = 0; i < definition->getNumFrames(); ++i) {
        end += definition->getRealFrameTime(i);
        // A boundary hit exactly stays in the earlier frame.
        if (end >= time) {
            // With four 0.25 s frames and t = 0.5, frame 0 ends at 0.25, which is below t, so
            // frameStart becomes 0.25. Frame 1 ends at 0.5, which is not below t, so frame 1 is
            // chosen.
            frameIndex = i;
            return;
        }
        frameStart = end;
    }
    frameIndex = definition->getNumFrames() - 1;
}

void Animation::play()
{
    playing = true;
    setTimePosition(definition->getTimeOffset());
}

ImageMap* Animation::getImageMap() const
{
    const AnimationFrame* frame = definition->getFrame(frameIndex);
    return frame ? frame->imageMap : nullptr;
}

int Animation::getCellNum() const
{
    const AnimationFrame* frame = definition->getFrame(frameIndex);
    return frame ? frame->cell : 0;
}

bool Animation::getFlipX() const
{
    const AnimationFrame* frame = definition->getFrame(frameIndex);
    return frame && frame->flipX;
}

bool Animation::getFlipY() const
{
    const AnimationFrame* frame = definition->getFrame(frameIndex);
    return frame && frame->flipY;
}

int Animation::getPriority() const
{
    const AnimationFrame* frame = definition->getFrame(frameIndex);
    // A frame priority of -1 means the frame takes the definition's priority.
    return frame && frame->priority != -1 ? frame->priority : definition->getPriority();
}

void Animation::getCurrentVars(bool& flipX, bool& flipY, float& scale, float& angle, float& opacity,
                               Vector2d& offset) const
{
    // time - frameStart is how far the animation is into the current frame, which is what the
    // easing uses.
    definition->getCurrentVars(frameIndex, static_cast<float>(time - frameStart), flipX, flipY,
                               scale, angle, opacity, offset);
}

bool Animation::matchTimingWith(const Animation* other)
{
    if (!other || !definition->sameTimingAs(other->definition))
        return false;
    // Every playback field is copied, but the definition and the listener stay this animation's
    // own.
    time = other->time;
    frameIndex = other->frameIndex;
    speedMult = other->speedMult;
    frameStart = other->frameStart;
    done = other->done;
    playing = other->playing;
    return true;
}

void Animation::setNeededImages() const
{
    definition->setNeededImages();
}

} // namespace DOZE
