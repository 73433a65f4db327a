#ifndef VISUALREPANIMATIONS_H
#define VISUALREPANIMATIONS_H

#include <string>
#include <vector>

#include "visualrepsprites.h"

class SoundEffect;

// A picture of named animations (a body and its moving parts), each played by its own
// sprite and drawn in the order of the animations' current priorities, with an optional
// small-size animation and sounds played when the animation passes given moments of its
// loop. The move speed can scale the playing speed (VisualRep::setScaleToMoveSpeed).
class VisualRepAnimations : public VisualRepSprites {
public:
    VisualRepAnimations() = default;
    // The sprites with their playing animations and the same sounds; the sound timing
    // starts again from 0.
    VisualRepAnimations(const VisualRepAnimations& other);
    ~VisualRepAnimations() override = default;

    VisualRep* clone() const override { return new VisualRepAnimations(*this); }
    int getVisualRepType() const override { return KIND_ANIMATIONS; }
    void init() override;

    // A name that no animation definition has adds nothing.
    virtual void addAnimation(const std::string& name);
    // The sprite is tinted before it starts playing.
    virtual void addAnimationStartColour(const std::string& name, const DOZE::Colour& colour);
    // The sprite keeps this colour's red, green and blue; later tints change its alpha only.
    virtual void addAnimationLockColour(const std::string& name, const DOZE::Colour& colour);
    virtual void setMiniAnimation(double threshold, const std::string& name);
    // The sound effect of that name plays each time the animation passes time (seconds). A
    // name that the sound-effect system does not know adds nothing.
    virtual void addSound(const std::string& name, double time);
    int getNumSounds() const { return static_cast<int>(sounds.size()); }
    SoundEffect* getSoundEffect(int i) const { return sounds[static_cast<size_t>(i)].effect; }
    double getSoundTime(int i) const { return sounds[static_cast<size_t>(i)].time; }

    // Whether a sound at time t plays when the animation went from prev to now; when now
    // is below prev the animation has started its loop again.
    static bool soundDue(double prev, double now, double t);
    // Plays the sounds whose moments the timing animation passed since the last call.
    virtual void updateSounds(ElementEntity* entity);

    // Stable order by ascending priority, but only when some sprite's priority is below its
    // predecessor's (the first compared with -1).
    void sortSprites();

    void setScaleMultiplier(double multiplier) override;
    int getNaturalExtentX1() const override;
    int getNaturalExtentX2() const override;
    int getNaturalExtentY1() const override;
    int getNaturalExtentY2() const override;
    std::string getOneNeededImage() const override;
    bool doneAnimation() const override;
    void resetAnimation() override;
    void randomizeAnimPos() override;
    void update(ElementEntity* entity) override;
    void draw(SpriteToScreen* view) override;

protected:
    void prepareDraw() override { sortSprites(); }

private:
    struct TimedSound {
        SoundEffect* effect; // owned by the sound-effect system
        double time;
    };

    void addPlaying(const std::string& name, const DOZE::Colour* colour, bool lock);
    // The extreme of one extent over the sprites that play an animation.
    int extent(int (*get)(const DOZE::AnimationDef&), bool smallest) const;

    std::vector<TimedSound> sounds;
    double lastTimePosition = 0.0;
};

#endif
