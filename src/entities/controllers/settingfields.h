#ifndef SETTINGFIELDS_H
#define SETTINGFIELDS_H

#include <string>
#include <variant>

#include "dozebinaryfile.h"
#include "dozexmlelement.h"

// One stored setting of a level record: its XML attribute and the member it fills. A record
// lists its settings once, in file order, and the functions below read and write them.
template <typename Record>
struct SettingField {
    const char* key;
    std::variant<double Record::*, bool Record::*, int Record::*, std::string Record::*> member;
};

namespace settingfields {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Attributes that are missing leave their members as they are.
template <typename Record, typename Table>
void readXML(Record& record, const Table& table, DOZE::XmlElement& element)
{
    for (const SettingField<Record>& setting : table) {
        const std::string key = setting.key;
        std::visit(Overloaded{[&](double Record::*m) { element.queryDoubleAttribute(key, record.*m); },
                              [&](bool Record::*m) { element.queryBoolAttribute(key, record.*m); },
                              [&](int Record::*m) { element.queryIntAttribute(key, record.*m); },
                              [&](std::string Record::*m) { element.queryStringAttribute(key, record.*m); }},
                   setting.member);
    }
}

template <typename Record, typename Table>
void writeXML(const Record& record, const Table& table, DOZE::XmlElement& element)
{
    for (const SettingField<Record>& setting : table) {
        const std::string key = setting.key;
        std::visit(Overloaded{[&](double Record::*m) { element.setDoubleAttribute(key, record.*m); },
                              [&](bool Record::*m) { element.setBoolAttribute(key, record.*m); },
                              [&](int Record::*m) { element.setAttribute(key, record.*m); },
                              [&](std::string Record::*m) { element.setAttribute(key, record.*m); }},
                   setting.member);
    }
}

// Raw values in table order: double 8 bytes, boolean and int 4, string with its length.
template <typename Record, typename Table>
void readBinary(Record& record, const Table& table, DOZE::BinaryFile& file)
{
    for (const SettingField<Record>& setting : table) {
        std::visit(Overloaded{[&](double Record::*m) { record.*m = file.readDouble(); },
                              [&](bool Record::*m) { record.*m = file.readBoolean(); },
                              [&](int Record::*m) { record.*m = file.readInt(); },
                              [&](std::string Record::*m) { record.*m = file.readString(); }},
                   setting.member);
    }
}

template <typename Record, typename Table>
void writeBinary(const Record& record, const Table& table, DOZE::BinaryFile& file)
{
    for (const SettingField<Record>& setting : table) {
        std::visit(Overloaded{[&](double Record::*m) { file.writeDouble(record.*m); },
                              [&](bool Record::*m) { file.writeBoolean(record.*m); },
                              [&](int Record::*m) { file.writeInt(record.*m); },
                              [&](std::string Record::*m) { file.writeString(record.*m); }},
                   setting.member);
    }
}

} // namespace settingfields

#endif
