/*
 * Implements decoration elements. A decoration draws through a sprite that is in one of three
 * states: owned in the optional, shared by the element engine, or absent. The private sprite
 * helpers switch between these states and keep the sprite pointer and the central-update flag in
 * step. Drawing pushes the decoration's own placement onto the sprite each time. XML goes through
 * a table of property accessors. The binary record is delta-coded against the previous
 * decoration's record through LevelRecordState::shared(), so records must be read in the order
 * they were written.
 */
#include "elementdecoration.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "debugfile.h"
#include "dozeanimationdefs.h"
#include "dozebinaryfile.h"
#include "dozeimagemapcellpair.h"
#include "dozeimagemaps.h"
#include "dozemath.h"
#include "dozesprite.h"
#include "dozexmlelement.h"
#include "levelrecordstate.h"
#include "spritetoscreen.h"
#include "xmlproperty.h"

namespace {

// Positions, angles and sizes are stored in hundredths.
constexpr double RECORD_SCALE = 100.0;
// The inverse of RECORD_SCALE. For example, a stored 1234 reads back as 12.34.
constexpr double RECORD_UNIT = 0.01;

// The radius of the circle around a w by h rectangle; a 50 by 50 square gives about 35.36.
double halfDiagonal(double w, double h) { return std::sqrt(w * w + h * h) / 2; }

} // namespace

ElementDecoration::ElementDecoration() : radius(halfDiagonal(DEFAULT_SIZE, DEFAULT_SIZE)) {}

ElementDecoration::ElementDecoration(const ElementDecoration& other)
    : Element(other), position(other.position), centralAnimUpdate(other.centralAnimUpdate),
      angle(other.angle), flipX(other.flipX), flipY(other.flipY), clipLeft(other.clipLeft),
      clipRight(other.clipRight), clipTop(other.clipTop), clipBottom(other.clipBottom),
      colour(other.colour), width(other.width), height(other.height), radius(other.radius)
{
    // A shared sprite is shared again. An owned one must be copied into this object's own storage,
    // because the source's sprite pointer points into the source. With neither, the sprite stays
    // null.
    if (other.centralAnimUpdate) {
        sprite = other.sprite;
    } else if (other.ownSprite) {
        copyOwnSprite(*other.ownSprite);
    }
}

ElementDecoration::~ElementDecoration() = default;

DOZE::Sprite& ElementDecoration::newOwnSprite()
{
    // emplace destroys any previous own sprite, so the pointer must be reset to the new storage
    // every time.
    sprite = &ownSprite.emplace();
    centralAnimUpdate = false;
    return *sprite;
}

void ElementDecoration::copyOwnSprite(const DOZE::Sprite& source)
{
    sprite = &ownSprite.emplace(source);
    centralAnimUpdate = false;
}

void ElementDecoration::removeSprite()
{
    // The own sprite goes first, so no pointer into it is left behind.
    ownSprite.reset();
    sprite = nullptr;
    centralAnimUpdate = false;
}

void ElementDecoration::setSharedSprite(DOZE::Sprite* shared)
{
    // Any own sprite is dropped first; from now on the engine advances the shared one.
    ownSprite.reset();
    sprite = shared;
    centralAnimUpdate = true;
}

std::unique_ptr<DOZE::Sprite> ElementDecoration::releaseSprite(bool keepDrawing)
{
    // A shared sprite or a missing one is not this decoration's to hand over.
    if (!ownSprite) {
        return nullptr;
    }
    // A copy plays its own copy of the animation, where it was.
    auto released = std::make_unique<DOZE::Sprite>(*ownSprite);
    ownSprite.reset();
    // The copy lives on the heap and keeps its address after the optional is reset, so the sprite
    // pointer can follow it while the caller owns it.
    sprite = keepDrawing ? released.get() : nullptr;
    centralAnimUpdate = keepDrawing;
    return released;
}

std::string ElementDecoration::getDebugName()
{
    const CellOrAnimation picture = getCellOrAnimation();
    std::string name = "Decoration ";
    // Without a picture the name is just the prefix.
    if (picture.getType() == CellOrAnimation::ANIMATION_DEF) {
        name += picture.getAnimationDefName();
    } else if (picture.getType() == CellOrAnimation::CELL_PAIR) {
        name += picture.getCellPairName();
    }
    return name;
}

void ElementDecoration::setNeededImages()
{
    DebugFile::instance()->writeLine("setNeededImages decoration: ");
    if (sprite) {
        sprite->setNeededImages();
    }
}

