#ifndef LEVELPROPERTIESWINDOW_H
#define LEVELPROPERTIESWINDOW_H

#include "answerdialog.h"

class Level;
class PropertyWindowHost;

// The level editor's level dialog ("levelproperties"): side view, water level, the four
// edges and the growth rate of the edited level. Ok applies them as one undoable command.
// The edges keep their decimals; the water level is a whole number (as its file keeps it).
class LevelPropertiesWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "levelproperties";

    LevelPropertiesWindow();
    ~LevelPropertiesWindow() override;

    // Keeps both and fills the widgets from the level, which must exist.
    void setVars(PropertyWindowHost* editor, Level* level);

    DOZE::CheckBox* getSideScrollBox() const { return sideScroll; }
    DOZE::TextInput* getWaterLevelInput() const { return waterLevel; }
    // Left, top, right, bottom.
    DOZE::TextInput* getEdgeInput(int edge) const { return edges[edge]; }
    DOZE::TextInput* getGrowthRateInput() const { return growthRate; }

protected:
    std::string answerRefusal() const override;
    bool acceptAnswer() override;

private:
    DOZE::CheckBox* sideScroll;
    DOZE::TextInput* waterLevel;
    DOZE::TextInput* edges[4];
    DOZE::TextInput* growthRate;
    PropertyWindowHost* editor = nullptr;
    Level* level = nullptr;
};

#endif
