/*
 * Keeps the selection's two parallel lists, the elements and their layers. Adding, removing and
 * clearing change both lists together, so index i of each describes the same element.
 */
#include "elementselection.h"

#include <algorithm>

bool ElementSelection::contains(const Element* e) const
{
    return std::any_of(elements.begin(), elements.end(),
                       [e](const boost::shared_ptr<Element>& held) { return held.get() == e; });
}

void ElementSelection::add(const boost::shared_ptr<Element>& e, int layer)
{
    // Compares object identity, so an element already selected keeps its original layer entry.
    if (!contains(e.get())) {
        elements.push_back(e);
        layers.push_back(layer);
    }
}

void ElementSelection::remove(const Element* e)
{
    keepIf([e](const boost::shared_ptr<Element>& held, int) { return held.get() != e; });
}

void ElementSelection::clear()
{
    elements.clear();
    layers.clear();
}
