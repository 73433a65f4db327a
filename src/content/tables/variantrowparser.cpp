/*
 * Turns a VariantRow's text cells into a VariantPlan of ready-made calls. It checks every name,
 * code and argument count while parsing, so VariantBuilder can carry the plan out without checks.
 * Setters are looked up in SETTINGS, whose std::variant alternative fixes the argument kind and
 * whose row index picks a template applier. Controller items are looked up in CONTROLLER_ITEMS by
 * keyword, each with its argument shape and a lambda that makes the call. parse reads the cells in
 * column order through split, words, trim and the number readers, and stops at the first fault,
 * which ErrorNote writes into the caller's text.
 */
#include "variantrowparser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "controllerattack.h"
#include "dozecolour.h"
#include "elemententity.h"

namespace {

// --- Entity setters of the settings cell ----------------------------------------------

using NoArgument = void (ElementEntity::*)();
using NumberArgument = void (ElementEntity::*)(double);
using FlagArgument = void (ElementEntity::*)(bool);
using TextArgument = void (ElementEntity::*)(const std::string&);
using ColourArgument = void (ElementEntity::*)(const DOZE::Colour&);
using Setter = std::variant<NoArgument, NumberArgument, FlagArgument, TextArgument, ColourArgument>;

// One recognised setter: the word a settings cell must use and the member function it calls. The
// alternative the pointer lands in decides how its arguments are read.
struct SettingSpec {
    const char* name;
    Setter setter;
};

// Order matters through indexes only: parseSettings finds a name's row index and uses it both here
// and in SETTING_APPLIERS, which is built from this array in the same order. A new entry needs an
// ElementEntity member whose signature matches one of the Setter alternatives.
const SettingSpec SETTINGS[] = {
    {"createEntityForceHardTurn", &ElementEntity::createEntityForceHardTurn},
    {"createEntityTracker", &ElementEntity::createEntityTracker},
    {"createEntityOnGround", &ElementEntity::createEntityOnGround},
    {"createEntityYumYumSound", &ElementEntity::createEntityYumYumSound},
    {"createEntityColourModifier", &ElementEntity::createEntityColourModifier},
    {"createEntityPinnedDown", &ElementEntity::createEntityPinnedDown},
    {"setIgnoreIfBiggerArea", &ElementEntity::setIgnoreIfBiggerArea},
    {"setGoThroughEdge", &ElementEntity::setGoThroughEdge},
    {"setSmoothTurn", &ElementEntity::setSmoothTurn},
    {"setMoveToTurn", &ElementEntity::setMoveToTurn},
    {"setMaxAngularVel", &ElementEntity::setMaxAngularVel},
    {"setAngularAccel", &ElementEntity::setAngularAccel},
    {"setTurnRadius", &ElementEntity::setTurnRadius},
    {"setInitialAngularVel", &ElementEntity::setInitialAngularVel},
    {"setLinearDamping", &ElementEntity::setLinearDamping},
    {"setAngularDamping", &ElementEntity::setAngularDamping},
    {"setStaticBody", &ElementEntity::setStaticBody},
    {"setDirectedTravel", &ElementEntity::setDirectedTravel},
    {"setWobble", &ElementEntity::setWobble},
    {"setColour", &ElementEntity::setColour},
    {"setEffectColour", &ElementEntity::setEffectColour},
    {"setEatenSound", &ElementEntity::setEatenSound},
    {"setNormalDeathSound", &ElementEntity::setNormalDeathSound},
    {"setAttackSound", &ElementEntity::setAttackSound},
    {"setDamageSound", &ElementEntity::setDamageSound},
    {"setLoopSound", &ElementEntity::setLoopSound},
    {"setAlwaysDeadlyToGoo", &ElementEntity::setAlwaysDeadlyToGoo},
    {"setDestroySelfExplosion", &ElementEntity::setDestroySelfExplosion},
};

// How many plain numbers each kind of setter takes (text and flags count as one).
constexpr size_t ARGUMENT_COUNTS[] = {0, 1, 1, 1, 4};

// Applies a setter of the table: the index of its row is bound in by the template.
template <size_t ROW>
void applySetting(ElementEntity& variant, const SettingArguments& arguments)
{
    // The visited alternative's type selects, at compile time, what to pass. parseSettingArguments
    // has already checked the counts by the same alternative index, so numbers[0] and n[0] to n[3]
    // are present.
    std::visit(
        [&](auto setter) {
            using Kind = decltype(setter);
            if constexpr (std::is_same_v<Kind, NoArgument>) {
                (variant.*setter)();
            } else if constexpr (std::is_same_v<Kind, NumberArgument>) {
                (variant.*setter)(arguments.numbers[0]);
            } else if constexpr (std::is_same_v<Kind, FlagArgument>) {
                (variant.*setter)(arguments.flag);
            } else if constexpr (std::is_same_v<Kind, TextArgument>) {
                (variant.*setter)(arguments.text);
            } else {
                // The colour alternative reads four numbers as doubles and narrows them to float.
                // For example, setColour(1, 0.5, 0.5, 1) becomes DOZE::Colour(1.0f, 0.5f, 0.5f,
                // 1.0f).
                const std::vector<double>& n = arguments.numbers;
                (variant.*setter)(DOZE::Colour(static_cast<float>(n[0]), static_cast<float>(n[1]),
                                               static_cast<float>(n[2]), static_cast<float>(n[3])));
            }
        },
        SETTINGS[ROW].setter);
}

// Expands to one applySetting instantiation per SETTINGS row. This gives plain function pointers
// that fit SettingCall::apply without any captured state.
template <size_t... ROWS>
constexpr auto makeSettingAppliers(std::index_sequence<ROWS...>)
{
    return std::array<void (*)(ElementEntity&, const SettingArguments&), sizeof...(ROWS)>{
        &applySetting<ROWS>...};
}

// Sized by std::size(SETTINGS), so SETTING_APPLIERS[i] applies SETTINGS[i] for every row.
const auto SETTING_APPLIERS = makeSettingAppliers(std::make_index_sequence<std::size(SETTINGS)>());

// --- Controller items ------------------------------------------------------------------

// What follows an item's keyword.
enum class ItemArgument {
    NONE,
    NUMBER,
    NAME,            // shot NAME
    TARGET,          // NAME, NAME/N or all/N
    NAMED_TARGET,    // NAME or NAME/N
    SWITCHED_NUMBER, // N/X, N 0 or 1
    PAIR             // X,Y
};

// A controller item: the keyword, matched whole (it may hold blanks, as in "max shoot dist"); the
// argument shape after it; whether only an Attack accepts it; and the call made on the new
// controller.
struct ControllerItemSpec {
    const char* keyword;
    ItemArgument argument;
    bool attackOnly;
    void (*apply)(EntityController& controller, ControllerAttack* attack, const ControllerItemValues& values);
};

// Captureless lambdas convert to the plain apply pointer. Attack-only entries use attack directly,
// and parseControllerItem admits them only in Attack cells, where makeController passes a non-null
// pointer.
const ControllerItemSpec CONTROLLER_ITEMS[] = {
    {"affect", ItemArgument::TARGET, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) {
         // "affect all/N" sets allEntities and passes N. A plain name passes its code, which stays
         // 1 when the item has no /N.
         if (v.allEntities) {
             c.addAffectEntityAll(v.code);
         } else {
             c.addAffectEntity(v.name, v.code);
         }
     }},
    {"not", ItemArgument::NAMED_TARGET, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.addDontAffectEntity(v.name, v.code); }},
    {"speed", ItemArgument::NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.setMaxSpeed(v.numbers.x); }},
    {"accel", ItemArgument::NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.setAccel(v.numbers.x); }},
    {"dist", ItemArgument::NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.setAffectDist(v.numbers.x); }},
    {"first dist", ItemArgument::NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.setFirstAffectDist(v.numbers.x); }},
    {"current dist", ItemArgument::SWITCHED_NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) {
         // By now the code is 0 or 1, so "current dist 1/0.5" passes (true, 0.5) and "current dist
         // 0/0.5" passes (false, 0.5).
         c.setCurrentAffectDist(v.code == 1, v.numbers.x);
     }},
    {"priority", ItemArgument::NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.setPriority(v.numbers.x); }},
    {"first priority", ItemArgument::NUMBER, false,
     [](EntityController& c, ControllerAttack*, const ControllerItemValues& v) { c.setFirstPriority(v.numbers.x); }},
    {"shot", ItemArgument::NAME, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues& v) { a->setShot(v.name); }},
    {"shot width", ItemArgument::NUMBER, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues& v) { a->setShotWidth(v.numbers.x); }},
    {"shot speed", ItemArgument::NUMBER, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues& v) { a->setShotSpeed(v.numbers.x); }},
    {"shot pos", ItemArgument::PAIR, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues& v) {
         // "shot pos 0.2,-0.1" gives x 0.2 and y -0.1. The pair must be one word, because an
         // item's argument is its last word.
         a->setShotPos(v.numbers.x, v.numbers.y);
     }},
    {"shot period", ItemArgument::NUMBER, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues& v) { a->setShotPeriod(v.numbers.x); }},
    {"max shoot dist", ItemArgument::NUMBER, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues& v) { a->setMaxShootDist(v.numbers.x); }},
    {"biggest edible", ItemArgument::NONE, true,
     [](EntityController&, ControllerAttack* a, const ControllerItemValues&) { a->setAffectBiggestEdible(true); }},
};