void ElementDecoration::calcOtherVars()
{
    // The guard avoids dividing by a zero width. For example, a 200 by 100 source with width 50
    // gives height 25 and radius halfDiagonal(50, 25), about 27.95.
    if (sprite && sprite->getLargestSourceWidth() > 0) {
        height = static_cast<double>(sprite->getLargestSourceHeight()) /
                 sprite->getLargestSourceWidth() * width;
    }
    radius = halfDiagonal(width, height);
}

double ElementDecoration::getBiggerDim() const { return std::max(width, height); }

void ElementDecoration::setCellOrAnimation(const CellOrAnimation& picture)
{
    // Any other type leaves the current picture unchanged.
    switch (picture.getType()) {
    case CellOrAnimation::CELL_PAIR:
        setImageName(picture.getCellPairName());
        break;
    case CellOrAnimation::ANIMATION_DEF:
        setAnimationName(picture.getAnimationDefName());
        break;
    default:
        break;
    }
}

void ElementDecoration::setImageName(const std::string& name)
{
    const DOZE::ImageMapCellPair* const pair = DOZE::ImageMaps::instance()->getPair(name);
    // The null pair is still passed on, so that setImagePair removes the old picture.
    if (!pair) {
        DebugFile::instance()->writeFormat("Decoration: unknown image cell \"%s\", no picture",
                                           name.c_str());
    }
    setImagePair(pair);
}

void ElementDecoration::setImagePair(const DOZE::ImageMapCellPair* pair)
{
    if (!pair) {
        removeSprite();
        return;
    }
    // An image cell replaces whatever was shown before, including a shared animation.
    DOZE::Sprite& own = newOwnSprite();
    own.setImageMap(pair->imageMap);
    own.setCell(pair->cell);
}

void ElementDecoration::setAnimationName(const std::string& name)
{
    DOZE::AnimationDef* const definition = DOZE::AnimationDefs::get(name);
    if (!definition) {
        DebugFile::instance()->writeFormat("Decoration: unknown animation \"%s\", no picture",
                                           name.c_str());
        removeSprite();
        return;
    }
    // Every animation starts on a sprite of its own; the engine may share it later.
    newOwnSprite().playAnimation(definition, 1.0, nullptr);
}

void ElementDecoration::setClip(int left, int top, int right, int bottom)
{
    clipLeft = left;
    clipTop = top;
    clipRight = right;
    clipBottom = bottom;
    // Without a picture the clips are stored unchecked.
    if (!sprite) {
        return;
    }
    // For example, with a picture 64 pixels wide, left 40 and right 30 add up to 70, so both
    // become 0.
    if (clipLeft + clipRight > sprite->getLargestSourceWidth()) {
        clipLeft = clipRight = 0;
    }
    if (clipTop + clipBottom > sprite->getLargestSourceHeight()) {
        clipTop = clipBottom = 0;
    }
}

void ElementDecoration::setNaturalWidth()
{
    if (sprite) {
        setWidth(sprite->getLargestSourceWidth());
    }
}

CellOrAnimation ElementDecoration::getCellOrAnimation() const
{
    return sprite ? sprite->getCellOrAnimation() : CellOrAnimation();
}

void ElementDecoration::drawSprite(SpriteToScreen* view)
{
    if (!sprite) {
        return;
    }
    // The whole placement is set on every draw, because a shared sprite is drawn by many
    // decorations in turn.
    sprite->setPos(position);
    sprite->angle = angle;
    sprite->setClipSource(true, clipLeft, clipTop, clipRight, clipBottom);
    sprite->setFlip(flipX, flipY);
    sprite->setWidth(width);
    // The alpha is scaled by the view's opacity, or by 1 without a view. For example, a 0.5 and
    // opacity 0.4 give 0.2.
    sprite->setBlitColour(colour.r, colour.g, colour.b,
                          static_cast<float>(colour.a * (view ? view->getOpacity() : 1.0)));
    sprite->draw(view);
}

// The XML attributes of a decoration after its picture, in the order they are written.
struct DecorationProperties {
    // Both readXML and writeXML walk this table from start to end.
    static const XmlProperty<ElementDecoration> ALL[];
};

