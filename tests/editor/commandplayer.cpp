/*
 * Plays editor commands chosen by a byte stream. Each step reads bytes from a ByteSource to pick
 * one of the STEPS member functions and its arguments, builds the matching command, and passes it
 * to the CommandHistory. Each step's label is logged, marked when addAndExecute or the undo/redo
 * availability check reports it as not done. seededBytes turns a seed into a repeatable stream
 * through mt19937. undoAll and redoAll walk the history to either end, and selectionConsistent
 * compares the editor's selection with where the element engine finds each element. The player
 * holds references to the level, editor and history, which must outlive it.
 */
#include "commandplayer.h"

#include <memory>
#include <random>

#include "commandaddlayer.h"
#include "commandchangeelements.h"
#include "commandchangepriority.h"
#include "commandcomposite.h"
#include "commandcreateelements.h"
#include "commandgridproperties.h"
#include "commandhistory.h"
#include "commandmovelayer.h"
#include "commandpaste.h"
#include "commandremoveelements.h"
#include "commandremovelayer.h"
#include "commandselectelements.h"
#include "commandsetlayerproperties.h"
#include "commandsetlevelproperties.h"
#include "editortestsupport.h"
#include "element.h"
#include "elementengine.h"
#include "level.h"

namespace editortest {

namespace {

// Positions stay well inside the quadtree's root.
constexpr int SPAN = 600;

// Reads two values through range, each from two bytes, so a point takes four bytes and stays
// within ±600 on both axes.
DOZE::Vector2d anyPoint(ByteSource& bytes)
{
    return DOZE::Vector2d(bytes.range(-SPAN, SPAN), bytes.range(-SPAN, SPAN));
}

// The point is read before the kind, so every element uses the same byte layout; each size adds
// its pick to a floor (20, 100, 10 or 5).
boost::shared_ptr<Element> anyElement(ByteSource& bytes)
{
    const DOZE::Vector2d at = anyPoint(bytes);
    switch (bytes.pick(6)) {
    case 0:
        return makeEntity("crumb", at, 20 + bytes.pick(200));
    case 1:
        return makeEntity("cat", at, 100 + bytes.pick(400));
    case 2:
        return makeWall(at, 10 + bytes.pick(200), 10 + bytes.pick(100));
    case 3:
        return makeDecoration(at, 5 + bytes.pick(100));
    case 4:
        return makePath("made", at);
    default:
        return makeGooStart(at);
    }
}

} // namespace

// Joins two bytes into a value from 0 to 65535 and folds it into [lo, hi] by remainder; for
// range(-50, 50) the width is 101, and a value of 300 gives 300 % 101 = 98, so -50 + 98 = 48. hi
// must not be below lo.
int ByteSource::range(int lo, int hi)
{
    const int value = (byte() << 8) | byte();
    return lo + value % (hi - lo + 1);
}

// mt19937 is deterministic, so a given seed and count give the same bytes on a given standard
// library, and a failing run can be replayed from its seed.
std::vector<std::uint8_t> seededBytes(unsigned seed, std::size_t count)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes) {
        b = static_cast<std::uint8_t>(byte(generator));
    }
    return bytes;
}

// Steps are chosen by index into this table, so the entries listed twice (selectRectangle,
// createElements, moveSelection and undo) occupy two of the 20 indices each, while redo has one.
const CommandPlayer::Step CommandPlayer::STEPS[] = {
    &CommandPlayer::selectRectangle,
    &CommandPlayer::selectClick,
    &CommandPlayer::selectNone,
    &CommandPlayer::createElements,
    &CommandPlayer::cutSelection,
    &CommandPlayer::moveSelection,
    &CommandPlayer::changePriority,
    &CommandPlayer::paste,
    &CommandPlayer::addLayer,
    &CommandPlayer::removeLayer,
    &CommandPlayer::moveLayer,
    &CommandPlayer::setLayerProperties,
    &CommandPlayer::setLevelProperties,
    &CommandPlayer::setGrid,
    &CommandPlayer::undo,
    &CommandPlayer::undo,
    &CommandPlayer::redo,
    &CommandPlayer::createElements,
    &CommandPlayer::moveSelection,
    &CommandPlayer::selectRectangle,
};

