/*
 * Turns each variant row into a registered prototype. VariantRowParser::parse reads the row into a
 * VariantPlan, requireBase checks the base, and build then carries the plan out on a copy made by
 * tablerecipe::newVariant before tablerecipe::registerPrototype adds it. build and requireBase
 * share the stopped flag, so once a missing base stops the table, every later call returns at
 * once. built counts the rows that were registered, and skipped counts the rows rejected as
 * malformed.
 */
#include "variantbuilder.h"

#include <boost/shared_ptr.hpp>

#include "controllerattack.h"
#include "controlleravoid.h"
#include "controllerevade.h"
#include "debugfile.h"
#include "elemententity.h"
#include "elemententitydefs.h"
#include "tablerecipe.h"
#include "variantplan.h"
#include "variantrowparser.h"

namespace {

// A new controller of the plan's kind, set up by its calls.
boost::shared_ptr<EntityController> makeController(const ControllerPlan& plan)
{
    boost::shared_ptr<EntityController> controller;
    // attack stays null except for an Attack, where it borrows the raw pointer of the object the
    // shared pointer owns. Attack-only item calls dereference it, and the parser admits those
    // items only in Attack cells.
    ControllerAttack* attack = nullptr;
    switch (plan.kind) {
    case ControllerPlan::EVADE:
        controller = boost::shared_ptr<ControllerEvade>(new ControllerEvade());
        break;
    case ControllerPlan::AVOID:
        controller = boost::shared_ptr<ControllerAvoid>(new ControllerAvoid());
        break;
    case ControllerPlan::ATTACK: {
        boost::shared_ptr<ControllerAttack> attacker(new ControllerAttack());
        attack = attacker.get();
        controller = attacker;
        break;
    }
    }
    for (const ControllerCall& call : plan.calls) {
        call.apply(*controller, attack, call.values);
    }
    return controller;
}

// Maps the plan's tally kind to the matching tablerecipe::Tally. TALLY_NONE, and any value the
// switch does not list, falls through to Tally::none().
tablerecipe::Tally tallyStep(const VariantPlan& plan)
{
    switch (plan.tally) {
    case VariantPlan::TALLY_OWN:
        return tablerecipe::Tally::ownRow();
    case VariantPlan::TALLY_NEW:
        return tablerecipe::Tally::newRow(plan.tallyRow);
    case VariantPlan::TALLY_JOINS:
        return tablerecipe::Tally::joins(plan.tallyRow);
    case VariantPlan::TALLY_NONE:
        break;
    }
    return tablerecipe::Tally::none();
}

} // namespace

VariantBuilder::VariantBuilder(ElementEntityDefs& registry, const std::string& table)
    : registry(registry)
    , table(table)
{
}

void VariantBuilder::build(const VariantRow* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        build(rows[i]);
    }
}

void VariantBuilder::build(const VariantRow& row)
{
    // A stopped table ignores every later row without logging it again.
    if (stopped) {
        return;
    }
    VariantPlan plan;
    std::string fault;
    // Parsing comes before the base lookup, so a malformed row whose base is also missing is only
    // skipped (counted and logged), and the table goes on.
    if (!VariantRowParser::parse(row, plan, fault)) {
        ++skipped;
        DebugFile::instance()->writeFormat("%s: variant row \"%s\" skipped, %s", table.c_str(),
                                           row.name ? row.name : "", fault.c_str());
        return;
    }
    if (!requireBase(plan.base, plan.name)) {
        return;
    }
    const tablerecipe::Prototype variant =
        tablerecipe::newVariant(&registry, plan.base, plan.name, plan.ownCategory);
    if (!plan.displayKey.empty()) {
        variant->setDisplayNameFromTable(plan.displayKey);
    }
    for (const SettingCall& setting : plan.settings) {
        setting.apply(*variant, setting.arguments);
    }
    // An "all" entry has an empty category and no deadly flag, so it needs only its two codes.
    for (const ReactionCall& reaction : plan.reactions) {
        if (reaction.allEntities) {
            variant->addEntityReactionAllEntities(reaction.condition, reaction.reaction);
        } else {
            variant->addEntityReaction(reaction.category, reaction.condition, reaction.reaction,
                                       reaction.eatWhenDeadly);
        }
    }
    for (const ControllerPlan& controller : plan.controllers) {
        variant->addController(makeController(controller));
    }
    tablerecipe::registerPrototype(&registry, variant, tallyStep(plan));
    ++built;
}

bool VariantBuilder::requireBase(const std::string& key, const std::string& forKey)
{
    if (stopped) {
        return false;
    }
    if (!registry.getDefRawPointer(key)) {
        // The flag is never cleared, so the stop holds for the builder's lifetime.
        stopped = true;
        DebugFile::instance()->writeFormat("%s stopped: base \"%s\" of \"%s\" is not registered",
                                           table.c_str(), key.c_str(), forKey.c_str());
        return false;
    }
    return true;
}