// clang-format off
const XmlProperty<ElementDecoration> DecorationProperties::ALL[] = {
    {"posx",       [](ElementDecoration& d) -> double& { return d.position.x; }},
    {"posy",       [](ElementDecoration& d) -> double& { return d.position.y; }},
    {"angle",      [](ElementDecoration& d) -> double& { return d.angle; }},
    {"flipx",      [](ElementDecoration& d) -> bool& { return d.flipX; }},
    {"flipy",      [](ElementDecoration& d) -> bool& { return d.flipY; }},
    {"clipleft",   [](ElementDecoration& d) -> int& { return d.clipLeft; }},
    {"clipright",  [](ElementDecoration& d) -> int& { return d.clipRight; }},
    {"cliptop",    [](ElementDecoration& d) -> int& { return d.clipTop; }},
    {"clipbottom", [](ElementDecoration& d) -> int& { return d.clipBottom; }},
    {"r",          [](ElementDecoration& d) -> float& { return d.colour.r; }},
    {"g",          [](ElementDecoration& d) -> float& { return d.colour.g; }},
    {"b",          [](ElementDecoration& d) -> float& { return d.colour.b; }},
    {"a",          [](ElementDecoration& d) -> float& { return d.colour.a; }},
    {"width",      [](ElementDecoration& d) -> double& { return d.width; }},
    {"height",     [](ElementDecoration& d) -> double& { return d.height; }},
};
// clang-format on

void ElementDecoration::readXML(DOZE::XmlElement& element)
{
    // An invalid element leaves the decoration as it was.
    if (!element.isValid()) {
        return;
    }
    std::string cell;
    std::string anim;
    element.queryStringAttribute("cell", cell);
    element.queryStringAttribute("anim", anim);
    CellOrAnimation picture;
    // Each name present is set on picture; setCellOrAnimation then acts on the type that results.
    if (!cell.empty()) {
        picture.setCellPairName(cell);
    }
    if (!anim.empty()) {
        picture.setAnimationDefName(anim);
    }
    setCellOrAnimation(picture);
    // A missing position is 0; any other missing attribute keeps its value.
    position = DOZE::Vector2d();
    // The picture is set first, so the stored width and height read here are not changed by it.
    readXmlProperties(element, *this, std::begin(DecorationProperties::ALL),
                      std::end(DecorationProperties::ALL));
    readDrawPriorityXML(element);
}

void ElementDecoration::writeXML(DOZE::XmlElement& element)
{
    if (!element.isValid()) {
        return;
    }
    const CellOrAnimation picture = getCellOrAnimation();
    // A decoration without a picture writes neither attribute and reads back without one.
    if (picture.getType() == CellOrAnimation::CELL_PAIR) {
        element.setAttribute("cell", picture.getCellPairName());
    } else if (picture.getType() == CellOrAnimation::ANIMATION_DEF) {
        element.setAttribute("anim", picture.getAnimationDefName());
    }
    writeXmlProperties(element, *this, std::begin(DecorationProperties::ALL),
                       std::end(DecorationProperties::ALL));
    element.setAttribute("priority", getDrawPriority());
}

int ElementDecoration::cellIndexForWriting() const
{
    const CellOrAnimation picture = getCellOrAnimation();
    // The mapping is filled by ElementEngine::writeBinary before any record is written; a name
    // missing from it gives a negative index.
    const int index = LevelRecordState::shared().cellPairIndex(picture.getCellPairName());
    if (index < 0) {
        DebugFile::instance()->writeFormat(
            "Decoration: image cell \"%s\" is not in the level's cell table; written "
            "without a picture",
            picture.getCellPairName().c_str());
    }
    return index;
}

