#ifndef DOZE_CHUNKEDIMAGE_H
#define DOZE_CHUNKEDIMAGE_H

#include <memory>
#include <string>
#include <vector>

namespace DOZE
{

class ImageMap;
class Window;

// Where one chunk goes: the top-left corner, in pixels of the whole picture.
struct DstPoint {
    int x = 0;
    int y = 0;
};

// One destination per cell of one image map, in the same order.
using ImageMapDstPoints = std::vector<DstPoint>;

// A large picture (a background, a comic page, a logo) stored as several image files, each
// cut into chunks placed at given points of the whole. Its image maps are its own, outside
// the registry, loaded with the picture (without mipmaps) and deleted with it.
//
// A description file folder + name + ".xml" holds the root attributes "width" and "height"
// and one "file" child per image file (folder + its "name", ".png" or ".jpg" with a mask)
// with one "chunk" child per chunk: "srcX1", "srcY1", "srcX2", "srcY2" in the file and
// "dstX", "dstY" in the whole picture. Incomplete chunks and nameless files are skipped, and
// so, with a log line, is a chunk that lies outside a picture, or would at its place.
class ChunkedImage
{
public:
    ChunkedImage();
    ~ChunkedImage();
    ChunkedImage(const ChunkedImage&) = delete;
    ChunkedImage& operator=(const ChunkedImage&) = delete;

    void setBlitColour(float r, float g, float b, float a);
    // Used for the image files of the next loadXML.
    void setUseHalfResolution(bool b) { useHalfResolution = b; }
    // Appends the files of a description; a missing or invalid one changes nothing.
    void loadXML(const std::string& folder, const std::string& name);
    // One whole picture as one chunk; the picture's size becomes the size.
    void loadNonChunked(const std::string& folder, const std::string& name);
    // True when at least one image map was made, loaded or not.
    bool isImageLoaded() const { return !imageMaps.empty(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // The whole picture with its top-left corner at (x, y), screen pixels.
    void blitAlphaRect(int x, int y);
    void blitAlphaRectFx(int x, int y, float alpha);
    // Stretched to width × height pixels; nothing while the picture has no size.
    void blitAlphaRectSize(int x, int y, int w, int h, float alpha);
    // Stretched over a rectangle given in the window's sprite coordinates.
    void blitAlphaRectSizeSprite(double x1, double y1, double x2, double y2, const Window* window);

private:
    // Calls draw(map, cell, destination) for every chunk, with the blit colour set.
    template <typename DrawChunk>
    void forEachChunk(DrawChunk draw);

    bool useHalfResolution;
    int width = 0, height = 0;
    std::vector<std::unique_ptr<ImageMap>> imageMaps;
    std::vector<ImageMapDstPoints> destinations;
    float blitR = 1, blitG = 1, blitB = 1, blitA = 1;
};

} // namespace DOZE

#endif
