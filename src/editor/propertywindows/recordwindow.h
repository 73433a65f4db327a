#ifndef RECORDWINDOW_H
#define RECORDWINDOW_H

#include <string>
#include <variant>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "answerdialog.h"
#include "dozecheckbox.h"
#include "dozelistbox.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "fieldvalues.h"
#include "settingfields.h"

// One row of a record dialog, for the record's stored setting of the same place in
// Record::fields(): the label (a check box's own text), the label's y and the widget's y
// (pixels; a check box stands at the label's y). A number setting gets a field of its kind,
// a text setting a field of any characters, a flag a check box created ticked; listItems
// turns an int setting into a list of those items whose selected index is the value.
struct RecordRow {
    const char* label;
    int labelY;
    int widgetY;
    std::vector<const char*> listItems;
    // What a number may hold besides its type's range.
    fieldvalues::Bound bound = fieldvalues::ANY_VALUE;
};

// The rows that both controller records (path follow, move direction) begin with: priority,
// first priority, first controller, maximum speed and acceleration; then the record's own.
inline std::vector<RecordRow> controllerRows(const std::vector<RecordRow>& own)
{
    // clang-format off
    std::vector<RecordRow> rows = {
        {"Priority:",        40,  60,  {}},
        {"First Priority:",  90,  110, {}},
        {"First Controller", 140, 140, {}},
        {"MaxSpeed:",        180, 200, {}, fieldvalues::NOT_NEGATIVE},
        {"Accel:",           230, 250, {}, fieldvalues::NOT_NEGATIVE},
    };
    // clang-format on
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

// The entity properties window's dialog for one of an entity's records (path follow, move
// direction, emitter): a column of labelled widgets, one per stored setting, and Ok and
// Cancel. It edits the very record object given to setVars: Ok writes every widget into it
// and then sets its answer; Cancel leaves it as it was. A number field that does not hold a
// number of its setting's type within its row's bound is refused in the dialog (AnswerDialog)
// and nothing is written. The owner polls the answers and hides the dialog.
template <class Record>
class RecordWindow : public AnswerDialog {
public:
    static constexpr int LEFT = 20;
    static constexpr int FIELD_WIDTH = 200;
    static constexpr int LIST_WIDTH = 250;
    static constexpr int LIST_HEIGHT = 100;

    RecordWindow(const std::string& title, const std::string& name, int width, int height,
                 const std::vector<RecordRow>& rows)
        : AnswerDialog(title, name, width, height, answers())
    {
        const SettingFieldTable<Record>& fields = Record::fields();
        for (std::size_t i = 0; i < rows.size() && i < fields.size(); ++i)
            widgets.push_back(makeWidget(rows[i], fields[i]));
    }

    // Holds the record (the same object) and shows its values.
    void setVars(const boost::shared_ptr<Record>& newRecord)
    {
        record = newRecord;
        if (record) {
            const SettingFieldTable<Record>& fields = Record::fields();
            for (std::size_t i = 0; i < widgets.size(); ++i)
                show(widgets[i], fields[i].member);
        }
        clearAnswers();
    }
    const boost::shared_ptr<Record>& getRecord() const { return record; }
    // The widget of setting i: a field, a check box or a list.
    DOZE::Window* getWidget(int i) const { return widgets[i].window; }

protected:
    bool acceptAnswer() override
    {
        if (!record)
            return true;
        const SettingFieldTable<Record>& fields = Record::fields();
        for (std::size_t i = 0; i < widgets.size(); ++i)
            store(widgets[i], fields[i].member);
        return true;
    }

private:
    struct Widget {
        DOZE::Window* window = nullptr;
        DOZE::TextInput* field = nullptr;
        DOZE::CheckBox* box = nullptr;
        DOZE::ListBox* list = nullptr;
    };
    using Member = decltype(SettingField<Record>::member);

    static Answers answers()
    {
        Answers layout;
        layout.fromBottom = 10;
        return layout;
    }

    Widget makeWidget(const RecordRow& row, const SettingField<Record>& setting)
    {
        Widget widget;
        if (!row.listItems.empty()) {
            widget.list = kit.list(LEFT, row.widgetY, LIST_WIDTH, LIST_HEIGHT, 1000);
            for (const char* item : row.listItems)
                widget.list->addItem(item);
            widget.window = widget.list;
        } else if (std::holds_alternative<bool Record::*>(setting.member)) {
            widget.box = kit.checkBox(row.label, LEFT, row.labelY, true);
            widget.window = widget.box;
        } else {
            kit.label(row.label, LEFT, row.labelY);
            const bool whole = std::holds_alternative<int Record::*>(setting.member);
            std::string name = row.label;
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            widget.field =
                whole || std::holds_alternative<double Record::*>(setting.member)
                    ? kit.number({name, whole, row.bound}, LEFT, row.widgetY, FIELD_WIDTH)
                    : kit.field(WidgetKit::ANY_TEXT, LEFT, row.widgetY, FIELD_WIDTH);
            widget.window = widget.field;
        }
        return widget;
    }

    void show(const Widget& widget, const Member& member) const
    {
        const Record& r = *record;
        std::visit(settingfields::Overloaded{
                       [&](double Record::*m) {
                           widget.field->setText(DOZE::doubleToStringRemoveZeros(r.*m));
                       },
                       [&](bool Record::*m) { widget.box->setSelected(r.*m); },
                       [&](int Record::*m) {
                           if (widget.list)
                               widget.list->setSelected(r.*m);
                           else
                               widget.field->setText(DOZE::intToString(r.*m));
                       },
                       [&](std::string Record::*m) { widget.field->setText(r.*m); }},
                   member);
    }

    void store(const Widget& widget, const Member& member)
    {
        Record& r = *record;
        std::visit(settingfields::Overloaded{
                       [&](double Record::*m) { r.*m = widget.field->getTextDouble(); },
                       [&](bool Record::*m) { r.*m = widget.box->getSelected(); },
                       [&](int Record::*m) {
                           r.*m = widget.list ? widget.list->getSelected()
                                              : widget.field->getTextInt();
                       },
                       [&](std::string Record::*m) { r.*m = widget.field->getText(); }},
                   member);
    }

    std::vector<Widget> widgets;
    boost::shared_ptr<Record> record;
};

#endif
