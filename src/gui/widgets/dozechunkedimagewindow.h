#ifndef DOZE_CHUNKEDIMAGEWINDOW_H
#define DOZE_CHUNKEDIMAGEWINDOW_H

#include <memory>
#include <string>

#include "dozewindow.h"

namespace DOZE {

class ChunkedImage;

// A window that shows one large picture, described by a chunk file or loaded whole. It
// remembers which picture to show and loads it only on request, so an owner can keep large
// pictures out of memory while the window is hidden. Once loaded, the window takes the
// picture's size; the picture is drawn at its top-left at its own size or stretched to a
// set size. Without a loaded picture nothing is drawn, children included.
class ChunkedImageWindow : public Window {
public:
    ChunkedImageWindow();
    ~ChunkedImageWindow() override;

    void draw() override;

    // Each drops a loaded picture and names the next one: a chunk file (folder + name +
    // ".xml"), or a whole picture file.
    void setChunkedImageName(const std::string& folder, const std::string& name);
    void setNonChunkedName(const std::string& folder, const std::string& name);
    // The name of a whole picture; empty for a chunk file.
    std::string getNonChunkedName() const;
    // For the next load.
    void setUseHalfResolution(bool on) { useHalfResolution = on; }
    // Draws the picture at this size from now on; the window keeps the picture's size.
    void setStretchSize(int width, int height);
    // Loads the named picture unless one is loaded, and sizes the window to it.
    void loadChunkedImage();
    void unloadChunkedImage();
    bool hasChunkedImageLoaded() const;

private:
    std::string folder;
    std::string name;
    std::unique_ptr<ChunkedImage> image;
    bool chunked = true;
    bool stretch = false;
    int stretchWidth = 0, stretchHeight = 0;
    bool useHalfResolution;
};

} // namespace DOZE

#endif
