#ifndef DOZE_XMLLAZYELEMENT_H
#define DOZE_XMLLAZYELEMENT_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "dozexmlscan.h"

namespace DOZE {

class XmlElement;
class XmlFileText;

// A child element of a file's root that XmlDocument::scanRootChildren found and checked to be
// plain XML (ASCII names, quoted attribute values without entities, markup only comments and
// elements), kept unparsed in the file's text: its start tag is read on request and the whole
// element is parsed only when asked, so that a reader can put off what it may never need.
// Copies share the text.
class XmlLazyElement {
public:
    XmlLazyElement(std::shared_ptr<const XmlFileText> text, std::size_t begin, int encoding);

    std::string getName() const;
    // As XmlElement::queryStringAttribute: 0 and the value when the start tag has it, else 1.
    int queryStringAttribute(const std::string& name, std::string& value) const;
    // The start tag, read again; its views stay good while this element lives.
    xmlscan::StartTag getStartTag() const;
    // Hands each child element's start tag, in order, to visit (xmlscan::forEachChildTag),
    // parsing nothing: a reader that needs only its children's attributes.
    void forEachChildTag(const std::function<void(const xmlscan::StartTag&)>& visit) const;
    // Parses the element with TinyXML and hands it to visit; false, and no visit, when TinyXML
    // finds it not well formed.
    bool parse(const std::function<void(XmlElement&)>& visit) const;

private:
    std::shared_ptr<const XmlFileText> text;
    std::size_t begin;
    int encoding;
};

} // namespace DOZE

#endif
