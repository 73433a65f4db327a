/*
 * Loads a large picture, either from an XML description of image files cut into chunks or as one
 * whole image, and draws it by placing each chunk at its destination. Both loaders append one
 * image map to imageMaps and one point list to destinations, so index i of both lists refers to
 * the same file. Every blit goes through forEachChunk, which pairs cell j of a map with point j.
 */
#include "dozechunkedimage.h"

#include "debugfile.h"
#include "dozecell.h"
#include "dozeimagemap.h"
#include "dozemanager.h"
#include "dozenamelookups.h"
#include "dozepathnames.h"
#include "dozewindow.h"
#include "dozexmldocument.h"

namespace DOZE
{

namespace
{

// Reads one "chunk"; false when any of its six numbers is missing.
bool readChunk(XmlElement& element, int& srcX1, int& srcY1, int& srcX2, int& srcY2,
               DstPoint& destination)
{
    // Queries stop at the first nonzero result and leave later outputs unset; the caller then
    // skips the chunk.
    return element.queryIntAttribute("srcX1", srcX1) == 0 &&
           element.queryIntAttribute("srcY1", srcY1) == 0 &&
           element.queryIntAttribute("srcX2", srcX2) == 0 &&
           element.queryIntAttribute("srcY2", srcY2) == 0 &&
           element.queryIntAttribute("dstX", destination.x) == 0 &&
           element.queryIntAttribute("dstY", destination.y) == 0;
}

// Whether a chunk's rectangle, and the one it covers at its place, lie inside a picture.
bool chunkFits(int srcX1, int srcY1, int srcX2, int srcY2, const DstPoint& destination)
{
    // Sides of -1 compare against the largest picture side. The destination's far corner is summed
    // in long long, so a large dstX plus the chunk width cannot overflow int.
    return Cell::rectangleFits(srcX1, srcY1, srcX2, srcY2, -1, -1) &&
           Cell::rectangleFits(destination.x, destination.y,
                               destination.x + static_cast<long long>(srcX2) - srcX1,
                               destination.y + static_cast<long long>(srcY2) - srcY1, -1, -1);
}

// The name as the data knows it: with the folder below the graphics folder, when it lies there.
std::string lookupName(const std::string& folder, const std::string& name)
{
    // Example: graphics folder "gfx/", folder "gfx/comics/" and name "page" give "comics/page"; a
    // folder outside the graphics folder gives just "page".
    const std::string graphics = Pathnames::instance()->getGraphics();
    return folder.compare(0, graphics.size(), graphics) == 0 ? folder.substr(graphics.size()) + name
                                                             : name;
}

} // namespace

// Starts from the manager's window-size flag; setUseHalfResolution can override it before loadXML.
ChunkedImage::ChunkedImage()
    : useHalfResolution(Manager::is0_5DeviceByWindowSize)
{
}

ChunkedImage::~ChunkedImage() = default;

void ChunkedImage::setBlitColour(float r, float g, float b, float a)
{
    blitR = r;
    blitG = g;
    blitB = b;
    blitA = a;
}

void ChunkedImage::loadXML(const std::string& folder, const std::string& name)
{
    XmlDocument document;
    document.loadFile(folder + name + ".xml");
    XmlElement root = document.getRoot();
    // Reported before the check below, so a failed load is reported too, as false.
    NameLookups::report(NameLookups::CHUNKED_IMAGE, lookupName(folder, name),
                        document.isLoadOkay() && root.isValid());
    if (!document.isLoadOkay() || !root.isValid())
        return;
    root.queryIntAttribute("width", width);
    root.queryIntAttribute("height", height);
    for (XmlElement file = root.iterateChildren("file"); file.isValid();
         file = root.iterateChildren("file")) {
        std::string fileName;
        if (file.queryStringAttribute("name", fileName) != 0)
            continue;
        auto imageMap = std::make_unique<ImageMap>(folder, fileName);
        imageMap->setUseHalfResolution(useHalfResolution);
        imageMap->setUseMipMaps(false);
        imageMap->loadAllGraphics();
        ImageMapDstPoints points;
        // The increment also runs after continue, so the logged index counts skipped chunks and
        // matches the chunk's position in the file.
        int chunkIndex = 0;
        for (XmlElement chunk = file.iterateChildren("chunk"); chunk.isValid();
             chunk = file.iterateChildren("chunk"), ++chunkIndex) {
            int srcX1, srcY1, srcX2, srcY2;
            DstPoint destination;
            if (!readChunk(chunk, srcX1, srcY1, srcX2, srcY2, destination))
                continue;
            if (!chunkFits(srcX1, srcY1, srcX2, srcY2, destination)) {
                DebugFile::instance()->writeLine("*** ERROR *** " + folder + name + ".xml: chunk " +
                                                 std::to_string(chunkIndex) + " of file " +
                                                 fileName + " lies outside its picture; skipped");
                continue;
            }
            // A zero crop offset and sizes below 1 make the uncropped frame the chunk rectangle
            // itself.
            imageMap->addCell(srcX1, srcY1, srcX2, srcY2, 0, 0, -1, -1);
            // Pushed only together with a cell, which keeps cell j and point j in step.
            points.push_back(destination);
        }
        // A file whose chunks were all skipped still adds a map with no cells; it draws nothing
        // but makes isImageLoaded true.
        destinations.push_back(std::move(points));
        imageMaps.push_back(std::move(imageMap));
    }
}

void ChunkedImage::loadNonChunked(const std::string& folder, const std::string& name)
{
    auto imageMap = std::make_unique<ImageMap>(folder, name);
    imageMap->setUseMipMaps(false);
    imageMap->loadAllGraphics();
    // Unlike loadXML, this path does not apply half resolution, and the size is computed before it
    // is read.
    imageMap->calcWidthHeight();
    width = imageMap->getWidth();
    height = imageMap->getHeight();
    imageMap->addFullImageCell();
    destinations.push_back(ImageMapDstPoints{DstPoint{}});
    imageMaps.push_back(std::move(imageMap));
}

template <typename DrawChunk>
void ChunkedImage::forEachChunk(DrawChunk draw)
{
    for (size_t i = 0; i < imageMaps.size(); ++i) {
        ImageMap& imageMap = *imageMaps[i];
        // Reapplied on every draw, so setBlitColour affects the next blit without reloading.
        imageMap.setBlitColour(blitR, blitG, blitB, blitA);
        const ImageMapDstPoints& points = destinations[i];
        // Bounded by both counts, so lists of different lengths draw only their common prefix.
        for (int j = 0; j < imageMap.getNumCells() && j < static_cast<int>(points.size()); ++j) {
            imageMap.setCell(j);
            draw(imageMap, points[static_cast<size_t>(j)]);
        }
    }
}

void ChunkedImage::blitAlphaRect(int x, int y)
{
    forEachChunk([&](ImageMap& imageMap, const DstPoint& destination) {
        imageMap.blitAlphaRect(x + destination.x, y + destination.y, false, false);
    });
}

void ChunkedImage::blitAlphaRectFx(int x, int y, float alpha)
{
    forEachChunk([&](ImageMap& imageMap, const DstPoint& destination) {
        imageMap.blitAlphaRectFx(x + destination.x, y + destination.y, 0, 1, alpha, false, false);
    });
}

void ChunkedImage::blitAlphaRectSize(int x, int y, int w, int h, float alpha)
{
    // Avoids dividing by a size that was never read.
    if (width <= 0 || height <= 0)
        return;
    // Example: width 200 drawn at w 100 gives scaleX 0.5, so a chunk at dstX 80 with cell width
    // 120 spans x + 40 to x + 100.
    const double scaleX = static_cast<double>(w) / width, scaleY = static_cast<double>(h) / height;
    forEachChunk([&](ImageMap& imageMap, const DstPoint& destination) {
        const double left = destination.x * scaleX + x, top = destination.y * scaleY + y;
        imageMap.stretchAlphaRect(static_cast<float>(left), static_cast<float>(top),
                                  static_cast<float>(left + imageMap.getCellWidth() * scaleX),
                                  static_cast<float>(top + imageMap.getCellHeight() * scaleY), 0,
                                  alpha, false, false);
    });
}

void ChunkedImage::blitAlphaRectSizeSprite(double x1, double y1, double x2, double y2,
                                           const Window* window)
{
    // The corners are converted separately and the size is taken as their difference, so the
    // stretched picture lands on the converted corners; alpha is fixed at 1.
    const int left = window->spriteToScreenX(x1), top = window->spriteToScreenY(y1);
    blitAlphaRectSize(left, top, window->spriteToScreenX(x2) - left,
                      window->spriteToScreenY(y2) - top, 1.0f);
}

} // namespace DOZE