CommandPlayer::CommandPlayer(Level& level, CommandTarget& editor, CommandHistory& history)
    : level(level), editor(editor), history(history)
{
    // The editor's layer list is rebuilt from the level before any step reads the selected layer.
    editor.repopulateLayerListBox();
}

bool CommandPlayer::step(ByteSource& bytes)
{
    // Returns false without calling a step once the bytes are used up, which is what ends play.
    if (bytes.exhausted()) {
        return false;
    }
    const int which = bytes.pick(static_cast<int>(sizeof(STEPS) / sizeof(STEPS[0])));
    (this->*STEPS[which])(bytes);
    return true;
}

void CommandPlayer::play(ByteSource& bytes)
{
    while (step(bytes)) {
    }
}

void CommandPlayer::undoAll()
{
    while (history.undoAvailable()) {
        history.undo();
    }
}

void CommandPlayer::redoAll()
{
    while (history.redoAvailable()) {
        history.redo();
    }
}

// The selection keeps two parallel lists, elements and their layers. They are walked together, and
// the first element that the engine finds on a different layer fills problem with its index and
// both layer numbers. A length mismatch is reported only after the walk.
bool CommandPlayer::selectionConsistent(std::string& problem) const
{
    ElementEngine* const engine = level.getElementEngine();
    auto layer = editor.getSelection().layers.begin();
    int index = 0;
    for (const boost::shared_ptr<Element>& e : editor.getSelection().elements) {
        const int found = engine->findElementLayer(e.get());
        if (found != *layer) {
            problem = "selected element " + std::to_string(index) + " is recorded on layer " +
                      std::to_string(*layer) + " but lies on layer " + std::to_string(found);
            return false;
        }
        ++layer;
        ++index;
    }
    if (editor.getSelection().elements.size() != editor.getSelection().layers.size()) {
        problem = "the selection's lists differ in length";
        return false;
    }
    return true;
}

int CommandPlayer::currentLayer() const
{
    // With no selected layer (a negative index), layer 0 is used.
    return editor.getSelectedLayer() < 0 ? 0 : editor.getSelectedLayer();
}

void CommandPlayer::record(const std::string& what, bool done)
{
    // A failed command keeps its place in the log, with " (not done)" appended to its label.
    steps.push_back(what + (done ? "" : " (not done)"));
}

void CommandPlayer::selectRectangle(ByteSource& bytes) { selectRectangleOrClick(bytes, false); }

void CommandPlayer::selectClick(ByteSource& bytes) { selectRectangleOrClick(bytes, true); }

void CommandPlayer::selectRectangleOrClick(ByteSource& bytes, bool click)
{
    CommandSelectElements::Request request;
    request.mode =
        click ? CommandSelectElements::MODE_CLICK : CommandSelectElements::MODE_RECTANGLE;
    request.add = bytes.flag();
    // Remove is only tried when add is off, and then on about one pick in four.
    request.remove = !request.add && bytes.pick(4) == 0;
    // OR-ing with 1 always keeps entities on; the next four bits switch decorations, goo starts,
    // walls and paths, so a byte of 6 gives 7: entities, decorations and goo starts.
    const int kinds = bytes.byte() | 1;
    request.entities = (kinds & 1) != 0;
    request.decorations = (kinds & 2) != 0;
    request.gooStarts = (kinds & 4) != 0;
    request.walls = (kinds & 8) != 0;
    request.paths = (kinds & 16) != 0;
    const DOZE::Vector2d corner = anyPoint(bytes);
    // A click covers a 1-pixel square, while a rectangle's side is a multiple of 4 taken from
    // pick(256).
    const int size = click ? 1 : bytes.pick(256) * 4;
    request.x1 = static_cast<int>(corner.x);
    request.y1 = static_cast<int>(corner.y);
    request.x2 = request.x1 + size;
    request.y2 = request.y1 + size;
    for (int i = 0; i < level.getElementEngine()->getNumLayers(); ++i) {
        // One flag is read per existing layer, off when pick(4) is 0.
        request.layerFilter.push_back(bytes.pick(4) != 0);
    }
    record(click ? "select click" : "select rectangle",
           history.addAndExecute(std::make_unique<CommandSelectElements>(
               &editor, level.getElementEngine(), request)));
}

