#ifndef DOZE_XMLELEMENT_H
#define DOZE_XMLELEMENT_H

#include <memory>
#include <string>

class TiXmlElement;
class TiXmlNode;

namespace DOZE {

// A handle on one TinyXML element.
//
// A handle made from a name owns its new element until the element is handed to a parent
// (insertEndChild) or to a document (XmlDocument::setRoot); the handle is then empty.
// Handles returned by queries never own. Copying a handle never copies ownership: a copy
// is a non-owning view of the same element with its own child iteration; moving carries
// ownership along. Assigning to an owning handle drops its tree unless the new element
// lies inside that tree.
//
// Numbers are written in the C locale with "%d" and "%f" (six decimals); a double whose
// six-decimal text would read back as a different value is written with as many digits as
// it needs to read back exactly. Query results: 0 when found and read, else 1; a failed
// query leaves the caller's value unchanged. A number or bool found but not read whole as its
// type is noted to the XmlReadCheck in force, and so is a number set that is not finite.
class XmlElement {
public:
    XmlElement();
    explicit XmlElement(const std::string& name);
    explicit XmlElement(TiXmlElement* element);
    XmlElement(const XmlElement& other);
    XmlElement(XmlElement&& other) noexcept;
    XmlElement& operator=(const XmlElement& other);
    XmlElement& operator=(XmlElement&& other) noexcept;
    ~XmlElement();

    bool isValid() const;
    std::string getName() const;

    // Child elements in order, skipping comments and text. After the last one the result
    // is invalid and the next call starts again at the first child.
    void resetIterateChildren();
    XmlElement iterateChildren();
    XmlElement iterateChildren(const std::string& name);

    int queryIntAttribute(const std::string& name, int& value) const;
    int queryDoubleAttribute(const std::string& name, double& value) const;
    int queryFloatAttribute(const std::string& name, float& value) const;
    // Exactly "true" or "false" set the value; other text leaves it. 1 only when missing.
    int queryBoolAttribute(const std::string& name, bool& value) const;
    int queryStringAttribute(const std::string& name, std::string& value) const;

    void setAttribute(const std::string& name, int value);
    void setAttribute(const std::string& name, const std::string& value);
    void setDoubleAttribute(const std::string& name, double value);
    void setFloatAttribute(const std::string& name, float value);
    void setBoolAttribute(const std::string& name, bool value);
    void removeAttribute(const std::string& name);

    // The element's text; empty when it has none.
    std::string getContent() const;
    // Appends a text node as the last child.
    void setContent(const std::string& text);

    // Links child's element as the last child; this element's tree now owns it and the
    // child handle becomes empty. An invalid child, or one that does not own its element,
    // is refused (and asserted).
    void insertEndChild(XmlElement& child);
    // Removes every child, then every attribute.
    void clear();

    TiXmlElement* getTiXmlElement() const { return element; }

private:
    friend class XmlDocument;

    // True when the handle owns the element it shows, which may then be handed over.
    bool ownsWholeTree() const;
    // Gives up ownership and empties the handle.
    TiXmlElement* release();
    const char* rawAttribute(const std::string& name) const;
    void view(TiXmlElement* viewed, TiXmlNode* child);

    TiXmlElement* element = nullptr;
    TiXmlNode* currentChild = nullptr;
    // The tree this handle created and still owns; element is its root while unchanged.
    std::unique_ptr<TiXmlElement> ownedTree;
};

} // namespace DOZE

#endif
