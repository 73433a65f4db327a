/*
 * Turns each engine event into a GUI DEvent record. Event types are converted through a table that
 * is copied into a map the first time it is needed, except wheel events, which take their type
 * from the sign of the wheel value. Position, character and repeat are copied from the engine
 * event. The shift and control flags are read from the Input singleton at conversion time, not
 * from the event itself.
 */
#include "dozedevent.h"

#include "dozeinput.h"

#include "KWindow.h"

#include <map>

namespace DOZE {

namespace {

// The wheel type has no row in the table; the constructor decides it from the sign of the wheel
// value instead.
constexpr unsigned long ENGINE_WHEEL = 11;
constexpr char DELETE_CHARACTER = 127;
constexpr char BACKSPACE_CHARACTER = 8;

// Engine event type -> GUI event type. The engine pump produces only the first rows; the
// others keep the numbering of event sources this engine does not have.
const std::pair<unsigned long, int> TYPE_TABLE[] = {
    {0, DEvent::TYPE_NONE},       {1, DEvent::TYPE_MOUSE_MOVE}, {2, DEvent::TYPE_MOUSE_UP},
    {3, DEvent::TYPE_MOUSE_DOWN}, {5, DEvent::TYPE_CHAR},       {6, DEvent::TYPE_KEY_DOWN},
    {7, DEvent::TYPE_KEY_UP},     {8, 7},                       {13, 13},
    {14, 14},                     {100, 15},                    {101, 16},
    {103, 17},                    {104, 18},                    {105, 19},
    {106, 20},
};

std::map<unsigned long, int>& typeMapping()
{
    // Function-local static, so the map exists before its first use; it stays empty until
    // initTypeMapping fills it.
    static std::map<unsigned long, int> mapping;
    return mapping;
}

} // namespace

DEvent::DEvent()
    : type(TYPE_NONE), x(0), y(0), character('a'), key(Input::KEY_UNKNOWN), shift(false),
      control(false), button(0), repeat(false)
{
}

DEvent::DEvent(const KEvent* event) : DEvent()
{
    // A null event leaves the default record: type 0, position (0, 0), button 0.
    if (event == nullptr)
        return;
    const unsigned long engineType = event->type;
    // A wheel value of +1 gives TYPE_WHEEL_UP and -2 gives TYPE_WHEEL_DOWN; a value of 0 gives
    // TYPE_NONE.
    if (engineType == ENGINE_WHEEL)
        type = event->wheel > 0 ? TYPE_WHEEL_UP : (event->wheel < 0 ? TYPE_WHEEL_DOWN : TYPE_NONE);
    else
        type = guiTypeOf(engineType);

    // Only mouse up and down events with engine buttons 1 to 3 set the button; any other button
    // keeps 0.
    if ((type == TYPE_MOUSE_UP || type == TYPE_MOUSE_DOWN) && event->button >= 1 &&
        event->button <= 3)
        button = static_cast<int>(event->button);

    x = static_cast<int>(event->x);
    y = static_cast<int>(event->y);
    character = static_cast<char>(event->character);
    repeat = event->repeat;
    if (character == DELETE_CHARACTER)
        character = BACKSPACE_CHARACTER;

    Input* input = Input::instance();
    // The key is converted only for key events, but the modifiers are sampled for every event.
    if (type == TYPE_KEY_DOWN || type == TYPE_KEY_UP)
        key = input->keyFromSDK(event->key);
    shift = input->isDown(Input::KEY_LSHIFT) || input->isDown(Input::KEY_RSHIFT);
    control = input->isDown(Input::KEY_LCONTROL) || input->isDown(Input::KEY_RCONTROL);
}

void DEvent::initTypeMapping()
{
    std::map<unsigned long, int>& mapping = typeMapping();
    // The non-empty check makes repeated calls do nothing after the first fill.
    if (!mapping.empty())
        return;
    for (const auto& row : TYPE_TABLE)
        mapping.insert(row);
}

int DEvent::guiTypeOf(unsigned long engineType)
{
    initTypeMapping();
    const std::map<unsigned long, int>& mapping = typeMapping();
    const auto found = mapping.find(engineType);
    // An engine type with no row answers TYPE_UNKNOWN (-1).
    return found == mapping.end() ? TYPE_UNKNOWN : found->second;
}

} // namespace DOZE
