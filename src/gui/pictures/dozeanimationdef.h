#ifndef DOZE_ANIMATIONDEF_H
#define DOZE_ANIMATIONDEF_H

#include <memory>
#include <string>
#include <vector>

#include "dozeanimationframe.h"

namespace DOZE
{

class ImageMapCellPair;
class Vector2d;

// A named, timed sequence of frames over image-map cells (the name is kept by
// AnimationDefs). The frames' times are weights: normalizeTimes turns them into shares of
// the total time, in seconds. Playback state lives in Animation, so one definition serves
// any number of playing animations.
class AnimationDef
{
public:
    AnimationDef() = default;
    // A copy with its own copies of the frames.
    AnimationDef(const AnimationDef& other);
    AnimationDef& operator=(const AnimationDef&) = delete;
    ~AnimationDef();

    int getNumFrames() const { return static_cast<int>(frames.size()); }
    // Null for an index out of range.
    AnimationFrame* getFrame(int index) const;
    // Puts frame in place of frame index and hands the old one back to the caller.
    std::unique_ptr<AnimationFrame> setFrame(int index, std::unique_ptr<AnimationFrame> frame);
    void deleteFrame(int index);
    // Appends a frame without a cell pair; its weight and share are both time.
    void addFrame(ImageMap* imageMap, int cell, double time, bool flipX, bool flipY, double offsetX,
                  double offsetY, float angle, float scale, float opacity, bool interpolate,
                  bool smoothIn, bool smoothOut, int priority);
    // Appends a frame on the named cell; false, and nothing added, when there is none.
    bool addFrame(const std::string& cellName, double time, bool flipX, bool flipY, double offsetX,
                  double offsetY, float angle, float scale, float opacity, bool interpolate,
                  bool smoothIn, bool smoothOut, int priority);
    // Every share = weight / sum of weights; frames whose weights sum to zero share equally.
    void normalizeTimes();

    void setTime(double seconds) { time = seconds; }
    double getTime() const { return time; }
    // Where Animation::play starts, seconds.
    void setTimeOffset(double seconds) { timeOffset = seconds; }
    double getTimeOffset() const { return timeOffset; }
    void setLooping(bool b) { looping = b; }
    bool getLooping() const { return looping; }
    void setPriority(int p) { priority = p; }
    int getPriority() const { return priority; }
    // The point that sprites place and turn about, in fractions of the uncropped cell size.
    void setCustomCenterX(double x) { customCentreX = x; }
    void setCustomCenterY(double y) { customCentreY = y; }
    double getCustomCenterX() const { return customCentreX; }
    double getCustomCenterY() const { return customCentreY; }

    // The picture's extent around its centre point, pixels.
    void setExtent(int x1, int x2, int y1, int y2);
    int getExtentX1() const { return extentX1; }
    int getExtentX2() const { return extentX2; }
    int getExtentY1() const { return extentY1; }
    int getExtentY2() const { return extentY2; }
    // Extents outside 1..499 on either axis become -400..400 on both.
    void calcExtents();
    // Has no effect: the extents stay as they are.
    void calcExtentsScaled(double, int, int, int) {}

    // Timing, seconds from the start of the definition.
    double getRealFrameTime(int index) const;
    // Time since the start of the frame playing at t; the last frame's length past the end.
    double getTimeIntoFrame(double t) const;
    // The frame playing at t (the last one past the end, -1 without frames).
    int getAnimationFrameIndexAtTime(double t) const;
    AnimationFrame* getAnimationFrameAtTime(double t) const;
    // Same total time, looping flag and number of frames.
    bool sameTimingAs(const AnimationDef* other) const;

    // The values of frame frameIndex timeIntoFrame seconds into it, eased toward the next
    // frame when the frame interpolates. Flips are never blended.
    void getCurrentVars(int frameIndex, float timeIntoFrame, bool& flipX, bool& flipY, float& scale,
                        float& angle, float& opacity, Vector2d& offset) const;

    // Pictures.
    ImageMap* getImageMap(int index) const;
    ImageMap* getFirstFrameImageMap() const;
    int getFirstFrameCellNum() const;
    // Name of the first frame's map that exists; empty when none.
    std::string getOneNeededImage() const;
    void setNeededImages() const;
    // Appends each frame's named cell in frame order (duplicates kept; frames without one
    // are skipped).
    void getUsedImageMapCellPairs(std::vector<ImageMapCellPair*>& out) const;
    // Largest uncropped cell size over the frames; 0 without frames.
    int getLargestSourceWidth() const;
    int getLargestSourceHeight() const;
    double getAreaCoverage() const;

    // The animation editor's preview at the centre of the screen, with an optional red
    // mark on the centre point and the extent rectangle.
    void draw(int frameIndex, double t, bool showCentre, bool showExtents) const;

private:
    double time = 1.0;
    double timeOffset = 0;
    bool looping = false;
    int priority = 0;
    double customCentreX = 0.5, customCentreY = 0.5;
    std::vector<std::unique_ptr<AnimationFrame>> frames;
    int extentX1 = 0, extentX2 = 0, extentY1 = 0, extentY2 = 0;
};

} // namespace DOZE

#endif