// Maps the word before a controller's brace to its kind. The match is exact, so case counts.
struct ControllerKindSpec {
    const char* word;
    ControllerPlan::Kind kind;
};

const ControllerKindSpec CONTROLLER_KINDS[] = {
    {"Evade", ControllerPlan::EVADE},
    {"Avoid", ControllerPlan::AVOID},
    {"Attack", ControllerPlan::ATTACK},
};

// readCode rejects anything above this, and "current dist" narrows the range further to 0 or 1.
constexpr int HIGHEST_CODE = 5; // condition and reaction codes run 0..5

// --- Text helpers ----------------------------------------------------------------------

std::string_view trim(std::string_view text)
{
    // Only spaces and tabs count as blanks. An all-blank or empty text becomes an empty view.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    // last exists because first does, so the length is at least 1; "  ab " gives "ab".
    return text.substr(first, last - first + 1);
}

bool isEmptyCell(const char* cell)
{
    // A null pointer, an empty or blank cell, and "-" all mean the column is absent.
    if (!cell) {
        return true;
    }
    const std::string_view text = trim(cell);
    return text.empty() || text == "-";
}

// Splits at the separator where no bracket is open; each piece trimmed.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    // depth counts open round and curly brackets, so a separator inside them stays in its piece.
    // Splitting "Attack{affect goo/2; shot pos 0.1,0.2}, Evade{}" at ',' yields two pieces.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '{') {
            ++depth;
        } else if (c == ')' || c == '}') {
            --depth;
        } else if (c == separator && depth == 0) {
            pieces.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The last piece is always pushed, so an empty text gives one empty piece and a trailing
    // separator gives an empty last piece. Each caller's format check rejects such empty pieces.
    pieces.push_back(trim(text.substr(start)));
    return pieces;
}

