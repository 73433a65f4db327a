#include "elementselection.h"

#include <algorithm>

bool ElementSelection::contains(const Element* e) const
{
    return std::any_of(elements.begin(), elements.end(),
                       [e](const boost::shared_ptr<Element>& held) { return held.get() == e; });
}

void ElementSelection::add(const boost::shared_ptr<Element>& e, int layer)
{
    if (!contains(e.get())) {
        elements.push_back(e);
        layers.push_back(layer);
    }
}

void ElementSelection::remove(const Element* e)
{
    auto layer = layers.begin();
    for (auto held = elements.begin(); held != elements.end();) {
        if (held->get() == e) {
            held = elements.erase(held);
            layer = layers.erase(layer);
        } else {
            ++held;
            ++layer;
        }
    }
}

void ElementSelection::clear()
{
    elements.clear();
    layers.clear();
}
