// Parses arbitrary text with DOZE::XmlDocument, walks every element through the wrapper's
// queries, reads it as a polygon, writes a copy of the tree and loads that back.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dozeconvexpolygon.h"
#include "dozexmldocument.h"
#include "dozexmlelement.h"
#include "fuzzsupport.h"

namespace {

const char* const ATTRIBUTES[] = {"x", "y", "name", "circleradius"};

// Queries every attribute kind and copies what was read onto copy.
void visit(DOZE::XmlElement& element, DOZE::XmlElement& copy)
{
    for (const char* name : ATTRIBUTES) {
        int i = 0;
        double d = 0.0;
        float f = 0.0f;
        bool b = false;
        std::string s;
        if (element.queryIntAttribute(name, i) == 0) {
            copy.setAttribute(std::string(name) + "i", i);
        }
        if (element.queryDoubleAttribute(name, d) == 0) {
            copy.setDoubleAttribute(std::string(name) + "d", d);
        }
        if (element.queryFloatAttribute(name, f) == 0) {
            copy.setFloatAttribute(std::string(name) + "f", f);
        }
        if (element.queryBoolAttribute(name, b) == 0) {
            copy.setBoolAttribute(std::string(name) + "b", b);
        }
        if (element.queryStringAttribute(name, s) == 0) {
            copy.setAttribute(name, s);
        }
    }
    copy.setContent(element.getContent());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DOZE::XmlDocument document;
    document.loadString(std::string(reinterpret_cast<const char*>(data), size));
    DOZE::XmlElement root = document.getRoot();
    if (!root.isValid()) {
        return 0;
    }

    DOZE::ConvexPolygon polygon;
    polygon.readXML(root);
    DOZE::XmlElement polygonOut("convexpoly");
    polygon.writeXML(polygonOut);

    // Depth first with an explicit stack: each entry is a source element and its copy.
    DOZE::XmlElement copyRoot(root.getName().empty() ? std::string("root") : root.getName());
    std::vector<std::pair<DOZE::XmlElement, DOZE::XmlElement>> stack;
    stack.emplace_back(root, DOZE::XmlElement(copyRoot.getTiXmlElement()));
    while (!stack.empty()) {
        DOZE::XmlElement source = stack.back().first;
        DOZE::XmlElement target = stack.back().second;
        stack.pop_back();
        visit(source, target);
        source.resetIterateChildren();
        for (DOZE::XmlElement child = source.iterateChildren(); child.isValid();
             child = source.iterateChildren()) {
            DOZE::XmlElement childCopy(child.getName().empty() ? std::string("e") : child.getName());
            DOZE::XmlElement view(childCopy.getTiXmlElement());
            target.insertEndChild(childCopy);
            stack.emplace_back(child, view);
        }
    }

    DOZE::XmlDocument written;
    written.setRoot(copyRoot);
    const std::string path = fuzz::scratchFolder() + "copy.xml";
    if (written.saveFile(path)) {
        DOZE::XmlDocument reread;
        reread.loadFile(path);
        reread.getRoot().isValid();
    }
    std::remove(path.c_str());
    return 0;
}