// The words of a cell piece, however many blanks stand between them.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> found;
    // Only the space character separates words. "new  crocodile" gives "new" and "crocodile", and
    // an empty or all-space text gives no words.
    size_t start = text.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        const size_t end = text.find(' ', start);
        // With no later space, the word runs to the end: substr with npos as its length takes the
        // rest.
        found.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(' ', end);
    }
    return found;
}

// A key is ASCII letters, digits and underscores only, at least one character long. "all" passes
// too, so callers that treat it specially test for it by value.
bool isName(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return true;
}

// The whole trimmed text must be consumed by std::from_chars and the value must be finite. "1.5"
// and "-2" pass, while "1.5x", "+2", "inf" and "nan" fail.
bool readNumber(std::string_view text, double& value)
{
    text = trim(text);
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// The same full-consumption rule applies for an integer held within 0 to HIGHEST_CODE. "3" passes,
// while "6", "-1", "2.0" and "" fail.
bool readCode(std::string_view text, int& value)
{
    text = trim(text);
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && value >= 0
        && value <= HIGHEST_CODE;
}

// Collects the first error of a row: the parse carries on only while none has been found.
class ErrorNote {
public:
    // Keeps a reference to the caller's error text, which must outlive the note.
    explicit ErrorNote(std::string& text) : text(text) {}
    // Overwrites the text and returns false, so callers can write return error.fail(...). The
    // parse stops at the first false, so the text left is the first fault, e.g. setting "op(1,
    // 2)": wrong number of arguments.
    bool fail(const std::string& cell, std::string_view piece, const char* problem)
    {
        text = cell + " \"" + std::string(piece) + "\": " + problem;
        return false;
    }

private:
    std::string& text;
};

// --- Cells -----------------------------------------------------------------------------

bool parseTally(std::string_view cell, VariantPlan& plan, ErrorNote& error)
{
    // "new" alone is TALLY_OWN. "new ROW" and "joins ROW" need exactly two words, with a key as
    // ROW.
    const std::vector<std::string_view> parts = words(cell);
    if (parts.size() == 1 && parts[0] == "new") {
        plan.tally = VariantPlan::TALLY_OWN;
        return true;
    }
    const bool opens = parts.size() == 2 && parts[0] == "new";
    const bool joins = parts.size() == 2 && parts[0] == "joins";
    // The || stops before parts[1] when neither two-word form matched, so a cell of one or three
    // words is never indexed past its end.
    if ((!opens && !joins) || !isName(parts[1])) {
        return error.fail("tally", cell, "expected \"new\", \"new ROW\", \"joins ROW\" or \"-\"");
    }
    plan.tally = opens ? VariantPlan::TALLY_NEW : VariantPlan::TALLY_JOINS;
    plan.tallyRow = std::string(parts[1]);
    return true;
}

// kind is the Setter variant index: 0 no argument, 1 number, 2 flag, 3 quoted text, 4 colour. It
// indexes ARGUMENT_COUNTS and picks the branches below, so the order of the Setter alternatives
// decides how every setter's arguments are read.
bool parseSettingArguments(size_t kind, std::string_view inside, SettingArguments& arguments,
                           std::string_view call, ErrorNote& error)
{
    if (kind == 0) {
        return inside.empty() || error.fail("setting", call, "takes no argument");
    }
    const std::vector<std::string_view> pieces = split(inside, ',');
    // The count is checked first. For a number setter, "op()" splits into one empty piece, passes
    // this check, and then fails below with "expected a number".
    if (pieces.size() != ARGUMENT_COUNTS[kind]) {
        return error.fail("setting", call, "wrong number of arguments");
    }
    if (kind == 2) {
        // Only the exact, case-sensitive words are accepted; "True" or "1" fail.
        if (pieces[0] != "true" && pieces[0] != "false") {
            return error.fail("setting", call, "expected true or false");
        }
        arguments.flag = pieces[0] == "true";
        return true;
    }
    if (kind == 3) {
        // The piece must start and end with a double quote and hold no other; the text between
        // them is kept as is.
        const std::string_view quoted = pieces[0];
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"'
            || quoted.substr(1, quoted.size() - 2).find('"') != std::string_view::npos) {
            return error.fail("setting", call, "expected a quoted name");
        }
        arguments.text = std::string(quoted.substr(1, quoted.size() - 2));
        return true;
    }
    // Only kinds 1 and 4 reach this loop: one number, or the four colour components in order.
    for (const std::string_view piece : pieces) {
        double value = 0.0;
        if (!readNumber(piece, value)) {
            return error.fail("setting", call, "expected a number");
        }
        arguments.numbers.push_back(value);
    }
    return true;
}

