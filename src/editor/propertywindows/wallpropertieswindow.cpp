/*
 * Shows and edits a wall's type in a property window. The constructor fills a list with the three
 * type names, fillFrom selects the name of the source wall's type, and setElementVars converts the
 * selected name back to a number for the copy. Both static casts require the element to be an
 * ElementWall.
 */
#include "wallpropertieswindow.h"

#include "dozelistbox.h"
#include "elementwall.h"

WallPropertiesWindow::WallPropertiesWindow(PropertyWindowHost* host)
    : ElementPropertiesWindow(host, "Wall Properties", "Wall", "wallproperties", 300, 400)
{
    typeList = kit.list(20, 50, 250, 100, 1000);
    typeList->setMustBeSelected(true);
    for (int type : {ElementWall::GOO_ONLY, ElementWall::EVERYTHING, ElementWall::EDGE})
        typeList->addItem(ElementWall::wallTypeIntToString(type));
}

void WallPropertiesWindow::fillFrom(const boost::shared_ptr<Element>& source)
{
    typeList->setSelected(
        ElementWall::wallTypeIntToString(static_cast<ElementWall&>(*source).getWallType()));
}

void WallPropertiesWindow::setElementVars(const boost::shared_ptr<Element>& copy)
{
    static_cast<ElementWall&>(*copy).setWallType(
        ElementWall::wallTypeStringToInt(typeList->getSelectedString()));
}
