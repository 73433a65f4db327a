/*
 * Holds owned child commands as one undo step. execute runs them in order and, when a child fails,
 * undoes the earlier ones newest first; undo reverses every child.
 */
#include "commandcomposite.h"

#include <algorithm>

CommandComposite::~CommandComposite()
{
    // Last first, as the history deletes.
    while (!children.empty()) {
        // Popping one at a time destroys the children newest first instead of leaving the order to
        // the vector's destructor.
        children.pop_back();
    }
}

void CommandComposite::addCommand(std::unique_ptr<Command> command)
{
    // A null command is dropped without notice.
    if (command) {
        children.push_back(std::move(command));
    }
}

bool CommandComposite::changesLevel() const
{
    return std::any_of(children.begin(), children.end(),
                       [](const std::unique_ptr<Command>& child) { return child->changesLevel(); });
}

bool CommandComposite::execute()
{
    for (std::size_t k = 0; k < children.size(); ++k) {
        if (!children[k]->executeCommand()) {
            // The failed child changed nothing; the ones before it are rolled back.
            for (std::size_t j = k; j-- > 0;) {
                children[j]->undoCommand();
            }
            return false;
        }
    }
    return true;
}

void CommandComposite::undo()
{
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->undoCommand();
    }
}
