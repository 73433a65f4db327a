#ifndef ELEMENTSELECTION_H
#define ELEMENTSELECTION_H

#include <list>

#include <boost/shared_ptr.hpp>

class Element;

// The select tool's selection: the selected elements and, at the same positions, the index
// of the layer each lies on. Commands read and replace both lists together.
struct ElementSelection {
    // Whether that element object is selected.
    bool contains(const Element* e) const;
    // Appends e with its layer unless it is selected already.
    void add(const boost::shared_ptr<Element>& e, int layer);
    // Takes every occurrence of e out, with its layer.
    void remove(const Element* e);
    void clear();
    bool empty() const { return elements.empty(); }

    std::list<boost::shared_ptr<Element>> elements;
    std::list<int> layers;
};

#endif
