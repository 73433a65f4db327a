/*
 * Keeps the innermost live check in a static pointer, and each check remembers the one it
 * replaced, so constructions and destructions must nest like a stack.
 */
#include "dozexmlreadcheck.h"

#include "dozexmlelement.h"

namespace DOZE {

namespace {

XmlReadCheck*& innermost()
{
    static XmlReadCheck* check = nullptr;
    return check;
}

} // namespace

XmlReadCheck::XmlReadCheck() : outer(innermost()) { innermost() = this; }

XmlReadCheck::~XmlReadCheck() { innermost() = outer; }

std::string XmlReadCheck::describe() const
{
    std::string text;
    for (const std::string& attribute : unreadable)
        text += (text.empty() ? "" : ", ") + attribute;
    return text;
}

void XmlReadCheck::noteUnreadable(const XmlElement& element, const std::string& attribute,
                                  const char* text)
{
    // Without a live check, the note is dropped.
    if (XmlReadCheck* check = innermost())
        check->unreadable.push_back(element.getName() + " " + attribute + "=\"" + text + "\"");
}

} // namespace DOZE
