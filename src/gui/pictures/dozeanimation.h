#ifndef DOZE_ANIMATION_H
#define DOZE_ANIMATION_H

namespace DOZE
{

class AnimationDef;
class ImageMap;
class Listener;
class Vector2d;

// The playback state of one animation definition (not owned): a time position advanced by
// the game step, the frame playing, and a one-time report to a listener (not owned) when a
// non-looping animation reaches its end.
class Animation
{
public:
    Animation(Listener* listener, AnimationDef* definition, double speedMult);

    // Advances by speed × Timer::dt, once per game update. Passes at most
    // MAX_FRAMES_PER_UPDATE frames in one call, however large the step.
    void update();
    // Jumps to a time, seconds; past the end of a looping definition wraps once.
    void setTimePosition(double t);
    double getTimePosition() const { return time; }
    // Plays from the definition's time offset; does not clear done.
    void play();
    void stop() { playing = false; }
    bool isPlaying() const { return playing; }
    bool isDone() const { return done; }
    double getSpeedMult() const { return speedMult; }
    void setSpeedMult(double mult) { speedMult = mult; }

    AnimationDef* getAnimationDef() const { return definition; }
    int getFrameIndex() const { return frameIndex; }
    // Of the current frame; null, 0 and false without one.
    ImageMap* getImageMap() const;
    int getCellNum() const;
    bool getFlipX() const;
    bool getFlipY() const;
    // The current frame's priority, or the definition's when the frame has -1.
    int getPriority() const;
    // The current frame's values, eased toward the next frame when it interpolates.
    void getCurrentVars(bool& flipX, bool& flipY, float& scale, float& angle, float& opacity,
                        Vector2d& offset) const;
    // Takes over the other's position when both definitions have the same timing; false,
    // and nothing changed, otherwise.
    bool matchTimingWith(const Animation* other);
    void setNeededImages() const;

    static constexpr int MAX_FRAMES_PER_UPDATE = 30;

private:
    AnimationDef* definition;
    Listener* listener;
    double time = 0;
    int frameIndex = 0;
    double frameStart = 0;
    bool done = false;
    bool playing = true;
    double speedMult;
};

} // namespace DOZE

#endif
