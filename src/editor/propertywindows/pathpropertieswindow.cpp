/*
 * Edits a path's name and, when Ok is pressed, refuses a name that another path of the level
 * already holds.
 */
#include "pathpropertieswindow.h"

#include "dozetextinput.h"
#include "elementengine.h"
#include "elementpath.h"
#include "layer.h"

#include <vector>

PathPropertiesWindow::PathPropertiesWindow(PropertyWindowHost* host)
    : ElementPropertiesWindow(host, "Path Properties", "Path", "pathproperties", 240, 200)
{
    kit.label("Name:", 10, 40);
    nameField = kit.field(WidgetKit::ANY_TEXT, 10, 55, 200);
}

void PathPropertiesWindow::fillFrom(const boost::shared_ptr<Element>& source)
{
    nameField->setWholeText(static_cast<ElementPath&>(*source).getName());
}

void PathPropertiesWindow::setElementVars(const boost::shared_ptr<Element>& copy)
{
    static_cast<ElementPath&>(*copy).setName(nameField->getText());
}

std::string PathPropertiesWindow::answerRefusal() const
{
    const std::string name = nameField->getText();
    const ElementEngine* engine = getEngine();
    // An empty name is never refused, and with no engine nothing is checked.
    if (name.empty() || engine == nullptr)
        return std::string();
    constexpr int EVERYWHERE = ElementEngine::EVERYWHERE;
    for (int i = 0; i < engine->getNumLayers(); ++i) {
        std::vector<Element*> elements;
        // Each layer is asked for its elements over the square from -EVERYWHERE to EVERYWHERE on
        // both axes.
        engine->getLayer(i)->getUnsortedElements(-EVERYWHERE, -EVERYWHERE, EVERYWHERE, EVERYWHERE,
                                                 elements);
        for (const Element* e : elements) {
            // The path being edited is skipped by pointer, so keeping its own name is allowed;
            // only elements of the path type are compared.
            if (e != getElement().get() && e->getElementType() == Element::TYPE_PATH &&
                static_cast<const ElementPath*>(e)->getName() == name)
                return "Another path of the level is named \"" + name + "\"";
        }
    }
    return std::string();
}
