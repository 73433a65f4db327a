#include "commandchecks.h"

#include <algorithm>

#include "command.h"
#include "debugfile.h"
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
    std::vector<const Element*> sorted;
    sorted.reserve(elements.size() + more.size());
    for (const std::vector<boost::shared_ptr<Element>>* list : {&elements, &more}) {
        for (const boost::shared_ptr<Element>& e : *list) {
            if (!e) {
                return refuseCommand(command,
                                     "element " + std::to_string(sorted.size()) + " is missing");
            }
            sorted.push_back(e.get());
        }
    }
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() ||
           refuseCommand(command, "an element is listed twice");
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
