#ifndef DOZE_XMLBOUNDS_H
#define DOZE_XMLBOUNDS_H

#include <string>

// Bounds on the shape of XML text, checked before TinyXML parses it. TinyXML recurses once per
// level of nesting (some ten thousand levels overflow the stack) and, at each attribute of an
// element, looks for a duplicate among those before it (the time grows with the square of
// their count). The check walks the text as TinyXML's parser reads it, with TinyXML's own
// character steps, in a loop and allocating nothing for elements; where TinyXML would stop at
// a fault the check stops too, since nothing after it is parsed.
namespace DOZE::xmlbounds {

// Far above the program's own files, which nest some ten levels and give an element a few
// dozen attributes at most.
constexpr int MAX_DEPTH = 256;
constexpr int MAX_ATTRIBUTES = 256;

enum class Verdict {
    FITS,
    TOO_DEEP,            // an element nests deeper than MAX_DEPTH (the root counts 1)
    TOO_MANY_ATTRIBUTES, // an element has more than MAX_ATTRIBUTES attributes
};

// The text as TiXmlDocument::Parse reads it (encoding unknown until a BOM or declaration).
Verdict checkDocument(const char* text);
// The element at p as TiXmlElement::Parse reads it in the encoding (a TiXmlEncoding), inside
// depthAbove open elements.
Verdict checkElement(const char* p, int encoding, int depthAbove);
// For a log line: "nests deeper than 256 elements", "has an element of more than 256
// attributes"; empty for FITS.
std::string describe(Verdict verdict);

} // namespace DOZE::xmlbounds

#endif
