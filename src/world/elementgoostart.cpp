#include "elementgoostart.h"

#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeservice.h"
#include "dozesprite.h"
#include "dozexmlelement.h"
#include "goosizerule.h"

namespace {

constexpr int FLASH_SHADOW_OFFSET = 3;

} // namespace

ElementGooStart::ElementGooStart()
{
    width = INITIAL_SIZE;
    height = INITIAL_SIZE;
    if (const DOZE::ImageMapCellPair* const pair = DOZE::ImageMaps::instance()->getPair("goo1")) {
        sprite = std::make_unique<DOZE::Sprite>();
        sprite->setImageMap(pair->imageMap);
        sprite->setCell(pair->cell);
    }
}

ElementGooStart::ElementGooStart(const ElementGooStart& other)
    : ElementRect(other),
      sprite(other.sprite ? std::make_unique<DOZE::Sprite>(*other.sprite) : nullptr),
      area(other.area), singlePlayer(other.singlePlayer), multiPlayer1(other.multiPlayer1),
      multiPlayer2(other.multiPlayer2)
{
}

ElementGooStart::~ElementGooStart() = default;

void ElementGooStart::setWidth(double w)
{
    width = w;
    area = DOZE::service<GooSizeRule>().widthToArea(w);
}

void ElementGooStart::setArea(double a)
{
    area = a;
    width = DOZE::service<GooSizeRule>().areaToWidth(a);
}

void ElementGooStart::readXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    DOZE::Vector2d pos;
    element.queryDoubleAttribute("x", pos.x);
    element.queryDoubleAttribute("y", pos.y);
    position = pos;
    double storedArea = DEFAULT_AREA;
    element.queryDoubleAttribute("area", storedArea);
    setArea(storedArea);
    calcOtherVars();
    element.queryBoolAttribute("singleplayer", singlePlayer);
    element.queryBoolAttribute("multiplayer1", multiPlayer1);
    element.queryBoolAttribute("multiplayer2", multiPlayer2);
    readDrawPriorityXML(element);
}

void ElementGooStart::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.setDoubleAttribute("x", position.x);
    element.setDoubleAttribute("y", position.y);
    element.setDoubleAttribute("area", area);
    element.setBoolAttribute("singleplayer", singlePlayer);
    element.setBoolAttribute("multiplayer1", multiPlayer1);
    element.setBoolAttribute("multiplayer2", multiPlayer2);
    element.setAttribute("priority", getDrawPriority());
}

void ElementGooStart::writeFlashXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    element.setDoubleAttribute("x", position.x);
    element.setDoubleAttribute("y", position.y);
    element.setDoubleAttribute("area", area);
    element.setAttribute("shadowx", FLASH_SHADOW_OFFSET);
    element.setAttribute("shadowy", FLASH_SHADOW_OFFSET);
}

boost::shared_ptr<Element> ElementGooStart::clone()
{
    return boost::shared_ptr<Element>(new ElementGooStart(*this));
}
