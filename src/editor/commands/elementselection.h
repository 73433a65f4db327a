#ifndef ELEMENTSELECTION_H
#define ELEMENTSELECTION_H

#include <list>

#include <boost/shared_ptr.hpp>

class Element;

// The select tool's selection: the selected elements and, at the same positions, the index
// of the layer each lies on. Commands read and replace both lists together.
struct ElementSelection {
    std::list<boost::shared_ptr<Element>> elements;
    std::list<int> layers;
};

#endif
