#include "commandchecks.h"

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

bool commandElementsDistinct(const Command& command,
                             const std::vector<boost::shared_ptr<Element>>& elements,
                             const std::vector<boost::shared_ptr<Element>>& more)
{
    // Each element is marked when met; a marked one is met twice. The marks are cleared
    // again, up to the element the walk stopped at.
    const std::vector<boost::shared_ptr<Element>>* const lists[] = {&elements, &more};
    std::string fault;
    std::size_t marked = 0;
    for (const std::vector<boost::shared_ptr<Element>>* list : lists) {
        for (const boost::shared_ptr<Element>& e : *list) {
            if (!e || e->getListMark()) {
                fault = e ? "an element is listed twice"
                          : "element " + std::to_string(marked) + " is missing";
                break;
            }
            e->setListMark(true);
            ++marked;
        }
        if (!fault.empty()) {
            break;
        }
    }
    for (const std::vector<boost::shared_ptr<Element>>* list : lists) {
        for (auto it = list->begin(); marked > 0 && it != list->end(); ++it, --marked) {
            (*it)->setListMark(false);
        }
    }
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
                           const std::vector<boost::shared_ptr<Element>>& elements,
                           std::vector<ElementFound>& found)
{
    return commandElementsDistinct(command, elements) &&
           commandElementsFound(command, engine, elements, found);
}

bool commandElementsFound(const Command& command, const ElementEngine& engine,
                          const std::vector<boost::shared_ptr<Element>>& elements,
                          std::vector<ElementFound>& found)
{
    found.assign(elements.size(), ElementFound());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!engine.findElement(elements[i].get(), found[i].layer, found[i].node)) {
            return refuseCommand(command, "element " + std::to_string(i) + " is on no layer");
        }
    }
    return true;
}
