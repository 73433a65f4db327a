#ifndef MULTILEVELPROPERTIESWINDOW_H
#define MULTILEVELPROPERTIESWINDOW_H

#include "answerdialog.h"

class PropertyWindowHost;
class MultiLevel;

// The level editor's multilevel dialog ("multilevelproperties"): the times, the victory
// type, the number of specials and the script names of the edited multilevel. Ok applies
// them as one undoable command.
class MultiLevelPropertiesWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "multilevelproperties";
    // The whole-number fields, top to bottom as shown.
    enum IntField { TIME_LIMIT, BRONZE_TIME, SILVER_TIME, GOLD_TIME, NUM_SPECIAL, NUM_INT_FIELDS };
    // The text fields, top to bottom.
    enum TextField {
        SMALLER_FAILURE,
        START_TIP,
        COMIC_START,
        COMIC_END,
        MUSIC_LEVEL,
        NUM_TEXT_FIELDS
    };

    MultiLevelPropertiesWindow();
    ~MultiLevelPropertiesWindow() override;

    // Keeps both and fills the widgets from the multilevel. A victory type without an item
    // ("none") keeps the list's earlier selection.
    void setVars(PropertyWindowHost* editor, MultiLevel* multiLevel);

    DOZE::TextInput* getIntInput(IntField field) const { return intInputs[field]; }
    DOZE::TextInput* getTextInput(TextField field) const { return textInputs[field]; }
    DOZE::ListBox* getVictoryList() const { return victoryList; }

protected:
    bool acceptAnswer() override;

private:
    DOZE::TextInput* intInputs[NUM_INT_FIELDS];
    DOZE::TextInput* textInputs[NUM_TEXT_FIELDS];
    DOZE::ListBox* victoryList;
    PropertyWindowHost* editor = nullptr;
    MultiLevel* multiLevel = nullptr;
};

#endif
