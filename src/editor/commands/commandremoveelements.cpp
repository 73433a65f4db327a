/*
 * Removes each listed element through the engine and stores the place the engine reports for it;
 * undo restores them from those places in reverse order.
 */
#include "commandremoveelements.h"

#include "commandchecks.h"

CommandRemoveElements::CommandRemoveElements(ElementEngine* engine,
                                             const std::vector<boost::shared_ptr<Element>>& elements)
    : engine(engine), elements(elements)
{
}

bool CommandRemoveElements::execute()
{
    if (!commandHasEngine(*this, engine)) {
        return false;
    }
    places.clear();
    int skipped = 0;
    for (const boost::shared_ptr<Element>& e : elements) {
        places.push_back(engine->removeElementKeepPlace(e));
        // A negative layer in the returned place marks an element that was on no layer; it is only
        // counted for the log message, and the command still succeeds.
        skipped += places.back().layer < 0 ? 1 : 0;
    }
    if (skipped > 0) {
        refuseCommand(*this, std::to_string(skipped) + " of " + std::to_string(elements.size()) +
                                 " elements lie on no layer; those are skipped");
    }
    return true;
}

void CommandRemoveElements::undo()
{
    // Last removed first, so that each goes back beside the neighbours it left.
    for (std::size_t i = elements.size(); i-- > 0;) {
        engine->restoreElement(elements[i], places[i]);
    }
}