bool parseSettings(std::string_view cell, VariantPlan& plan, ErrorNote& error)
{
    // Calls are split at commas at bracket depth 0, so the commas of setColour(r, g, b, a) stay in
    // their call.
    for (const std::string_view call : split(cell, ',')) {
        const size_t open = call.find('(');
        // The find runs first, so an empty piece fails here before back() is read.
        if (open == std::string_view::npos || call.back() != ')') {
            return error.fail("setting", call, "expected op(arguments)");
        }
        const std::string_view name = trim(call.substr(0, open));
        size_t spec = 0;
        // The trimmed name before '(' must match exactly. spec ends as the row index shared by
        // SETTINGS and SETTING_APPLIERS.
        while (spec < std::size(SETTINGS) && name != SETTINGS[spec].name) {
            ++spec;
        }
        if (spec == std::size(SETTINGS)) {
            return error.fail("setting", call, "unknown setter");
        }
        SettingCall setting;
        setting.apply = SETTING_APPLIERS[spec];
        // Takes the text between the first '(' and the final ')', e.g. "setMaxAngularVel(120)"
        // gives "120".
        const std::string_view inside = trim(call.substr(open + 1, call.size() - open - 2));
        if (!parseSettingArguments(SETTINGS[spec].setter.index(), inside, setting.arguments, call, error)) {
            return false;
        }
        plan.settings.push_back(std::move(setting));
    }
    return true;
}

