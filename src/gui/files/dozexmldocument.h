#ifndef DOZE_XMLDOCUMENT_H
#define DOZE_XMLDOCUMENT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dozexmlelement.h"
#include "dozexmllazyelement.h"

class TiXmlDocument;

namespace DOZE {

// A TinyXML document. Readers: loadFile, isLoadOkay, getRoot, isValid, then walk the
// children. Writers: build a root element, setRoot, saveFile.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Every load first checks the text against the bounds of xmlbounds (MAX_DEPTH levels of
    // nesting, MAX_ATTRIBUTES attributes an element) and refuses a text past them whole,
    // with a line in the debug log, before TinyXML parses any of it.

    // Load okay is false for a missing file, a parse error or a refused file.
    void loadFile(const std::string& name);
    // Parses the text; load okay becomes true whatever the parse gave (the document holds
    // what stands before a fault), unless the text was refused: then false and no root.
    void loadString(const std::string& text);
    bool isLoadOkay() const;
    // The last load refused its text for its shape: nothing of it was parsed.
    bool wasRefused() const;
    // Reads the file and hands each child element of its root, in order, to visit, each
    // parsed alone and freed after its visit: a long file never stands whole in memory, which
    // for a file of some hundred kilobytes takes a tenth of the time. False (after visiting
    // the children before the fault) for a missing or empty file or one that is not well
    // formed, as loadFile's load okay, and for a child past the bounds (refused, logged).
    static bool forEachRootChild(const std::string& name,
                                 const std::function<void(XmlElement&)>& visit);
    // Reads the file and lists the child elements of its root unparsed, after a light scan
    // that finds each one's end and checks that it is plain XML (XmlLazyElement), cheaper
    // than a parse by far. False, with an empty list, when the file is not plain throughout
    // (or unreadable, or past the bounds): the caller then reads it with forEachRootChild,
    // which tells whether it is well formed, or refuses it.
    static bool scanRootChildren(const std::string& name, std::vector<XmlLazyElement>& children);

    // The first child element (with that name); invalid when there is none.
    XmlElement getRoot() const;
    XmlElement getRoot(const std::string& name) const;
    // Empties the document and makes root its only node; the document owns it and the
    // handle becomes empty. Saved documents therefore carry no XML declaration.
    void setRoot(XmlElement& root);
    // True when the file was written.
    bool saveFile(const std::string& name) const;
    // The bytes saveFile writes; false when they could not be made.
    bool saveText(std::string& text) const;

private:
    // True when the text (padded) parsed without error.
    bool parse(const char* text);
    // Empties the document, then parses the text when it is within the bounds; else sets
    // refused and logs what was refused and why. True when it parsed without error.
    bool parseWithinBounds(const char* text, const std::string& what);

    std::unique_ptr<TiXmlDocument> document;
    bool loadOkay = false;
    bool refused = false;
};

} // namespace DOZE

#endif
