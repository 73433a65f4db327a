#ifndef XMLPROPERTY_H
#define XMLPROPERTY_H

#include <cmath>
#include <variant>

#include "dozexmlelement.h"

// One attribute of an element's XML form: its name and the value it holds. An element
// lists its attributes once, in a table in the order they are written, and reads and
// writes them through it.
template <class Owner>
struct XmlProperty {
    template <typename T>
    using Field = T& (*)(Owner&);

    const char* name;
    std::variant<Field<double>, Field<float>, Field<int>, Field<bool>> field;
};

namespace xmlproperty {

// A number that is not finite ("1e999", "nan") is not taken, as text that is no number is
// not: the value keeps what it held, and the XmlReadCheck in force notes either.
inline void query(const DOZE::XmlElement& element, const char* name, double& value)
{
    double read = value;
    if (element.queryDoubleAttribute(name, read) == 0 && std::isfinite(read))
        value = read;
}
inline void query(const DOZE::XmlElement& element, const char* name, float& value)
{
    float read = value;
    if (element.queryFloatAttribute(name, read) == 0 && std::isfinite(read))
        value = read;
}
inline void query(const DOZE::XmlElement& element, const char* name, int& value)
{
    element.queryIntAttribute(name, value);
}
inline void query(const DOZE::XmlElement& element, const char* name, bool& value)
{
    element.queryBoolAttribute(name, value);
}

inline void set(DOZE::XmlElement& element, const char* name, double value)
{
    element.setDoubleAttribute(name, value);
}
inline void set(DOZE::XmlElement& element, const char* name, float value)
{
    element.setFloatAttribute(name, value);
}
inline void set(DOZE::XmlElement& element, const char* name, int value)
{
    element.setAttribute(name, value);
}
inline void set(DOZE::XmlElement& element, const char* name, bool value)
{
    element.setBoolAttribute(name, value);
}

} // namespace xmlproperty

// Reads each of the properties that element has into owner; a missing one, or one that does
// not read as a finite number, keeps its value.
template <class Owner>
void readXmlProperties(const DOZE::XmlElement& element, Owner& owner,
                       const XmlProperty<Owner>* begin, const XmlProperty<Owner>* end)
{
    for (const XmlProperty<Owner>* p = begin; p != end; ++p) {
        std::visit([&](auto field) { xmlproperty::query(element, p->name, field(owner)); },
                   p->field);
    }
}

// Writes the properties of owner to element, in order.
template <class Owner>
void writeXmlProperties(DOZE::XmlElement& element, Owner& owner, const XmlProperty<Owner>* begin,
                        const XmlProperty<Owner>* end)
{
    for (const XmlProperty<Owner>* p = begin; p != end; ++p) {
        std::visit([&](auto field) { xmlproperty::set(element, p->name, field(owner)); }, p->field);
    }
}

#endif
