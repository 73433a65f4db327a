#include "commandchecks.h"

#include <unordered_set>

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

namespace {

// Whether every element is listed once and passes the test; logs the first that does not.
template <class Test>
bool eachElementOnce(const Command& command,
                     const std::vector<boost::shared_ptr<Element>>& elements, Test&& test,
                     const char* failure)
{
    std::unordered_set<const Element*> seen;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* const e = elements[i].get();
        if (!seen.insert(e).second) {
            return refuseCommand(command, "element " + std::to_string(i) + " is listed twice");
        }
        if (!test(e)) {
            return refuseCommand(command, "element " + std::to_string(i) + " " + failure);
        }
    }
    return true;
}

} // namespace

bool commandElementsFresh(const Command& command, const ElementEngine& engine,
                          const std::vector<boost::shared_ptr<Element>>& elements)
{
    return eachElementOnce(
        command, elements,
        [&engine](Element* e) { return e != nullptr && engine.findElementLayer(e) < 0; },
        "is missing or already on a layer");
}

bool commandElementsPlaced(const Command& command, const ElementEngine& engine,
                           const std::vector<boost::shared_ptr<Element>>& elements)
{
    return eachElementOnce(
        command, elements,
        [&engine](Element* e) { return e != nullptr && engine.findElementLayer(e) >= 0; },
        "is on no layer");
}
