/*
 * Shows a goo start's three game flags and its area, and writes them back into a copy of the
 * element.
 */
#include "goostartwindow.h"

#include "dozecheckbox.h"
#include "dozetext.h"
#include "dozetextinput.h"
#include "elementgoostart.h"

namespace {

// Box i's text and y; index 0 is single player, and 1 and 2 are the two multiplayer games,
// matching the order in fillFrom and setElementVars.
constexpr const char* BOX_TEXTS[] = {"Single Player", "Multi Player 1", "Multi Player 2"};
constexpr int BOX_YS[] = {40, 65, 90};

} // namespace

GooStartWindow::GooStartWindow(PropertyWindowHost* host)
    : ElementPropertiesWindow(host, "GooStart Properties", "GooStart", "goostartproperties", 240,
                              400)
{
    for (int i = 0; i < 3; ++i)
        boxes[i] = kit.checkBox(BOX_TEXTS[i], 10, BOX_YS[i], true);
    kit.label("Area:", 10, 110);
    // A real-number field; Ok is refused unless the value is above the minimum.
    areaField = kit.number({"Area", false, fieldvalues::ABOVE_MINIMUM}, 10, 125, 200);
}

void GooStartWindow::fillFrom(const boost::shared_ptr<Element>& source)
{
    const auto& start = static_cast<const ElementGooStart&>(*source);
    boxes[0]->setSelected(start.getSinglePlayer());
    boxes[1]->setSelected(start.getMultiPlayer1());
    boxes[2]->setSelected(start.getMultiPlayer2());
    areaField->setText(DOZE::doubleToString(start.getArea()));
}

void GooStartWindow::setElementVars(const boost::shared_ptr<Element>& copy)
{
    auto& start = static_cast<ElementGooStart&>(*copy);
    start.setSinglePlayer(boxes[0]->getSelected());
    start.setMultiPlayer1(boxes[1]->getSelected());
    start.setMultiPlayer2(boxes[2]->getSelected());
    start.setArea(areaField->getTextDouble());
    // Runs after every setter, so the copy's other values are computed from the settings just
    // written.
    start.calcOtherVars();
}
