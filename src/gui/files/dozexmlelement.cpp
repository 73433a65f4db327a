/*
 * Wraps a TinyXML element in a handle that either owns a tree it created or only views an element
 * in another tree, and reads and writes that element's attributes, text and children. Ownership
 * sits in ownedTree, while element is the node shown. Copy and move assignment repoint the handle
 * through view(), which frees the owned tree unless the new node lies inside it. Child iteration
 * resumes from currentChild, which both iterateChildren overloads share. Number and bool queries,
 * and the number setters, report text that would not read back whole to XmlReadCheck, but they
 * still answer.
 */
#include "dozexmlelement.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include <tinyxml.h>

#include "dozemath.h"
#include "dozetext.h"
#include "dozexmlreadcheck.h"

namespace DOZE {

// The default handle is invalid: element is null, so each query returns 1 and each setter does
// nothing.
XmlElement::XmlElement() = default;

// Creates a new element that this handle owns; element is the root of ownedTree until the handle
// is repointed or released.
XmlElement::XmlElement(const std::string& name)
    : ownedTree(new TiXmlElement(name.c_str()))
{
    element = ownedTree.get();
}

// Shows an existing element without owning it; that element's lifetime stays with its own tree.
XmlElement::XmlElement(TiXmlElement* element_)
    : element(element_)
{
}

// The copy shares the element and the iteration position but not ownedTree, so the tree stays with
// the source.
XmlElement::XmlElement(const XmlElement& other)
    : element(other.element), currentChild(other.currentChild)
{
}

XmlElement::XmlElement(XmlElement&& other) noexcept
    : element(other.element), currentChild(other.currentChild),
      ownedTree(std::move(other.ownedTree))
{
    // The moved-from handle is emptied, so it reports invalid rather than showing a node it no
    // longer owns.
    other.element = nullptr;
    other.currentChild = nullptr;
}

XmlElement& XmlElement::operator=(const XmlElement& other)
{
    if (this != &other) {
        // Our tree survives only when other's element lies inside it, as view() decides.
        view(other.element, other.currentChild);
    }
    return *this;
}

XmlElement& XmlElement::operator=(XmlElement&& other) noexcept
{
    if (this != &other) {
        if (other.ownedTree) {
            // The unique_ptr assignment frees the tree this handle held before taking other's.
            ownedTree = std::move(other.ownedTree);
            element = other.element;
            currentChild = other.currentChild;
        } else {
            // A non-owning source follows the copy-assignment rule.
            view(other.element, other.currentChild);
        }
        other.element = nullptr;
        other.currentChild = nullptr;
    }
    return *this;
}

XmlElement::~XmlElement() = default;

static bool isInside(const TiXmlNode* node, const TiXmlNode* tree)
{
    // Walks parent links upward; node itself counts as inside, and a null node is never inside.
    for (; node; node = node->Parent()) {
        if (node == tree) {
            return true;
        }
    }
    return false;
}

void XmlElement::view(TiXmlElement* viewed, TiXmlNode* child)
{
    // A view into our own tree keeps the tree alive; anything else lets it go.
    if (ownedTree && !isInside(viewed, ownedTree.get())) {
        // For example, a handle owning <a> that is given a view of <a>'s child <b> keeps <a>;
        // given a node elsewhere, or null, it frees <a>.
        ownedTree.reset();
    }
    element = viewed;
    currentChild = child;
}

bool XmlElement::ownsWholeTree() const
{
    // False once the handle shows a descendant of its own tree, since handing over the tree would
    // give away more than element.
    return ownedTree && element == ownedTree.get();
}

TiXmlElement* XmlElement::release()
{
    // Null when the handle owned nothing.
    TiXmlElement* const released = ownedTree.release();
    element = nullptr;
    currentChild = nullptr;
    return released;
}

bool XmlElement::isValid() const
{
    return element != nullptr;
}

std::string XmlElement::getName() const
{
    return element ? std::string(element->Value()) : std::string();
}

void XmlElement::resetIterateChildren()
{
    currentChild = nullptr;
}

XmlElement XmlElement::iterateChildren()
{
    if (!element) {
        return XmlElement();
    }
    // IterateChildren(null) gives the first child and otherwise the sibling after the one given,
    // so currentChild is where the next call resumes; comments and text are stepped over.
    for (TiXmlNode* node = element->IterateChildren(currentChild); node;
         node = element->IterateChildren(node)) {
        if (TiXmlElement* const child = node->ToElement()) {
            currentChild = child;
            return XmlElement(child);
        }
    }
    // Cleared at the end, so the next call starts again at the first child.
    currentChild = nullptr;
    return XmlElement();
}

XmlElement XmlElement::iterateChildren(const std::string& name)
{
    if (!element) {
        return XmlElement();
    }
    const char* const wanted = name.c_str();
    // Same walk restricted to children named name; it shares currentChild with the unnamed
    // overload, so switching overloads continues after the same node.
    for (TiXmlNode* node = element->IterateChildren(wanted, currentChild); node;
         node = element->IterateChildren(wanted, node)) {
        if (TiXmlElement* const child = node->ToElement()) {
            currentChild = child;
            return XmlElement(child);
        }
    }
    currentChild = nullptr;
    return XmlElement();
}

const char* XmlElement::rawAttribute(const std::string& name) const
{
    return element ? element->Attribute(name.c_str()) : nullptr;
}

int XmlElement::queryIntAttribute(const std::string& name, int& value) const
{
    const char* const text = rawAttribute(name);
    // Partly readable text such as "12px" is noted here, and the answer below then depends only on
    // whether readIntPrefix reads a leading number.
    if (text && !isWholeInt(text))
        XmlReadCheck::noteUnreadable(*this, name, text);
    return text && readIntPrefix(text, value) ? 0 : 1;
}

int XmlElement::queryDoubleAttribute(const std::string& name, double& value) const
{
    const char* const text = rawAttribute(name);
    if (text && !isWholeFiniteDouble(text))
        XmlReadCheck::noteUnreadable(*this, name, text);
    return text && readDoublePrefix(text, value) ? 0 : 1;
}

int XmlElement::queryFloatAttribute(const std::string& name, float& value) const
{
    double wide = 0.0;
    // Any note is made once, inside queryDoubleAttribute; on failure value is not touched.
    if (queryDoubleAttribute(name, wide) != 0) {
        return 1;
    }
    value = narrowToFloat(wide);
    return 0;
}

int XmlElement::queryBoolAttribute(const std::string& name, bool& value) const
{
    const char* const text = rawAttribute(name);
    if (!text) {
        return 1;
    }
    if (std::strcmp(text, "true") == 0) {
        value = true;
    } else if (std::strcmp(text, "false") == 0) {
        value = false;
    } else {
        // Text such as "yes" or "True" is noted, yet the query still returns 0 with value
        // unchanged.
        XmlReadCheck::noteUnreadable(*this, name, text);
    }
    return 0;
}

int XmlElement::queryStringAttribute(const std::string& name, std::string& value) const
{
    const char* const text = rawAttribute(name);
    if (!text) {
        return 1;
    }
    value = text;
    return 0;
}

void XmlElement::setAttribute(const std::string& name, int value)
{
    setAttribute(name, intToString(value));
}

void XmlElement::setAttribute(const std::string& name, const std::string& value)
{
    if (element) {
        element->SetAttribute(name.c_str(), value.c_str());
    }
}

void XmlElement::setDoubleAttribute(const std::string& name, double value)
{
    std::string text = doubleToString(value);
    double readBack = 0.0;
    // Six decimals lose small values (a stage scale of 0.0000004 would read back as 0);
    // those are written with the digits they need.
    if (std::isfinite(value) && (!readDoublePrefix(text, readBack) || readBack != value)) {
        text = doubleToStringExact(value);
    }
    // A value that is not finite skips the exact form and is still written, after being noted.
    if (!std::isfinite(value))
        XmlReadCheck::noteUnreadable(*this, name, text.c_str());
    setAttribute(name, text);
}

void XmlElement::setFloatAttribute(const std::string& name, float value)
{
    std::string text = doubleToString(value);
    double readBack = 0.0;
    // Compared as float: 0.1f writes "0.100000", which reads back as the double 0.1 and narrows to
    // 0.1f again, so the short text stays even though 0.1 and 0.1f differ as doubles.
    if (std::isfinite(value) &&
        (!readDoublePrefix(text, readBack) || static_cast<float>(readBack) != value)) {
        text = doubleToStringExact(value);
    }
    if (!std::isfinite(value))
        XmlReadCheck::noteUnreadable(*this, name, text.c_str());
    setAttribute(name, text);
}

void XmlElement::setBoolAttribute(const std::string& name, bool value)
{
    setAttribute(name, std::string(value ? "true" : "false"));
}

void XmlElement::removeAttribute(const std::string& name)
{
    if (element) {
        element->RemoveAttribute(name.c_str());
    }
}

std::string XmlElement::getContent() const
{
    const char* const text = element ? element->GetText() : nullptr;
    return text ? std::string(text) : std::string();
}

void XmlElement::setContent(const std::string& text)
{
    if (element) {
        // Each call adds a new text node, so calling twice leaves two text nodes rather than
        // replacing the first.
        element->LinkEndChild(new TiXmlText(text.c_str()));
    }
}

void XmlElement::insertEndChild(XmlElement& child)
{
    // Refuses an invalid parent, a child that does not own exactly its element, and a child whose
    // tree contains this element, since linking that child would make a cycle.
    assert(element && child.ownsWholeTree() && !isInside(element, child.element));
    // The same test again, so builds with NDEBUG, where the assert is gone, return without
    // linking.
    if (!element || !child.ownsWholeTree() || isInside(element, child.element)) {
        return;
    }
    // LinkEndChild takes the released node, and release() has already emptied the child handle.
    element->LinkEndChild(child.release());
}

void XmlElement::clear()
{
    if (!element) {
        return;
    }
    element->Clear();
    // Clear() deleted the children, so the iteration position must not point at one of them.
    currentChild = nullptr;
    // Fetches the first attribute again on each pass, because removing one invalidates the
    // previous pointer.
    while (const TiXmlAttribute* const first = element->FirstAttribute()) {
        element->RemoveAttribute(first->Name());
    }
}

} // namespace DOZE
