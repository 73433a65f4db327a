/*
 * Each helper reads the editor through LevelToolHost. replace first checks the element with
 * inLevel, then hands one CommandChangeElements to the command history and returns the history's
 * result.
 */
#include "elementedit.h"

#include <algorithm>
#include <memory>

#include "commandchangeelements.h"
#include "commandhistory.h"
#include "debugfile.h"
#include "element.h"
#include "elementengine.h"
#include "elementselection.h"
#include "leveltoolhost.h"

namespace elementedit {

// Keeps a size within MIN_SIZE and MAX_SIZE, for example 1.5 becomes 3 and 20000 becomes 10000.
double clampSize(double size) { return std::min(MAX_SIZE, std::max(MIN_SIZE, size)); }

boost::shared_ptr<Element> singleSelected(LevelToolHost& editor, int type)
{
    const auto& elements = editor.getSelection().elements;
    // A null front element or an element of another type counts as no selection, so the caller
    // gets an empty pointer.
    if (elements.size() != 1 || !elements.front() || elements.front()->getElementType() != type)
        return {};
    return elements.front();
}

bool inLevel(const LevelToolHost& editor, Element* e)
{
    const ElementEngine* engine = editor.getElementEngine();
    // A negative index from findElementLayer means the element lies on none of the engine's
    // layers.
    return engine != nullptr && e != nullptr && engine->findElementLayer(e) >= 0;
}

bool replace(LevelToolHost& editor, const boost::shared_ptr<Element>& oldElement,
             const boost::shared_ptr<Element>& edited, const std::string& name)
{
    // Returning false here, after logging, lets a caller drop its hold on an element that is gone
    // instead of queuing a change to it.
    if (!inLevel(editor, oldElement.get())) {
        DebugFile::instance()->writeLine("Level editor: " + name +
                                         " skipped: the element is no longer in the level");
        return false;
    }
    auto command = std::make_unique<CommandChangeElements>(&editor, editor.getElementEngine());
    command->setName(name);
    command->addChangeElement(oldElement, edited);
    // The history runs the command at once, and its result becomes the return value.
    return editor.getCommandHistory()->addAndExecute(std::move(command));
}

} // namespace elementedit
