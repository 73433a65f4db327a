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

// Walks both lists marking each element: a marked one is met twice. With an engine, each
// element of the first list is also found there, in the same walk. The marks are cleared
// again, up to the element the walk stopped at. Answers what stopped it, empty when nothing.
std::string checkElements(const ElementList& elements, const ElementList& more,
                          const ElementEngine* engine, std::vector<ElementFound>* found)
{
    const ElementList* const lists[] = {&elements, &more};
    if (found) {
        found->assign(elements.size(), ElementFound());
    }
    std::string fault;
    std::size_t marked = 0;
    for (const ElementList* list : lists) {
        for (std::size_t i = 0; fault.empty() && i < list->size(); ++i) {
            Element* const e = (*list)[i].get();
            if (!e || e->getListMark()) {
                fault = e ? "an element is listed twice"
                          : "element " + std::to_string(marked) + " is missing";
                break;
            }
            e->setListMark(true);
            ++marked;
            if (engine && list == &elements &&
                !engine->findElement(e, (*found)[i].layer, (*found)[i].node)) {
                fault = "element " + std::to_string(i) + " is on no layer";
            }
        }
        if (!fault.empty()) {
            break;
        }
    }
    // Cleared from the last one marked back to the first, so that a caller's next walk forward
    // starts among the elements still in the cache.
    const std::size_t markedFirst = std::min(marked, elements.size());
    for (std::size_t i = marked - markedFirst; i-- > 0;) {
        more[i]->setListMark(false);
    }
    for (std::size_t i = markedFirst; i-- > 0;) {
        elements[i]->setListMark(false);
    }
    return fault;
}

} // namespace

bool commandElementsDistinct(const Command& command, const ElementList& elements,
                             const ElementList& more)
{
    const std::string fault = checkElements(elements, more, nullptr, nullptr);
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
                           const ElementList& elements, std::vector<ElementFound>& found,
                           const ElementList& more)
{
    const std::string fault = checkElements(elements, more, &engine, &found);
    return fault.empty() || refuseCommand(command, fault);
}
