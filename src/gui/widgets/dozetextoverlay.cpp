/*
 * Loads text overlay blocks from an XML file in the graphics folder into a list of rectangles,
 * angles and colours. Each block's text is looked up in the string table and the root window's
 * font name is fetched, but the block constructor keeps neither of them. Only the geometry and the
 * colour reach getBlocks.
 */
#include "dozetextoverlay.h"

#include "debugfile.h"
#include "dozepathnames.h"
#include "dozefont.h"
#include "dozemanager.h"
#include "dozestringtable.h"
#include "dozewindow.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"

namespace DOZE {

namespace {

// The font name of the root window's font; empty without a manager.
std::string rootFontName()
{
    // Returns an empty name when there is no manager, no root window or no root font.
    if (!Manager::instanceExists())
        return std::string();
    const Window* root = Manager::instance()->getRoot();
    const Font* font = root ? root->getFont() : nullptr;
    return font ? font->getFontName() : std::string();
}

} // namespace

TextOverlayBlock::TextOverlayBlock(const std::string&, const std::string&, int, int x1, int y1,
                                   int x2, int y2, double r, double g, double b, double a,
                                   double angle)
    : x1(x1), y1(y1), x2(x2), y2(y2), angle(angle), r(r), g(g), b(b), a(a)
{
}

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
    if (!document.isLoadOkay() || !root.isValid()) {
        DebugFile::instance()->writeLine("Text overlay not read, no blocks: " + path);
        return;
    }
    // Each call to iterateChildren on the root gives the next "block" child, and an invalid
    // element ends the loop.
    for (XmlElement element = root.iterateChildren("block"); element.isValid();
         element = root.iterateChildren("block")) {
        // Every attribute is optional; a missing one keeps the block's default.
        TextOverlayBlock block;
        std::string id;
        element.queryStringAttribute("id", id);
        element.queryDoubleAttribute("angle", block.angle);
        // With only x1="10" and y1="20", the block is (10, 20)-(0, 0) at angle 0 in opaque black;
        // the struct's defaults fill the rest.
        element.queryIntAttribute("x1", block.x1);
        element.queryIntAttribute("y1", block.y1);
        element.queryIntAttribute("x2", block.x2);
        element.queryIntAttribute("y2", block.y2);
        element.queryDoubleAttribute("r", block.r);
        element.queryDoubleAttribute("g", block.g);
        element.queryDoubleAttribute("b", block.b);
        element.queryDoubleAttribute("a", block.a);
        blocks.emplace_back(StringTable::instance()->getString(id), rootFontName(), 0, block.x1,
                            block.y1, block.x2, block.y2, block.r, block.g, block.b, block.a,
                            block.angle);
    }
}

} // namespace DOZE
