#include "layerpropertieswindow.h"

#include "commandsetlayerproperties.h"
#include "dozecheckbox.h"
#include "dozetext.h"
#include "dozetextbutton.h"
#include "dozetextinput.h"
#include "elementengine.h"
#include "layer.h"
#include "leveleditor.h"

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 340;
constexpr int LEFT = 20;
constexpr int INPUT_WIDTH = 200;

} // namespace

LayerPropertiesWindow::LayerPropertiesWindow()
    : EditorDialog("Layer Properties", NAME, WIDTH, HEIGHT)
{
    addOkCancel("Ok", DOZE::TextButton::SMALL);
    addLabel("Layer Name", LEFT, 40);
    nameInput = addInput(LEFT, 60, INPUT_WIDTH, Numbers::ANY);
    sortedDraw = addCheckBox("Sorted Draw", LEFT, 100);
    drawAbove = addCheckBox("Draw Above particles/helper", LEFT, 140);
    addLabel("Parallax X", LEFT, 180);
    parallaxX = addInput(LEFT, 200, INPUT_WIDTH, Numbers::DECIMAL);
    addLabel("Parallax Y", LEFT, 230);
    parallaxY = addInput(LEFT, 250, INPUT_WIDTH, Numbers::DECIMAL);
}

LayerPropertiesWindow::~LayerPropertiesWindow() = default;

void LayerPropertiesWindow::setVars(LevelEditor* owner, ElementEngine* levelEngine, int layer)
{
    editor = owner;
    engine = levelEngine;
    layerIndex = layer;
    const Layer* shown = engine->getLayer(layerIndex);
    nameInput->setText(shown->getName());
    sortedDraw->setSelected(shown->getSortedDraw());
    drawAbove->setSelected(shown->getDrawAbove());
    parallaxX->setText(DOZE::doubleToString(shown->getParallaxX()));
    parallaxY->setText(DOZE::doubleToString(shown->getParallaxY()));
}

void LayerPropertiesWindow::buttonReleased(DOZE::Button* button)
{
    if (button == cancelButton) {
        setVisible(false);
    } else if (button == okButton && editor != nullptr) {
        CommandSetLayerProperties::Properties layer;
        layer.name = nameInput->getText();
        layer.sortedDraw = sortedDraw->getSelected();
        layer.drawAbove = drawAbove->getSelected();
        layer.parallaxX = parallaxX->getTextDouble();
        layer.parallaxY = parallaxY->getTextDouble();
        commit(*editor,
               std::make_unique<CommandSetLayerProperties>(editor, engine, layerIndex, layer));
    }
}
