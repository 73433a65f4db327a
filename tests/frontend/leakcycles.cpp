/*
 * Takes a snapshot of what the running program holds, and lets Cycles compare snapshots taken over
 * repeated rounds. The snapshot covers textures, picture pixels and decoded sound bytes, live
 * windows, elements, entities, physics bodies and Lua registry references. sample() fills one
 * count per Kind, subtracts what the game window's kept level holds, and records the live heap.
 * Cycles keeps the samples in the order add() receives them, so a sample's index is its cycle less
 * one. failures() judges every later cycle against the sample after WARM_UP, and table() prints
 * every sample.
 */
#include "leakcycles.h"

#include "soakstate.h"

#include "KGraphicSDL.h"

#include "dozewindow.h"
#include "element.h"
#include "elementengine.h"
#include "elemententity.h"
#include "gamewindow.h"
#include "level.h"
#include "multilevel.h"
#include "physicsadapter.h"
#include "physicsworld.h"
#include "screenhandover.h"
#include "scriptmanager.h"

#include <sstream>

namespace leakcycles {

namespace {

// Order of kinds().
enum Kind {
    PICTURES,
    PICTURE_PIXELS,
    SOUND_BYTES,
    WINDOWS,
    ELEMENTS,
    ENTITIES,
    BODIES,
    LUA_REFERENCES,
    // Not a kind but their number: it sizes Sample::counts, and the names in kinds() are listed in
    // the same order.
    KINDS
};

long pictures()
{
    long count = 0;
    // Counts each texture that KGraphicSDL visits; the texture itself is not looked at.
    KGraphicSDL::forEachTexture([&count](SDL_Texture*) { ++count; });
    return count;
}

// Subtracts what the stages of the level that the game window keeps hold.
void leaveOutKeptLevel(std::vector<long>& counts)
{
    // With no game window, or one with no MultiLevel, the loop never runs and the counts stay as
    // sampled.
    auto* game = dynamic_cast<GameWindow*>(ScreenHandOver::find("gamewindow"));
    MultiLevel* level = game != nullptr ? game->getMultiLevel() : nullptr;
    for (int stage = 0; level != nullptr && stage < level->getNumLevels(); ++stage) {
        ElementEngine* engine = level->getLevel(stage)->getElementEngine();
        std::vector<boost::shared_ptr<Element>> entities;
        engine->getAllEntities(entities);
        // Each stage's own counts come off the program-wide ones: a stage holding 12 of 30 live
        // elements leaves 18.
        counts[ELEMENTS] -= engine->getNumElements();
        counts[ENTITIES] -= static_cast<long>(entities.size());
        counts[BODIES] -= engine->getPhysics().getBodyCount();
    }
}

} // namespace

const std::vector<std::string>& kinds()
{
    static const std::vector<std::string> names = {
        "pictures", "picture pixels", "decoded sound bytes", "windows",
        "elements", "entities",       "physics bodies",      "Lua references"};
    return names;
}

Sample sample()
{
    const SoakMemory::Sample held = soakstate::current();
    Sample taken;
    taken.counts.resize(KINDS);
    taken.counts[PICTURES] = pictures();
    taken.counts[PICTURE_PIXELS] = static_cast<long>(held.held.pixels);
    taken.counts[SOUND_BYTES] = static_cast<long>(held.held.soundBytes);
    taken.counts[WINDOWS] = DOZE::Window::getLiveCount();
    taken.counts[ELEMENTS] = Element::getLiveCount();
    taken.counts[ENTITIES] = ElementEntity::getLiveCount();
    taken.counts[BODIES] = PhysicsAdapter::getLiveBodyCount();
    // Zero when no ScriptManager exists, so instance() is only called on one that does.
    taken.counts[LUA_REFERENCES] = ScriptManager::instanceExists()
                                       ? ScriptManager::instance()->getRegistryReferenceCount()
                                       : 0;
    // Runs after every raw count is in, since it subtracts from three of them.
    leaveOutKeptLevel(taken.counts);
    taken.heapKb = soakstate::liveHeapKb();
    return taken;
}

void Cycles::add(const Sample& sample) { samples.push_back(sample); }

std::vector<std::string> Cycles::failures() const
{
    std::vector<std::string> lines;
    // With WARM_UP 1, one sample gives no failures: nothing comes after the reference yet.
    if (cyclesSampled() <= WARM_UP)
        return lines;
    // The sample after cycle WARM_UP sits at index WARM_UP - 1, because add() puts cycle 1 at
    // index 0.
    const Sample& reference = samples[WARM_UP - 1];
    for (std::size_t kind = 0; kind < kinds().size(); ++kind) {
        for (int cycle = WARM_UP + 1; cycle <= cyclesSampled(); ++cycle) {
            const long count = samples[static_cast<std::size_t>(cycle - 1)].counts[kind];
            if (count == reference.counts[kind])
                continue;
            std::ostringstream line;
            line << kinds()[kind] << " after cycle " << cycle << ": " << count << ", after cycle "
                 << WARM_UP << ": " << reference.counts[kind];
            lines.push_back(line.str());
            // Only the first differing cycle is reported per kind: a window leaked each cycle over
            // five cycles gives one line, not four.
            break;
        }
    }
    // A leak keeps its bytes every cycle; a first use that lands in a later cycle (a decoder's
    // buffers, a pool grown once) raises the heap at one step and not the next.
    const auto grownAt = [this](int cycle) {
        return samples[static_cast<std::size_t>(cycle - 1)].heapKb -
               samples[static_cast<std::size_t>(cycle - 2)].heapKb;
    };
    bool everyStepGrew = HEAP_JUDGED && cyclesSampled() > WARM_UP;
    // The flag clears at the first step that grew by HEAP_KB_A_CYCLE or less: heaps of 1000, 1040
    // and 1050 kB grow 40 then 10, so no line is added.
    for (int cycle = WARM_UP + 1; everyStepGrew && cycle <= cyclesSampled(); ++cycle)
        everyStepGrew = grownAt(cycle) > HEAP_KB_A_CYCLE;
    if (everyStepGrew) {
        std::ostringstream line;
        // The figure shown is the first step's growth; later steps are only known to exceed the
        // bound.
        line << "the live heap after cycle " << WARM_UP + 1 << ": " << grownAt(WARM_UP + 1)
             << " kB more than after cycle " << WARM_UP << ", and more than " << HEAP_KB_A_CYCLE
             << " kB at every cycle since";
        lines.push_back(line.str());
    }
    return lines;
}

std::string Cycles::table() const
{
    std::ostringstream text;
    for (std::size_t cycle = 0; cycle < samples.size(); ++cycle) {
        // Cycles are numbered from 1, as in failures().
        text << "cycle " << cycle + 1 << ":";
        for (std::size_t kind = 0; kind < kinds().size(); ++kind)
            text << " " << kinds()[kind] << " " << samples[cycle].counts[kind] << ";";
        text << " live heap " << samples[cycle].heapKb << " kB\n";
    }
    return text.str();
}

} // namespace leakcycles
