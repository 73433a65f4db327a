#ifndef HOSTILEXML_H
#define HOSTILEXML_H

// XML in the shapes a hostile server sent: 200,000 elements nested and never closed (TinyXML
// recursed once a level and crashed), and one element of 60,000 attributes (TinyXML compared
// each with those before it, for seconds without a frame).

#include <string>

namespace hostilexml {

constexpr int NESTING = 200000;
constexpr int ATTRIBUTES = 60000;

// head, then NESTING "<a>".
inline std::string nested(const std::string& head)
{
    std::string text = head;
    for (int i = 0; i < NESTING; ++i)
        text += "<a>";
    return text;
}

// openTag (a start tag left open), ATTRIBUTES attributes, "/>", then tail.
inline std::string attributed(const std::string& openTag, const std::string& tail)
{
    std::string text = openTag;
    for (int i = 0; i < ATTRIBUTES; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text + "/>" + tail;
}

} // namespace hostilexml

#endif
