#ifndef ELEMENTSELECTION_H
#define ELEMENTSELECTION_H

#include <cstddef>
#include <utility>
#include <vector>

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
    // Keeps, in order, the elements for which keep(element, layer) answers true (the shared
    // reference and the layer); keep may change the layer of an element it keeps.
    template <class Keep>
    void keepIf(Keep&& keep);
    void clear();
    bool empty() const { return elements.empty(); }

    std::vector<boost::shared_ptr<Element>> elements;
    std::vector<int> layers;
};

template <class Keep>
void ElementSelection::keepIf(Keep&& keep)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (keep(elements[i], layers[i])) {
            if (kept != i) {
                elements[kept] = std::move(elements[i]);
                layers[kept] = layers[i];
            }
            ++kept;
        }
    }
    elements.resize(kept);
    layers.resize(kept);
}

#endif
