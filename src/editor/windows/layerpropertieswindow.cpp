/*
 * Builds the layer dialog: a name field, two check boxes and two parallax inputs, all in one
 * 200-pixel column. setVars stores the host, the engine and a layer index, and copies that layer's
 * values into the widgets. Ok refuses an empty name. Otherwise it reads the widgets into a
 * CommandSetLayerProperties for the same engine and index and commits it through the host's
 * history. The widgets are only read at Ok, so edits made before then change nothing.
 */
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
    // Every row adds the shift returned for a first row at 40, so the column moves down as one.
    const int down = belowTitleShift(40);
    kit.label("Layer Name", LEFT, 40 + down);
    nameInput = kit.field(WidgetKit::ANY_TEXT, LEFT, 60 + down, INPUT_WIDTH);
    sortedDraw = kit.checkBox("Sorted Draw", LEFT, 100 + down, false);
    drawAbove = kit.checkBox("Draw Above particles/helper", LEFT, 140 + down, false);
    kit.label("Parallax X", LEFT, 180 + down);
    parallaxX = kit.number({"Parallax X"}, LEFT, 200 + down, INPUT_WIDTH);
    kit.label("Parallax Y", LEFT, 230 + down);
    parallaxY = kit.number({"Parallax Y"}, LEFT, 250 + down, INPUT_WIDTH);
}

LayerPropertiesWindow::~LayerPropertiesWindow() = default;

void LayerPropertiesWindow::setVars(PropertyWindowHost* owner, ElementEngine* levelEngine,
                                    int layer)
{
    editor = owner;
    engine = levelEngine;
    layerIndex = layer;
    // The layer pointer is used unchecked, so engine and layer must name an existing layer.
    const Layer* shown = engine->getLayer(layerIndex);
    // setWholeText is used so that a name longer than typing allows is still shown in full.
    nameInput->setWholeText(shown->getName());
    sortedDraw->setSelected(shown->getSortedDraw());
    drawAbove->setSelected(shown->getDrawAbove());
    parallaxX->setText(DOZE::doubleToString(shown->getParallaxX()));
    parallaxY->setText(DOZE::doubleToString(shown->getParallaxY()));
}

std::string LayerPropertiesWindow::answerRefusal() const
{
    // Only an empty text is refused; a name made only of blanks passes.
    return nameInput->getText().empty() ? "The layer needs a name" : std::string();
}

bool LayerPropertiesWindow::acceptAnswer()
{
    // Refused until setVars has supplied a host.
    if (editor == nullptr)
        return false;
    CommandSetLayerProperties::Properties layer;
    layer.name = nameInput->getText();
    layer.sortedDraw = sortedDraw->getSelected();
    layer.drawAbove = drawAbove->getSelected();
    // The parallax values are read as doubles; the inputs were filled through doubleToString.
    layer.parallaxX = parallaxX->getTextDouble();
    layer.parallaxY = parallaxY->getTextDouble();
    return commit(*editor->getCommandHistory(),
                  std::make_unique<CommandSetLayerProperties>(editor->getCommandTarget(), engine,
                                                              layerIndex, layer));
}
