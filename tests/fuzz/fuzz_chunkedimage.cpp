// Reads untrusted bytes as a chunked-image description (its files are looked for beside it
// and are missing) and as a text overlay, the two small XML files of pictures.
#include "dozechunkedimage.h"
#include "dozepathnames.h"
#include "dozetextoverlay.h"
#include "fuzzgui.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietDebugFile();
    const std::string path = fuzz::writeScratch("picture.xml", data, size);
#ifdef FUZZ_TEXT_OVERLAY
    // Overlays are named relative to the graphics folder.
    DOZE::TextOverlay overlay(fuzz::reachFrom(DOZE::Pathnames::instance()->getGraphics(), path));
    overlay.getBlocks();
#else
    DOZE::ChunkedImage image;
    image.setUseHalfResolution(size > 0 && (data[0] & 1));
    image.loadXML(fuzz::scratchFolder(), "picture");
    image.isImageLoaded();
#endif
    return 0;
}
