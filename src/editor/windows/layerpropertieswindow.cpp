#include "layerpropertieswindow.h"

#include "commandsetlayerproperties.h"
#include "dozecheckbox.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "elementengine.h"
#include "layer.h"
#include "propertywindowhost.h"

namespace {

constexpr int WIDTH = 240;
constexpr int HEIGHT = 340;
constexpr int LEFT = 20;
constexpr int INPUT_WIDTH = 200;

} // namespace

LayerPropertiesWindow::LayerPropertiesWindow()
    : AnswerDialog("Layer Properties", NAME, WIDTH, HEIGHT, acting())
{
    kit.label("Layer Name", LEFT, 40);
    nameInput = kit.field(WidgetKit::ANY_TEXT, LEFT, 60, INPUT_WIDTH);
    sortedDraw = kit.checkBox("Sorted Draw", LEFT, 100, false);
    drawAbove = kit.checkBox("Draw Above particles/helper", LEFT, 140, false);
    kit.label("Parallax X", LEFT, 180);
    parallaxX = kit.number({"Parallax X"}, LEFT, 200, INPUT_WIDTH);
    kit.label("Parallax Y", LEFT, 230);
    parallaxY = kit.number({"Parallax Y"}, LEFT, 250, INPUT_WIDTH);
}

LayerPropertiesWindow::~LayerPropertiesWindow() = default;

void LayerPropertiesWindow::setVars(PropertyWindowHost* owner, ElementEngine* levelEngine,
                                    int layer)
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

bool LayerPropertiesWindow::acceptAnswer()
{
    if (editor == nullptr)
        return false;
    CommandSetLayerProperties::Properties layer;
    layer.name = nameInput->getText();
    layer.sortedDraw = sortedDraw->getSelected();
    layer.drawAbove = drawAbove->getSelected();
    layer.parallaxX = parallaxX->getTextDouble();
    layer.parallaxY = parallaxY->getTextDouble();
    if (layer.name.empty())
        return refuse("The layer needs a name");
    return commit(*editor->getCommandHistory(),
                  std::make_unique<CommandSetLayerProperties>(editor->getCommandTarget(), engine,
                                                              layerIndex, layer));
}
