#include "commandchecks.h"

#include <algorithm>

#include "command.h"
#include "debugfile.h"
#include "element.h"
#include "elementengine.h"

bool refuseCommand(const Command& command, const std::string& reason)
{
    DebugFile::instance()->writeFormat("Editor command \"%s\" not done: %s",
                                       command.getName().c_str(), reason.c_str());
    return false;
}

bool commandHasEngine(const Command& command, const ElementEngine* engine)
{
    return engine != nullptr || refuseCommand(command, "no current level");
}

bool commandLayerInRange(const Command& command, const ElementEngine& engine, int layer)
{
    if (layer >= 0 && layer < engine.getNumLayers()) {
        return true;
    }
    return refuseCommand(command, "layer " + std::to_string(layer) + " of " +
                                      std::to_string(engine.getNumLayers()) + " does not exist");
}

namespace {

using ElementList = std::vector<boost::shared_ptr<Element>>;

void clearMarks(const ElementList& list)
{
    for (const boost::shared_ptr<Element>& e : list) {
        if (e) {
            e->setListMark(false);
        }
    }
}

// What stops a check, and the index of the element it names.
struct CheckFault {
    enum Kind { NONE, MISSING, NEW_MISSING, TWICE, ON_NO_LAYER, NEW_PLACED } kind = NONE;
    std::size_t index = 0;

    std::string text() const
    {
        const std::string element = "element " + std::to_string(index);
        switch (kind) {
        case MISSING:
            return element + " is missing";
        case NEW_MISSING:
            return "new " + element + " is missing";
        case TWICE:
            return "an element is listed twice";
        case ON_NO_LAYER:
            return element + " is on no layer";
        case NEW_PLACED:
            return "new " + element + " lies in a level already";
        case NONE:
            break;
        }
        return std::string();
    }
};

// Marks e; what stops the check when it is missing or was met before.
CheckFault::Kind mark(Element* e, CheckFault::Kind missing)
{
    if (!e) {
        return missing;
    }
    if (e->getListMark()) {
        return CheckFault::TWICE;
    }
    e->setListMark(true);
    return CheckFault::NONE;
}

// Walks both lists from their ends back to their starts, each element of more just before
// the element of elements at its index, marking each element: a marked one is met twice.
// With an engine, each element of elements must lie there (found tells where) and each of
// more in no level. A walk that ends in a fault clears every mark again; otherwise the marks
// stay when keepMarks, else they are cleared. Answers the fault, empty when none.
// Backwards, so that a caller's next walk forward starts among the elements still cached.
std::string checkElements(const ElementList& elements, const ElementList& more,
                          const ElementEngine* engine, std::vector<ElementFound>* found,
                          bool keepMarks)
{
    if (found) {
        found->assign(elements.size(), ElementFound());
    }
    CheckFault fault;
    for (std::size_t i = std::max(elements.size(), more.size()); !fault.kind && i-- > 0;) {
        fault.index = i;
        if (i < more.size()) {
            Element* const e = more[i].get();
            fault.kind = mark(e, CheckFault::NEW_MISSING);
            if (!fault.kind && engine && e->getQuadtreeSlot().node) {
                fault.kind = CheckFault::NEW_PLACED;
            }
        }
        if (!fault.kind && i < elements.size()) {
            Element* const e = elements[i].get();
            fault.kind = mark(e, CheckFault::MISSING);
            if (!fault.kind && engine &&
                !engine->findElement(e, (*found)[i].layer, (*found)[i].node)) {
                fault.kind = CheckFault::ON_NO_LAYER;
            }
        }
    }
    if (fault.kind || !keepMarks) {
        clearMarks(elements);
        clearMarks(more);
    }
    return fault.text();
}

} // namespace

bool commandElementsDistinct(const Command& command, const ElementList& elements,
                             const ElementList& more)
{
    const std::string fault = checkElements(elements, more, nullptr, nullptr, false);
    return fault.empty() || refuseCommand(command, fault);
}

bool commandElementsFresh(const Command& command, const ElementEngine& engine,
                          const std::vector<boost::shared_ptr<Element>>& elements)
{
    if (!commandElementsDistinct(command, elements)) {
        return false;
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (engine.findElementLayer(elements[i].get()) >= 0) {
            return refuseCommand(command,
                                 "element " + std::to_string(i) + " is on a layer already");
        }
    }
    return true;
}

bool commandElementsPlaced(const Command& command, const ElementEngine& engine,
                           const ElementList& elements, std::vector<ElementFound>& found)
{
    const std::string fault = checkElements(elements, {}, &engine, &found, false);
    return fault.empty() || refuseCommand(command, fault);
}

bool commandElementsPlacedMarked(const Command& command, const ElementEngine& engine,
                                 const ElementList& elements, std::vector<ElementFound>& found,
                                 const ElementList& more)
{
    const std::string fault = checkElements(elements, more, &engine, &found, true);
    return fault.empty() || refuseCommand(command, fault);
}