void CommandPlayer::selectNone(ByteSource&)
{
    record("select none",
           history.addAndExecute(CommandSelectElements::none(&editor, level.getElementEngine())));
}

void CommandPlayer::createElements(ByteSource& bytes)
{
    ElementEngine* const engine = level.getElementEngine();
    auto create = std::make_unique<CommandCreateElements>(&editor, engine);
    // The layer may not exist, for instance layer 0 in a level without layers. No front priority
    // is set then, but the command is still submitted and its result recorded.
    const int layer = currentLayer();
    const int count = 1 + bytes.pick(3);
    for (int i = 0; i < count; ++i) {
        boost::shared_ptr<Element> e = anyElement(bytes);
        if (layer < engine->getNumLayers()) {
            e->setDrawPriority(engine->getLayer(layer)->createNewFrontPriority());
        }
        create->addCreateElement(e, layer);
    }
    record("create", history.addAndExecute(std::move(create)));
}

void CommandPlayer::cutSelection(ByteSource&)
{
    ElementEngine* const engine = level.getElementEngine();
    auto cut = std::make_unique<CommandComposite>();
    cut->setName("Cut Elements");
    // Removal and clearing the selection share one history entry.
    cut->addCommand(std::make_unique<CommandRemoveElements>(engine, editor.getSelection().elements));
    cut->addCommand(CommandSelectElements::none(&editor, engine));
    record("cut", history.addAndExecute(std::move(cut)));
}

void CommandPlayer::moveSelection(ByteSource& bytes)
{
    auto change = std::make_unique<CommandChangeElements>(&editor, level.getElementEngine());
    change->setName("Move Elements");
    // Each selected element is paired with a clone shifted by up to ±50 per axis; an empty
    // selection still submits a command with no changes.
    const DOZE::Vector2d offset(bytes.range(-50, 50), bytes.range(-50, 50));
    for (const boost::shared_ptr<Element>& e : editor.getSelection().elements) {
        boost::shared_ptr<Element> copy = e->clone();
        copy->setPos(copy->getPos() + offset);
        change->addChangeElement(e, copy);
    }
    record("move", history.addAndExecute(std::move(change)));
}

void CommandPlayer::changePriority(ByteSource& bytes)
{
    auto change = std::make_unique<CommandChangePriority>(level.getElementEngine());
    // The list includes large jumps of ±10000 and a no-op change of 0.
    const int amounts[] = {1, -1, 3, -3, 10000, -10000, 0};
    change->setPriorityChange(amounts[bytes.pick(7)]);
    for (const boost::shared_ptr<Element>& e : editor.getSelection().elements) {
        change->addChangePriority(e);
    }
    record("priority", history.addAndExecute(std::move(change)));
}

void CommandPlayer::paste(ByteSource& bytes)
{
    const DOZE::Vector2d offset(bytes.range(-30, 30), bytes.range(-30, 30));
    const bool snapAndReplace = bytes.flag();
    const bool onTarget = bytes.flag();
    // The current selection is pasted with its recorded layers, using an offset of up to ±30 and
    // the two flags read above.
    record("paste",
           history.addAndExecute(std::make_unique<CommandPaste>(
               &editor, level.getElementEngine(), editor.getSelection().elements,
               editor.getSelection().layers, currentLayer(), snapAndReplace, onTarget, offset)));
}

void CommandPlayer::addLayer(ByteSource&)
{
    record("add layer", history.addAndExecute(
                            std::make_unique<CommandAddLayer>(&editor, level.getElementEngine())));
}

