#ifndef COMMANDCHECKS_H
#define COMMANDCHECKS_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

class Command;
class Element;
class ElementEngine;

// The checks that make a command refuse bad input: each logs one line naming the command
// and why it does nothing ("debugfile.txt"), and answers false.
bool refuseCommand(const Command& command, const std::string& reason);
// The engine exists (the editor has a current level).
bool commandHasEngine(const Command& command, const ElementEngine* engine);
// layer is an index of one of the engine's layers.
bool commandLayerInRange(const Command& command, const ElementEngine& engine, int layer);
// Every element is new to the engine: not empty, on no layer, listed once.
bool commandElementsFresh(const Command& command, const ElementEngine& engine,
                          const std::vector<boost::shared_ptr<Element>>& elements);
// Every element lies on a layer of the engine and is listed once.
bool commandElementsPlaced(const Command& command, const ElementEngine& engine,
                           const std::vector<boost::shared_ptr<Element>>& elements);

#endif
