/*
 * Loads a list of blocks from an XML file in the graphics folder when the overlay is constructed.
 * Each block has an angle, two corner points and a colour, and each block element becomes one
 * TextOverlayBlock.
 */
#include "dozetextoverlay.h"

#include "debugfile.h"
#include "dozepathnames.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"

namespace DOZE {

TextOverlay::TextOverlay(const std::string& fileName)
{
    readXML(fileName);
}

void TextOverlay::readXML(const std::string& fileName)
{
    const std::string path = Pathnames::instance()->getGraphics() + fileName;
    XmlDocument document;
    document.loadFile(path);
    XmlElement root = document.getRoot();
    // A missing file or root is logged and leaves the block list as it was, which is empty after
    // construction.
    if (!document.isLoadOkay() || !root.isValid()) {
        DebugFile::instance()->writeLine("Text overlay not read, no blocks: " + path);
        return;
    }
    // Each call on root yields the next block child, and an invalid element ends the loop; blocks
    // are appended in file order.
    for (XmlElement element = root.iterateChildren("block"); element.isValid();
         element = root.iterateChildren("block")) {
        // Every attribute is optional; a missing one keeps the block's default.
        TextOverlayBlock block;
        element.queryDoubleAttribute("angle", block.angle);
        element.queryIntAttribute("x1", block.x1);
        element.queryIntAttribute("y1", block.y1);
        element.queryIntAttribute("x2", block.x2);
        element.queryIntAttribute("y2", block.y2);
        element.queryDoubleAttribute("r", block.r);
        element.queryDoubleAttribute("g", block.g);
        element.queryDoubleAttribute("b", block.b);
        element.queryDoubleAttribute("a", block.a);
        blocks.push_back(block);
    }
}

} // namespace DOZE
