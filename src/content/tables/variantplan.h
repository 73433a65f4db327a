#ifndef VARIANTPLAN_H
#define VARIANTPLAN_H

#include <string>
#include <vector>

#include "dozevector2d.h"

class ControllerAttack;
class ElementEntity;
class EntityController;

// A variant row read into calls: what VariantRowParser makes of a VariantRow and
// VariantBuilder carries out. Every name and number is checked when the plan is made, so
// carrying it out cannot fail.

// The arguments of one setter call.
struct SettingArguments {
    std::vector<double> numbers;
    bool flag = false;
    std::string text;
};

struct SettingCall {
    void (*apply)(ElementEntity& variant, const SettingArguments& arguments) = nullptr;
    SettingArguments arguments;
};

struct ReactionCall {
    bool allEntities = false;
    std::string category;
    int condition = 1;
    int reaction = 1;
    bool eatWhenDeadly = false;
};

// The values an item of a controller cell may carry.
struct ControllerItemValues {
    bool allEntities = false;
    std::string name;
    int code = 1; // a condition code, or the on/off switch of "current dist"
    DOZE::Vector2d numbers;
};

struct ControllerCall {
    // attack is the controller itself when it is an Attack, else null; the parser lets
    // Attack-only items into Attack cells only.
    void (*apply)(EntityController& controller, ControllerAttack* attack, const ControllerItemValues& values) = nullptr;
    ControllerItemValues values;
};

struct ControllerPlan {
    enum Kind { EVADE, AVOID, ATTACK };
    Kind kind = EVADE;
    std::vector<ControllerCall> calls;
};

struct VariantPlan {
    // TALLY_OWN opens a row named by the variant's key as it stands at the tally step.
    enum Tally { TALLY_NONE, TALLY_OWN, TALLY_NEW, TALLY_JOINS };

    std::string name;
    std::string base;
    bool ownCategory = false;
    std::string displayKey; // empty: keeps the base's
    Tally tally = TALLY_NONE;
    std::string tallyRow;
    std::vector<SettingCall> settings;
    std::vector<ReactionCall> reactions;
    std::vector<ControllerPlan> controllers;
};

#endif
