#ifndef ELEMENTEDIT_H
#define ELEMENTEDIT_H

#include <string>

#include <boost/shared_ptr.hpp>

class Element;
class LevelToolHost;

// What the tools that reshape one element share: finding that element in the selection,
// checking that it still lies in the edited level, and putting an edited copy in its place as
// one undoable step, so that every change reaches the history (and so the save prompt).
namespace elementedit {

// The bounds of a size that "Set Entity Size" gives an element, per axis.
constexpr double MIN_SIZE = 3.0;
constexpr double MAX_SIZE = 10000.0;
double clampSize(double size);

// The selected element when the selection holds exactly one and it is of that type
// (Element::getElementType); empty otherwise.
boost::shared_ptr<Element> singleSelected(LevelToolHost& editor, int type);
// Whether e lies on a layer of the editor's current level.
bool inLevel(const LevelToolHost& editor, Element* e);
// Replaces oldElement by edited (a copy that lies in no level) in one CommandChangeElements
// named name, which selects edited. False, with nothing done, when oldElement is not in the
// current level (an undo or a change of level took it away).
bool replace(LevelToolHost& editor, const boost::shared_ptr<Element>& oldElement,
             const boost::shared_ptr<Element>& edited, const std::string& name);

} // namespace elementedit

#endif
