#ifndef ELEMENTCONTACTS_H
#define ELEMENTCONTACTS_H

#include <memory>
#include <vector>

#include <boost/weak_ptr.hpp>
#include <box2d/box2d.h>

class Element;

// One touching pair queued during a physics step, A then B as the world reported them.
struct ElementContact {
    boost::weak_ptr<Element> a;
    boost::weak_ptr<Element> b;
};

// Decides, when two fixtures' bounds first overlap, whether the pair is solved as a
// collision: entities ask the installed ContactRules, walls their type, anything else
// collides. Bodies without a live element never collide.
class ElementContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

// Switches off the physical response of entity pairs that pass through each other and
// queues every touching pair during a step; runContacts runs the entity effects after it.
class ElementContactListener : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Queues the pair unless either is gone or it repeats the last queued pair.
    void addContact(const boost::weak_ptr<Element>& a, const boost::weak_ptr<Element>& b);
    // Runs the effect of every queued entity pair whose elements still live, in queue
    // order, and empties the queue (also when a pair had no effect).
    void runContacts();
    void clearContacts() { queue.clear(); }
    const std::vector<ElementContact>& getQueue() const { return queue; }

private:
    std::vector<ElementContact> queue;
};

#endif
