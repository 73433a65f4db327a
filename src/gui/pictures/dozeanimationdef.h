#ifndef DOZE_ANIMATIONDEF_H
#define DOZE_ANIMATIONDEF_H

#include <functional>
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
// any number of playing animations. The registry may hand out a definition still unread
// (setPendingRead): its first use of any kind reads it.
class AnimationDef
{
public:
    AnimationDef() = default;
    // A copy with its own copies of the frames.
    AnimationDef(const AnimationDef& other);
    AnimationDef& operator=(const AnimationDef&) = delete;
    ~AnimationDef();

    int getNumFrames() const { readPending(); return static_cast<int>(frames.size()); }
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

    void setTime(double seconds) { readPending(); time = seconds; }
    double getTime() const { readPending(); return time; }
    // Where Animation::play starts, seconds.
    void setTimeOffset(double seconds) { readPending(); timeOffset = seconds; }
    double getTimeOffset() const { readPending(); return timeOffset; }
    void setLooping(bool b) { readPending(); looping = b; }
    bool getLooping() const { readPending(); return looping; }
    void setPriority(int p) { readPending(); priority = p; }
    int getPriority() const { readPending(); return priority; }
    // The point that sprites place and turn about, in fractions of the uncropped cell size.
    void setCustomCenterX(double x) { readPending(); customCentreX = x; }
    void setCustomCenterY(double y) { readPending(); customCentreY = y; }
    double getCustomCenterX() const { readPending(); return customCentreX; }
    double getCustomCenterY() const { readPending(); return customCentreY; }

    // The picture's extent around its centre point, pixels.
    void setExtent(int x1, int x2, int y1, int y2);
    int getExtentX1() const { readPending(); return extentX1; }
    int getExtentX2() const { readPending(); return extentX2; }
    int getExtentY1() const { readPending(); return extentY1; }
    int getExtentY2() const { readPending(); return extentY2; }
    // Extents outside 1..499 on either axis become -400..400 on both.
    void calcExtents();
    // Has no effect: the extents stay as they are.
    void calcExtentsScaled(double, int, int, int) {}

    // The reader that fills this definition at its first use, run once, before that use.
    void setPendingRead(std::function<void(AnimationDef&)> reader) { pendingRead = std::move(reader); }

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
    void readPending() const
    {
        if (pendingRead)
            readNow();
    }
    void readNow() const;

    mutable std::function<void(AnimationDef&)> pendingRead;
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
