#include "pathpropertieswindow.h"

#include "dozetextinput.h"
#include "elementpath.h"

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
