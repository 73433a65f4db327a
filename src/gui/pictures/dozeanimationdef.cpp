/*
 * Holds a timed frame list for one animation. Frame times are weights, and normalizeTimes turns
 * them into shares that are multiplied by the total time to give lengths in seconds. A definition
 * may carry a pending reader, set by the registry; every public member calls readPending first, so
 * the first use of any kind runs the reader once. The timing queries walk the frame lengths from
 * the start. getCurrentVars blends a frame's offset, angle, scale and opacity toward the next
 * frame, and draw uses it to preview a frame at the screen centre.
 */
#include "dozeanimationdef.h"

#include "dozeimagemap.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemanager.h"
#include "dozeshapes.h"
#include "dozevector2d.h"

#include <algorithm>
#include <cmath>

namespace DOZE
{

namespace
{

// The easing curves; u runs from 0 to 1 through the frame. The pieces meet with equal slope.
float ease(float u, bool smoothIn, bool smoothOut)
{
    // Both smooth: the curve is quadratic up to u = 0.5 and mirrored after it. For example, u =
    // 0.25 gives 0.125 and u = 0.75 gives 0.875.
    if (smoothIn && smoothOut)
        return u < 0.5f ? 2 * u * u : 1 - 2 * (u - 1) * (u - 1);
    // Smooth start only: the curve is quadratic below the threshold and then a straight line that
    // reaches 1 at u = 1. For example, u = 0.1 gives 0.02.
    if (smoothIn)
        return static_cast<double>(u) < 0.2928932188 ? 2 * u * u : u * 1.1715729f - 0.17157288f;
    // Smooth end only: the curve is a straight line from 0 and then a quadratic that ends at 1
    // when u = 1.
    if (smoothOut)
        return u < 0.70710677f ? u * 1.1715729f : 1 - 2 * (u - 1) * (u - 1);
    return u;
}

const Cell* frameCell(const AnimationFrame& frame)
{
    return frame.imageMap ? frame.imageMap->getCell(frame.cell) : nullptr;
}

} // namespace

AnimationDef::AnimationDef(const AnimationDef& other)
{
    // Runs the source's pending read first, so the copy gets its frames. The copy itself carries
    // no pending reader.
    other.readPending();
    time = other.time;
    timeOffset = other.timeOffset;
    looping = other.looping;
    priority = other.priority;
    customCentreX = other.customCentreX;
    customCentreY = other.customCentreY;
    setExtent(other.extentX1, other.extentX2, other.extentY1, other.extentY2);
    for (const auto& frame : other.frames)
        frames.push_back(std::make_unique<AnimationFrame>(*frame));
}

AnimationDef::~AnimationDef() = default;

void AnimationDef::readNow() const
{
    // The registry makes its definitions, never const ones; the reader fills this one
    // through the setters, so it is taken out first.
    const std::function<void(AnimationDef&)> reader = std::move(pendingRead);
    // A moved-from std::function is left in an unspecified state, so it is cleared here. Cleared,
    // the readPending calls made by the reader's setters find nothing and do not run the reader
    // again.
    pendingRead = nullptr;
    reader(const_cast<AnimationDef&>(*this));
}

AnimationFrame* AnimationDef::getFrame(int index) const
{
    readPending();
    return index >= 0 && index < getNumFrames() ? frames[static_cast<size_t>(index)].get()
                                                : nullptr;
}

std::unique_ptr<AnimationFrame> AnimationDef::setFrame(int index,
                                                       std::unique_ptr<AnimationFrame> frame)
{
    readPending();
    // An out-of-range index hands the given frame straight back, and nothing changes.
    if (index < 0 || index >= getNumFrames())
        return frame;
    // After the swap, frame holds the old frame, which goes back to the caller.
    frames[static_cast<size_t>(index)].swap(frame);
    return frame;
}

void AnimationDef::deleteFrame(int index)
{
    readPending();
    // Later frames move down one index. The other frames' shares stay as they were until
    // normalizeTimes runs.
    if (index >= 0 && index < getNumFrames())
        frames.erase(frames.begin() + index);
}

void AnimationDef::addFrame(ImageMap* imageMap, int cell, double frameTime, bool flipX, bool flipY,
                            double offsetX, double offsetY, float angle, float scale, float opacity,
                            bool interpolate, bool smoothIn, bool smoothOut, int framePriority)
{
    readPending();
    readPending();
    auto frame = std::make_unique<AnimationFrame>();
    frame->imageMap = imageMap;
    frame->cell = cell;
    frame->time = frameTime;
    // The share starts out as the raw weight, so it only becomes a share once normalizeTimes runs.
    frame->timeFraction = frameTime;
    frame->flipX = flipX;
    frame->flipY = flipY;
    frame->offsetX = offsetX;
    frame->offsetY = offsetY;
    frame->angle = angle;
    frame->scale = scale;
    frame->opacity = opacity;
    frame->interpolate = interpolate;
    frame->smoothIn = smoothIn;
    frame->smoothOut = smoothOut;
    frame->priority = framePriority;
    frames.push_back(std::move(frame));
}

bool AnimationDef::addFrame(const std::string& cellName, double frameTime, bool flipX, bool flipY,
                            double offsetX, double offsetY, float angle, float scale, float opacity,
                            bool interpolate, bool smoothIn, bool smoothOut, int framePriority)
{
    readPending();
    readPending();
    ImageMaps* registry = ImageMaps::instance();
    // The name is checked before getPair, so an unknown name adds nothing.
    if (!registry->imageMapCellExists(cellName))
        return false;
    ImageMapCellPair* pair = registry->getPair(cellName);
    addFrame(pair->imageMap, pair->cell, frameTime, flipX, flipY, offsetX, offsetY, angle, scale,
             opacity, interpolate, smoothIn, smoothOut, framePriority);
    // Recording the pair makes both the XML and the binary writers save this frame by its cell
    // name.
    frames.back()->cellPair = pair;
    return true;
}

void AnimationDef::normalizeTimes()
{
    readPending();
    double sum = 0;
    for (const auto& frame : frames)
        sum += frame->time;
    for (const auto& frame : frames)
        frame->timeFraction = sum != 0 ? frame->time / sum : 1.0 / getNumFrames();
}

void AnimationDef::setExtent(int x1, int x2, int y1, int y2)
{
    readPending();
    extentX1 = x1;
    extentX2 = x2;
    extentY1 = y1;
    extentY2 = y2;
}

void AnimationDef::calcExtents()
{
    readPending();
    // Each axis is judged by its largest absolute extent. For example, x extents -600 and 100 give
    // 600, which is above 499, so all four extents are reset. All-zero extents give 0 and are
    // reset too.
    const int mx = std::max(std::abs(extentX1), std::abs(extentX2));
    const int my = std::max(std::abs(extentY1), std::abs(extentY2));
    const bool sensible = mx >= 1 && mx <= 499 && my >= 1 && my <= 499;
    if (!sensible)
        setExtent(-400, 400, -400, 400);
}

double AnimationDef::getRealFrameTime(int index) const
{
    readPending();
    const AnimationFrame* frame = getFrame(index);
    // The length is the total time times the frame's share. For example, a total of 2 s and a
    // share of 0.25 give 0.5 s.
    return frame ? time * frame->timeFraction : 0.0;
}

double AnimationDef::getTimeIntoFrame(double t) const
{
    readPending();
    double start = 0;
    for (int i = 0; i < getNumFrames(); ++i) {
        const double end = start + getRealFrameTime(i);
        // The comparison is strict, so a time on a boundary belongs to the later frame. With 0.25
        // s frames, t = 0.5 gives frame 2 and returns 0.
        if (end > t)
            return t - start;
        start = end;
    }
    return getRealFrameTime(getNumFrames() - 1);
}

int AnimationDef::getAnimationFrameIndexAtTime(double t) const
{
    readPending();
    double end = 0;
    for (int i = 0; i < getNumFrames(); ++i) {
        end += getRealFrameTime(i);
        // Uses the same strict rule as getTimeIntoFrame, unlike Animation::setTimePosition, which
        // keeps a boundary in the earlier frame.
        if (end > t)
            return i;
    }
    return getNumFrames() - 1;
}

AnimationFrame* AnimationDef::getAnimationFrameAtTime(double t) const
{
    readPending();
    return getFrame(getAnimationFrameIndexAtTime(t));
}

bool AnimationDef::sameTimingAs(const AnimationDef* other) const
{
    readPending();
    // Frame shares are not compared, so frames of different lengths can still count as the same
    // timing.
    return other && time == other->getTime() && looping == other->getLooping() &&
           getNumFrames() == other->getNumFrames();
}

void AnimationDef::getCurrentVars(int frameIndex, float timeIntoFrame, bool& flipX, bool& flipY,
                                  float& scale, float& angle, float& opacity,
                                  Vector2d& offset) const
{
    readPending();
    readPending();
    const AnimationFrame* frame = getFrame(frameIndex);
    // Without the frame, the outputs keep whatever the caller put in them, so draw sets defaults
    // first.
    if (!frame)
        return;
    flipX = frame->flipX;
    flipY = frame->flipY;
    scale = frame->scale;
    angle = frame->angle;
    opacity = frame->opacity;
    offset = Vector2d(frame->offsetX, frame->offsetY);
    if (!frame->interpolate)
        return;

    const int last = getNumFrames() - 1;
    // A looping definition eases its last frame toward frame 0. A non-looping one eases its last
    // frame toward itself, so its values do not change.
    const int nextIndex =
        looping ? (frameIndex + 1) % getNumFrames() : std::min(frameIndex + 1, last);
    const AnimationFrame& next = *frames[static_cast<size_t>(nextIndex)];
    // A frame of no length has no inside: it shows its own values.
    const float length = static_cast<float>(time * frame->timeFraction);
    const float u =
        length > 0 ? ease(timeIntoFrame / length, frame->smoothIn, frame->smoothOut) : 0.0f;
    const float w = 1 - u;
    offset = Vector2d(frame->offsetX * w + next.offsetX * u, frame->offsetY * w + next.offsetY * u);
    angle = frame->angle * w + next.angle * u;
    scale = frame->scale * w + next.scale * u;
    opacity = frame->opacity * w + next.opacity * u;
}

ImageMap* AnimationDef::getImageMap(int index) const
{
    readPending();
    const AnimationFrame* frame = getFrame(index);
    return frame ? frame->imageMap : nullptr;
}

ImageMap* AnimationDef::getFirstFrameImageMap() const
{
    readPending();
    return getImageMap(0);
}

int AnimationDef::getFirstFrameCellNum() const
{
    readPending();
    const AnimationFrame* frame = getFrame(0);
    return frame ? frame->cell : 0;
}

std::string AnimationDef::getOneNeededImage() const
{
    readPending();
    for (const auto& frame : frames)
        if (frame->imageMap)
            return frame->imageMap->getFilename();
    return "";
}

void AnimationDef::setNeededImages() const
{
    readPending();
    for (const auto& frame : frames)
        if (frame->imageMap)
            frame->imageMap->setNeeded(true);
}

void AnimationDef::getUsedImageMapCellPairs(std::vector<ImageMapCellPair*>& out) const
{
    readPending();
    for (const auto& frame : frames) {
        ImageMapCellPair* pair = frame->cellPair;
        // A frame added by map and index alone is looked up by that map and cell, and is skipped
        // when no named pair matches.
        if (!pair)
            pair = ImageMaps::instance()->getPairFromImageAndCell(frame->imageMap, frame->cell);
        if (pair)
            out.push_back(pair);
    }
}

int AnimationDef::getLargestSourceWidth() const
{
    readPending();
    int largest = 0;
    for (const auto& frame : frames)
        if (const Cell* cell = frameCell(*frame))
            largest = std::max(largest, cell->origWidth);
    return largest;
}

int AnimationDef::getLargestSourceHeight() const
{
    readPending();
    int largest = 0;
    for (const auto& frame : frames)
        if (const Cell* cell = frameCell(*frame))
            largest = std::max(largest, cell->origHeight);
    return largest;
}

double AnimationDef::getAreaCoverage() const
{
    readPending();
    // No frames gives 1.0. A frame without a map counts as 1.0, and the result is the mean over
    // the frames.
    if (frames.empty())
        return 1.0;
    double sum = 0;
    for (const auto& frame : frames)
        sum += frame->imageMap ? frame->imageMap->getAreaCoverage() : 1.0;
    return sum / getNumFrames();
}

void AnimationDef::draw(int frameIndex, double t, bool showCentre, bool showExtents) const
{
    readPending();
    const AnimationFrame* frame = getFrame(frameIndex);
    if (!frame || !frame->imageMap)
        return;
    bool flipX = false, flipY = false;
    float scale = 1, angle = 0, opacity = 1;
    Vector2d offset;
    // t is seconds into the whole definition. It is turned into time into its frame before
    // blending, and that frame is found again from t regardless of frameIndex.
    getCurrentVars(frameIndex, static_cast<float>(getTimeIntoFrame(t)), flipX, flipY, scale, angle,
                   opacity, offset);

    const int screenWidth = Manager::currentScreenWidth();
    const int screenHeight = Manager::currentScreenHeight();
    const int centreX = screenWidth / 2, centreY = screenHeight / 2;
    ImageMap& imageMap = *frame->imageMap;
    imageMap.setBlitColourWhite();
    imageMap.setCell(frame->cell);
    // A mirrored frame mirrors its centre point and turns the other way.
    double cx = customCentreX, cy = customCentreY;
    if (flipX) {
        // The centre is a fraction of the cell, so mirroring is 1 - c. With both flips, the angle
        // is negated twice and ends up unchanged.
        cx = 1 - cx;
        angle = -angle;
    }
    if (flipY) {
        cy = 1 - cy;
        angle = -angle;
    }
    const double x = centreX + offset.x, y = centreY + offset.y;
    imageMap.blitAlphaFxFCustomCenter(static_cast<float>(x), static_cast<float>(y),
                                      static_cast<float>(cx * imageMap.getCellWidth()),
                                      static_cast<float>(cy * imageMap.getCellHeight()), angle,
                                      scale, opacity, flipX, flipY);
    Shapes* shapes = Shapes::instance();
    // A 2×2 pixel red outline on the offset position of the sprite.
    if (showCentre)
        shapes->drawRectEdge(nullptr, x - 1, y - 1, x + 1, y + 1, 1, 0, 0, 1);
    if (showExtents)
        shapes->drawRectEdge(nullptr, centreX + extentX1, centreY + extentY1, centreX + extentX2,
                             centreY + extentY2, 1, 0, 0, 1);
}

} // namespace DOZE