bool parseReactions(std::string_view cell, VariantPlan& plan, ErrorNote& error)
{
    for (const std::string_view entry : split(cell, ',')) {
        const std::vector<std::string_view> parts = words(entry);
        // The entry must be exactly two words, the first a key ("all" included). So "goo 2/3!" is
        // accepted and "goo 2 / 3" is not.
        if (parts.size() != 2 || !isName(parts[0])) {
            return error.fail("reaction", entry, "expected \"NAME c/r\" or \"all c/r\"");
        }
        ReactionCall reaction;
        std::string_view codes = parts[1];
        // A trailing '!' is removed before the codes are read: "2/3!" sets eatWhenDeadly and
        // leaves "2/3".
        if (!codes.empty() && codes.back() == '!') {
            reaction.eatWhenDeadly = true;
            codes.remove_suffix(1);
        }
        // The condition comes before the slash and the reaction after it, so "2/3" gives condition
        // 2 and reaction 3.
        const size_t slash = codes.find('/');
        if (slash == std::string_view::npos || !readCode(codes.substr(0, slash), reaction.condition)
            || !readCode(codes.substr(slash + 1), reaction.reaction)) {
            return error.fail("reaction", entry, "expected codes c/r, each 0 to 5");
        }
        reaction.allEntities = parts[0] == "all";
        if (reaction.allEntities && reaction.eatWhenDeadly) {
            return error.fail("reaction", entry, "an all-entities reaction takes no deadly flag");
        }
        if (!reaction.allEntities) {
            reaction.category = std::string(parts[0]);
        }
        plan.reactions.push_back(std::move(reaction));
    }
    return true;
}

// Reads the argument of an item by the kind its keyword takes.
bool parseItemArgument(ItemArgument kind, std::string_view argument, ControllerItemValues& values)
{
    // Any shape mismatch returns false, and parseControllerItem turns that into a single "bad
    // argument" fault.
    switch (kind) {
    case ItemArgument::NONE:
        return argument.empty();
    case ItemArgument::NUMBER:
        return readNumber(argument, values.numbers.x);
    case ItemArgument::NAME:
        // The name is stored before the check, but a failed check discards the whole call, so it
        // never reaches the plan.
        values.name = std::string(argument);
        return isName(argument);
    case ItemArgument::TARGET:
    case ItemArgument::NAMED_TARGET: {
        // Without a slash, substr(0, npos) keeps the whole argument as the name and code stays at
        // its default 1. "not goo" gives (goo, 1), and "affect goo/4" gives (goo, 4).
        const size_t slash = argument.find('/');
        const std::string_view name = argument.substr(0, slash);
        if (slash != std::string_view::npos && !readCode(argument.substr(slash + 1), values.code)) {
            return false;
        }
        values.allEntities = name == "all";
        values.name = std::string(name);
        if (values.allEntities) {
            // "all" always carries its condition and only "affect" takes it.
            return kind == ItemArgument::TARGET && slash != std::string_view::npos;
        }
        // Any other name must be a key, so "affect /3", with its empty name, fails.
        return isName(name);
    }
    case ItemArgument::SWITCHED_NUMBER: {
        const size_t slash = argument.find('/');
        // "1/0.5" gives code 1 and 0.5. The code may only be 0 or 1, so "2/0.5" fails even though
        // readCode allows 2.
        return slash != std::string_view::npos && readCode(argument.substr(0, slash), values.code)
            && values.code <= 1 && readNumber(argument.substr(slash + 1), values.numbers.x);
    }
    case ItemArgument::PAIR: {
        // Splits at the first comma: "0.2,-0.1" gives x 0.2 and y -0.1. "1,2,3" leaves "2,3" as
        // the second part, which readNumber rejects.
        const size_t comma = argument.find(',');
        return comma != std::string_view::npos && readNumber(argument.substr(0, comma), values.numbers.x)
            && readNumber(argument.substr(comma + 1), values.numbers.y);
    }
    }
    return false;
}

const ControllerItemSpec* findItem(std::string_view keyword)
{
    // Keywords match exactly, so "shot" and "shot width" are separate entries and neither stands
    // in for the other.
    for (const ControllerItemSpec& spec : CONTROLLER_ITEMS) {
        if (keyword == spec.keyword) {
            return &spec;
        }
    }
    return nullptr;
}