void ElementDecoration::writeBinary(DOZE::BinaryFile& file, int)
{
    LevelRecordState& state = LevelRecordState::shared();
    const CellOrAnimation picture = getCellOrAnimation();
    // A cell pair with no index then falls through to NO_PICTURE, because its type is not
    // ANIMATION_DEF.
    const int cell = picture.getType() == CellOrAnimation::CELL_PAIR ? cellIndexForWriting() : -1;
    // A run of decorations with the same cell costs one byte each instead of a byte and an int.
    if (cell >= 0 && cell == state.lastCell) {
        file.writeUnsignedChar(SAME_CELL);
    } else if (cell >= 0) {
        file.writeUnsignedChar(CELL_INDEX);
        file.writeInt(cell);
        state.lastCell = cell;
    } else if (picture.getType() == CellOrAnimation::ANIMATION_DEF) {
        file.writeUnsignedChar(ANIMATION_NAME);
        file.writeString(picture.getAnimationDefName());
        // The reader resets lastCell on the same kind, so that a later SAME_CELL means the same
        // thing on both sides.
        state.lastCell = -1;
    } else {
        // lastCell is left alone, as the reader does for this kind.
        file.writeUnsignedChar(NO_PICTURE);
    }
    const int x = DOZE::roundToInt(position.x * RECORD_SCALE);
    const int y = DOZE::roundToInt(position.y * RECORD_SCALE);
    // For example, a previous x of 10000 and a position of 101.5 give 10150, written as 150.
    file.writeInt(LevelRecordState::deltaFrom(state.lastPosX, x));
    file.writeInt(LevelRecordState::deltaFrom(state.lastPosY, y));
    state.lastPosX = x;
    state.lastPosY = y;
    file.writeInt(DOZE::roundToInt(angle * RECORD_SCALE));
    // The six fields are written only when one of them differs from its default; the reader resets
    // them otherwise.
    const bool extras = flipX || flipY || clipLeft || clipRight || clipTop || clipBottom;
    file.writeUnsignedChar(extras ? 1 : 0);
    if (extras) {
        file.writeBoolean(flipX);
        file.writeBoolean(flipY);
        file.writeInt(clipLeft);
        file.writeInt(clipRight);
        file.writeInt(clipTop);
        file.writeInt(clipBottom);
    }
    colour.writeBinary(file);
    file.writeInt(DOZE::roundToInt(width * RECORD_SCALE));
    file.writeInt(DOZE::roundToInt(height * RECORD_SCALE));
    // Priorities are written as deltas too, so runs of equal priority write 0.
    file.writeInt(LevelRecordState::deltaFrom(state.lastPriority, getDrawPriority()));
    state.lastPriority = getDrawPriority();
}

void ElementDecoration::readBinary(DOZE::BinaryFile& file, int)
{
    LevelRecordState& state = LevelRecordState::shared();
    int cell = -1;
    // Any other byte, NO_PICTURE included, leaves cell at -1 and lastCell unchanged, so no picture
    // is set here.
    switch (file.readUnsignedChar()) {
    case SAME_CELL:
        // A SAME_CELL after a reset of lastCell gives -1, which is read as no picture.
        cell = state.lastCell;
        break;
    case CELL_INDEX:
        cell = file.readInt();
        state.lastCell = cell;
        break;
    case ANIMATION_NAME:
        // The animation is applied at once; a cell pair is applied only after the extras have been
        // read.
        setAnimationName(file.readString());
        state.lastCell = -1;
        break;
    default:
        break;
    }
    const int x = LevelRecordState::addDelta(state.lastPosX, file.readInt());
    const int y = LevelRecordState::addDelta(state.lastPosY, file.readInt());
    // This step must mirror the writer: the position is rebuilt from the running sum, then the sum
    // is stored for the next record.
    position = DOZE::Vector2d(x * RECORD_UNIT, y * RECORD_UNIT);
    state.lastPosX = x;
    state.lastPosY = y;
    angle = file.readInt() * RECORD_UNIT;
    if (file.readUnsignedChar() != 0) {
        flipX = file.readBoolean();
        flipY = file.readBoolean();
        clipLeft = file.readInt();
        clipRight = file.readInt();
        clipTop = file.readInt();
        clipBottom = file.readInt();
    } else {
        flipX = flipY = false;
        clipLeft = clipRight = clipTop = clipBottom = 0;
    }
    // The clips just read are stored as they are; setClip's check against the picture size is not
    // applied here.
    if (cell != -1) {
        const DOZE::ImageMapCellPair* const pair = state.cellPairAt(cell);
        if (!pair) {
            DebugFile::instance()->writeFormat(
                "Decoration record: cell index %d is outside the level's cell table of "
                "%zu; no picture",
                cell, state.usedCellPairs.size());
        }
        setImagePair(pair);
    }
    colour.readBinary(file);
    // The radius is computed directly rather than through calcOtherVars, so the stored height is
    // kept instead of being derived from the picture's aspect.
    width = file.readInt() * RECORD_UNIT;
    height = file.readInt() * RECORD_UNIT;
    radius = halfDiagonal(width, height);
    const int priority = LevelRecordState::addDelta(state.lastPriority, file.readInt());
    setDrawPriority(priority);
    state.lastPriority = priority;
}

// The copy constructor decides whether the sprite is shared or copied.
boost::shared_ptr<Element> ElementDecoration::clone()
{
    return boost::shared_ptr<Element>(new ElementDecoration(*this));
}
