/*
 * Builds, copies, draws and stores goo start points. One table of XML property accessors drives
 * reading, full writing and the Flash export, which walks only the first FLASH entries and then
 * adds fixed shadow offsets. Area and width are kept in step through the GooSizeRule service:
 * setWidth derives the area, setArea derives the width. readXML ends by calling setArea so that
 * the width matches the area just read, and calcOtherVars then copies that width into the height.
 */
#include "elementgoostart.h"

#include <cstddef>
#include <iterator>

#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozeservice.h"
#include "dozesprite.h"
#include "dozexmlelement.h"
#include "goosizerule.h"
#include "spritetoscreen.h"
#include "worlddebugflags.h"
#include "xmlproperty.h"

namespace {

constexpr int FLASH_SHADOW_OFFSET = 3;

} // namespace

// The XML attributes of a goo start, in the order they are written; the export writes the
// first FLASH ones.
struct GooStartProperties {
    // Counted from the front of ALL, so "x", "y" and "area" must stay the first three entries;
    // reordering the table changes what the export writes.
    static constexpr std::size_t FLASH = 3;
    static const XmlProperty<ElementGooStart> ALL[];
};

// clang-format off
const XmlProperty<ElementGooStart> GooStartProperties::ALL[] = {
    {"x",            [](ElementGooStart& g) -> double& { return g.position.x; }},
    {"y",            [](ElementGooStart& g) -> double& { return g.position.y; }},
    {"area",         [](ElementGooStart& g) -> double& { return g.area; }},
    {"singleplayer", [](ElementGooStart& g) -> bool& { return g.singlePlayer; }},
    {"multiplayer1", [](ElementGooStart& g) -> bool& { return g.multiPlayer1; }},
    {"multiplayer2", [](ElementGooStart& g) -> bool& { return g.multiPlayer2; }},
};
// clang-format on

ElementGooStart::ElementGooStart()
{
    // Both sizes start at INITIAL_SIZE, while area keeps DEFAULT_AREA from its initializer, so a
    // new start's width is not derived from its area until setWidth or setArea runs.
    width = INITIAL_SIZE;
    height = INITIAL_SIZE;
    // Without the "goo1" cell pair the start has no sprite, and draw then returns at once.
    if (const DOZE::ImageMapCellPair* const pair = DOZE::ImageMaps::instance()->getPair("goo1")) {
        sprite = std::make_unique<DOZE::Sprite>();
        sprite->setImageMap(pair->imageMap);
        sprite->setCell(pair->cell);
    }
}

// The sprite is copied into a new one, so each start owns its own sprite; a start without a sprite
// copies as one without.
ElementGooStart::ElementGooStart(const ElementGooStart& other)
    : ElementRect(other),
      sprite(other.sprite ? std::make_unique<DOZE::Sprite>(*other.sprite) : nullptr),
      area(other.area), singlePlayer(other.singlePlayer), multiPlayer1(other.multiPlayer1),
      multiPlayer2(other.multiPlayer2)
{
}

ElementGooStart::~ElementGooStart() = default;

void ElementGooStart::draw(SpriteToScreen* view)
{
    if (!sprite || !WorldDebugFlags::getShowGooStarts())
        return;
    sprite->setPos(position);
    sprite->setWidth(width);
    // Alpha follows the view's opacity, or is full when no view is given.
    sprite->setBlitColour(1.0f, 1.0f, 1.0f,
                          static_cast<float>(view != nullptr ? view->getOpacity() : 1.0));
    sprite->draw(view);
}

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
    // A missing position is 0 and a missing area DEFAULT_AREA; a missing flag keeps its value.
    position = DOZE::Vector2d();
    area = DEFAULT_AREA;
    readXmlProperties(element, *this, std::begin(GooStartProperties::ALL),
                      std::end(GooStartProperties::ALL));
    // The width comes from the area just read, because the table has no width attribute;
    // calcOtherVars next copies it into the height.
    setArea(area);
    calcOtherVars();
    readDrawPriorityXML(element);
}

void ElementGooStart::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    writeXmlProperties(element, *this, std::begin(GooStartProperties::ALL),
                       std::end(GooStartProperties::ALL));
    // Priority is written outside the table; readXML reads it back through readDrawPriorityXML.
    element.setAttribute("priority", getDrawPriority());
}

void ElementGooStart::writeFlashXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    writeXmlProperties(element, *this, std::begin(GooStartProperties::ALL),
                       std::begin(GooStartProperties::ALL) + GooStartProperties::FLASH);
    element.setAttribute("shadowx", FLASH_SHADOW_OFFSET);
    element.setAttribute("shadowy", FLASH_SHADOW_OFFSET);
}

boost::shared_ptr<Element> ElementGooStart::clone()
{
    // Goes through the copy constructor, so the clone gets its own sprite.
    return boost::shared_ptr<Element>(new ElementGooStart(*this));
}
