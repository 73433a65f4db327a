#ifndef GRIDPROPERTIESWINDOW_H
#define GRIDPROPERTIESWINDOW_H

#include "answerdialog.h"

class PropertyWindowHost;

// The level editor's grid dialog ("gridproperties"): cell size and offset per axis. Ok
// applies them, with the editor's show and snap states at that moment, as one undoable
// grid command.
class GridPropertiesWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "gridproperties";

    GridPropertiesWindow();
    ~GridPropertiesWindow() override;

    // Keeps the editor and fills the four inputs from its grid.
    void setVars(PropertyWindowHost* editor);

    DOZE::TextInput* getSizeXInput() const { return sizeX; }
    DOZE::TextInput* getSizeYInput() const { return sizeY; }
    DOZE::TextInput* getOffsetXInput() const { return offsetX; }
    DOZE::TextInput* getOffsetYInput() const { return offsetY; }

protected:
    bool acceptAnswer() override;

private:
    DOZE::TextInput* sizeX;
    DOZE::TextInput* sizeY;
    DOZE::TextInput* offsetX;
    DOZE::TextInput* offsetY;
    PropertyWindowHost* editor = nullptr;
};

#endif
