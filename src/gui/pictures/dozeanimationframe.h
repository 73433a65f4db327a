#ifndef DOZE_ANIMATIONFRAME_H
#define DOZE_ANIMATIONFRAME_H

#include <string>

namespace DOZE
{

class ImageMap;
class ImageMapCellPair;

// One frame of an animation definition: which cell shows, for what share of the total
// time, and with what offset (cell pixels), angle (degrees), scale, opacity and mirroring.
// An interpolating frame eases its values toward the next frame. Maps and cell pairs belong
// to the image-map registry.
class AnimationFrame
{
public:
    AnimationFrame() = default;

    // Points the frame at the named cell; an unknown name leaves the frame unchanged.
    void setCell(const std::string& cellName);

    // The named cell the frame was made from, or null for a frame made from map and index.
    ImageMapCellPair* cellPair = nullptr;
    ImageMap* imageMap = nullptr;
    int cell = 0;
    // Share of the definition's total time, after normalising.
    double timeFraction = 0;
    // The time weight as read or given.
    double time = 0;
    bool flipX = false, flipY = false;
    double offsetX = 0, offsetY = 0;
    float angle = 0;
    float scale = 1;
    float opacity = 1;
    bool interpolate = false;
    bool smoothIn = false, smoothOut = false;
    // Draw priority; -1 uses the definition's.
    int priority = -1;
};

} // namespace DOZE

#endif