bool parseControllerItem(std::string_view item, ControllerPlan& controller, ErrorNote& error)
{
    // A keyword alone, or a keyword of one or more words and its argument as the last word.
    std::string_view keyword = item;
    std::string_view argument;
    // The whole item is tried first, so argument-free keywords such as "biggest edible" are found
    // before the last-word split can cut them.
    const ControllerItemSpec* spec = findItem(item);
    if (!spec) {
        // Splits at the last space: "first dist 2.5" gives keyword "first dist" and argument
        // "2.5". An argument with a blank in it, like "0.2, 0.1", leaves part of itself in the
        // keyword, which then matches nothing.
        const size_t space = item.find_last_of(' ');
        if (space != std::string_view::npos) {
            keyword = trim(item.substr(0, space));
            argument = item.substr(space + 1);
            spec = findItem(keyword);
        }
    }
    if (!spec) {
        return error.fail("controller item", item, "unknown item");
    }
    // controller.kind is set before any item is read, so this check sees the cell's own kind.
    if (spec->attackOnly && controller.kind != ControllerPlan::ATTACK) {
        return error.fail("controller item", item, "only an Attack takes it");
    }
    ControllerCall call;
    call.apply = spec->apply;
    if (!parseItemArgument(spec->argument, argument, call.values)) {
        return error.fail("controller item", item, "bad argument");
    }
    controller.calls.push_back(std::move(call));
    return true;
}

bool parseControllers(std::string_view cell, VariantPlan& plan, ErrorNote& error)
{
    for (const std::string_view text : split(cell, ',')) {
        const size_t open = text.find('{');
        // As with settings, find runs before back(), so an empty piece fails on the first test.
        if (open == std::string_view::npos || text.back() != '}') {
            return error.fail("controller", text, "expected Kind{items}");
        }
        const std::string_view word = trim(text.substr(0, open));
        ControllerPlan controller;
        bool known = false;
        // There is no break, but the kind words differ, so at most one matches.
        for (const ControllerKindSpec& kind : CONTROLLER_KINDS) {
            if (word == kind.word) {
                controller.kind = kind.kind;
                known = true;
            }
        }
        if (!known) {
            return error.fail("controller", text, "expected Evade, Avoid or Attack");
        }
        const std::string_view inside = trim(text.substr(open + 1, text.size() - open - 2));
        // Empty braces give a controller with no calls; otherwise the items are split at ';'
        // outside brackets.
        if (!inside.empty()) {
            for (const std::string_view item : split(inside, ';')) {
                if (!parseControllerItem(item, controller, error)) {
                    return false;
                }
            }
        }
        plan.controllers.push_back(std::move(controller));
    }
    return true;
}

} // namespace

bool VariantRowParser::parse(const VariantRow& row, VariantPlan& plan, std::string& errorText)
{
    ErrorNote error(errorText);
    // The plan is reset first, so nothing from an earlier row survives into this one.
    plan = VariantPlan();
    // A null name or copies cell becomes an empty view, which isName rejects.
    const std::string_view name = row.name ? trim(row.name) : std::string_view();
    const std::string_view base = row.copies ? trim(row.copies) : std::string_view();
    if (!isName(name)) {
        return error.fail("name", name, "expected a key");
    }
    if (!isName(base)) {
        return error.fail("copies", base, "expected a key");
    }
    plan.name = std::string(name);
    plan.base = std::string(base);
    plan.ownCategory = row.ownCategory;
    if (!isEmptyCell(row.displayKey)) {
        const std::string_view key = trim(row.displayKey);
        if (!isName(key)) {
            return error.fail("display key", key, "expected a key");
        }
        plan.displayKey = std::string(key);
    }
    // Cells are read in column order, and the && chain stops at the first failing cell, so the
    // error text names that cell. On false, plan may hold part of a row's calls; build returns
    // without using them.
    return (isEmptyCell(row.tally) || parseTally(trim(row.tally), plan, error))
        && (isEmptyCell(row.settings) || parseSettings(trim(row.settings), plan, error))
        && (isEmptyCell(row.reactions) || parseReactions(trim(row.reactions), plan, error))
        && (isEmptyCell(row.controllers) || parseControllers(trim(row.controllers), plan, error));
}
