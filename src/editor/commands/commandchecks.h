#ifndef COMMANDCHECKS_H
#define COMMANDCHECKS_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

class Command;
class Element;
class ElementEngine;
class Quadtree;

// The checks that make a command refuse bad input: each logs one line naming the command
// and why it does nothing ("debugfile.txt"), and answers false.
bool refuseCommand(const Command& command, const std::string& reason);
// The engine exists (the editor has a current level).
bool commandHasEngine(const Command& command, const ElementEngine* engine);
// layer is an index of one of the engine's layers.
bool commandLayerInRange(const Command& command, const ElementEngine& engine, int layer);
// Every element of both lists is there (not empty) and listed once in all.
bool commandElementsDistinct(const Command& command,
                             const std::vector<boost::shared_ptr<Element>>& elements,
                             const std::vector<boost::shared_ptr<Element>>& more = {});
// Every element is distinct (as above) and new to the engine: on no layer.
bool commandElementsFresh(const Command& command, const ElementEngine& engine,
                          const std::vector<boost::shared_ptr<Element>>& elements);
// Where each element lies in the engine, in step with the elements.
struct ElementFound {
    int layer = -1;
    Quadtree* node = nullptr;
};
// Every element is distinct (as above) and lies on a layer of the engine; found tells where.
bool commandElementsPlaced(const Command& command, const ElementEngine& engine,
                           const std::vector<boost::shared_ptr<Element>>& elements,
                           std::vector<ElementFound>& found);
// The same for elements, and every element of both lists is distinct and every element of
// more lies in no level (no quadtree holds it). When it answers true, every element of both
// lists keeps the mark the check set (Element::getListMark), and the caller clears each as
// it handles the element.
bool commandElementsPlacedMarked(const Command& command, const ElementEngine& engine,
                                 const std::vector<boost::shared_ptr<Element>>& elements,
                                 std::vector<ElementFound>& found,
                                 const std::vector<boost::shared_ptr<Element>>& more);

#endif
