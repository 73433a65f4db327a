/*
 * Holds the name of one picture and creates the ChunkedImage only when loadChunkedImage runs, so
 * the picture can be dropped and reloaded as the owner needs. Naming a new picture discards the
 * loaded one, because loading returns early while any image exists.
 */
#include "dozechunkedimagewindow.h"

#include "dozechunkedimage.h"
#include "dozemanager.h"

namespace DOZE {

// New windows take half resolution from the manager's window-size flag.
ChunkedImageWindow::ChunkedImageWindow() : useHalfResolution(Manager::is0_5DeviceByWindowSize)
{
}

ChunkedImageWindow::~ChunkedImageWindow() = default;

void ChunkedImageWindow::setChunkedImageName(const std::string& newFolder,
                                             const std::string& newName)
{
    // Resetting here is what lets the next load pick up the new name.
    image.reset();
    folder = newFolder;
    name = newName;
    chunked = true;
}

void ChunkedImageWindow::setNonChunkedName(const std::string& newFolder,
                                           const std::string& newName)
{
    image.reset();
    folder = newFolder;
    name = newName;
    chunked = false;
}

std::string ChunkedImageWindow::getNonChunkedName() const
{
    return chunked ? std::string() : name;
}

void ChunkedImageWindow::setStretchSize(int width, int height)
{
    stretch = true;
    stretchWidth = width;
    stretchHeight = height;
}

void ChunkedImageWindow::loadChunkedImage()
{
    if (image)
        return;
    image = std::make_unique<ChunkedImage>();
    image->setUseHalfResolution(useHalfResolution);
    if (chunked)
        image->loadXML(folder, name);
    else
        image->loadNonChunked(folder, name);
    setPixWidth(image->getWidth());
    setPixHeight(image->getHeight());
    setNaturalSize(true);
}

void ChunkedImageWindow::unloadChunkedImage()
{
    image.reset();
}

bool ChunkedImageWindow::hasChunkedImageLoaded() const
{
    // An image object that exists but reports no loaded picture counts as not loaded.
    return image && image->isImageLoaded();
}

void ChunkedImageWindow::draw()
{
    if (!image)
        return;
    const float alpha = static_cast<float>(getOpacity());
    if (stretch)
        image->blitAlphaRectSize(getLeft(), getTop(), stretchWidth, stretchHeight, alpha);
    else
        image->blitAlphaRectFx(getLeft(), getTop(), alpha);
    Window::draw();
}

} // namespace DOZE
