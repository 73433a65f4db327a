// Parses arbitrary text with DOZE::XmlDocument, walks every element through the wrapper's
// queries, reads it as a polygon, writes a copy of the tree and loads that back. Whatever the
// readers take in (the whole text, or a file root child by root child) must lie within the
// bounds that they check before TinyXML parses: what TinyXML built, even in part before a
// fault, nests at most MAX_DEPTH deep with at most MAX_ATTRIBUTES attributes an element.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "dozeconvexpolygon.h"
#include "dozexmlbounds.h"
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

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The deepest nesting under element and its following siblings (each counting depth), and
// the most attributes of one of them; with an explicit stack.
void measure(const TiXmlElement* first, int depth, int& deepest, int& mostAttributes)
{
    std::vector<std::pair<const TiXmlElement*, int>> stack;
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement())
        stack.emplace_back(e, depth);
    while (!stack.empty()) {
        const auto [element, level] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, level);
        int attributes = 0;
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            ++attributes;
        mostAttributes = std::max(mostAttributes, attributes);
        for (const TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement())
            stack.emplace_back(child, level + 1);
    }
}

void checkWithinBounds(const TiXmlElement* first, int depth)
{
    int deepest = 0;
    int mostAttributes = 0;
    measure(first, depth, deepest, mostAttributes);
    check(deepest <= DOZE::xmlbounds::MAX_DEPTH, "an element nested past the bound was parsed");
    check(mostAttributes <= DOZE::xmlbounds::MAX_ATTRIBUTES,
          "an element of more attributes than the bound was parsed");
}

// The file's root children as the lazy and the streaming readers take them.
void readRootChildren(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::writeMemoryFile("rootchildren.xml", data, size);
    DOZE::XmlDocument::forEachRootChild(
        path, [](DOZE::XmlElement& child) { checkWithinBounds(child.getTiXmlElement(), 2); });
    std::vector<DOZE::XmlLazyElement> children;
    if (DOZE::XmlDocument::scanRootChildren(path, children)) {
        for (const DOZE::XmlLazyElement& child : children)
            child.parse([](DOZE::XmlElement& parsed) {
                checkWithinBounds(parsed.getTiXmlElement(), 2);
            });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    readRootChildren(data, size);
    DOZE::XmlDocument document;
    document.loadString(std::string(reinterpret_cast<const char*>(data), size));
    DOZE::XmlElement root = document.getRoot();
    check(!document.wasRefused() || !root.isValid(), "a refused text left a root");
    // The first element at the top; what stands before it is no element.
    checkWithinBounds(root.getTiXmlElement(), 1);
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
