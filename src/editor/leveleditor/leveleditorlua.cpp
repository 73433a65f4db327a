// The level editor's script globals: batch edits of the selection, level-wide edits by
// definition name, queries, draw order by size and the re-save of every level.
#include "leveleditor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "commandchangeelements.h"
#include "commandhistory.h"
#include "commandsetpriorities.h"
#include "contvarcontroller.h"
#include "debugfile.h"
#include "dozemath.h"
#include "elementdecoration.h"
#include "elementengine.h"
#include "elemententity.h"
#include "entitypropertieswindow.h"
#include "multilevel.h"
#include "scriptarguments.h"
#include "scriptmanager.h"
#include "tool.h"

#include <lua.hpp>

namespace {

// clang-format off
const ScriptMemberEntry<LevelEditor> SCRIPT_FUNCTIONS[] = {
    {"setTransferLevel",                &LevelEditor::luaSetTransferLevel},
    {"setSpecial",                      &LevelEditor::luaSetSpecial},
    {"setMaxSpeedAccelToDefaults",      &LevelEditor::luaSetMaxSpeedAccelToDefaults},
    {"randomizeColour",                 &LevelEditor::luaRandomizeColour},
    {"randomizeOpacity",                &LevelEditor::luaRandomizeOpacity},
    {"randomizeInitAngVel",             &LevelEditor::luaRandomizeInitAngVel},
    {"setToAverageWidth",               &LevelEditor::luaSetToAverageWidth},
    {"getSelectedArea",                 &LevelEditor::luaGetSelectedArea},
    {"setSelectedArea",                 &LevelEditor::luaSetSelectedArea},
    {"getSelectedWidth",                &LevelEditor::luaGetSelectedWidth},
    {"setSelectedWidth",                &LevelEditor::luaSetSelectedWidth},
    {"setEntityTypeToArea",             &LevelEditor::luaSetEntityTypeToArea},
    {"setEntityTypeToWidth",            &LevelEditor::luaSetEntityTypeToWidth},
    {"convertLevelDistance",            &LevelEditor::luaConvertLevelDistance},
    {"setSelectedPrioritySmallToLarge", &LevelEditor::luaSetSelectedPrioritySmallToLarge},
    {"getNumSelected",                  &LevelEditor::luaGetNumSelected},
    {"scaleIndividualSizes",            &LevelEditor::luaScaleIndividualSizes},
    {"resaveAllLevels",                 &LevelEditor::luaResaveAllLevels},
};
// clang-format on

using ScriptArguments::number;

// A size or factor a script may set: finite and positive; otherwise logged.
bool usableSize(const char* function, double value)
{
    // For example -2, 0 or NaN gives false and one log line; every caller then returns before
    // building a command, so no undo step is added.
    if (std::isfinite(value) && value > 0.0)
        return true;
    DebugFile::instance()->writeFormat("%s: %g is not a positive size; nothing changed", function,
                                       value);
    return false;
}

// Every value finite; otherwise logged.
bool finiteArguments(const char* function, std::initializer_list<double> values)
{
    // An empty list passes, because all_of over no values is true.
    if (std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        return true;
    DebugFile::instance()->writeFormat("%s: an argument is not a finite number; nothing changed",
                                       function);
    return false;
}

// The type tag is checked before the cast. Any other kind, or a tag that does not match the
// dynamic type, gives null, so callers use this as a filter.
ElementEntity* asEntity(Element& e)
{
    return e.getElementType() == Element::TYPE_ENTITY ? dynamic_cast<ElementEntity*>(&e) : nullptr;
}

ElementDecoration* asDecoration(Element& e)
{
    return e.getElementType() == Element::TYPE_DECORATION ? dynamic_cast<ElementDecoration*>(&e)
                                                          : nullptr;
}

// The colour of a decoration or entity made new by change; other kinds are left alone.
template <class Change>
void recolour(Element& e, Change change)
{
    // change runs only for entities and decorations, so for other kinds no random values are
    // drawn.
    if (ElementEntity* entity = asEntity(e))
        entity->setColour(change(entity->getColour()));
    else if (ElementDecoration* decoration = asDecoration(e))
        decoration->setColour(change(decoration->getColour()));
}

// Entities only: the change on the entity.
template <class Change>
LevelEditor::ElementEdit onEntities(Change change)
{
    // Wraps an entity edit as an ElementEdit on the clone. Non-entity clones pass through
    // unchanged, but batchEdit still pairs them into its command.
    return [change](const boost::shared_ptr<Element>& e) {
        if (ElementEntity* entity = asEntity(*e))
            change(*entity);
    };
}

// Actual and display area get the same value before calcOtherVars, so the derived values come from
// the new area.
void setEntityArea(ElementEntity& entity, double area)
{
    entity.setActualArea(area);
    entity.setDisplayArea(area);
    entity.calcOtherVars();
}

// Width goes first because setAreaFromWidth derives the area from it; calcOtherVars then works
// from both.
void setEntityWidth(ElementEntity& entity, double width)
{
    entity.setWidth(width);
    entity.setAreaFromWidth();
    entity.calcOtherVars();
}

// Returns the count of Lua results pushed (one), so a script function can end with return
// pushNumber(...).
int pushNumber(lua_State* state, double value)
{
    lua_pushnumber(state, value);
    return 1;
}

// For the sort by size: a NaN area counts as the smallest, so that the order stays strict.
double sizeKey(const ElementEntity& entity)
{
    // For example, areas 4, NaN and 2 sort as NaN, 2, 4.
    const double area = entity.getActualArea();
    return std::isnan(area) ? -std::numeric_limits<double>::infinity() : area;
}

} // namespace

void LevelEditor::registerScriptFunctions()
{
    // Binds every entry of SCRIPT_FUNCTIONS to this editor. The flag tells withdrawScriptFunctions
    // that there is something to take back.
    ScriptManager::instance()->registerMembers(this, SCRIPT_FUNCTIONS);
    scriptFunctionsRegistered = true;
}

void LevelEditor::withdrawScriptFunctions()
{
    // Withdrawal happens only if this editor registered and the manager still exists. The flag is
    // cleared either way, so a second call does nothing.
    if (scriptFunctionsRegistered && ScriptManager::instanceExists())
        ScriptManager::instance()->withdrawMembers(this, SCRIPT_FUNCTIONS);
    scriptFunctionsRegistered = false;
}

bool LevelEditor::selectToolReady() const
{
    // Ready only when the current tool is the select tool and a layer is chosen (index 0 or more).
    return currentTool != nullptr && currentTool == tools[TOOL_SELECT].get() &&
           getSelectedLayer() >= 0;
}

bool LevelEditor::scriptSelectionReady() const
{
    // Edits also need an element engine and no open subwindow. The read-only queries go through
    // selectToolReady alone.
    return selectToolReady() && getElementEngine() != nullptr && !anySubwindowsOpen();
}

void LevelEditor::batchEdit(const ElementEdit& change)
{
    // Each selected element is cloned, the edit runs on the clone, and every original and clone
    // pair goes into one command. A whole script call therefore executes and undoes as a single
    // step, even for elements the edit left unchanged.
    if (!scriptSelectionReady())
        return;
    auto command = std::make_unique<CommandChangeElements>(this, getElementEngine());
    for (const boost::shared_ptr<Element>& e : selection.elements) {
        boost::shared_ptr<Element> copy = e->clone();
        change(copy);
        command->addChangeElement(e, copy);
    }
    history->addAndExecute(std::move(command));
}

void LevelEditor::editEntitiesNamed(const std::string& name,
                                    const std::function<void(ElementEntity& copy)>& change)
{
    // Works on every entity in the engine, whatever the selection or tool. It needs only an engine
    // and no open subwindow.
    ElementEngine* engine = getElementEngine();
    if (engine == nullptr || anySubwindowsOpen())
        return;
    std::vector<boost::shared_ptr<Element>> entities;
    engine->getAllEntities(entities);
    auto command = std::make_unique<CommandChangeElements>(this, engine);
    bool any = false;
    for (const boost::shared_ptr<Element>& e : entities) {
        ElementEntity* entity = asEntity(*e);
        // The definition name must match exactly; non-entities are skipped.
        if (entity == nullptr || entity->getName() != name)
            continue;
        boost::shared_ptr<Element> copy = e->clone();
        // The cast relies on a clone being the same kind as its original, which asEntity just
        // confirmed was an entity.
        change(static_cast<ElementEntity&>(*copy));
        command->addChangeElement(e, copy);
        any = true;
    }
    // A name that matches no entity records nothing, so history is left untouched.
    if (any)
        history->addAndExecute(std::move(command));
}

// Gives the value of the last entity in selection order. For example, a decoration, then A with
// area 3, then B with area 5 gives 5. It gives 0.0 when no entity is selected or the select tool
// isn't ready.
double LevelEditor::lastSelectedEntityValue(double (*value)(const ElementEntity&)) const
{
    if (!selectToolReady())
        return 0.0;
    double last = 0.0;
    for (const boost::shared_ptr<Element>& e : selection.elements) {
        if (const ElementEntity* entity = asEntity(*e))
            last = value(*entity);
    }
    return last;
}

int LevelEditor::luaSetTransferLevel(lua_State* state)
{
    // The first argument is rounded to an integer and applied to selected entities only.
    const int levels = ScriptArguments::rounded(state, 1);
    batchEdit(onEntities([levels](ElementEntity& e) { e.setTransferLevels(levels); }));
    return 0;
}

int LevelEditor::luaSetSpecial(lua_State* state)
{
    const int special = ScriptArguments::rounded(state, 1);
    batchEdit(onEntities([special](ElementEntity& e) { e.setSpecial(special); }));
    return 0;
}

int LevelEditor::luaSetMaxSpeedAccelToDefaults(lua_State*)
{
    batchEdit([](const boost::shared_ptr<Element>& copy) {
        // Each entity clone gets the values that EntityPropertiesWindow::getExistingMaxSpeedAccel
        // reports for it. If that call returns false, the clone stays as it was.
        ElementEntity* entity = asEntity(*copy);
        double maxSpeed = 0.0;
        double accel = 0.0;
        if (entity == nullptr ||
            !EntityPropertiesWindow::getExistingMaxSpeedAccel(copy, maxSpeed, accel))
            return;
        // The move-direction and path-follow parts both get the same pair of values. A part that
        // is missing or is not a ContVarController is skipped.
        for (EntityPart::Kind kind : {EntityPart::MOVE_DIRECTION, EntityPart::PATH_FOLLOW}) {
            if (auto record =
                    boost::dynamic_pointer_cast<ContVarController>(entity->getPart(kind))) {
                record->maxSpeed = maxSpeed;
                record->accel = accel;
            }
        }
    });
    return 0;
}

int LevelEditor::luaRandomizeColour(lua_State* state)
{
    // Arguments come in low and high pairs, one pair per channel: red 1-2, green 3-4, blue 5-6.
    const double r0 = number(state, 1), r1 = number(state, 2);
    const double g0 = number(state, 3), g1 = number(state, 4);
    const double b0 = number(state, 5), b1 = number(state, 6);
    if (!finiteArguments("randomizeColour", {r0, r1, g0, g1, b0, b1}))
        return 0;
    batchEdit([=](const boost::shared_ptr<Element>& copy) {
        recolour(*copy, [=](const DOZE::Colour& old) {
            // The draws happen once per element, so each selected decoration or entity gets its
            // own colour; alpha is kept.
            const double r = DOZE::randomDouble(r0, r1);
            const double g = DOZE::randomDouble(g0, g1);
            const double b = DOZE::randomDouble(b0, b1);
            return DOZE::Colour(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                                old.a);
        });
    });
    return 0;
}

int LevelEditor::luaRandomizeOpacity(lua_State* state)
{
    const double low = number(state, 1), high = number(state, 2);
    if (!finiteArguments("randomizeOpacity", {low, high}))
        return 0;
    batchEdit([=](const boost::shared_ptr<Element>& copy) {
        recolour(*copy, [=](const DOZE::Colour& old) {
            // Only alpha is redrawn, from low to high; red, green and blue keep their old values.
            return DOZE::Colour(old.r, old.g, old.b,
                                static_cast<float>(DOZE::randomDouble(low, high)));
        });
    });
    return 0;
}

int LevelEditor::luaRandomizeInitAngVel(lua_State* state)
{
    const double range = number(state, 1);
    if (!finiteArguments("randomizeInitAngVel", {range}))
        return 0;
    batchEdit(onEntities([range](ElementEntity& e) {
        // The angular velocity is drawn from a range centred on zero; for example, range 2 gives
        // values from -1 to 1.
        e.setInitialAngularVel(DOZE::randomDouble(-0.5 * range, 0.5 * range));
    }));
    return 0;
}

int LevelEditor::luaSetToAverageWidth(lua_State*)
{
    if (!scriptSelectionReady())
        return 0;
    double average = 0.0;
    // The mean is taken over all selected elements of any kind: widths 2, 4 and 9 give 5. With an
    // empty selection, average stays 0 and there is nothing to edit.
    if (!selection.elements.empty()) {
        double sum = 0.0;
        for (const boost::shared_ptr<Element>& e : selection.elements)
            sum += e->getWidth();
        average = sum / static_cast<double>(selection.elements.size());
        if (!usableSize("setToAverageWidth", average))
            return 0;
    }
    batchEdit([average](const boost::shared_ptr<Element>& copy) {
        // Only entities and decorations receive the width, each followed by calcOtherVars.
        if (ElementEntity* entity = asEntity(*copy)) {
            entity->setWidth(average);
            entity->calcOtherVars();
        } else if (ElementDecoration* decoration = asDecoration(*copy)) {
            decoration->setWidth(average);
            decoration->calcOtherVars();
        }
    });
    return 0;
}

int LevelEditor::luaGetSelectedArea(lua_State* state)
{
    // The actual area of the last selected entity, or 0 when there is none.
    return pushNumber(
        state, lastSelectedEntityValue([](const ElementEntity& e) { return e.getActualArea(); }));
}

int LevelEditor::luaSetSelectedArea(lua_State* state)
{
    const double area = number(state, 1);
    if (usableSize("setSelectedArea", area))
        batchEdit(onEntities([area](ElementEntity& e) { setEntityArea(e, area); }));
    return 0;
}

int LevelEditor::luaGetSelectedWidth(lua_State* state)
{
    return pushNumber(state,
                      lastSelectedEntityValue([](const ElementEntity& e) { return e.getWidth(); }));
}

int LevelEditor::luaSetSelectedWidth(lua_State* state)
{
    const double width = number(state, 1);
    if (usableSize("setSelectedWidth", width))
        batchEdit(onEntities([width](ElementEntity& e) { setEntityWidth(e, width); }));
    return 0;
}

int LevelEditor::luaSetEntityTypeToArea(lua_State* state)
{
    // Argument 1 is the definition name and argument 2 the area. The area is checked before the
    // name is read.
    const double area = number(state, 2);
    if (usableSize("setEntityTypeToArea", area))
        editEntitiesNamed(ScriptArguments::text(state, 1),
                          [area](ElementEntity& e) { setEntityArea(e, area); });
    return 0;
}

int LevelEditor::luaSetEntityTypeToWidth(lua_State* state)
{
    const double width = number(state, 2);
    if (usableSize("setEntityTypeToWidth", width))
        editEntitiesNamed(ScriptArguments::text(state, 1),
                          [width](ElementEntity& e) { setEntityWidth(e, width); });
    return 0;
}

int LevelEditor::luaConvertLevelDistance(lua_State* state)
{
    // With no multi-level there is nothing to convert, and the script gets 0. Otherwise argument 1
    // is converted between the levels given by the rounded arguments 2 and 3.
    const MultiLevel* multiLevel = getMultiLevel();
    if (multiLevel == nullptr)
        return pushNumber(state, 0.0);
    return pushNumber(state, multiLevel->convertLevelDistance(number(state, 1),
                                                              ScriptArguments::rounded(state, 2),
                                                              ScriptArguments::rounded(state, 3)));
}

int LevelEditor::luaSetSelectedPrioritySmallToLarge(lua_State*)
{
    const int layer = getSelectedLayer();
    // Any selected element on a layer other than the chosen one cancels the call, because
    // CommandSetPriorities is built for a single layer.
    if (!scriptSelectionReady() || std::any_of(selection.layers.begin(), selection.layers.end(),
                                               [layer](int l) { return l != layer; }))
        return 0;
    // The entities lowest priority first; their priorities are handed out again from the
    // smallest entity to the largest, entities of equal area keeping their order.
    std::vector<boost::shared_ptr<Element>> entities;
    for (const boost::shared_ptr<Element>& e : selection.elements) {
        if (asEntity(*e) != nullptr)
            entities.push_back(e);
    }
    std::stable_sort(entities.begin(), entities.end(), ElementVisualCmp);
    std::vector<int> priorities;
    // Collected after the visual sort, the priorities run from lowest to highest.
    for (const boost::shared_ptr<Element>& e : entities)
        priorities.push_back(e->getDrawPriority());
    // The i-th smallest entity gets the i-th lowest priority. For example, A (area 9, priority 1),
    // B (area 1, priority 5) and C (area 4, priority 3) give priorities 1, 3, 5 and size order B,
    // C, A, so B=1, C=3, A=5.
    std::stable_sort(entities.begin(), entities.end(),
                     [](const boost::shared_ptr<Element>& a, const boost::shared_ptr<Element>& b) {
                         return sizeKey(static_cast<const ElementEntity&>(*a)) <
                                sizeKey(static_cast<const ElementEntity&>(*b));
                     });
    auto command = std::make_unique<CommandSetPriorities>(getElementEngine(), layer);
    bool moves = false;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        command->addSetPriority(entities[i], priorities[i]);
        // The command is recorded only if at least one entity would actually change priority.
        moves = moves || entities[i]->getDrawPriority() != priorities[i];
    }
    if (moves)
        history->addAndExecute(std::move(command));
    return 0;
}

int LevelEditor::luaGetNumSelected(lua_State* state)
{
    // Counts every selected element of any kind, with no readiness check.
    return pushNumber(state, static_cast<double>(selection.elements.size()));
}

int LevelEditor::luaScaleIndividualSizes(lua_State* state)
{
    const double factor = number(state, 1);
    if (!usableSize("scaleIndividualSizes", factor))
        return 0;
    // Each entity's own width is multiplied, so relative sizes are kept: width 3 with factor 1.5
    // becomes 4.5. A product that overflows to infinity leaves that entity unchanged.
    batchEdit(onEntities([factor](ElementEntity& e) {
        const double width = e.getWidth() * factor;
        if (std::isfinite(width))
            setEntityWidth(e, width);
    }));
    return 0;
}

int LevelEditor::luaResaveAllLevels(lua_State*)
{
    // The re-save is handed to the document, with no check on tool, selection or open subwindows.
    document.resaveAllLevels();
    return 0;
}