void CommandPlayer::removeLayer(ByteSource& bytes)
{
    ElementEngine* const engine = level.getElementEngine();
    // Now and then an index out of range, which fails.
    const int index = bytes.pick(8) == 0 ? engine->getNumLayers() : editor.getSelectedLayer();
    auto remove = std::make_unique<CommandComposite>();
    remove->setName("Remove Layer");
    remove->addCommand(std::make_unique<CommandRemoveLayer>(&editor, engine, index));
    // The refresh runs in the same history entry, after the removal.
    remove->addCommand(CommandSelectElements::refresh(&editor, engine));
    record("remove layer", history.addAndExecute(std::move(remove)));
}

void CommandPlayer::moveLayer(ByteSource& bytes)
{
    ElementEngine* const engine = level.getElementEngine();
    const int from = editor.getSelectedLayer();
    // At either end of the layer stack, to falls outside the layers, and whatever addAndExecute
    // returns is recorded.
    const int to = bytes.flag() ? from + 1 : from - 1;
    auto move = std::make_unique<CommandComposite>();
    move->setName(to > from ? "Move Layer Up" : "Move Layer Down");
    move->addCommand(std::make_unique<CommandMoveLayer>(&editor, engine, from, to));
    move->addCommand(CommandSelectElements::refresh(&editor, engine));
    record("move layer", history.addAndExecute(std::move(move)));
}

void CommandPlayer::setLayerProperties(ByteSource& bytes)
{
    CommandSetLayerProperties::Properties properties;
    const char* const names[] = {"", "renamed", "sky", "ground"};
    // The names include the empty string; parallax runs from 0.0 to 1.9 in tenths.
    properties.name = names[bytes.pick(4)];
    properties.sortedDraw = bytes.flag();
    properties.drawAbove = bytes.flag();
    properties.parallaxX = bytes.pick(20) / 10.0;
    properties.parallaxY = bytes.pick(20) / 10.0;
    record("layer properties",
           history.addAndExecute(std::make_unique<CommandSetLayerProperties>(
               &editor, level.getElementEngine(), editor.getSelectedLayer(), properties)));
}

void CommandPlayer::setLevelProperties(ByteSource& bytes)
{
    CommandSetLevelProperties::Properties properties;
    properties.sideScroll = bytes.flag();
    properties.waterLevel = bytes.range(-500, 500);
    // Left and top edges are negative and right and bottom edges positive, each between 100 and
    // 3000 from the origin; growthRate runs from 0.00 to 0.99.
    properties.edgeLeft = -bytes.range(100, 3000);
    properties.edgeTop = -bytes.range(100, 3000);
    properties.edgeRight = bytes.range(100, 3000);
    properties.edgeBottom = bytes.range(100, 3000);
    properties.growthRate = bytes.pick(100) / 100.0;
    record("level properties",
           history.addAndExecute(std::make_unique<CommandSetLevelProperties>(&level, properties)));
}

void CommandPlayer::setGrid(ByteSource& bytes)
{
    switch (bytes.pick(3)) {
    case 0:
        record("toggle show grid",
               history.addAndExecute(CommandGridProperties::toggleShow(&editor)));
        break;
    case 1:
        record("toggle snap", history.addAndExecute(CommandGridProperties::toggleSnap(&editor)));
        break;
    default: {
        CommandGridProperties::Properties properties;
        // Grid sizes run from -64 to 64, so zero and negative sizes are included.
        properties.sizeX = bytes.range(-64, 64);
        properties.sizeY = bytes.range(-64, 64);
        properties.offsetX = bytes.range(-100, 100);
        properties.offsetY = bytes.range(-100, 100);
        properties.showGrid = bytes.flag();
        properties.snapGrid = bytes.flag();
        record("grid",
               history.addAndExecute(std::make_unique<CommandGridProperties>(&editor, properties)));
        break;
    }
    }
}

void CommandPlayer::undo(ByteSource&)
{
    // The label records whether anything was there to undo; history.undo is called either way.
    record("undo", history.undoAvailable());
    history.undo();
}

void CommandPlayer::redo(ByteSource&)
{
    // The label records whether anything was there to redo; history.redo is called either way.
    record("redo", history.redoAvailable());
    history.redo();
}

} // namespace editortest
