#ifndef LAYERPROPERTIESWINDOW_H
#define LAYERPROPERTIESWINDOW_H

#include "answerdialog.h"

class ElementEngine;
class PropertyWindowHost;

// The level editor's layer dialog ("layerproperties"): name, sorted drawing, drawing above
// the particles and helper, and parallax of one layer. Ok applies them as one undoable
// command; a refused command (an empty name) keeps the dialog open.
class LayerPropertiesWindow : public AnswerDialog {
public:
    static constexpr const char* NAME = "layerproperties";

    LayerPropertiesWindow();
    ~LayerPropertiesWindow() override;

    // Keeps the three and fills the widgets from the engine's layer at that index.
    void setVars(PropertyWindowHost* editor, ElementEngine* engine, int layer);

    DOZE::TextInput* getNameInput() const { return nameInput; }
    DOZE::CheckBox* getSortedDrawBox() const { return sortedDraw; }
    DOZE::CheckBox* getDrawAboveBox() const { return drawAbove; }
    DOZE::TextInput* getParallaxXInput() const { return parallaxX; }
    DOZE::TextInput* getParallaxYInput() const { return parallaxY; }

protected:
    std::string answerRefusal() const override;
    bool acceptAnswer() override;

private:
    DOZE::TextInput* nameInput;
    DOZE::CheckBox* sortedDraw;
    DOZE::CheckBox* drawAbove;
    DOZE::TextInput* parallaxX;
    DOZE::TextInput* parallaxY;
    PropertyWindowHost* editor = nullptr;
    ElementEngine* engine = nullptr;
    int layerIndex = -1;
};

#endif
