#ifndef SETTINGFIELDS_H
#define SETTINGFIELDS_H

#include <string>
#include <variant>
#include <vector>

#include "dozebinaryfile.h"
#include "dozexmlelement.h"

// One stored setting of a level record: its XML attribute and the member it fills. A record
// lists its settings once, in file order, and the functions below read and write them.
template <typename Record>
struct SettingField {
    const char* key;
    std::variant<double Record::*, bool Record::*, int Record::*, std::string Record::*> member;
};

template <typename Record>
using SettingFieldTable = std::vector<SettingField<Record>>;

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

// A level-record part stored as the settings table of Record (Record::fields(), file order):
// the XML attributes and the raw binary values of those settings. The version is not used.
template <typename Record, typename Base>
class RecordedSettings : public Base {
public:
    using Base::Base;

    void readBinary(DOZE::BinaryFile& file, int) override
    {
        settingfields::readBinary(self(), Record::fields(), file);
    }
    void writeBinary(DOZE::BinaryFile& file, int) const override
    {
        settingfields::writeBinary(self(), Record::fields(), file);
    }
    void readXML(DOZE::XmlElement& element) override { settingfields::readXML(self(), Record::fields(), element); }
    void writeXML(DOZE::XmlElement& element) const override
    {
        settingfields::writeXML(self(), Record::fields(), element);
    }

private:
    Record& self() { return static_cast<Record&>(*this); }
    const Record& self() const { return static_cast<const Record&>(*this); }
};

#endif
